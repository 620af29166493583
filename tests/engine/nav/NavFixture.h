/*
 * Builds a small level in a fresh engine and steps time by hand for the navigation tests.
 * MakeLevel puts the surface on a parent object and the geometry on its children, and nothing is
 * baked until a test runs a frame. Frames and RunUntil advance the engine in equal steps, so
 * results do not depend on the speed of the machine.
 */
#pragma once
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavAgent.h"
#include "engine/nav/NavGeometry.h"
#include "engine/nav/NavSurface.h"
#include "engine/nav/NavWorld.h"

namespace nav_test {

using namespace engine;

constexpr float kFrame = 1.0f / 60.0f;

// A flat 40 x 40 m floor (top at y = 0) with a 10 m wide, 2 m deep wall across the middle
// (x -5 … 5, z -1 … 1).
class NavTest : public ::testing::Test {
protected:
    Engine engine;
    // Needs engine, so it must stay declared after it.
    Scene& scene = engine.scenes().CreateScene("nav");
    GameObject* level = nullptr;
    GameObject* wall = nullptr;

    NavWorld& world() { return engine.System<NavWorld>(); }

    void MakeLevel(bool withWall = true) {
        level = &scene.CreateObject("level");
        level->AddComponent<NavSurface>();
        GameObject& floor = scene.CreateObject("floor", &level->transform());
        // Centred half its 1 m height below zero, which puts the top face at y = 0.
        floor.transform().SetPosition(Vec3(0, -0.5f, 0));
        NavGeometrySettings box;
        box.size = Vec3(40, 1, 40);
        floor.AddComponent<NavGeometry>(box);
        // Without a wall, the wall pointer stays null.
        if (!withWall) return;
        wall = &scene.CreateObject("wall", &level->transform());
        wall->transform().SetPosition(Vec3(0, 1, 0));
        NavGeometrySettings block;
        block.size = Vec3(10, 2, 2);
        block.walkable = false;
        wall->AddComponent<NavGeometry>(block);
    }

    NavAgent& MakeAgent(const std::string& name, const Vec3& at, const NavAgentSettings& s = {}) {
        GameObject& go = scene.CreateObject(name);
        go.transform().SetPosition(at);
        return go.AddComponent<NavAgent>(s);
    }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine.Step(kFrame);
    }

    // Runs until `done` or the frame budget is spent; returns the frames used.
    template <class F>
    int RunUntil(int maxFrames, F&& done) {
        // `done` is asked only after a step, so at least one frame runs. A result of maxFrames can
        // mean either success on the last frame or none at all.
        for (int i = 0; i < maxFrames; ++i) {
            engine.Step(kFrame);
            if (done()) return i + 1;
        }
        return maxFrames;
    }
};

inline float Flat(const Vec3& a, const Vec3& b) { return glm::distance(Vec2(a.x, a.z), Vec2(b.x, b.z)); }

}  // namespace nav_test
