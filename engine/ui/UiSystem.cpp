/*
 * Turns the canvases into a flat list of nodes and answers drawing, hit-testing and input from it.
 * Layout visits the trees parents first, giving each canvas its own range of nodes (a layer), then
 * sorts the layers and looks for the front-most popup. Drawing walks that order forwards, while
 * picking and searching walk it backwards through FrontToBack. Node pointers and indices hold only
 * until the next Layout, so the public lookups lay out first, while Raycast and FindNode use the
 * list as it stands. Run lays out once, then handles the pointer and after it the submit key.
 */
#include "engine/ui/UiSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Modal.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"

namespace engine {
namespace {

// Starts at `t` itself and passes over disabled components. The canvas object is still searched
// before the climb stops there.
template <class T>
T* NearestUp(Transform* t) {
    for (; t; t = t->parent()) {
        GameObject& object = t->gameObject();
        if (T* found = object.GetComponent<T>(); found && found->isActiveAndEnabled()) return found;
        if (object.GetComponent<Canvas>()) return nullptr;  // a press never leaves its canvas
    }
    return nullptr;
}

// Takes in all four corners, since a turned rectangle can have its extremes at any of them.
UiClipRect Bounds(const UiPlacement& p) {
    const Vec2 lo = p.rectMin, hi = p.rectMin + p.size;
    const Vec2 c[4] = {p.ToScreen(lo), p.ToScreen(Vec2(hi.x, lo.y)), p.ToScreen(hi), p.ToScreen(Vec2(lo.x, hi.y))};
    UiClipRect r{c[0], c[0]};
    for (const Vec2& v : c) {
        r.min = glm::min(r.min, v);
        r.max = glm::max(r.max, v);
    }
    return r;
}

bool Inside(const UiPlacement& p, const Vec2& screen) {
    if (!p.clip.Contains(screen)) return false;
    const float det = glm::determinant(p.toScreen);
    // A widget scaled to nothing has no inverse matrix and cannot be hit.
    if (std::abs(det) < 1e-12f) return false;
    const Vec2 local(glm::inverse(p.toScreen) * Vec3(screen, 1.0f));
    // A sunk face has moved down by `sunk`, so the top grows by as much in local terms. The strip
    // the face has left still counts, and a press near the upper edge does not slip off the button
    // it pushed down.
    const Vec2 lo = p.rectMin, hi = p.rectMin + p.size + Vec2(0.0f, p.sunk);
    return local.x >= std::min(lo.x, hi.x) && local.x <= std::max(lo.x, hi.x) && local.y >= std::min(lo.y, hi.y) &&
           local.y <= std::max(lo.y, hi.y);
}

// Whether an object's names from some ancestor down spell `path` ("A/B/C").
bool MatchesPath(const Transform& t, std::string_view path) {
    // Compares from the end: for "A/B" the object must be named B and its parent A. Ancestors
    // above the first name are not looked at, so a path need not start at the root.
    const Transform* at = &t;
    while (true) {
        const auto slash = path.rfind('/');
        const std::string_view last = slash == std::string_view::npos ? path : path.substr(slash + 1);
        if (!at || at->gameObject().name() != last) return false;
        if (slash == std::string_view::npos) return true;
        path = path.substr(0, slash);
        at = at->parent();
    }
}

}  // namespace

UiSystem& UiSystem::Get() { return Engine::Get().System<UiSystem>(); }

void UiSystem::AddCanvas(Canvas& canvas) {
    for (const Handle<Canvas>& c : canvases_)
        if (c.Get() == &canvas) return;
    canvases_.emplace_back(canvas);
}

void UiSystem::RemoveCanvas(Canvas& canvas) {
    // Handles whose canvas is gone are swept out along the way.
    std::erase_if(canvases_, [&](const Handle<Canvas>& c) { return !c || c.Get() == &canvas; });
}

void UiSystem::Layout() {
    nodes_.clear();
    pending_.clear();
    layers_.clear();
    const UiClipRect whole{Vec2(0.0f), screen_};
    for (std::size_t i = 0; i < canvases_.size(); ++i) {
        Canvas* canvas = canvases_[i].Get();
        // Nested canvases are left to Visit, which reaches them through their parents and knows
        // the clip, scale and dimming they inherit.
        if (!canvas || !canvas->isActiveAndEnabled() || canvas->IsNested()) continue;
        const float scale = canvas->ScaleFactorFor(screen_);
        // A 1920 × 1080 window at scale 1.5 gives a root of 1280 × 720 units.
        const Vec2 size = screen_ / scale;
        if (auto* rect = canvas->GetComponent<RectTransform>()) {
            // With anchors and pivot at zero, sizeDelta alone is the size and the local origin is
            // the lower-left corner, as the matrix below expects.
            rect->anchorMin = rect->anchorMax = rect->pivot = rect->anchoredPosition = Vec2(0.0f);
            rect->sizeDelta = size;
        }
        // Canvas units (y up, origin lower left) to window pixels (y down).
        const UiMatrix toScreen(Vec3(scale, 0.0f, 0.0f), Vec3(0.0f, -scale, 0.0f), Vec3(0.0f, screen_.y, 1.0f));
        pending_.push_back(
            {&canvas->transform(), canvas->sortingOrder, i, toScreen, size, Vec2(0.0f), whole, scale, false, size.y > size.x});
    }
    // Layers found inside one are laid out after it; each keeps its own range of nodes.
    for (std::size_t i = 0; i < pending_.size(); ++i) {
        // A copy, because Visit may append to pending_ and move its elements.
        const PendingLayer p = pending_[i];
        Layer layer{p.order, p.seq, nodes_.size(), 0};
        Visit(*p.root, p.toScreen, p.parentSize, p.parentPivot, {p.clip, p.scale, p.dimmed, p.portrait}, p.seq);
        layer.end = nodes_.size();
        layers_.push_back(layer);
    }
    layerOrder_.resize(layers_.size());
    for (std::size_t i = 0; i < layerOrder_.size(); ++i) layerOrder_[i] = i;
    // A handful of layers: an insertion sort keeps equal orders stable without stable_sort's
    // temporary buffer, which would allocate every frame.
    const auto before = [&](std::size_t a, std::size_t b) {
        return layers_[a].order != layers_[b].order ? layers_[a].order < layers_[b].order
                                                    : layers_[a].seq < layers_[b].seq;
    };
    for (std::size_t i = 1; i < layerOrder_.size(); ++i)
        for (std::size_t j = i; j > 0 && before(layerOrder_[j], layerOrder_[j - 1]); --j)
            std::swap(layerOrder_[j], layerOrder_[j - 1]);
    FindModal();
}

// Searches from the front, and within a layer from the last node back, so a popup inside another
// popup wins over the outer one.
void UiSystem::FindModal() {
    modal_ = kNone;
    for (auto layer = layerOrder_.rbegin(); layer != layerOrder_.rend() && modal_ == kNone; ++layer) {
        const Layer& l = layers_[*layer];
        for (std::size_t i = l.end; i > l.begin; --i)
            if (nodes_[i - 1].modal) {
                modal_ = i - 1;
                break;
            }
    }
    if (modal_ == kNone) return;
    const Transform* popup = nodes_[modal_].transform;
    // Parents come before their children, so a subtree is one unbroken run of nodes ending at
    // subtreeEnd.
    for (std::size_t i = modal_; i < nodes_[modal_].subtreeEnd; ++i) nodes_[i].inModal = true;
    // Layers nested below the popup belong to it too.
    for (const Layer& l : layers_) {
        // A layer's first node is its canvas's own object, so climbing from that node's parent
        // tells whether the layer hangs below the popup. The popup's own layer is already marked.
        if (l.begin == l.end || (modal_ >= l.begin && modal_ < l.end)) continue;
        bool inside = false;
        for (const Transform* t = nodes_[l.begin].transform->parent(); t && !inside; t = t->parent()) inside = t == popup;
        if (!inside) continue;
        for (std::size_t i = l.begin; i < l.end; ++i) nodes_[i].inModal = true;
    }
}

GameObject* UiSystem::FrontModal() const {
    return modal_ == kNone ? nullptr : &nodes_[modal_].transform->gameObject();
}

bool UiSystem::Held(const Selectable& widget) const {
    return pressTarget_.Get() == &widget || submitTarget_.Get() == &widget;
}

// Adds the object and its subtree in drawing order. `from` is passed by value, so a clip, scale or
// dimming changed here reaches the children but not the siblings.
void UiSystem::Visit(Transform& t, const UiMatrix& parentToScreen, const Vec2& parentSize, const Vec2& parentPivot,
                     Inherited from, std::size_t seqBase) {
    GameObject& object = t.gameObject();
    // Skips the whole subtree, so a hidden widget has no node and can be neither drawn, found nor
    // clicked.
    if (!object.activeSelf() || object.IsDestroying()) return;
    Node node;
    node.transform = &t;
    UiPlacement& p = node.placement;
    Vec2 pivot = parentPivot;
    if (auto* rect = object.GetComponent<RectTransform>()) {
        // Must come before the matrix and size are read, as it rewrites the anchors they are made
        // from.
        rect->UseOrientation(from.portrait);
        p.toScreen = parentToScreen * rect->LocalMatrixIn(parentSize, parentPivot);
        p.size = rect->SizeIn(parentSize);
        pivot = rect->pivot;
        if (const float fit = rect->FitScaleIn(parentSize); fit < 1.0f) {
            // The local origin is the pivot, so scaling here shrinks about it. p.size stays
            // unshrunk: children are laid out in the full size and shrink through the matrix.
            p.toScreen = p.toScreen * UiMatrix(Vec3(fit, 0.0f, 0.0f), Vec3(0.0f, fit, 0.0f), Vec3(0.0f, 0.0f, 1.0f));
            from.scale *= fit;
        }
    } else {
        p.toScreen = parentToScreen;
        p.size = parentSize;
    }
    node.scale = from.scale;
    p.rectMin = -pivot * p.size;
    // The clip is narrowed before it is stored, so a mask cuts its own graphic too.
    if (const auto* mask = object.GetComponent<RectMask>(); mask && mask->enabled()) from.clip = from.clip.Intersect(Bounds(p));
    p.clip = from.clip;
    if (Graphic* g = object.GetComponent<Graphic>(); g && g->enabled()) node.graphic = g;
    if (const auto* s = object.GetComponent<Selectable>()) {
        if (!s->interactable) from.dimmed = true;
        // A held button's face sits down on its edge, caption and icon with it.
        const auto* look = dynamic_cast<const Image*>(node.graphic);
        // A widget dimmed by itself or by an ancestor stays up even while held.
        if (look && look->depth > 0.0f && from.dimmed == false && Held(*s)) {
            p.pressed = true;
            // A depth of 0.1 on a height of 80 sinks the face by 8 units. The children take the
            // moved matrix.
            p.sunk = Clamp01(look->depth) * p.size.y;
            p.toScreen = p.toScreen * UiMatrix(Vec3(1.0f, 0.0f, 0.0f), Vec3(0.0f, 1.0f, 0.0f),
                                               Vec3(0.0f, -p.sunk, 1.0f));
        }
    }
    p.dimmed = from.dimmed;
    if (const auto* modal = object.GetComponent<Modal>(); modal && modal->enabled()) node.modal = true;
    // An index, not a reference: visiting the children grows nodes_ and may move it.
    const std::size_t index = nodes_.size();
    nodes_.push_back(node);
    const UiMatrix toScreen = p.toScreen;
    const Vec2 size = p.size;
    for (Transform* child : t.children()) {
        GameObject& c = child->gameObject();
        // An enabled nested canvas is queued as a layer of its own, sorted by its own order but
        // still clipped and dimmed by its ancestors. A disabled one is visited as a plain object.
        if (const Canvas* nested = c.GetComponent<Canvas>(); nested && nested->enabled()) {
            if (!c.activeSelf()) continue;
            // A canvas that is not registered shares the sequence number of the layer it was found
            // in.
            std::size_t seq = seqBase;
            for (std::size_t i = 0; i < canvases_.size(); ++i)
                if (canvases_[i].Get() == nested) seq = i;
            pending_.push_back(
                {child, nested->sortingOrder, seq, toScreen, size, pivot, from.clip, from.scale, from.dimmed, from.portrait});
            continue;
        }
        Visit(*child, toScreen, size, pivot, from, seqBase);
    }
    nodes_[index].subtreeEnd = nodes_.size();
}

// Returns the first node that `fn` accepts, going from the last drawn to the first, or null.
// Popups get no precedence here, so callers that care test Reachable.
template <class F>
const UiSystem::Node* UiSystem::FrontToBack(F&& fn) const {
    for (auto layer = layerOrder_.rbegin(); layer != layerOrder_.rend(); ++layer) {
        const Layer& l = layers_[*layer];
        for (std::size_t i = l.end; i > l.begin; --i)
            if (fn(nodes_[i - 1])) return &nodes_[i - 1];
    }
    return nullptr;
}

Graphic* UiSystem::Raycast(const Vec2& screen) const {
    const Node* hit = FrontToBack([&](const Node& n) {
        // Graphics that are not raycast targets let the press through to what lies behind.
        return n.graphic && n.graphic->raycastTarget && Reachable(n) && Inside(n.placement, screen);
    });
    return hit ? hit->graphic : nullptr;
}

const UiSystem::Node* UiSystem::FindNode(const Transform& t) const {
    for (const Node& n : nodes_)
        if (n.transform == &t) return &n;
    return nullptr;
}

// Finds widgets outside an open popup too, unlike Click, which also asks for Reachable.
GameObject* UiSystem::FindWidget(std::string_view path) {
    Layout();
    if (path.empty()) return nullptr;
    const Node* found = FrontToBack([&](const Node& n) { return MatchesPath(*n.transform, path); });
    return found ? &found->transform->gameObject() : nullptr;
}

// Needs no free spot on the screen: a widget covered by another graphic or cut off by a mask is
// still clicked.
bool UiSystem::Click(Selectable& widget) {
    Layout();
    const Node* n = FindNode(widget.transform());
    if (!n || !Reachable(*n)) return false;
    return widget.Click();
}

bool UiSystem::Click(std::string_view path) {
    Layout();
    if (path.empty()) return false;
    const Node* found = FrontToBack([&](const Node& n) { return Reachable(n) && MatchesPath(*n.transform, path); });
    GameObject* object = found ? &found->transform->gameObject() : nullptr;
    if (!object) return false;
    // The path may name a caption or icon; the click goes to the nearest enabled widget at or
    // above it.
    Selectable* widget = NearestUp<Selectable>(&object->transform());
    return widget && widget->Click();
}

std::optional<Vec2> UiSystem::ScreenCenter(const GameObject& object) {
    Layout();
    const Node* n = FindNode(object.transform());
    if (!n) return std::nullopt;
    return n->placement.ToScreen(n->placement.rectMin + n->placement.size * 0.5f);
}

std::optional<UiClipRect> UiSystem::ScreenRect(const GameObject& object) {
    Layout();
    const Node* n = FindNode(object.transform());
    if (!n) return std::nullopt;
    // The mask's clip is not applied, so the result can reach past the visible part.
    return Bounds(n->placement);
}

const UiDrawList& UiSystem::BuildDrawList() {
    Layout();
    drawList_.Clear();
    // The popup, and what lies inside it, is drawn last: over everything else.
    for (const bool popup : {false, true}) {
        for (std::size_t index : layerOrder_) {
            const Layer& l = layers_[index];
            for (std::size_t i = l.begin; i < l.end; ++i)
                if (const Node& n = nodes_[i]; n.graphic && n.inModal == popup) n.graphic->AppendTo(drawList_, n.placement);
        }
        // Without a popup the first pass has drawn everything.
        if (modal_ == kNone) break;
    }
    return drawList_;
}

// Empties the handle before PointerUp runs, so a callback that leads back here cannot send the
// same release twice.
void UiSystem::LetGo(Handle<Selectable>& target) {
    Selectable* held = target.Get();
    target.Reset();
    if (held) held->PointerUp();
}

void UiSystem::ResetPress() {
    LetGo(pressTarget_);
    pressed_ = false;
    scrolling_ = false;
    pressScroll_.Reset();
}

// Follows one press from landing to release. It starts as a possible tap, and turns into a drag
// for good once it moves past the threshold with a scroll view above the graphic it hit.
void UiSystem::HandlePointer() {
    const Pointer& pointer = InputSystem::Get().pointer();
    const Vec2 at = pointer.position();
    if (pointer.pressedThisFrame()) {
        // Ends a press whose release was not seen, so its widget still hears PointerUp.
        ResetPress();
        if (Graphic* hit = Raycast(at)) {
            pressed_ = true;
            pressTarget_.Reset(NearestUp<Selectable>(&hit->transform()));
            pressScroll_.Reset(NearestUp<ScrollRect>(&hit->transform()));
            const Node* n = FindNode(hit->transform());
            // Kept from the moment of the press, so pixels convert to units alike for the whole
            // drag.
            pressScale_ = n ? n->scale : 1.0f;
            pressPosition_ = lastPosition_ = at;
            velocity_ = Vec2(0.0f);
            if (Selectable* target = pressTarget_.Get()) target->PointerDown();
        }
    }
    if (!pressed_) return;
    ScrollRect* scroll = pressScroll_.Get();
    if (scroll && !scrolling_ && glm::length(at - pressPosition_) > kDragThreshold) {
        scrolling_ = true;
        LetGo(pressTarget_);  // a drag is not a tap
        scroll->BeginDrag();
    }
    // At a scale of 2, a pointer going from y 300 up to 290 drags the content by +5 units. The
    // first step covers this frame's movement, not the whole way since the press.
    if (scroll && scrolling_) {
        // Window pixels (y down) to canvas units (y up).
        const Vec2 delta = Vec2(at.x - lastPosition_.x, lastPosition_.y - at.y) / pressScale_;
        scroll->Drag(delta);
        // A pointer held still loses its speed over a few frames, so only a moving release flicks.
        if (delta != Vec2(0.0f) && Time::unscaledDeltaTime > 0.0f) velocity_ = delta / Time::unscaledDeltaTime;
        else velocity_ *= 0.5f;
    }
    lastPosition_ = at;
    if (!pointer.releasedThisFrame()) return;
    if (scroll && scrolling_) scroll->EndDrag(velocity_);
    else if (Selectable* target = pressTarget_.Get()) {
        // The release may land on another graphic than the press did, as long as both lead up to
        // the same widget.
        const Graphic* over = Raycast(at);
        if (over && NearestUp<Selectable>(&over->transform()) == target) target->Click();
    }
    // Comes after the click, which gives widgets the order down, click, up.
    ResetPress();
}

void UiSystem::HandleSubmit() {
    LetGo(submitTarget_);
    const Node* found = FrontToBack([&](const Node& n) {
        const auto* s = n.transform->gameObject().GetComponent<Selectable>();
        return s && s->submit && s->IsInteractable() && Reachable(n);
    });
    if (!found) return;
    Selectable* widget = found->transform->gameObject().GetComponent<Selectable>();
    // Set before the callbacks so that Held is already true in them. Submit clicks as it goes
    // down; PointerUp waits for the release, or for the next submit.
    submitTarget_.Reset(widget);
    widget->PointerDown();
    widget->Click();
}

void UiSystem::Run(SystemOrder) {
    Layout();
    // Uses the popup found by the layout just made; one opened by a click further down withholds
    // the sticks from the next run on.
    InputSystem::Get().WithholdSticks(modal_ != kNone);
    HandlePointer();
    const InputSystem& input = InputSystem::Get();
    if (input.submitThisFrame()) {
        Layout();  // a click may have changed the screens
        HandleSubmit();
    }
    // Stands after the submit handling, so a key pressed and released within one frame still gives
    // down, click, up.
    if (input.submitReleasedThisFrame()) LetGo(submitTarget_);
}

}  // namespace engine
