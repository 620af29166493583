/*
 * Holds the joystick in a randomly drawn direction until a countdown runs out, then draws a new
 * hold time and direction.
 */
#include "app/RandomStrategy.h"

#include <cmath>
#include <numbers>

#include "engine/core/Time.h"
#include "engine/input/VirtualJoystick.h"

// Dropping 11 of 64 bits leaves 53, which a double holds exactly, so the result is at least 0 and
// below 1.
double RandomStrategy::Unit() { return static_cast<double>(generator_() >> 11) * 0x1.0p-53; }

void RandomStrategy::Race(LevelManager&, engine::VirtualJoystick& stick) {
    holdLeft_ -= engine::Time::unscaledDeltaTime;
    if (holdLeft_ <= 0.0) {
        holdLeft_ = kShortestHold + (kLongestHold - kShortestHold) * Unit();
        // Now and then the finger lifts; otherwise a direction with a random lean.
        if (Unit() < 0.1) {
            horizontal_ = vertical_ = 0.0f;
        } else {
            const double angle = 2.0 * std::numbers::pi * Unit();
            const double length = 0.3 + 0.7 * Unit();
            // Angle 0 points straight along the vertical axis.
            horizontal_ = static_cast<float>(std::sin(angle) * length);
            vertical_ = static_cast<float>(std::cos(angle) * length);
        }
    }
    stick.SetAxes(horizontal_, vertical_);
}
