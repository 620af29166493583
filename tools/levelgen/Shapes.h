#pragma once
#include <string>

#include <nlohmann/json.hpp>

#include "tools/levelgen/Document.h"

namespace levelgen {

// Small builders for the visual parts of templates and scenes.
class Shapes {
public:
    Shapes() = delete;

    // A coloured built-in shape (no volume) under `parent`.
    static Document::Object& Part(Document& doc, const std::string& id, const std::string& parent,
                                  const std::string& primitive, const std::string& color, V3 position, V3 scale,
                                  V3 rotation = {});
    // A solid box: shape, colour and a volume of the same size.
    static Document::Object& SolidBox(Document& doc, const std::string& id, const std::string& parent,
                                      const std::string& color, V3 position, V3 size);
    // An empty object: a group or a marker.
    static Document::Object& Empty(Document& doc, const std::string& id, const std::string& parent,
                                   const std::string& name, V3 position = {});

    // A soft blob shadow on the ground under `parent`, `across` wide; `y` is where the ground
    // is in the parent's space.
    static Document::Object& BlobShadow(Document& doc, const std::string& id, const std::string& parent, double across,
                                        double y = 0.0);

    // Animator controllers written in place.
    static nlohmann::json RacerController();
    static nlohmann::json BossController();
    static nlohmann::json PetController();
    // One looping state: fans and other spinning things.
    static nlohmann::json SpinController();
};

}  // namespace levelgen
