/*
 * Builds what surrounds a character's model: the animation driver on the model, the minimap icon,
 * and a shadow rig that lives outside the character's own hierarchy. Init makes them once the base
 * view is set up, and the rig follows the character through a reference to its root transform.
 * Because the rig is not a child, it has to be destroyed explicitly, in OnDestroy or in the
 * destructor. Mask colours are stored first and then written to the renderers' materials.
 */
#include "entity/CharacterView.h"

#include <glm/gtc/quaternion.hpp>

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/render/DrawTarget.h"
#include "engine/render/Projector.h"
#include "engine/render/Renderer.h"
#include "entity/EntityActor.h"
#include "framework/GameObjectEx.h"
#include "framework/StringFormat.h"
#include "scene/MiniMapManager.h"
#include "scene/ShadowManager.h"
#include "scene/ShadowProjectorAdvance.h"

namespace {
constexpr const char* kMaskColor = "_MaskColor";
constexpr int kShadowIgnoredLayers = (1 << Layers::Creature) | (1 << Layers::MiniMap);
constexpr int kShadowCasters = 1 << Layers::Creature;
constexpr int kShadowTextureSize = 128;
}  // namespace

CharacterView::CharacterView(std::string_view className, int id) : EntityView(className, id) {}

CharacterView::~CharacterView() {
    // After OnDestroy the reference is empty, so the shadow is not destroyed twice.
    if (engine::GameObject* shadow = m_ShadowRoot.get()) engine::Destroy(*shadow);
}

void CharacterView::Init(const std::shared_ptr<IEntityVO>& data) {
    EntityView::Init(data);
    // The driver needs the model instance, while the layer, icon and shadow need only the root, so
    // a view without a model still gets those.
    if (engine::GameObject* model = instance())
        m_actor = engine::Ref<EntityActor>(&model->AddComponent<EntityActor>());
    engine::GameObject* root = gameObject();
    if (!root) return;
    SetLayer(*root, Layers::Creature, false);
    if (needMiniMap()) MiniMapManager::Instance().GenerateMiniMapIcon(data, &root->transform());
    CreateShadow(&root->transform());
}

void CharacterView::SetFriendlyMaskColor() {
    // Stored even without a root object, so a later SetObjectMaskColor on another object uses this
    // colour.
    m_MaskColor = FriendlyMaskColor;
    if (engine::GameObject* root = gameObject()) SetObjectMaskColor(*root);
}

void CharacterView::SetEnemyMaskColor() {
    m_MaskColor = EnemyMaskColor;
    if (engine::GameObject* root = gameObject()) SetObjectMaskColor(*root);
}

void CharacterView::SetObjectMaskColor(engine::GameObject& object) {
    // The colour starts as all zeros, which is neither of the two mask colours, so materials stay
    // untouched until one is chosen.
    if (!MaskChosen()) return;
    for (engine::Renderer* renderer : object.GetComponentsInChildren<engine::Renderer>()) {
        if (!renderer->enabled()) continue;
        if (const auto& material = renderer->material()) material->SetColor(kMaskColor, m_MaskColor);
    }
}

void CharacterView::SetMaskRenderQueue(int queue) {
    engine::GameObject* root = gameObject();
    // Showing or hiding the mask has no effect before a colour was chosen.
    if (!MaskChosen() || !root) return;
    for (engine::Renderer* renderer : root->GetComponentsInChildren<engine::Renderer>()) {
        if (!renderer->enabled()) continue;
        if (const auto& material = renderer->material()) material->setRenderQueue(queue);
    }
}

engine::Transform* CharacterView::FindBoneByName(std::string_view name) const {
    engine::GameObject* model = instance();
    return model ? FindBoneByName(&model->transform(), name) : nullptr;
}

void CharacterView::UpdateCommandBuffer() {
    if (engine::DrawTarget* target = m_DrawTarget.get()) target->UpdateCommandBuffer();
}

engine::GameObject* CharacterView::CreateShadow(engine::Transform* view) {
    // Null when the kind wants no shadow or there is no transform to follow.
    if (!needShadow() || !view) return nullptr;
    m_fatherView = engine::Ref<engine::Transform>(view);
    // Named after the view's id, as creature_shadow_7 for id 7. The outer object carries the
    // ShadowManager that knows whom to follow; the child holds the camera side and the projector
    // with their fixed tilt.
    engine::GameObject& root = engine::GameObject::Create(StringFormat::Format("creature_shadow_{0}", m_id));
    engine::GameObject& shadow = engine::GameObject::Create("shadow", &root.transform());
    auto& target = shadow.AddComponent<engine::DrawTarget>();
    auto& projector = shadow.AddComponent<engine::Projector>();
    shadow.AddComponent<ShadowProjectorAdvance>();
    root.AddComponent<ShadowManager>().fatherView = m_fatherView;
    // The angles are written in degrees, and glm builds the quaternion from radians.
    shadow.transform().setRotation(glm::quat(glm::radians(glm::vec3(49.342f, -116.76f, -59.357f))));

    projector.nearClipPlane = 0.1f;
    projector.farClipPlane = 100.0f;
    projector.fieldOfView = 60.0f;
    projector.orthographic = true;
    projector.orthographicSize = 2.0f;
    projector.material =
        std::make_shared<engine::Material>("shadow projector", "Shadow/Projector/Without Falloff");
    // The creature layer is drawn into the shadow texture but left out by the projector, so
    // shadows fall on the surroundings and not on the characters.
    projector.ignoreLayers = kShadowIgnoredLayers;

    target.target = m_fatherView;
    target.layerMask = kShadowCasters;
    target.material = std::make_shared<engine::Material>("shadow caster", "Shadow/Opaque");
    target.blurLevel = 0;
    // The texture settings are flagged as changed only when the size really differs from 128 ×
    // 128.
    if (target.textureWidth != kShadowTextureSize || target.textureHeight != kShadowTextureSize) {
        target.textureWidth = kShadowTextureSize;
        target.textureHeight = kShadowTextureSize;
        target.SetTextureSettingsChanged();
    }
    shadow.SetActive(true);
    // Comes after the target, layer mask and material are set, so the command buffer is built from
    // them.
    target.SetCommandBufferDirty();
    m_DrawTarget = engine::Ref<engine::DrawTarget>(&target);
    m_ShadowRoot = root.ref();
    return &root;
}

void CharacterView::OnDestroy() {
    // The driver and the shadow go before the base class tears down the view, and emptied
    // references make later calls such as UpdateCommandBuffer do nothing.
    if (EntityActor* driver = m_actor.get()) engine::Destroy(*driver);
    m_actor = engine::Ref<EntityActor>();
    m_DrawTarget = engine::Ref<engine::DrawTarget>();
    // The shadow goes with the character, projector and texture included.
    if (engine::GameObject* shadow = m_ShadowRoot.get()) engine::Destroy(*shadow);
    m_ShadowRoot = engine::Ref<engine::GameObject>();
    m_fatherView = engine::Ref<engine::Transform>();
    EntityView::OnDestroy();
}
