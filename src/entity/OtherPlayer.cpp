#include "entity/OtherPlayer.h"

#include "game/EquipsVO.h"
#include "game/PlayerVO.h"
#include "net/proto/Data.pb.h"

// Changes what a player wears by writing a new count-1 item into the equips record; each such item
// carries the same fixed uuid.
void OtherPlayer::ChanageEquip(EquipPart pos, int equipId) {
    const auto& equips = playerVO() ? playerVO()->equips() : nullptr;
    if (!equips) return;
    auto item = std::make_shared<proto::ItemProto>();
    item->set_uuid(kEquipUuid);
    item->set_id(equipId);
    item->set_count(1);
    equips->Update(static_cast<int>(pos), item);
}
