/*
 * Mounts a hud widget's instance under the Hud layer root and feeds its Hud component. Once the
 * layout is ready the setters write straight to that component; until then the values wait in the
 * caches, which OnInit hands over and empties.
 */
#include "ui/framework/UIHudBase.h"

#include "engine/GameObject.h"
#include "scene/CameraManager.h"
#include "ui/framework/UIManager.h"

void UIHudBase::setTarget(engine::Transform* value) {
    if (Hud* h = m_Hud.get(); h && ready()) {
        h->target = engine::Ref<engine::Transform>(value);
        // Emptied so that a later OnInit can't put an older target over this one.
        m_TargetCache = engine::Ref<engine::Transform>();
        return;
    }
    m_TargetCache = engine::Ref<engine::Transform>(value);
}

void UIHudBase::setOffset(glm::vec2 value) {
    if (Hud* h = m_Hud.get(); h && ready()) {
        h->offset = value;
        m_OffsetCache = glm::vec2(0.0f);
        return;
    }
    m_OffsetCache = value;
}

void UIHudBase::OnInit() {
    engine::GameObject* go = instance();
    if (!go) return;
    UIManager& ui = UIManager::Instance();
    engine::Transform& t = go->transform();
    // Parented first, then reset to the identity, because the local values are relative to the new
    // parent; glm's quaternion takes w first.
    t.SetParent(ui.GetLayerRoot(UILayer::Hud), false);
    t.setLocalPosition(glm::vec3(0.0f));
    t.setLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    t.setLocalScale(glm::vec3(1.0f));
    // A pooled instance keeps the Hud it was given the first time.
    Hud* existing = go->GetComponent<Hud>();
    Hud& h = existing ? *existing : go->AddComponent<Hud>();
    m_Hud = engine::Ref<Hud>(&h);
    h.canvas = engine::Ref<engine::ui::RectTransform>(ui.hudCanvas());
    h.uiCamera = engine::Ref<engine::Camera>(ui.camera());
    h.mainCamera = engine::Ref<engine::Camera>(CameraManager::Instance().camera());
    if (m_TargetCache) {
        h.target = m_TargetCache;
        m_TargetCache = engine::Ref<engine::Transform>();
    }
    if (m_OffsetCache != glm::vec2(0.0f)) {
        h.offset = m_OffsetCache;
        m_OffsetCache = glm::vec2(0.0f);
    }
}
