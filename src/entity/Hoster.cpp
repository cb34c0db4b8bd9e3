/*
 * Sends the player's gathering and open-box requests and carries out the server's replies. Collect
 * lowers a resource's step at once and remembers its row; ReceiveCollect then either gives the
 * step back or updates items, tool wear and experience. OpenBox shows a bag already held or asks
 * for it, and ReceiveOpenBox attaches the fetched bag to the record before showing it. OpenGear
 * branches on the gear's type and passes a box gear with a nonzero state on to OpenBox. Replies
 * find their entity by uuid, so it may have left the scene meanwhile.
 */
#include "entity/Hoster.h"

#include "config/FortressConfig.h"
#include "config/ResourceDD.h"
#include "entity/Corpse.h"
#include "entity/IVisit.h"
#include "entity/Monster.h"
#include "entity/Player.h"
#include "entity/Resource.h"
#include "entity/build/Furniture.h"
#include "framework/BroadcastEvent.h"
#include "framework/Debugger.h"
#include "framework/EventConst.h"
#include "game/Account.h"
#include "game/BagUtil.h"
#include "game/CorpseVO.h"
#include "game/IBagOwnerVO.h"
#include "game/IBagVO.h"
#include "game/InventoryManager.h"
#include "game/ItemManager.h"
#include "game/MonsterVO.h"
#include "net/GameServer.h"
#include "scene/FortressManager.h"
#include "scene/Gear.h"
#include "scene/GearType.h"
#include "scene/GearVO.h"
#include "scene/HomeboxVO.h"
#include "scene/ResourceUtil.h"
#include "scene/ResourceVO.h"
#include "scene/SceneManager.h"
#include "ui/framework/UIManager.h"
#include "ui/gameplay/InventoryMode.h"
#include "ui/gameplay/UIInventory.h"
#include "ui/meta/UIElevator.h"

namespace {
constexpr int kElevatorSeries = 1;

// Null without a scene manager, which FindInScene passes on as an entity not found.
BaseScene* CurrentScene() {
    return SceneManager::HasInstance() ? SceneManager::Instance().scene() : nullptr;
}

int CurrentMapId() {
    return SceneManager::HasInstance() ? SceneManager::Instance().m_CurrentMapId : 0;
}

std::shared_ptr<IEntity> FindInScene(int64_t uuid) {
    BaseScene* scene = CurrentScene();
    return scene ? scene->FindEntity(uuid) : nullptr;
}

// The scene's resource with that uuid and its record; both null unless it is a resource with a record.
struct HeldResource {
    std::shared_ptr<Resource> entity;
    std::shared_ptr<ResourceVO> record;
};
HeldResource FindResource(int64_t uuid) {
    auto entity = std::dynamic_pointer_cast<Resource>(FindInScene(uuid));
    auto record = entity ? std::dynamic_pointer_cast<ResourceVO>(entity->data()) : nullptr;
    if (!record) return {};
    return {std::move(entity), std::move(record)};
}

bool IsBoxRecord(const ResourceVO& record) {
    return record.config() && ResourceUtil::IsBox(record.config()->type);
}

// The uuid of a container the player can open; 0 for anything else.
int64_t ContainerUuid(IVisit* visit) {
    // The cast goes across from one interface to the other; a null visit gives null here and so 0.
    const auto* entity = dynamic_cast<const IEntity*>(visit);
    const auto data = entity ? entity->data() : nullptr;
    if (!data) return 0;
    if (dynamic_cast<Resource*>(visit)) {
        const auto record = std::dynamic_pointer_cast<ResourceVO>(data);
        return record && IsBoxRecord(*record) ? record->uuid() : 0;
    }
    // Class and record must agree: furniture counts only with a HomeboxVO, just as a resource
    // counts only when its row is a box type.
    if (dynamic_cast<Furniture*>(visit)) return std::dynamic_pointer_cast<HomeboxVO>(data) ? data->uuid() : 0;
    if (dynamic_cast<Monster*>(visit)) return std::dynamic_pointer_cast<MonsterVO>(data) ? data->uuid() : 0;
    if (dynamic_cast<Corpse*>(visit)) return std::dynamic_pointer_cast<CorpseVO>(data) ? data->uuid() : 0;
    if (dynamic_cast<Gear*>(visit)) return std::dynamic_pointer_cast<GearVO>(data) ? data->uuid() : 0;
    return 0;
}

void OpenInventory(InventoryMode mode, int64_t uuid) {
    UIManager::Instance().Do<UIInventory>(UICmd::Open, Args{mode, uuid});
}
}  // namespace

Hoster::Hoster() {
    GameServer& server = GameServer::Instance();
    server.Register(this, &Hoster::ReceiveCollect);
    server.Register(this, &Hoster::ReceiveOpenBox);
    m_Server = engine::Ref<GameServer>(&server);
    m_Player = BasePlayer::self();
}

Hoster::~Hoster() {
    Destroy();
}

// Emptying m_Server makes a second call do nothing, as when the destructor follows an explicit
// Destroy.
void Hoster::Destroy() {
    if (GameServer* server = m_Server.get()) {
        server->UnRegister(this, &Hoster::ReceiveCollect);
        server->UnRegister(this, &Hoster::ReceiveOpenBox);
    }
    m_Server = engine::Ref<GameServer>();
}

std::shared_ptr<PlayerVO> Hoster::playerVO() const {
    // The player is held weakly, so it is locked for the length of the call.
    const auto held = player();
    return held ? held->playerVO() : nullptr;
}

// --- Gathering ---

void Hoster::Collect(int64_t uuid) {
    SendCollect(uuid);
    const HeldResource resource = FindResource(uuid);
    // The request has gone out even if the scene holds no such resource; then no step is lowered
    // and no row remembered.
    if (!resource.record) return;
    resource.record->step -= 1;
    // One entry serves all open requests for a resource, so repeated swings raise its count
    // instead of adding rows.
    PendingCollect& pending = m_Collects[uuid];
    pending.row = resource.record->config();
    ++pending.count;
}

void Hoster::SendCollect(int64_t uuid) {
    proto::Message::CS_Collect request;
    request.set_mapid(0);
    request.set_uuid(uuid);
    GameServer::Instance().Send(request);
}

std::shared_ptr<const ResourceDD> Hoster::TakeCollect(int64_t uuid) {
    const auto it = m_Collects.find(uuid);
    if (it == m_Collects.end()) return nullptr;
    // Copied before the erase below, which destroys the entry holding it.
    auto row = it->second.row;
    // Three requests make a count of 3: two replies bring it to 1, and the third removes the
    // entry.
    if (--it->second.count <= 0) m_Collects.erase(it);
    return row;
}

void Hoster::ReceiveCollect(const proto::Message::SC_Collect& reply) {
    // Taken before the code is checked, because a refusal also answers one request; otherwise the
    // count would never get back to zero.
    auto row = TakeCollect(reply.uuid());
    const HeldResource resource = FindResource(reply.uuid());
    if (reply.code() != 0) {
        if (!resource.record) return;
        // Undoes the early decrement in Collect and makes the resource interactive again, so the
        // player can retry.
        resource.record->step += 1;
        resource.entity->setInteractive(true);
        return;
    }
    ItemManager::Instance().Update(reply.updatelist());
    // A reply nothing here asked for still pays for a resource the scene holds.
    if (!row && resource.record) row = resource.record->config();
    // Wear and experience both come from the row; without one, only the items above are updated.
    if (!row) return;
    if (row->needPropId != 0) InventoryManager::Instance().ReduceCollectDurability(row->needPropId);
    Account::Instance().AddExp(row->expPerStep);
}

// --- Containers ---

void Hoster::OpenBox(const std::shared_ptr<IVisit>& visit) {
    const int64_t uuid = ContainerUuid(visit.get());
    if (uuid == 0) return;
    ItemDragType type = ItemDragType::Unknow;
    if (BagUtil::NeedRequestBag(uuid, type)) {
        // Nothing is shown yet: ReceiveOpenBox calls Interact and opens the inventory when the
        // reply arrives.
        SendOpenBox(uuid);
        return;
    }
    ItemManager::Instance().Interact(uuid, type);
    OpenInventory(InventoryMode::Box, uuid);
}

void Hoster::SendOpenBox(int64_t uuid) {
    proto::Message::CS_OpenBox request;
    request.set_uuid(uuid);
    GameServer::Instance().Send(request);
}

void Hoster::ReceiveOpenBox(const proto::Message::SC_OpenBox& reply) {
    if (reply.code() != 0) return;
    if (!reply.has_bag()) {
        Debugger::LogError("SC_OpenBox without bag data");
        return;
    }
    const int64_t uuid = reply.uuid();
    const auto entity = FindInScene(uuid);
    const auto data = entity ? entity->data() : nullptr;
    if (!data) {
        Debugger::LogErrorFormat("entity that uuid = {0} in scene is null or not has data", uuid);
        return;
    }
    if (dynamic_cast<Resource*>(entity.get())) {
        const auto record = std::dynamic_pointer_cast<ResourceVO>(data);
        // Marked before the owner check below, so a box counts as opened even if its record turns
        // out to hold no bags.
        if (record && IsBoxRecord(*record) && record->proto()) record->proto()->set_isopened(1);
    }
    const auto owner = std::dynamic_pointer_cast<IBagOwnerVO>(data);
    if (!owner) {
        Debugger::LogErrorFormat("entity that uuid = {0} in scene don't have bag", uuid);
        return;
    }
    owner->AddBag(std::make_shared<proto::BagProto>(reply.bag()));
    BaseScene* scene = CurrentScene();
    // The record has its bag by now; a true result from DisableVisit only stops the inventory from
    // being shown.
    if (scene && scene->DisableVisit(dynamic_cast<IVisit*>(entity.get()))) return;
    const auto bag = owner->bag();
    ItemManager::Instance().Interact(uuid, bag ? bag->type() : ItemDragType::Unknow);
    BroadcastEvent::Dispatch(EventConst::SCENE_OPEN_BOX, Args{uuid});
    OpenInventory(InventoryMode::Box, uuid);
}

// --- Gears ---

void Hoster::OpenGear(const std::shared_ptr<IVisit>& target) {
    if (!dynamic_cast<Gear*>(target.get())) return;
    // A reference cast needs a real object and throws on failure, so the check above must first
    // turn away null and anything but a gear.
    const auto record = std::dynamic_pointer_cast<GearVO>(dynamic_cast<IEntity&>(*target).data());
    if (!record) return;
    const int64_t uuid = record->uuid();
    const int gearType = record->config() ? record->config()->gearType : 0;
    switch (static_cast<GearType>(gearType)) {
        case GearType::Door: {
            ItemManager::Instance().Interact(uuid, ItemDragType::Gear);
            // A door that requires no item gets state 1 at once, sent to the server and set on the
            // record without waiting for a reply. Any other door shows the gear inventory.
            if (record->config()->requireditem.empty()) {
                FortressManager::Instance().SendGearState(CurrentMapId(), uuid, 1, "");
                record->setState(1);
                return;
            }
            OpenInventory(InventoryMode::Gear, uuid);
            return;
        }
        case GearType::ElevatorDoor: {
            const FortressConfig& bunkers = FortressConfig::Instance();
            const int entrance = bunkers.GetEntranceByBunkerSeriesId(kElevatorSeries);
            const int floors = bunkers.GetTotalFloorCount(kElevatorSeries);
            // The first argument is the distance from the entrance map: with entrance 100, map 103
            // gives 3.
            UIManager::Instance().Do<UIElevator>(UICmd::Open, Args{CurrentMapId() - entrance, floors});
            return;
        }
        case GearType::Box: {
            // At state 0 the box shows its gear inventory; any other state treats it as an
            // ordinary container, which may first have to fetch its bag.
            if (record->state() != 0) {
                OpenBox(target);
                return;
            }
            ItemManager::Instance().Interact(uuid, ItemDragType::Gear);
            OpenInventory(InventoryMode::Gear, uuid);
            return;
        }
    }
}
