#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"

class CharacterControll;

// A key lying on the track of some levels, for the chest room: the hero takes it once per
// level (the level record's isKeyCollected remembers it across a lost try), which adds one key
// and so shows it in the top bar. Bots pass it by.
class TrackKey : public engine::Component {
public:
    // Shown where the key was taken: a pooled copy that gives itself back (its AutoDestructor).
    engine::Handle<engine::GameObject> fxTaken;

    // The hero touched the key: one key, unless this level's key was taken already.
    void TakenBy(CharacterControll& hero);
    // The key still lies there to be taken.
    bool IsWaiting() const;

private:
    // Start: gone when this level's key was taken already; the effect's pool is made ready.
    void Start() override;
};
