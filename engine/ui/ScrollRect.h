#pragma once
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/core/Time.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiEvent.h"

namespace engine {

// A view that the pointer drags its `content` through, inside `viewport` (give the viewport a
// RectMask to cut what lies outside). The content stays within its bounds. With `paging`, the
// content moves in whole pages of the viewport's width: page p sits at anchored x = -p × width;
// a release snaps to the nearest page, or to the next one in the drag's direction once the
// drag went past a sixth of a page or was a quick flick; the snap eases over snapTime seconds
// of real time (paused games scroll too).
class ScrollRect final : public Component {
public:
    Handle<RectTransform> content;
    Handle<RectTransform> viewport;  // empty: this object's own rectangle
    bool horizontal = true;
    bool vertical = false;
    bool paging = false;
    // Pages; 0 counts them from the content's width.
    int pageCount = 0;
    float snapTime = 0.25f;
    // Raised with the new page when a snap aims at another page than the current one.
    UiEvent<int> onPageChanged;

    int currentPage() const { return currentPage_; }
    int PageCount() const;
    float PageWidth() const;
    // Moves to a page (clamped), at once or with the snap's easing; raises onPageChanged when the
    // page differs.
    void SetPage(int page, bool animate);
    bool dragging() const { return dragging_; }
    bool snapping() const { return snapping_; }

    // Pointer, from the UI system; deltas in the content parent's canvas units.
    void BeginDrag();
    void Drag(const Vec2& delta);
    // `velocity`: canvas units per second at release.
    void EndDrag(const Vec2& velocity);
    // Advances the snap by real seconds.
    void Tick(float dt);

private:
    // Update: the snap eases on in real time.
    void Update() override { Tick(Time::unscaledDeltaTime); }
    RectTransform* View() const;
    // The content's scroll range along x and y (lowest anchored values; the highest is 0).
    Vec2 Lowest() const;
    void AimAt(int page, bool animate);

    bool dragging_ = false;
    bool snapping_ = false;
    int currentPage_ = 0;
    int dragStartPage_ = 0;
    float dragStartX_ = 0.0f;
    float snapFrom_ = 0.0f;
    float snapTo_ = 0.0f;
    float snapElapsed_ = 0.0f;
};

}  // namespace engine
