#pragma once
#include <functional>
#include <memory>
#include <string_view>

namespace engine {

class ComponentRegistry;
class Sprite;

// Registers the widgets with their settings, for scenes to place them:
//   RectTransform: "anchorMin", "anchorMax", "pivot", "anchoredPosition", "sizeDelta" ([x, y]).
//   Canvas: "referenceResolution", "matchWidthOrHeight" (0 … 1), "sortingOrder".
//   Image: "color", "raycastTarget", "sprite" (a name), "imageType" (Simple, Filled), "fillMethod"
//     (Horizontal, Vertical, Radial360), "fillOrigin", "fillAmount", "fillClockwise",
//     "nativeSize" (true: sized to the sprite once loaded).
//   RawImage: "color", "raycastTarget", "uvRect" ([x, y, width, height]).
//   Text: "text", "color", "raycastTarget", "fontSize", "alignment" (UpperLeft … LowerRight).
//   Button: "interactable", "submit". Toggle: those and "isOn", "graphic" (an object id).
//   ScrollRect: "content", "viewport" (object ids), "horizontal", "vertical", "paging",
//     "pageCount", "snapTime". RectMask: no settings.
// `sprites` finds a sprite by name (none: every "sprite" is refused).
void RegisterWidgetComponents(ComponentRegistry& registry,
                          std::function<std::shared_ptr<const Sprite>(std::string_view)> sprites = {});

}  // namespace engine
