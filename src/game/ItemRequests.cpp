/*
 * Turns each item action into one protobuf request and passes it to the GameServer singleton. The
 * methods keep no state and hand back no result, so a caller learns nothing here about whether the
 * action succeeded. Requests that carry just a bag uuid and a slot index go through SendSlot; the
 * others fill in their own fields.
 */
#include "game/ItemRequests.h"

#include "net/GameServer.h"
#include "net/proto/Message.pb.h"

namespace {
// The requests that name one slot.
template <class T>
void SendSlot(int64_t uuid, int index) {
    // T can be any message type with set_uuid and set_index. The caller has to name it explicitly,
    // since it cannot be deduced from the arguments.
    T request;
    request.set_uuid(uuid);
    request.set_index(index);
    GameServer::Instance().Send(request);
}
}  // namespace

void ItemRequests::SendDragItem(int64_t fromUuid, int fromIndex, int64_t toUuid, int toIndex) {
    proto::Message::CS_DragItem request;
    request.set_fromuuid(fromUuid);
    request.set_fromindex(fromIndex);
    request.set_touuid(toUuid);
    request.set_toindex(toIndex);
    GameServer::Instance().Send(request);
}

void ItemRequests::SendMoveItem(int64_t fromUuid, int fromIndex, int64_t toUuid) {
    proto::Message::CS_MoveItem request;
    request.set_fromuuid(fromUuid);
    request.set_fromindex(fromIndex);
    request.set_touuid(toUuid);
    GameServer::Instance().Send(request);
}

void ItemRequests::SendSplitItem(int64_t uuid, int index) {
    SendSlot<proto::Message::CS_SplitItem>(uuid, index);
}

void ItemRequests::SendDropItem(int64_t uuid, int index) {
    SendSlot<proto::Message::CS_DropItem>(uuid, index);
}

void ItemRequests::SendUseItem(int64_t uuid, int index) {
    SendSlot<proto::Message::CS_UseItem>(uuid, index);
}

void ItemRequests::SendEquipBackpack(int64_t uuid, int index) {
    SendSlot<proto::Message::CS_EquipBackpack>(uuid, index);
}

void ItemRequests::SendTakeAll(int64_t uuid) {
    proto::Message::CS_TakeAll request;
    request.set_uuid(uuid);
    GameServer::Instance().Send(request);
}

void ItemRequests::SendCraftItem(int id) {
    proto::Message::CS_CraftItem request;
    request.set_id(id);
    GameServer::Instance().Send(request);
}
