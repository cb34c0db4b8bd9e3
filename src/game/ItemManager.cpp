#include "game/ItemManager.h"

#include <algorithm>

#include "config/BluePrintsConfig.h"
#include "config/EquipConfig.h"
#include "config/PropConfig.h"
#include "config/StructureConfig.h"
#include "config/TextConfig.h"
#include "entity/build/StructureUtil.h"
#include "framework/BroadcastEvent.h"
#include "framework/Debugger.h"
#include "framework/EventConst.h"
#include "game/BagUtil.h"
#include "game/BagVO.h"
#include "game/IBagVO.h"
#include "game/InventoryManager.h"
#include "game/MaterialPlan.h"
#include "game/PropUtil.h"
#include "net/GameServer.h"
#include "ui/framework/UIManager.h"

namespace {
const std::vector<MaterialDD>& MaterialsOf(const std::optional<std::vector<MaterialDD>>& materials) {
    static const std::vector<MaterialDD> none;
    return materials ? *materials : none;
}

void ShowPackFull() {
    UIManager::Instance().ShowFloatTip(TextConfig::GetLanguangeString("PACK_FULL_CANNOT_CRAFT", ""));
}
}  // namespace

ItemManager::ItemManager() {
    RegisterListener();
}

ItemManager::~ItemManager() {
    UnregisterListener();
}

void ItemManager::RegisterListener() {
    GameServer& server = GameServer::Instance();
    server.Register(this, &ItemManager::ReceiveCraftItem);
    m_Server = engine::Ref<GameServer>(&server);
}

void ItemManager::UnregisterListener() {
    if (GameServer* server = m_Server.get()) server->UnRegister(this, &ItemManager::ReceiveCraftItem);
    m_Server = engine::Ref<GameServer>();
}

void ItemManager::Select(int64_t uuid, int index, bool value, ItemDragType type) {
    if (value) {
        m_Select = OperateAttribute{uuid, type, index};
    } else {
        m_Select.reset();
    }
    BroadcastEvent::Dispatch(EventConst::ITEM_SELECT, Args{});
}

void ItemManager::BeginDrag(int64_t uuid, int index, ItemDragType type) {
    m_Drag = OperateAttribute{uuid, type, index};
}

void ItemManager::Interact(int64_t uuid, ItemDragType type) {
    m_Interact = OperateAttribute{uuid, type, 0};
}

void ItemManager::Clear() {
    m_Interact.reset();
    m_Select.reset();
}

std::shared_ptr<PropVO> ItemManager::Find(int64_t uuid, int index) const {
    const auto bag = BagUtil::FindBag(uuid);
    if (!bag) {
        Debugger::LogErrorFormat("not find bag that uuid:{0}", uuid);
        return nullptr;
    }
    return bag->Find(index);
}

void ItemManager::Update(const google::protobuf::RepeatedPtrField<proto::BagUpdateProto>& list) {
    for (const proto::BagUpdateProto& record : list) Update(&record);
}

void ItemManager::Update(const proto::BagUpdateProto* proto) {
    if (!proto) return;
    const auto bag = BagUtil::FindBag(proto->uuid());
    if (!bag) {
        Debugger::LogErrorFormat("not find bag that uuid:{0}", proto->uuid());
        return;
    }
    bag->Update(*proto);
    // Closing the open container's window and taking an emptied monster out of the scene come with the
    // inventory window and the monsters.
}

// --- Crafting ---

bool ItemManager::HoldsAll(const std::vector<MaterialDD>& materials) {
    return FirstShort(materials) == -1;
}

void ItemManager::ConsumeMaterials(const std::vector<MaterialDD>& materials) {
    const InventoryManager& inventory = InventoryManager::Instance();
    for (const MaterialDD& material : materials) {
        const int rest =
            inventory.pockets() ? inventory.pockets()->Consume(material.id, material.count) : material.count;
        // With rest 0 the first backpack stack is still rewritten and announced.
        if (inventory.backpack()) inventory.backpack()->Consume(material.id, rest);
    }
}

bool ItemManager::Craft(int id) {
    const auto blueprint = BluePrintsConfig::Instance().GetItem(id);
    if (!blueprint) return false;
    const std::vector<MaterialDD>& materials = MaterialsOf(blueprint->materials);
    if (!HoldsAll(materials)) return false;

    const InventoryManager& inventory = InventoryManager::Instance();
    if (!inventory.hasSlot()) {
        // Room comes only from a pockets stack that the craft would use up.
        const auto& pockets = inventory.pockets();
        const bool frees =
            pockets && std::any_of(materials.begin(), materials.end(),
                                   [&](const MaterialDD& m) { return pockets->BeEmpty(m.id, m.count); });
        if (!frees) {
            ShowPackFull();
            return false;
        }
    }
    // The product's slot and row are settled before anything is taken.
    MaterialPlan plan(inventory.pockets(), inventory.backpack());
    plan.Consume(materials);
    const auto target = plan.FirstEmptySlot();
    if (!target) {
        ShowPackFull();
        return false;
    }
    if (!PropConfig::Instance().GetItem(blueprint->propId)) return false;

    ConsumeMaterials(materials);
    auto product = std::make_shared<proto::ItemProto>();
    product->set_id(blueprint->propId);
    product->set_count(1);
    if (PropUtil::IsDurable(blueprint->propId)) {
        const auto equip = EquipConfig::Instance().GetItem(blueprint->propId);
        product->set_count(std::max(1, equip ? equip->duration : 1));
    }
    target->bag->Update(target->index, std::move(product));
    BroadcastEvent::Dispatch(EventConst::BLUEPRINTS_CRAFT, Args{});
    SendCraftItem(id);
    return true;
}

void ItemManager::SendCraftItem(int id) {
    proto::Message::CS_CraftItem request;
    request.set_id(id);
    GameServer::Instance().Send(request);
}

void ItemManager::ReceiveCraftItem(const proto::Message::SC_CraftItem& msg) {
    if (msg.code() != 0) Debugger::LogError("建造出错");
}

// --- Structure materials ---

int ItemManager::FirstShort(const std::vector<MaterialDD>& materials) {
    const InventoryManager& inventory = InventoryManager::Instance();
    for (const MaterialDD& material : materials) {
        if (inventory.GetCount(material.id) < material.count) return material.id;
    }
    return -1;
}

int ItemManager::GetFailBuildMaterialID(int id) const {
    const auto structure = StructureConfig::Instance().GetItem(id);
    return structure ? FirstShort(MaterialsOf(structure->materials)) : -1;
}

bool ItemManager::CanBuild(int id) const {
    const auto structure = StructureConfig::Instance().GetItem(id);
    return structure && FirstShort(MaterialsOf(structure->materials)) == -1;
}

bool ItemManager::CanBuildUpgrade(int id) const {
    const auto structure = StructureConfig::Instance().GetItem(id);
    if (!structure || structure->nextId == 0 || structure->nextId == id) return false;
    if (StructureUtil::IsFurniture(structure->type)) return false;
    const auto next = StructureConfig::Instance().GetItem(structure->nextId);
    return next && HoldsAll(MaterialsOf(next->materials));
}

void ItemManager::Build(int id) {
    const auto structure = StructureConfig::Instance().GetItem(id);
    if (!structure) return;
    ConsumeMaterials(MaterialsOf(structure->materials));
    BroadcastEvent::Dispatch(EventConst::BUILD_REFRESH_UI, Args{});
}

void ItemManager::BuildUpgrade(int id) {
    if (!CanBuildUpgrade(id)) return;
    const auto structure = StructureConfig::Instance().GetItem(id);
    const auto next = StructureConfig::Instance().GetItem(structure->nextId);
    ConsumeMaterials(MaterialsOf(next->materials));
}
