#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace engine {
class Component;
class Engine;
class UiSystem;
}  // namespace engine

namespace testing_support {

// The width in pixels a text is drawn with at a font size in pixels.
using TextMeasure = std::function<float(std::string_view text, float fontSize)>;

// What the widget trees on screen get wrong in a window of `screen` pixels, one line a fault:
// a text wider or taller than its box, or a text's box leaving the window (texts wholly
// clipped away, such as a scroll view's other pages, are not on screen and not checked).
std::vector<std::string> TextFaults(engine::UiSystem& ui, const TextMeasure& measure, const engine::Vec2& screen);

// The same for the widgets a player can press on the front-most screen (the object named
// `root` and everything under it; its full-screen backdrop button "btnBG" left out): two of
// them overlapping, or one leaving the window.
std::vector<std::string> WidgetFaults(engine::Engine& engine, engine::UiSystem& ui, const std::string& root,
                                      const engine::Vec2& screen);

// Whether the widget sits on a page of a scroll view other than the one shown.
bool OnAnotherPage(const engine::Component& widget);

}  // namespace testing_support
