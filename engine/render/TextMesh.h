#pragma once
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

// Text placed in the world (a label over an object): the string, its colour and its size.
// The RenderSystem collects enabled texts on active objects; a drawing client lays each out
// centred on its object's position, facing the camera.
// Setting the text reuses the buffer, so a label updated every frame allocates only when it
// grows past the longest text it has held.
class TextMesh final : public Component {
public:
    TextMesh() = default;
    explicit TextMesh(std::string_view text) : text_(text) {}

    Color color{1.0f, 1.0f, 1.0f, 1.0f};
    // Height of one line in world units at the object's scale 1.
    float size = 1.0f;

    const std::string& text() const { return text_; }
    void SetText(std::string_view text) { text_.assign(text.data(), text.size()); }
    // `prefix` followed by `number` in decimal ("-3", "X12").
    void SetText(std::string_view prefix, int number);

private:
    // OnEnable/OnDisable: (un)register with the RenderSystem.
    void OnEnable() override;
    void OnDisable() override;

    std::string text_;
};

}  // namespace engine
