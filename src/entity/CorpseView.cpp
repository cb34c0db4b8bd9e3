#include "entity/CorpseView.h"

#include <vector>

#include "engine/Transform.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "entity/EntityActor.h"
#include "framework/GameObjectEx.h"
#include "framework/pool/PoolManager.h"
#include "game/CorpseVO.h"

namespace {
constexpr EquipPart kBodyParts[] = {EquipPart::Hair, EquipPart::Body, EquipPart::Leg, EquipPart::Foot,
                                    EquipPart::Head};
}  // namespace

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
    if (const auto held = m_Skins.find(part); held != m_Skins.end()) {
        PoolManager::Recycle(held->second);
        m_Skins.erase(held);
    }
    m_Skins.emplace(part, pooled);
    SetLayer(*piece, layer(), true);
    piece->transform().SetParent(root, false);
    piece->transform().setLocalPosition(glm::vec3(0.0f));
    piece->transform().setLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    piece->transform().setLocalScale(glm::vec3(1.0f));
    BindBones(*piece);
}

void CorpseView::BindBones(engine::GameObject& part) {
    auto* skin = part.GetComponentInChildren<engine::SkinnedMeshRenderer>(false);
    if (!skin) return;
    engine::GameObject* model = instance();
    engine::Transform* body = model ? &model->transform() : nullptr;
    std::vector<engine::Ref<engine::Transform>> bones;
    bones.reserve(skin->bones().size());
    for (const auto& bone : skin->bones()) {
        const engine::Transform* own = bone.get();
        bones.emplace_back(own ? FindBoneByName(body, own->gameObject().name()) : nullptr);
    }
    skin->setBones(std::move(bones));
}

engine::Transform* CorpseView::FindBoneByName(engine::Transform* root, const std::string& name) {
    return root ? root->FindDeep(name) : nullptr;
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
