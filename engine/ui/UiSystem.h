#pragma once
#include <cstddef>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiDrawList.h"

namespace engine {

class Canvas;
class GameObject;
class ScrollRect;
class Selectable;
class Transform;

// Lays out the widget trees of the active canvases for the window, carries the pointer to
// them (press, drag, click; Space / a controller's A press and click the front-most `submit`
// widget, and their release lets go of it) and describes them for drawing. The front-most
// shown Modal subtree (a popup) is drawn over everything else and takes all input: presses,
// clicks by name and submit reach only it, presses anywhere else are swallowed, and the
// virtual sticks are withheld while it is shown. Widgets see the
// pointer in their own phase, right after the devices are read, so a tap on a button never
// also steers. Everything is device-free: the window hands the screen size in; a drawing
// adapter reads BuildDrawList.
class UiSystem final : public SystemIn<SystemOrder::Widgets> {
public:
    // Drags shorter than this (window pixels) still count as taps.
    static constexpr float kDragThreshold = 8.0f;

    static UiSystem& Get();

    // The window's size in the pointer's units (1280 × 720 until told otherwise).
    void SetScreenSize(const Vec2& pixels) { screen_ = pixels; }
    const Vec2& screenSize() const { return screen_; }

    // Canvases join while active (Canvas does this itself).
    void AddCanvas(Canvas& canvas);
    void RemoveCanvas(Canvas& canvas);

    // Lays every active canvas out now.
    void Layout();
    // The front-most raycast-target graphic at a window point (as of the last layout), or null.
    Graphic* Raycast(const Vec2& screen) const;
    // Whether a press at the point lands on a widget rather than on the game behind them (any
    // point does while a popup is shown).
    bool Captures(const Vec2& screen) const { return modal_ != kNone || Raycast(screen) != nullptr; }
    // The front-most shown modal object (as of the last layout), or null.
    GameObject* FrontModal() const;

    // The front-most shown object with that name, or whose names from some ancestor down read
    // as that path ("UiMainLobby/BtnPlay"); null when none is shown.
    GameObject* FindWidget(std::string_view path);
    // A click, as a tap on the widget would make it: the widget must be shown, interactable and
    // not below a popup. False (nothing happens) otherwise.
    bool Click(Selectable& widget);
    // A click on the widget FindWidget names (its Selectable, or the nearest one above it),
    // looked for only inside the front-most popup while one is shown.
    bool Click(std::string_view path);
    // The centre of a shown object's rectangle in window pixels (to tap it); none when hidden.
    std::optional<Vec2> ScreenCenter(const GameObject& object);
    // The window pixels a shown object's rectangle covers (its bounding box, before any clip);
    // none when hidden.
    std::optional<UiClipRect> ScreenRect(const GameObject& object);

    // The trees as they stand, laid out afresh; valid until the next call.
    const UiDrawList& BuildDrawList();

    void Run(SystemOrder) override;

private:
    static constexpr std::size_t kNone = static_cast<std::size_t>(-1);
    struct Node {
        Transform* transform = nullptr;
        Graphic* graphic = nullptr;
        UiPlacement placement;
        float scale = 1.0f;  // canvas units to pixels
        bool modal = false;
        bool inModal = false;        // inside the front-most modal subtree
        std::size_t subtreeEnd = 0;  // one past its last descendant in its layer
    };
    struct PendingLayer {
        Transform* root = nullptr;
        int order = 0;
        std::size_t seq = 0;
        UiMatrix toScreen{1.0f};
        Vec2 parentSize{0.0f};
        Vec2 parentPivot{0.0f};
        UiClipRect clip;
        float scale = 1.0f;
        bool dimmed = false;
        bool portrait = false;
    };
    struct Layer {
        int order = 0;
        std::size_t seq = 0;
        std::size_t begin = 0;
        std::size_t end = 0;
    };

    // What a widget's subtree inherits from above it.
    struct Inherited {
        UiClipRect clip;
        float scale = 1.0f;
        bool dimmed = false;
        bool portrait = false;
    };
    void Visit(Transform& t, const UiMatrix& parentToScreen, const Vec2& parentSize, const Vec2& parentPivot,
               Inherited from, std::size_t seqBase);
    // Whether a widget is held down by the pointer or by submit.
    bool Held(const Selectable& widget) const;
    const Node* FindNode(const Transform& t) const;
    // Finds the front-most modal node and marks what lies inside its subtree.
    void FindModal();
    // Whether the node may take input now: everything may when no popup is shown.
    bool Reachable(const Node& n) const { return modal_ == kNone || n.inModal; }
    // Nodes front-most first: fn(node) returns true to stop.
    template <class F>
    const Node* FrontToBack(F&& fn) const;
    void HandlePointer();
    void HandleSubmit();
    void ResetPress();
    // Ends the press a widget was holding (it hears PointerUp), if it still lives.
    static void LetGo(Handle<Selectable>& target);

    Vec2 screen_{1280.0f, 720.0f};
    std::vector<Handle<Canvas>> canvases_;
    std::vector<Node> nodes_;
    std::vector<PendingLayer> pending_;
    std::vector<Layer> layers_;
    std::vector<std::size_t> layerOrder_;  // back to front
    std::size_t modal_ = kNone;            // the front-most modal node
    UiDrawList drawList_;

    // The press in progress.
    bool pressed_ = false;
    Handle<Selectable> pressTarget_;
    Handle<ScrollRect> pressScroll_;
    bool scrolling_ = false;
    float pressScale_ = 1.0f;
    Vec2 pressPosition_{0.0f};
    Vec2 lastPosition_{0.0f};
    Vec2 velocity_{0.0f};
    // The submit widget pressed by Space / a controller's A until they are let go.
    Handle<Selectable> submitTarget_;
};

}  // namespace engine
