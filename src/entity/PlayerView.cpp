/*
 * Dresses a player's body from pooled models, held in two maps by slot: skins bound to the body's
 * bones, and carried items. Init reads the record and fills both through Skin and AddEquip, which
 * take the new model first and only then recycle the old one. The maps own their models, so each
 * must go back to the pool when it is replaced, removed or the view ends.
 */
#include "entity/PlayerView.h"

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "framework/Debugger.h"
#include "framework/GameObjectEx.h"
#include "framework/pool/PoolManager.h"
#include "game/EquipVO.h"
#include "game/PlayerVO.h"

namespace {
void Recycle(std::map<EquipPart, PoolObject>& parts) {
    for (auto& [part, model] : parts) {
        if (!model.isNull()) PoolManager::Recycle(model);
    }
    parts.clear();
}

void Swap(std::map<EquipPart, PoolObject>& parts, EquipPart part, PoolObject model) {
    // Indexing creates an empty entry for a slot not used before, which the null test then skips.
    PoolObject& held = parts[part];
    if (!held.isNull()) PoolManager::Recycle(held);
    held = std::move(model);
}
}  // namespace

const std::map<EquipPart, std::string>& PlayerView::mounts() {
    static const std::map<EquipPart, std::string> bones{{EquipPart::Main, "Bip001 Prop1"},
                                                        {EquipPart::Back, "Bip001 Spine1"}};
    return bones;
}

PlayerView::PlayerView(int id) : CharacterView("PlayerView", id) {
    if (engine::GameObject* root = gameObject()) root->setLayer(Layers::Creature);
}

PlayerView::~PlayerView() {
    // The maps are empty if OnDestroy ran earlier, so nothing is recycled twice.
    Recycle(m_Equips);
    Recycle(m_Skins);
}

void PlayerView::Init(const std::shared_ptr<IEntityVO>& data) {
    CharacterView::Init(data);
    const auto record = std::dynamic_pointer_cast<PlayerVO>(data);
    if (!record) return;
    const auto& equips = record->equips();
    const auto worn = [&](EquipPart part) {
        // An item that is not an EquipVO counts as nothing worn, and the slot then shows the bare
        // body part.
        return equips ? std::dynamic_pointer_cast<EquipVO>(equips->FindByPart(part)) : nullptr;
    };
    for (EquipPart part : {EquipPart::Hair, EquipPart::Body, EquipPart::Leg, EquipPart::Foot}) {
        if (const auto item = worn(part))
            Dress(part, item);
        else
            Skin(part, record->GetBodyAssetPath(part));
    }
    AddEquip(EquipPart::Main, worn(EquipPart::Main));
    AddEquip(EquipPart::Back, worn(EquipPart::Back));
    // The head has no worn variant here and always takes the record's own model.
    Skin(EquipPart::Head, record->GetBodyAssetPath(EquipPart::Head));
    // Runs after the parts are in place, so the body model and its children all end up on the
    // view's layer.
    if (engine::GameObject* model = instance()) SetLayer(*model, layer(), true);
}

PoolObject PlayerView::TakePart(const std::string& path, engine::Transform& parent) const {
    PoolObject model = PoolManager::GetResourceObject(path, 1);
    engine::GameObject* object = model.gameObject();
    if (!object) {
        Debugger::LogWarningFormat("PlayerView: no model part at \"{0}\"", path);
        return {};
    }
    PlacePart(*object, parent, layer());
    return model;
}

void PlayerView::Skin(EquipPart part, const std::string& path) {
    engine::Transform* root = transform();
    if (path.empty() || !root) return;
    PoolObject model = TakePart(path, *root);
    engine::GameObject* object = model.gameObject();
    // A part that cannot be loaded leaves the old one on, because the swap comes only after this
    // test.
    if (!object) return;
    Swap(m_Skins, part, std::move(model));
    // The part hangs from the view root, so it needs the body's bones to follow its animation.
    BindBones(*object);
    SetObjectMaskColor(*object);
}

void PlayerView::Dress(EquipPart part, const std::shared_ptr<EquipVO>& equip) {
    if (equip) Skin(part, equip->path());
}

void PlayerView::AddEquip(EquipPart part, const std::shared_ptr<EquipVO>& equip) {
    engine::Transform* root = transform();
    if (!equip || !root) return;
    engine::Transform* parent = root;
    // A back item stays under the root and is bound to the bones below, like a skin, so its entry
    // in mounts() is not used here. Other slots hang from their bone, or from the root when the
    // bone is not found.
    if (part != EquipPart::Back) {
        const auto mount = mounts().find(part);
        engine::Transform* bone = mount != mounts().end() ? FindBoneByName(mount->second) : nullptr;
        if (bone) parent = bone;
    }
    PoolObject model = TakePart(equip->path(), *parent);
    engine::GameObject* object = model.gameObject();
    if (!object) return;
    Swap(m_Equips, part, std::move(model));
    if (part == EquipPart::Back) BindBones(*object);
    SetObjectMaskColor(*object);
}

void PlayerView::RemoveEquip(EquipPart part) {
    const auto held = m_Equips.find(part);
    if (held == m_Equips.end() || held->second.isNull()) return;
    PoolManager::Recycle(held->second);
    // The entry stays in the map with an empty object, so a second removal finds null and returns.
    held->second = PoolObject();
}

engine::GameObject* PlayerView::GetEquipGO(EquipPart part) const {
    const auto held = m_Equips.find(part);
    return held == m_Equips.end() ? nullptr : held->second.gameObject();
}

engine::GameObject* PlayerView::GetSkinGO(EquipPart part) const {
    const auto held = m_Skins.find(part);
    return held == m_Skins.end() ? nullptr : held->second.gameObject();
}

void PlayerView::SetTag(const std::string& tag) {
    if (engine::GameObject* root = gameObject()) root->setTag(tag);
}

void PlayerView::OnDestroy() {
    Recycle(m_Equips);
    Recycle(m_Skins);
    CharacterView::OnDestroy();
}
