/*
 * Opens the production station the player is visiting; when none opens, it finishes and sends the
 * owner to its default action.
 */
#include "entity/action/ProduceAction.h"

#include "entity/IVisit.h"
#include "entity/Player.h"
#include "game/ProduceManager.h"

void ProduceAction::Start() {
    auto* player = dynamic_cast<Player*>(owner);
    const auto visit = player ? player->visit() : nullptr;
    if (visit && ProduceManager::Instance().OpenProduce(visit.get())) return;
    IActionOwner* asked = owner;
    Finish();
    if (asked) asked->DoDefaultAction();
}
