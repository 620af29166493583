#pragma once

class UiController;

// How the race strategy boxes the boss: it taps the tap button at a quick person's pace and
// keeps the finishing tap for the moment the force bar's hand passes the middle of the bar,
// watching only what the screens show.
class DuelTapper {
public:
    // Seconds between two taps: a quick person, a little slower than the quickest tapper.
    static constexpr float kTapGap = 0.16f;
    // The finishing tap comes when the hand is this close to the middle, as a share of its
    // travel from the middle to an end.
    static constexpr float kFinishBand = 0.15f;

    // Once a frame: whether to tap the tap button now. Never while it is hidden or refuses
    // taps; the first tap after it appears comes one gap later, as a person's reaction does.
    bool WantsTap(const UiController& screens, float deltaTime);

private:
    float sinceTap_ = 0.0f;
};
