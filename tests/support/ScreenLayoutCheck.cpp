/*
 * Checks a laid-out screen for faults and describes each as a line of text, with an empty result
 * meaning none. TextFaults works from the draw list, comparing each visible text with its box and
 * the window. WidgetFaults works from the live objects: it first gathers the pressable ones under
 * the named root, leaving out those OnAnotherPage finds on a hidden scroll page, then tests each
 * rectangle against the window and against the others.
 */
#include "tests/support/ScreenLayoutCheck.h"

#include <algorithm>
#include <optional>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiSystem.h"

namespace testing_support {
namespace {

// Half a pixel either way is rounding, not a fault.
constexpr float kSlack = 0.5f;

// Coordinates are cut to whole pixels, so a fault of less than a pixel may not show in the printed
// numbers.
std::string Describe(const engine::UiClipRect& r) {
    const auto n = [](float v) { return std::to_string(static_cast<int>(v)); };
    return "(" + n(r.min.x) + "," + n(r.min.y) + ")-(" + n(r.max.x) + "," + n(r.max.y) + ")";
}

bool Inside(const engine::UiClipRect& r, const engine::Vec2& screen) {
    return r.min.x >= -kSlack && r.min.y >= -kSlack && r.max.x <= screen.x + kSlack && r.max.y <= screen.y + kSlack;
}

// The shared part must exceed the slack on both axes: x ranges 0 to 100 and 99.6 to 200 share only
// 0.4, which counts as touching.
bool Overlap(const engine::UiClipRect& a, const engine::UiClipRect& b) {
    return std::min(a.max.x, b.max.x) - std::max(a.min.x, b.min.x) > kSlack &&
           std::min(a.max.y, b.max.y) - std::max(a.min.y, b.min.y) > kSlack;
}

// Starts at the parent, so a transform is not under itself.
bool Under(const engine::Transform& t, const engine::Transform& above) {
    for (const engine::Transform* at = t.parent(); at; at = at->parent())
        if (at == &above) return true;
    return false;
}

}  // namespace

std::vector<std::string> TextFaults(engine::UiSystem& ui, const TextMeasure& measure, const engine::Vec2& screen) {
    std::vector<std::string> faults;
    const engine::UiDrawList& list = ui.BuildDrawList();
    for (const engine::UiDrawCommand& c : list.commands()) {
        if (c.kind != engine::UiDrawCommand::Kind::Text || c.text.empty()) continue;
        const engine::UiVertex* v = &list.vertices()[c.firstVertex];
        // Corners 3 and 1 of the text's first quad serve as the box's min and max.
        const engine::UiClipRect box{v[3].position, v[1].position};
        const engine::UiClipRect seen = box.Intersect(c.clip);
        // Clipping only decides whether the text is checked at all; the tests below use the whole
        // box, so a partly clipped text is still measured in full.
        if (seen.max.x <= seen.min.x || seen.max.y <= seen.min.y) continue;
        const std::string what = "\"" + std::string(c.text) + "\" in " + Describe(box);
        // A text of several lines is as wide as its widest and as tall as all of them.
        float widest = 0.0f;
        int lines = 0;
        // The lines == 0 test forces a first pass. "a\nb" counts two lines, while "a\n" counts
        // one, since nothing is left after its newline.
        for (std::string_view rest = c.text; lines == 0 || !rest.empty(); ++lines) {
            const auto cut = rest.find('\n');
            widest = std::max(widest, measure(rest.substr(0, cut), c.fontSize));
            rest = cut == std::string_view::npos ? std::string_view() : rest.substr(cut + 1);
        }
        if (widest > box.max.x - box.min.x + kSlack) faults.push_back(what + " is wider than its box");
        // The line heights may exceed the box by a fifth: two lines at size 20 need 40, so a box
        // 33 high passes (39.6 + 0.5) and one 32 high fails (38.4 + 0.5).
        if (c.fontSize * static_cast<float>(lines) > (box.max.y - box.min.y) * 1.2f + kSlack)
            faults.push_back(what + " is taller than its box");
        if (!Inside(box, screen)) faults.push_back(what + " leaves the window");
    }
    return faults;
}

std::vector<std::string> WidgetFaults(engine::Engine& engine, engine::UiSystem& ui, const std::string& root,
                                      const engine::Vec2& screen) {
    struct Widget {
        const engine::Selectable* selectable;
        engine::UiClipRect rect;
    };
    std::vector<Widget> widgets;
    for (engine::Selectable* s : engine.FindObjectsOfType<engine::Selectable>()) {
        const engine::GameObject& object = s->gameObject();
        if (object.name() == "btnBG" || !s->isActiveAndEnabled()) continue;
        bool inFront = false;
        // The walk starts at the widget itself, so a selectable on the root object counts too.
        for (const engine::Transform* t = &s->transform(); t && !inFront; t = t->parent()) inFront = t->gameObject().name() == root;
        if (!inFront || OnAnotherPage(*s)) continue;
        if (const std::optional<engine::UiClipRect> rect = ui.ScreenRect(object)) widgets.push_back({s, *rect});
    }
    std::vector<std::string> faults;
    for (std::size_t i = 0; i < widgets.size(); ++i) {
        const Widget& a = widgets[i];
        const std::string name = a.selectable->gameObject().name() + " " + Describe(a.rect);
        if (!Inside(a.rect, screen)) faults.push_back(name + " leaves the window");
        // Starting after i reports each overlapping pair once.
        for (std::size_t j = i + 1; j < widgets.size(); ++j) {
            const Widget& b = widgets[j];
            // A button inside another's rectangle on purpose (a cell's own buttons) is one control.
            if (Under(a.selectable->transform(), b.selectable->transform()) ||
                Under(b.selectable->transform(), a.selectable->transform()))
                continue;
            if (Overlap(a.rect, b.rect))
                faults.push_back(name + " overlaps " + b.selectable->gameObject().name() + " " + Describe(b.rect));
        }
    }
    return faults;
}

// Climbs from the widget, treating each ancestor in turn as a possible page: its parent must be
// the content of a ScrollRect on the grandparent. The nearest scroll view that fits decides, and a
// widget outside any gives false.
bool OnAnotherPage(const engine::Component& widget) {
    for (const engine::Transform* t = &widget.transform(); t && t->parent(); t = t->parent()) {
        const engine::Transform* content = t->parent();
        const engine::Transform* view = content->parent();
        const auto* scroll = view ? view->gameObject().GetComponent<engine::ScrollRect>() : nullptr;
        if (!scroll || scroll->content.Get() != content->gameObject().GetComponent<engine::RectTransform>()) continue;
        const auto& pages = content->children();
        // A page's number is its place among the content's children, so the third child is page 2
        // and counts as hidden while currentPage() is 0.
        const auto page = std::find(pages.begin(), pages.end(), t) - pages.begin();
        return page != scroll->currentPage();
    }
    return false;
}

}  // namespace testing_support
