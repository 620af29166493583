/*
 * Computes x afresh from game time each frame, so no error builds up; at speed 0.2 a full swing
 * takes 2π / 0.2, about 31 seconds.
 */
#include "framework/ObstacleAnimation.h"

#include <cmath>

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

void ObstacleAnimation::Start() { randomOffset = engine::Random::Float(0.0f, 2.0f); }

void ObstacleAnimation::Update() {
    engine::Vec3 position = transform().position();
    position.x = static_cast<float>(std::sin(engine::Time::time * speed + randomOffset)) * strength;
    transform().SetPosition(position);
}
