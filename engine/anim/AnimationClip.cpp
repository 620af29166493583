/*
 * Builds checked keyframe clips and samples them. Create refuses bad tracks, so Sample can rely on
 * keys that exist and strictly ascend; rotations_ runs parallel to tracks_, index for index.
 */
#include "engine/anim/AnimationClip.h"

#include <cmath>

namespace engine {

std::shared_ptr<const AnimationClip> AnimationClip::Create(std::vector<Track> tracks, float length,
                                                           std::string& error) {
    std::shared_ptr<AnimationClip> clip(new AnimationClip());
    for (std::size_t t = 0; t < tracks.size(); ++t) {
        const Track& track = tracks[t];
        const std::string where = "clip track " + std::to_string(t) + (track.target.empty() ? "" : " '" + track.target + "'");
        if (track.target.empty()) {
            error = where + ": names no target";
            return nullptr;
        }
        // FindTrack searches only the tracks accepted so far, so it is the second track of a
        // repeated target that is refused.
        if (clip->FindTrack(track.target) >= 0) {
            error = where + ": the target has a track already";
            return nullptr;
        }
        if (track.keys.empty()) {
            error = where + ": has no keys";
            return nullptr;
        }
        std::vector<Quat> rotations;
        for (std::size_t k = 0; k < track.keys.size(); ++k) {
            const float time = track.keys[k].time;
            const bool ascending = k == 0 || time > track.keys[k - 1].time;
            // NaN would pass both range comparisons, hence the isfinite test. A key exactly at
            // `length` is allowed; one at the same time as its predecessor is not.
            if (!std::isfinite(time) || time < 0.0f || time > length || !ascending) {
                error = where + ", key " + std::to_string(k) +
                        ": times must ascend from 0 up to the state's length (" + std::to_string(length) + " s)";
                return nullptr;
            }
            rotations.push_back(QuatFromEuler(track.keys[k].rotation));
        }
        clip->rotations_.push_back(std::move(rotations));
        clip->tracks_.push_back(std::move(tracks[t]));
    }
    return clip;
}

int AnimationClip::FindTrack(const std::string& target) const {
    for (std::size_t i = 0; i < tracks_.size(); ++i)
        if (tracks_[i].target == target) return static_cast<int>(i);
    return -1;
}

// The track index must be valid. With keys at 0.2 and 0.6, time 0.3 gives f = 0.25. Strictly
// ascending times keep the divisor above zero.
AnimationClip::Pose AnimationClip::Sample(int track, float time) const {
    const std::vector<Key>& keys = tracks_[static_cast<std::size_t>(track)].keys;
    const std::vector<Quat>& rotations = rotations_[static_cast<std::size_t>(track)];
    if (time <= keys.front().time) return {keys.front().position, rotations.front()};
    for (std::size_t k = 1; k < keys.size(); ++k) {
        if (time >= keys[k].time) continue;
        const float f = (time - keys[k - 1].time) / (keys[k].time - keys[k - 1].time);
        return {glm::mix(keys[k - 1].position, keys[k].position, f), glm::slerp(rotations[k - 1], rotations[k], f)};
    }
    return {keys.back().position, rotations.back()};
}

}  // namespace engine
