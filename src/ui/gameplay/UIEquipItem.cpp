/*
 * Feeds the inverted result of Draw into the active state of the picture bound in OnInit.
 */
#include "ui/gameplay/UIEquipItem.h"

void UIEquipItem::OnInit() {
    UIPropItem::OnInit();
    m_Empty = engine::Ref<engine::ui::Image>(GetComponent<engine::ui::Image>("bg"));
}

void UIEquipItem::OnRefresh(const Args&) {
    const bool held = Draw();
    if (engine::ui::Image* empty = m_Empty.get()) empty->gameObject().SetActive(!held);
}
