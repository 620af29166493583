#pragma once
#include <algorithm>
#include <vector>

#include "engine/core/Math.h"

// What the race strategy knows at one moment, read from the game's own objects: the hero, the
// stage it is on (its icons, lanes and hazards) and which forms pass which lane kind. Positions
// are on the ground plane: x across the track, y here the track's z (forward).
struct RaceView {
    struct Icon {
        engine::Vec2 position{0.0f};
        int form = 0;  // TypeHuman value
    };
    struct Lane {
        int kind = 0;        // typeTrap value
        float x = 0.0f;      // the lane's middle
        float entryZ = 0.0f;  // a point on the ground already inside the lane's volume
        int need = 0;        // icons to hold on entering: every piece's cost, and one to keep
    };
    // Something to keep clear of, and how far its volume reaches from its middle.
    struct Obstacle {
        engine::Vec2 position{0.0f};
        float radius = 0.0f;
    };

    // --- The hero ---
    engine::Vec2 hero{0.0f};
    float heroRadius = 0.45f;  // its body's, at its current size
    int form = 0;
    int icons = 0;
    int maxIcons = 0;         // the most it may hold on this stage
    bool formChosen = false;  // the stage's first icon is taken: only its form's icons count now
    bool inLane = false;      // inside a lane, run by the lane
    bool canSteer = false;    // racing on foot: not knocked out, not in the finale
    int stage = 1;

    // A key waiting on the track, and where.
    bool keyWaiting = false;
    engine::Vec2 key{0.0f};

    // --- Its stage ---
    std::vector<int> offeredForms;  // the forms the stage's icon groups show
    std::vector<Icon> shownIcons;
    std::vector<Lane> lanes;
    std::vector<Obstacle> hazards;
    float iconRadius = 0.6f;  // how far an icon's volume reaches
    // The stage's ground across the track (its side walls stand just beyond).
    float groundMinX = -1e9f;
    float groundMaxX = 1e9f;
    // Entry k: the forms (TypeHuman values) that pass lane kind k.
    const std::vector<std::vector<int>>* passes = nullptr;

    bool Passes(int racerForm, int laneKind) const {
        if (!passes || laneKind < 0 || laneKind >= static_cast<int>(passes->size())) return false;
        const std::vector<int>& forms = (*passes)[static_cast<std::size_t>(laneKind)];
        return std::find(forms.begin(), forms.end(), racerForm) != forms.end();
    }

    // Empties the stage's lists, keeping their storage (no allocation once racing).
    void ClearStage() {
        groundMinX = -1e9f;
        groundMaxX = 1e9f;
        offeredForms.clear();
        shownIcons.clear();
        lanes.clear();
        hazards.clear();
    }
};
