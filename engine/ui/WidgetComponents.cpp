/*
 * Fills a component registry with one reader function per widget type, stored under the name a
 * scene uses for that type. A reader gets a component and a FieldReader and copies named fields
 * into the component's members, with ranges or name tables limiting some of the values. Graphics
 * and selectables share two small helpers for the settings they have in common. The sprite lookup
 * passed in goes to the Image reader alone, which keeps it for as long as the registration lives.
 */
#include "engine/ui/WidgetComponents.h"

#include <string>

#include "engine/content/ComponentRegistry.h"
#include "engine/content/FieldReader.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

namespace engine {
namespace {

// Shared by Image, RawImage and Text, whose readers call it before they read their own fields.
void ReadGraphic(Graphic& g, const FieldReader& r) { READ_FIELDS(r, g, color, raycastTarget); }
void ReadSelectable(Selectable& s, const FieldReader& r) { READ_FIELDS(r, s, interactable, submit); }

}  // namespace

void RegisterWidgetComponents(ComponentRegistry& registry,
                          std::function<std::shared_ptr<const Sprite>(std::string_view)> sprites) {
    registry.Register<RectTransform>("RectTransform", [](RectTransform& c, const FieldReader& r) {
        // Must come before the c.layout() call below, whose copy starts from the values just read.
        // With a sizeDelta of [400, 100] and a portrait block that names only the pivot, the
        // portrait place is 400 by 100 too.
        READ_FIELDS(r, c, anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta, fitInParent, fitMargin);
        // A portrait place names what differs; the rest is the landscape place's.
        RectTransform::Layout portrait = c.layout();
        // The copy is assigned only if the block was read, so c.portrait stays untouched
        // otherwise.
        if (r.GetStruct("portrait", [&](const FieldReader& p) {
                READ_FIELDS(p, portrait, anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta);
            }))
            c.portrait = portrait;
    });
    registry.Register<Canvas>("Canvas", [](Canvas& c, const FieldReader& r) {
        READ_FIELDS(r, c, referenceResolution, sortingOrder, matchShortSide);
        READ_FIELD(r, c, matchWidthOrHeight, Between(0, 1));
    });
    // The lookup is moved into the lambda, so `sprites` must not be used by registrations after
    // this one.
    registry.Register<Image>("Image", [sprites = std::move(sprites)](Image& c, const FieldReader& r) {
        ReadGraphic(c, r);
        std::string name;
        if (r.Get("sprite", name)) {
            // A missing lookup and an unknown name both give null and end in the same failure, and
            // the return skips every field below.
            c.sprite = sprites ? sprites(name) : nullptr;
            if (!c.sprite) return r.Fail("sprite", "no sprite named '" + name + "'");
        }
        // "type" names the component itself.
        r.Get("imageType", c.type, {{"Simple", Image::Type::Simple}, {"Filled", Image::Type::Filled}});
        READ_FIELD(r, c, fillMethod,
                   {{"Horizontal", Image::FillMethod::Horizontal},
                    {"Vertical", Image::FillMethod::Vertical},
                    {"Radial360", Image::FillMethod::Radial360}});
        READ_FIELD(r, c, fillOrigin, Between(0, 3));
        READ_FIELD(r, c, fillAmount, Between(0, 1));
        READ_FIELDS(r, c, fillClockwise);
        READ_FIELD(r, c, cornerRadius, Between(0, 0.5));
        READ_FIELD(r, c, depth, Between(0, 0.5));
        // Read last because the native size comes from the sprite, which has to be set by then.
        bool nativeSize = false;
        if (r.Get("nativeSize", nativeSize) && nativeSize) c.SetNativeSize();
    });
    registry.Register<RawImage>("RawImage", [](RawImage& c, const FieldReader& r) {
        ReadGraphic(c, r);
        READ_FIELDS(r, c, uvRect);
    });
    registry.Register<Text>("Text", [](Text& c, const FieldReader& r) {
        ReadGraphic(c, r);
        READ_FIELD(r, c, text, Empty::Allowed);
        READ_FIELD(r, c, fontSize, Above(0));
        READ_FIELD(r, c, alignment,
                   {{"UpperLeft", UiTextAlign::UpperLeft},
                    {"UpperCenter", UiTextAlign::UpperCenter},
                    {"UpperRight", UiTextAlign::UpperRight},
                    {"MiddleLeft", UiTextAlign::MiddleLeft},
                    {"MiddleCenter", UiTextAlign::MiddleCenter},
                    {"MiddleRight", UiTextAlign::MiddleRight},
                    {"LowerLeft", UiTextAlign::LowerLeft},
                    {"LowerCenter", UiTextAlign::LowerCenter},
                    {"LowerRight", UiTextAlign::LowerRight}});
    });
    registry.Register<Button>("Button", [](Button& c, const FieldReader& r) { ReadSelectable(c, r); });
    registry.Register<Toggle>("Toggle", [](Toggle& c, const FieldReader& r) {
        ReadSelectable(c, r);
        READ_FIELDS(r, c, graphic);
        // The initial true is never applied: without the key the setter is not called and the
        // toggle keeps its own state.
        bool isOn = true;
        if (r.Get("isOn", isOn)) c.SetIsOnWithoutNotify(isOn);
    });
    registry.Register<ScrollRect>("ScrollRect", [](ScrollRect& c, const FieldReader& r) {
        READ_FIELDS(r, c, content, viewport, horizontal, vertical, paging);
        READ_FIELD(r, c, pageCount, AtLeast(0));
        READ_FIELD(r, c, snapTime, AtLeast(0));
    });
    // Has nothing to read, but must be registered for scenes to be able to name it.
    registry.Register<RectMask>("RectMask", [](RectMask&, const FieldReader&) {});
}

}  // namespace engine
