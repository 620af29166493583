/*
 * Builds a small UI world for tests: an engine, one scene and a root object carrying the canvas.
 * Widgets are created under that root or under a given parent, and their rectangles can be changed
 * afterwards through the returned references. Pointer helpers queue their input first and then
 * step the engine by one frame, so its effects can be checked as soon as they return.
 */
#pragma once
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

// A canvas at 1280 × 720 on a window of the same size (one canvas unit is one pixel) and
// helpers to place widgets and drive the pointer through whole frames.
class UiTestScene {
public:
    UiTestScene() {
        // Time is shared by the whole process, so it is reset before the scene exists and a test
        // does not start with the clock of the previous one.
        engine::Time::Reset();
        scene = &engine.scenes().CreateScene("ui");
        root = &scene->CreateObject("Canvas");
        root->AddComponent<engine::RectTransform>();
        canvas = &root->AddComponent<engine::Canvas>();
    }

    engine::RectTransform& Place(const std::string& name, engine::GameObject* parent, engine::Vec2 anchorMin,
                                 engine::Vec2 anchorMax, engine::Vec2 position, engine::Vec2 size,
                                 engine::Vec2 pivot = engine::Vec2(0.5f)) {
        // A null parent means the canvas root.
        engine::GameObject& o = scene->CreateObject(name, &(parent ? parent : root)->transform());
        auto& r = o.AddComponent<engine::RectTransform>();
        r.anchorMin = anchorMin;
        r.anchorMax = anchorMax;
        r.anchoredPosition = position;
        r.sizeDelta = size;
        r.pivot = pivot;
        return r;
    }
    // A centred box of `size` at `position` from the parent's centre.
    engine::RectTransform& Box(const std::string& name, engine::GameObject* parent, engine::Vec2 position,
                               engine::Vec2 size) {
        return Place(name, parent, engine::Vec2(0.5f), engine::Vec2(0.5f), position, size);
    }

    void Frame() { engine.Step(1.0f / 60.0f); }
    void Press(engine::Vec2 at) {
        engine::InputSystem::Get().pointer().Press(at);
        Frame();
    }
    void Move(engine::Vec2 at) {
        engine::InputSystem::Get().pointer().Move(at);
        Frame();
    }
    void Release(engine::Vec2 at) {
        engine::InputSystem::Get().pointer().Release(at);
        Frame();
    }
    // Press and release fall within the same frame, unlike Press followed by Release, which takes
    // two.
    void Tap(engine::Vec2 at) {
        engine::InputSystem::Get().pointer().Press(at);
        engine::InputSystem::Get().pointer().Release(at);
        Frame();
    }
    engine::UiSystem& ui() { return engine::UiSystem::Get(); }

    engine::Engine engine;
    engine::Scene* scene = nullptr;
    engine::GameObject* root = nullptr;
    engine::Canvas* canvas = nullptr;
};
