/*
 * Compares material lists with what the local player's pockets and backpack hold, then spends or
 * returns them. The checks come down to FirstShort and the spending to Consume, which does not
 * verify counts itself, so a check has to run first. Craft settles its own refusals before it
 * takes anything, then places the product locally and tells the server. The structure methods
 * change only the local bags and send no request themselves.
 */
#include "game/Crafting.h"

#include <algorithm>

#include "config/BluePrintsConfig.h"
#include "config/EquipConfig.h"
#include "config/PropConfig.h"
#include "config/StructureConfig.h"
#include "config/TextConfig.h"
#include "entity/build/StructureUtil.h"
#include "framework/BroadcastEvent.h"
#include "framework/EventConst.h"
#include "game/BagVO.h"
#include "game/InventoryManager.h"
#include "game/ItemRequests.h"
#include "game/MaterialPlan.h"
#include "game/PocketRefund.h"
#include "game/PropUtil.h"
#include "ui/framework/UIManager.h"

namespace {
void ShowPackFull() {
    UIManager::Instance().ShowFloatTip(TextConfig::GetLanguangeString("PACK_FULL_CANNOT_CRAFT", ""));
}
}  // namespace

const std::vector<MaterialDD>& Crafting::MaterialsOf(
    const std::optional<std::vector<MaterialDD>>& materials) {
    // Static because the result is a reference and has to outlive the call. In the other case the
    // reference points into the caller's row, which must be kept alive while the list is used.
    static const std::vector<MaterialDD> none;
    return materials ? *materials : none;
}

int Crafting::FirstShort(const std::vector<MaterialDD>& materials) {
    const InventoryManager& inventory = InventoryManager::Instance();
    for (const MaterialDD& material : materials) {
        if (inventory.GetCount(material.id) < material.count) return material.id;
    }
    return -1;
}

void Crafting::Consume(const std::vector<MaterialDD>& materials) {
    const InventoryManager& inventory = InventoryManager::Instance();
    for (const MaterialDD& material : materials) {
        // Needing 5 with 3 in the pockets leaves a rest of 2 for the backpack; without pockets the
        // whole count is passed on.
        const int rest =
            inventory.pockets() ? inventory.pockets()->Consume(material.id, material.count) : material.count;
        // With rest 0 the first backpack stack is still rewritten and announced.
        if (inventory.backpack()) inventory.backpack()->Consume(material.id, rest);
    }
}

bool Crafting::Craft(int id) {
    const auto blueprint = BluePrintsConfig::Instance().GetItem(id);
    if (!blueprint) return false;
    const std::vector<MaterialDD>& materials = MaterialsOf(blueprint->materials);
    if (!HoldsAll(materials)) return false;

    const InventoryManager& inventory = InventoryManager::Instance();
    if (!inventory.hasSlot()) {
        // Room comes only from a pockets stack that the craft would use up.
        const auto& pockets = inventory.pockets();
        // One stack is enough, because the craft places a single product.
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
    // The empty slot is looked for after the planned consumption, so a stack the craft uses up
    // already counts as room.
    plan.Consume(materials);
    const auto target = plan.FirstEmptySlot();
    if (!target) {
        ShowPackFull();
        return false;
    }
    // Tested before Consume, since a product without an item row would otherwise cost the
    // materials.
    if (!PropConfig::Instance().GetItem(blueprint->propId)) return false;

    Consume(materials);
    auto product = std::make_shared<proto::ItemProto>();
    product->set_id(blueprint->propId);
    product->set_count(1);
    // A durable item carries its durability in the count, so it starts with the full duration of
    // its row: 50 gives 50, while a missing row or a duration of 0 gives 1.
    if (PropUtil::IsDurable(blueprint->propId)) {
        const auto equip = EquipConfig::Instance().GetItem(blueprint->propId);
        product->set_count(std::max(1, equip ? equip->duration : 1));
    }
    target->bag->Update(target->index, std::move(product));
    BroadcastEvent::Dispatch(EventConst::BLUEPRINTS_CRAFT, Args{});
    ItemRequests::SendCraftItem(id);
    return true;
}

int Crafting::GetFailBuildMaterialID(int id) {
    const auto structure = StructureConfig::Instance().GetItem(id);
    // An unknown id also gives -1, the same answer as when nothing is short; CanBuild tells the
    // two apart by returning false for it.
    return structure ? FirstShort(MaterialsOf(structure->materials)) : -1;
}

bool Crafting::CanBuild(int id) {
    const auto structure = StructureConfig::Instance().GetItem(id);
    return structure && HoldsAll(MaterialsOf(structure->materials));
}

bool Crafting::CanBuildUpgrade(int id) {
    const auto structure = StructureConfig::Instance().GetItem(id);
    // A nextId of 0 or of the structure itself means there is no further level. The cost tested
    // below is that of the next level, not of the current one.
    if (!structure || structure->nextId == 0 || structure->nextId == id) return false;
    if (StructureUtil::IsFurniture(structure->type)) return false;
    const auto next = StructureConfig::Instance().GetItem(structure->nextId);
    return next && HoldsAll(MaterialsOf(next->materials));
}

void Crafting::Build(int id) {
    const auto structure = StructureConfig::Instance().GetItem(id);
    if (!structure) return;
    // Counts are not checked here, so the caller has to ask CanBuild first.
    Consume(MaterialsOf(structure->materials));
    BroadcastEvent::Dispatch(EventConst::BUILD_REFRESH_UI, Args{});
}

void Crafting::BuildUpgrade(int id) {
    // This check also guarantees that both rows read below exist; they are used without a null
    // test.
    if (!CanBuildUpgrade(id)) return;
    const auto structure = StructureConfig::Instance().GetItem(id);
    const auto next = StructureConfig::Instance().GetItem(structure->nextId);
    Consume(MaterialsOf(next->materials));
}

bool Crafting::CanBuildPutaway(int id) {
    if (!InventoryManager::Instance().hasSlot()) return false;
    const auto structure = StructureConfig::Instance().GetItem(id);
    if (!structure || !StructureUtil::IsFurniture(structure->type)) return false;
    const std::vector<MaterialDD>& materials = MaterialsOf(structure->materials);
    // Refused explicitly, because all_of over an empty list would be true.
    if (materials.empty()) return false;
    // One checker runs over the whole list instead of a new one for each material. A result of 0
    // means that none of the material is left without room.
    PocketRefund check(PocketRefund::Mode::Check);
    return std::all_of(materials.begin(), materials.end(),
                       [&](const MaterialDD& m) { return check.Pocket(m.id, m.count) == 0; });
}

void Crafting::BuildPutaway(int id) {
    // The results of Pocket are ignored below, so the refund depends on this check for finding
    // room.
    if (!CanBuildPutaway(id)) return;
    PocketRefund refund(PocketRefund::Mode::Apply);
    for (const MaterialDD& material : MaterialsOf(StructureConfig::Instance().GetItem(id)->materials))
        refund.Pocket(material.id, material.count);
}
