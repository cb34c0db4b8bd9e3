/*
 * Looks up the "icon" and "toggle" children on Awake; a missing child or component leaves its
 * reference empty, so users must check.
 */
#include "ui/gameplay/UIFurnitureItem.h"

#include "engine/GameObject.h"
#include "engine/Transform.h"

void UIFurnitureItem::Awake() {
    engine::Transform& own = transform();
    engine::Transform* t = own.Find("icon");
    icon = engine::Ref<engine::ui::Image>(t ? t->gameObject().GetComponent<engine::ui::Image>() : nullptr);
    t = own.Find("toggle");
    toggle = engine::Ref<SmartToggle>(t ? t->gameObject().GetComponent<SmartToggle>() : nullptr);
}
