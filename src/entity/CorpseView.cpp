/*
 * Dresses a corpse's pooled model and gives it an animation driver. Init lets the base fetch the
 * model, then takes each body part of the record from its pool, hangs it under the view's root and
 * ties it to the model's bones. Destroy, through OnDestroy, and the destructor both end in
 * ReleaseSkins, which empties what it releases.
 */
#include "entity/CorpseView.h"

#include "engine/Transform.h"
#include "entity/EntityActor.h"
#include "framework/GameObjectEx.h"
#include "framework/pool/PoolManager.h"
#include "game/CorpseVO.h"

namespace {
constexpr EquipPart kBodyParts[] = {EquipPart::Hair, EquipPart::Body, EquipPart::Leg, EquipPart::Foot,
                                    EquipPart::Head};
}  // namespace

// The base destructor recycles the model without calling OnDestroy, so parts and driver must go
// here, while the model is still held.
CorpseView::~CorpseView() {
    ReleaseSkins();
}

void CorpseView::Init(const std::shared_ptr<IEntityVO>& data) {
    EntityView::Init(data);
    if (const auto corpse = std::dynamic_pointer_cast<CorpseVO>(data)) {
        for (const EquipPart part : kBodyParts) Skin(part, corpse->GetBodyAssetPath(part));
    }
    engine::GameObject* model = instance();
    if (!model) return;
    SetLayer(*model, layer(), true);
    // A repeated Init keeps the driver it has.
    if (m_Actor.get()) return;
    EntityActor* actor = model->GetComponent<EntityActor>();
    m_Actor = engine::Ref<EntityActor>(actor ? actor : &model->AddComponent<EntityActor>());
}

void CorpseView::Skin(EquipPart part, const std::string& path) {
    engine::Transform* root = transform();
    if (path.empty() || !root) return;
    const PoolObject pooled = PoolManager::GetResourceObject(path, 1);
    engine::GameObject* piece = pooled.gameObject();
    if (!piece) return;
    // The new part is already in hand here, so a path that yields nothing leaves the old one on.
    if (const auto held = m_Skins.find(part); held != m_Skins.end()) {
        PoolManager::Recycle(held->second);
        m_Skins.erase(held);
    }
    m_Skins.emplace(part, pooled);
    PlacePart(*piece, *root, layer());
    BindBones(*piece);
}

void CorpseView::OnDestroy() {
    ReleaseSkins();
}

void CorpseView::ReleaseSkins() {
    // The model goes back to its pool without the driver, so the next body that takes it adds its own.
    if (EntityActor* actor = m_Actor.get()) engine::Destroy(*actor);
    m_Actor = engine::Ref<EntityActor>();
    for (const auto& [part, piece] : m_Skins) PoolManager::Recycle(piece);
    m_Skins.clear();
}
