/*
 * Plays the "dead" animation at speed 1, if there is an actor.
 */
#include "entity/action/DeadAction.h"

#include "entity/EntityActor.h"
#include "entity/IActionOwner.h"

void DeadAction::Start() {
    if (EntityActor* actor = owner ? owner->actor() : nullptr) actor->Play("dead", 1.0f);
}
