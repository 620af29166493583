#pragma once

namespace engine {
class FieldReader;
class ComponentRegistry;
}  // namespace engine

class Racer;

// The hero, its body, its icon counter and the track icons, as content documents name them.
void RegisterHeroComponents(engine::ComponentRegistry& registry);
// The settings every racer's template gives (the hero's and the bots').
void ReadRacerSettings(Racer& c, const engine::FieldReader& r);
