/*
 * Puts the icon path from entry 5 of the dialog data onto the bound image, applying it from both
 * OnInit and OnOpen so that it arrives whichever runs later.
 */
#include "ui/gameplay/UIIconTips.h"

#include "ui/framework/UIUtil.h"

void UIIconTips::OnInit() {
    UIConfirmTip::OnInit();
    m_Icon = engine::Ref<engine::ui::Image>(GetComponent<engine::ui::Image>("content/img_icon"));
    ApplyIcon();
}

void UIIconTips::OnOpen() {
    UIConfirmTip::OnOpen();
    m_IconPath = Entry(m_Data, 5).GetString();
    ApplyIcon();
}

void UIIconTips::ApplyIcon() {
    if (auto* image = m_Icon.get()) UIUtil::SetIcon(image, m_IconPath);
}

void UIIconTips::OnDestroy() {
    if (auto* image = m_Icon.get()) UIUtil::SetIcon(image, "");
    // The base drops both actions.
    UIConfirmTip::OnDestroy();
}
