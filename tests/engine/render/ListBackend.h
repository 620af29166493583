#pragma once
#include "engine/render/DrawList.h"
#include "engine/render/RenderBackend.h"

namespace render_test {

// A backend that asks for the draw list, as a drawing client does, and keeps its size.
class ListBackend final : public engine::RenderBackend {
public:
    void BeginFrame() override {}
    void Draw(const engine::DrawList& list) override {
        lastItems = static_cast<int>(list.items.size());
        ++draws;
    }
    void EndFrame() override {}

    int lastItems = 0;
    int draws = 0;
};

}  // namespace render_test
