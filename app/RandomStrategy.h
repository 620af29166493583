#pragma once
#include <cstdint>
#include <random>

#include "app/AutoplayStrategy.h"

// --autoplay random: the stick held in a random direction for a random while, again and
// again (soak runs). Its generator is its own, seeded from the run's seed, so the game's
// random draws are the same whatever it does and the run stays a function of the seed.
class RandomStrategy : public AutoplayStrategy {
public:
    // Each direction is held this long, in seconds of unscaled time (drawn between the two).
    static constexpr double kShortestHold = 0.2;
    static constexpr double kLongestHold = 1.5;

    explicit RandomStrategy(std::uint64_t seed) : generator_(seed) {}

    void Race(LevelManager& level, engine::VirtualJoystick& stick) override;

private:
    // 0 … 1; std::mt19937_64's output is the same everywhere, unlike the standard distributions.
    double Unit();

    std::mt19937_64 generator_;
    double holdLeft_ = 0.0;
    float horizontal_ = 0.0f;
    float vertical_ = 0.0f;
};
