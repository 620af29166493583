/*
 * Moves the content by drags and by eased page snaps. BeginDrag, Drag and EndDrag follow one
 * press; with paging, EndDrag picks a page and AimAt sets up the snap that Tick plays out. SetPage
 * enters at AimAt directly. Drag and Tick both write the content's anchored position, so BeginDrag
 * stops a running snap first.
 */
#include "engine/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"

namespace engine {
namespace {
constexpr float kPageTurnShare = 1.0f / 6.0f;
constexpr float kFlickSpeed = 800.0f;  // canvas units per second
}  // namespace

RectTransform* ScrollRect::View() const {
    if (RectTransform* v = viewport.Get()) return v;
    return GetComponent<RectTransform>();
}

float ScrollRect::PageWidth() const {
    const RectTransform* v = View();
    return v ? v->size().x : 0.0f;
}

int ScrollRect::PageCount() const {
    if (pageCount > 0) return pageCount;
    const RectTransform* c = content.Get();
    const float width = PageWidth();
    if (!c || width <= 0.0f) return 1;
    // The 0.01 absorbs rounding: content 3.005 views wide counts as 3 pages, not 4.
    return std::max(1, static_cast<int>(std::ceil(c->size().x / width - 0.01f)));
}

Vec2 ScrollRect::Lowest() const {
    const RectTransform* c = content.Get();
    const RectTransform* v = View();
    if (!c || !v) return Vec2(0.0f);
    // Four pages of 300 reach down to -900.
    if (paging) return Vec2(-static_cast<float>(PageCount() - 1) * PageWidth(), 0.0f);
    // Content smaller than the view gets 0 and stays put.
    return glm::min(Vec2(0.0f), v->size() - c->size());
}

void ScrollRect::BeginDrag() {
    dragging_ = true;
    const RectTransform* c = content.Get();
    const float width = PageWidth();
    // Whoever moved the content since (a screen putting it back to its start) decides the page.
    if (c && width > 0.0f && !snapping_)
        currentPage_ = std::clamp(static_cast<int>(std::lround(-c->anchoredPosition.x / width)), 0, PageCount() - 1);
    // A snap cut short keeps the page it aimed at as the drag's start page, even if the content
    // had not arrived.
    snapping_ = false;
    dragStartPage_ = currentPage_;
    if (c) dragStartX_ = c->anchoredPosition.x;
}

void ScrollRect::Drag(const Vec2& delta) {
    RectTransform* c = content.Get();
    if (!c || !dragging_) return;
    const Vec2 lowest = Lowest();
    if (horizontal) c->anchoredPosition.x = std::clamp(c->anchoredPosition.x + delta.x, lowest.x, 0.0f);
    // Vertical content scrolls up from its top: anchored y runs 0 … -lowest.
    if (vertical) c->anchoredPosition.y = std::clamp(c->anchoredPosition.y + delta.y, 0.0f, -lowest.y);
}

void ScrollRect::EndDrag(const Vec2& velocity) {
    if (!dragging_) return;
    dragging_ = false;
    const RectTransform* c = content.Get();
    const float width = PageWidth();
    if (!paging || !c || width <= 0.0f) return;
    const float moved = c->anchoredPosition.x - dragStartX_;  // negative: toward later pages
    int page = static_cast<int>(std::lround(-c->anchoredPosition.x / width));
    // With pages 600 wide, a drag of -120 still rounds to the start page but exceeds 100, so it
    // turns one page. A drag past half a page has already rounded to another and gets no extra
    // step.
    if (page == dragStartPage_ && (std::abs(moved) > width * kPageTurnShare || std::abs(velocity.x) > kFlickSpeed)) {
        // A flick's direction outweighs the distance moved, so dragging left and flicking right
        // goes back.
        const float direction = std::abs(velocity.x) > kFlickSpeed ? velocity.x : moved;
        page += direction < 0.0f ? 1 : -1;
    }
    AimAt(page, true);
}

void ScrollRect::SetPage(int page, bool animate) {
    // Ends the drag, so further Drag and EndDrag calls do nothing until the next BeginDrag.
    dragging_ = false;
    AimAt(page, animate);
}

void ScrollRect::AimAt(int page, bool animate) {
    page = std::clamp(page, 0, PageCount() - 1);
    RectTransform* c = content.Get();
    const float target = -static_cast<float>(page) * PageWidth();
    if (c) {
        snapFrom_ = c->anchoredPosition.x;
        snapTo_ = target;
        snapElapsed_ = 0.0f;
        // A snapTime of zero or less jumps at once, as Tick divides by it.
        snapping_ = animate && snapTime > 0.0f;
        if (!snapping_) c->anchoredPosition.x = target;
    }
    if (page != currentPage_) {
        currentPage_ = page;
        // Raised as the snap starts, before the content arrives, and last, so listeners see the
        // new page and target in place.
        onPageChanged.Invoke(page);
    }
}

void ScrollRect::Tick(float dt) {
    if (!snapping_) return;
    RectTransform* c = content.Get();
    if (!c) {
        snapping_ = false;
        return;
    }
    snapElapsed_ += std::max(dt, 0.0f);
    const float t = std::min(snapElapsed_ / snapTime, 1.0f);
    // Fast first, then slowing: halfway through the time, 0.875 of the way is done.
    const float eased = 1.0f - (1.0f - t) * (1.0f - t) * (1.0f - t);  // out cubic
    c->anchoredPosition.x = snapFrom_ + (snapTo_ - snapFrom_) * eased;
    if (t >= 1.0f) snapping_ = false;
}

}  // namespace engine
