#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

// Keyframes of local position and rotation for named children of an animated object: what an
// Animator state plays. Values are offsets from each child's rest pose (its local pose when
// the animator bound it): the position is added, the rotation applied after the rest rotation.
// So one clip suits rigs whose limbs sit in slightly different places (a bulkier figure).
// Between keys positions are interpolated linearly and rotations along the shortest arc;
// before the first key and after the last the nearest key holds.
class AnimationClip {
public:
    struct Key {
        float time = 0.0f;  // seconds into the state
        Vec3 position{0.0f};
        Vec3 rotation{0.0f};  // Euler degrees
    };
    struct Track {
        // The name of the children it moves (every one of that name under the animator).
        std::string target;
        std::vector<Key> keys;  // by time
    };
    struct Pose {
        Vec3 position{0.0f};
        Quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    };

    // Checks and builds: every track names a target, no target twice, at least one key per
    // track, key times ascending from 0 up to `length`. Null with `error` naming the track.
    static std::shared_ptr<const AnimationClip> Create(std::vector<Track> tracks, float length, std::string& error);

    const std::vector<Track>& tracks() const { return tracks_; }
    // Index of the track for `target`, or −1.
    int FindTrack(const std::string& target) const;
    // The offset of track `track` at `time` seconds.
    Pose Sample(int track, float time) const;

private:
    AnimationClip() = default;
    std::vector<Track> tracks_;
    std::vector<std::vector<Quat>> rotations_;  // per track and key, converted once
};

}  // namespace engine
