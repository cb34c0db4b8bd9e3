/*
 * Passes the object the player is visiting to the hoster, or finishes at once when there is none.
 */
#include "entity/action/OpenGearAction.h"

#include "entity/Hoster.h"
#include "entity/Player.h"
#include "game/Account.h"

void OpenGearAction::Start() {
    auto* player = dynamic_cast<Player*>(owner);
    const auto visit = player ? player->visit() : nullptr;
    if (!visit) {
        Finish();
        return;
    }
    Account::Instance().hoster().OpenGear(visit);
}
