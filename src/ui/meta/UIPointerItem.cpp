#include "ui/meta/UIPointerItem.h"

#include "engine/GameObject.h"
#include "ui/framework/UIManager.h"

void UIPointerItem::OnInit() {
    engine::GameObject* go = instance();
    if (!go) return;
    engine::Transform& t = go->transform();
    t.SetParent(UIManager::Instance().GetLayerRoot(UILayer::WorldView), false);
    t.setLocalPosition(glm::vec3(0.0f));
    t.setLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    t.setLocalScale(glm::vec3(1.0f));
}
