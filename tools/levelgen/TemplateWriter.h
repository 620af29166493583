#pragma once
#include <map>
#include <string>

#include <nlohmann/json.hpp>

#include "tools/levelgen/Document.h"

namespace levelgen {

// Writes every template the levels and the game place, as documents of primitives with
// colours, volumes, bodies, animators and particle effects. The template's name is its path
// below content/templates without ".json" ("Lanes/Water/First").
class TemplateWriter {
public:
    TemplateWriter() = delete;

    // Name → document.
    static std::map<std::string, nlohmann::json> All();

    // The twelve super-hero forms and Human, in TypeHuman order, as the model names.
    static const char* FormName(int typeHuman);
    static constexpr int kForms = 13;

private:
    // Racers, icon, boss, pets (TemplateWriter_racers.cpp).
    static Document Racer(bool hero);
    static Document Icon();
    static Document Boss();
    static Document Pet(int id);
    // Lanes, pick-ups, hazards, end wall (TemplateWriter_track.cpp).
    static void Track(std::map<std::string, nlohmann::json>& out);
    // Effects (TemplateWriter_fx.cpp).
    static void Effects(std::map<std::string, nlohmann::json>& out);
    // Decorations added to the templates written before, and the track key's templates.
    static void Decorations(std::map<std::string, nlohmann::json>& out);
};

}  // namespace levelgen
