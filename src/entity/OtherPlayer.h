#pragma once

#include "entity/BasePlayer.h"
#include "game/EquipPart.h"

// Another player's figure. Nothing in the client makes one yet.
class OtherPlayer : public BasePlayer {
public:
    static constexpr int64_t kEquipUuid = 100023432;

    using BasePlayer::BasePlayer;

    void Create() {}
    void DoCollectAction() { DoAction(ActionType::Collect, Args{}); }
    // Puts one of `equipId` into the slot.
    void ChanageEquip(EquipPart pos, int equipId);
};
