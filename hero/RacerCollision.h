#pragma once
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/routine/Routine.h"

namespace engine {
class GameObject;
}

class Racer;

// A racer's body: the trigger contacts every racer meets the same way (icons, lanes and their
// pieces, pick-ups, fall hazards), sorted by the other object's tag and handed to the racer.
// The hero's and the bots' bodies add the contacts only they react to.
class RacerCollision : public engine::Component {
public:
    // A taken pick-up: hidden at once, shown again after `a` seconds.
    engine::Routine Delay_Trap_Resqawn(engine::Handle<engine::GameObject> object, float a);

protected:
    void TriggerEnter(Racer& racer, engine::GameObject& other);
    void TriggerStay(Racer& racer, engine::GameObject& other);
    void TriggerExit(Racer& racer, engine::GameObject& other);
};
