/*
 * Keeps an icon name and a text as plain strings and pushes them to the bound graphics, skipping
 * values that have not changed.
 */
#include "ui/gameplay/UIBuildHudItem.h"

#include "ui/framework/UIUtil.h"

void UIBuildHudItem::setIcon(const std::string& value) {
    if (value == m_Icon) return;
    m_Icon = value;
    SyncIcon();
}

void UIBuildHudItem::setText(const std::string& value) {
    if (value == m_TxtStr) return;
    m_TxtStr = value;
    SyncText();
}

void UIBuildHudItem::OnInit() {
    m_Image = engine::Ref<engine::ui::Image>(GetComponent<engine::ui::Image>("icon"));
    m_Text = engine::Ref<engine::ui::Text>(GetComponent<engine::ui::Text>("count"));
    // Setters called before binding only stored their strings, so both are drawn now.
    SyncIcon();
    SyncText();
}

void UIBuildHudItem::SyncIcon() {
    engine::ui::Image* image = m_Image.get();
    if (!image) return;
    UIUtil::SetIcon(image, m_Icon);
    // An empty name hides the picture, and a later name shows it again.
    image->gameObject().SetActive(!m_Icon.empty());
}

void UIBuildHudItem::SyncText() {
    if (engine::ui::Text* text = m_Text.get()) text->setText(m_TxtStr);
}
