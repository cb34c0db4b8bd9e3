/*
 * Turns the player's station gestures into server requests and applies the replies. A gesture
 * finds the station's record through the scene entity with its uuid, checks the slots it names
 * against the local state and sends a request. In a reply, the bag change goes to ItemManager
 * first and the state then goes to the station's record. The scene event is raised only for the
 * station in m_Current, so that must be set before the reply arrives.
 */
#include "game/ProduceManager.h"

#include "entity/build/Furniture.h"
#include "framework/BroadcastEvent.h"
#include "framework/Debugger.h"
#include "framework/EventConst.h"
#include "game/InventoryManager.h"
#include "game/ItemManager.h"
#include "game/ProduceVO.h"
#include "net/GameServer.h"
#include "scene/FriendSceneVO.h"
#include "scene/SceneManager.h"
#include "scene/SceneUtil.h"
#include "ui/framework/UIManager.h"
#include "ui/gameplay/InventoryMode.h"
#include "ui/gameplay/UIInventory.h"

namespace {
// The type values of a change request: 0 moves the bag item into the station slot, 1 moves the
// station's item out to the bag slot.
constexpr int kPutIn = 0;
constexpr int kTakeOut = 1;
}  // namespace

ProduceManager::ProduceManager() {
    Register();
}

ProduceManager::~ProduceManager() {
    Unregister();
}

// A repeated call for the same server returns early, so no handler is registered twice. m_Server
// is set last and is what Unregister goes by.
void ProduceManager::Register() {
    GameServer& server = GameServer::Instance();
    if (m_Server.get() == &server) return;
    server.Register(this, &ProduceManager::ReceiveUpdateProduce);
    server.Register(this, &ProduceManager::ReceiveChangeProduceProp);
    server.Register(this, &ProduceManager::ReceiveGetProduceProp);
    server.Register(this, &ProduceManager::ReceiveHelpFriend);
    m_Server = engine::Ref<GameServer>(&server);
}

// Works on the held connection rather than on GameServer::Instance(), so the handlers leave the
// server they were registered with. Clearing m_Server turns a second call, such as Destroy
// followed by the destructor, into a no-op and lets Register work again.
void ProduceManager::Unregister() {
    GameServer* server = m_Server.get();
    if (!server) return;
    server->UnRegister(this, &ProduceManager::ReceiveUpdateProduce);
    server->UnRegister(this, &ProduceManager::ReceiveChangeProduceProp);
    server->UnRegister(this, &ProduceManager::ReceiveGetProduceProp);
    server->UnRegister(this, &ProduceManager::ReceiveHelpFriend);
    m_Server = {};
}

// A null visit fails the first cast and furniture without production data fails the second, so
// both return false before anything is changed or sent.
bool ProduceManager::OpenProduce(IVisit* visit) {
    const auto* furniture = dynamic_cast<Furniture*>(visit);
    if (!furniture) return false;
    const auto station = std::dynamic_pointer_cast<ProduceVO>(furniture->data());
    if (!station) return false;
    // Set before the request goes out, so that the reply finds this station current and
    // UpdateProduceData raises the event.
    m_Current = station->uuid();
    SendUpdateProduce(m_Current);
    UIManager::Instance().Do<UIInventory>(UICmd::Open, Args{InventoryMode::Produce, m_Current});
    return true;
}

// Refuses product slots and empty bag slots. Whether the item suits the station slot, or the slot
// is free, is not checked here. Without a station row IsProduct is false, so the index then passes
// unchecked.
bool ProduceManager::AddProp(int64_t uuid, int index, int64_t bagId, int bagIndex) {
    const auto station = FindProduceVO(uuid, true);
    if (!station || station->IsProduct(index)) return false;
    if (!InventoryManager::Instance().Find(bagId, bagIndex)) return false;
    SendChangeProduceProp(uuid, index, bagId, bagIndex, kPutIn);
    return true;
}

// Products and materials are kept in separate maps, so the slot index decides the lookup. With
// materialMax 3 and fuel 1, slot 4 is looked up as product number 0, while slot 3, the fuel, is
// looked up by its own index among the materials.
bool ProduceManager::RemoveProp(int64_t uuid, int index, int64_t bagId, int bagIndex) {
    const auto station = FindProduceVO(uuid, true);
    if (!station) return false;
    const ProduceState* state = station->state().get();
    if (station->IsProduct(index)) {
        if (!state || !state->FindProduct(station->ProductNumber(index))) return false;
        if (InventoryManager::Instance().Find(bagId, bagIndex)) return false;
        SendGetProduceProp(uuid, bagId, bagIndex);
        return true;
    }
    // The target slot may be taken: the server decides.
    if (!state || !state->FindMaterial(index)) return false;
    SendChangeProduceProp(uuid, index, bagId, bagIndex, kTakeOut);
    return true;
}

// Only the source slot is checked: it must hold a material or fuel item. The target index is sent
// as given.
bool ProduceManager::ChangeProp(int64_t uuid, int fromIndex, int toIndex) {
    const auto station = FindProduceVO(uuid, true);
    if (!station || !station->state() || !station->state()->FindMaterial(fromIndex)) return false;
    SendChangeProducePropIndex(uuid, fromIndex, toIndex);
    return true;
}

void ProduceManager::HelpFriend(int64_t friendUuid, int64_t produceUuid) {
    if (!SceneUtil::CurrentIsFriend()) return;
    const auto home = std::dynamic_pointer_cast<FriendSceneVO>(SceneManager::Instance().scene()->data());
    if (!home) return;
    // Both counts come from the scene's record and are only read here; sending a help does not
    // lower them.
    if (home->helpCount <= 0) {
        Debugger::Log("帮助好友次数达到上限");
        return;
    }
    if (home->friendHelpCount <= 0) {
        Debugger::Log("好友被帮助次数达到上限");
        return;
    }
    SendHelpFriend(friendUuid, produceUuid);
}

// Without a scene the result is null and nothing is logged, even when `log` is set. The two logged
// cases are an entity that is missing or has no data, and one whose data is not a station's.
std::shared_ptr<ProduceVO> ProduceManager::FindProduceVO(int64_t uuid, bool log) const {
    const BaseScene* scene = SceneManager::Instance().scene();
    if (!scene) return nullptr;
    const auto entity = scene->FindEntity(uuid);
    const auto data = entity ? entity->data() : nullptr;
    if (!data) {
        if (log) Debugger::LogErrorFormat("entity that uuid = {0} in scene is null or not has data", uuid);
        return nullptr;
    }
    auto station = std::dynamic_pointer_cast<ProduceVO>(data);
    if (!station && log)
        Debugger::LogErrorFormat("entity that uuid = {0} in scene don't have produce info", uuid);
    return station;
}

bool ProduceManager::UpdateProduceData(int64_t uuid, const proto::ProduceStateProto* proto) {
    if (!proto) return false;
    const auto station = FindProduceVO(uuid, true);
    if (!station) return false;
    // The state keeps and shares its record, while `proto` points into a message owned by the
    // caller, so a copy is handed over.
    station->AddState(std::make_shared<proto::ProduceStateProto>(*proto));
    if (uuid == m_Current) BroadcastEvent::Dispatch(EventConst::SCENE_UPDATE_PRODUCE, Args{uuid});
    return true;
}

// Used when a station is opened and also by ProduceState, when one of its clocks runs out.
void ProduceManager::SendUpdateProduce(int64_t uuid) {
    proto::Message::CS_UpdateProduce request;
    request.set_uuid(uuid);
    GameServer::Instance().Send(request);
}

void ProduceManager::SendChangeProduceProp(int64_t uuid, int index, int64_t bagId, int bagIndex, int type) {
    proto::Message::CS_ChangeProduceProp request;
    request.set_uuid(uuid);
    request.set_index(index);
    request.set_bagid(bagId);
    request.set_bagindex(bagIndex);
    request.set_type(type);
    GameServer::Instance().Send(request);
}

void ProduceManager::SendGetProduceProp(int64_t uuid, int64_t bagId, int bagIndex) {
    proto::Message::CS_GetProduceProp request;
    request.set_uuid(uuid);
    request.set_bagid(bagId);
    request.set_bagindex(bagIndex);
    GameServer::Instance().Send(request);
}

void ProduceManager::SendChangeProducePropIndex(int64_t uuid, int fromIndex, int toIndex) {
    proto::Message::CS_ChangeProducePropIndex request;
    request.set_uuid(uuid);
    request.set_fromindex(fromIndex);
    request.set_toindex(toIndex);
    GameServer::Instance().Send(request);
}

void ProduceManager::SendHelpFriend(int64_t friendUuid, int64_t produceUuid) {
    proto::Message::CS_HelpFriend request;
    request.set_frienduuid(friendUuid);
    request.set_produceuuid(produceUuid);
    GameServer::Instance().Send(request);
}

// Bag change and state are independent and either may be null. The bags are updated first, so
// listeners of the station event already find the new bag contents.
void ProduceManager::ApplyReply(int64_t uuid, const proto::BagUpdateProto* bag,
                                const proto::ProduceStateProto* state) {
    if (bag) ItemManager::Instance().Update(bag);
    // A reply without a state leaves the station as it is.
    if (state) UpdateProduceData(uuid, state);
}

// An unset protobuf field reads as a default message, so the has_ test passes null instead;
// otherwise an empty state would replace the station's items.
void ProduceManager::ReceiveUpdateProduce(const proto::Message::SC_UpdateProduce& msg) {
    ApplyReply(msg.uuid(), nullptr, msg.has_state() ? &msg.state() : nullptr);
}

void ProduceManager::ReceiveChangeProduceProp(const proto::Message::SC_ChangeProduceProp& msg) {
    ApplyReply(msg.uuid(), msg.has_bag() ? &msg.bag() : nullptr, msg.has_state() ? &msg.state() : nullptr);
}

void ProduceManager::ReceiveGetProduceProp(const proto::Message::SC_GetProduceProp& msg) {
    ApplyReply(msg.uuid(), msg.has_bag() ? &msg.bag() : nullptr, msg.has_state() ? &msg.state() : nullptr);
}

void ProduceManager::ReceiveHelpFriend(const proto::Message::SC_HelpFriend& msg) {
    ApplyReply(msg.uuid(), nullptr, msg.has_state() ? &msg.state() : nullptr);
}
