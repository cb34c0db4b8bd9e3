/*
 * Keeps the time string in m_Time and mirrors it to the label, so a value set before OnInit binds
 * the text still gets shown.
 */
#include "ui/gameplay/UIProductItem.h"

void UIProductItem::setTime(const std::string& value) {
    if (value == m_Time) return;
    m_Time = value;
    if (engine::ui::Text* text = m_TimeTxt.get()) text->setText(m_Time);
}

void UIProductItem::Clear() {
    UIItem::Clear();
    setTime("");
}

void UIProductItem::OnInit() {
    UIItem::OnInit();
    m_TimeTxt = engine::Ref<engine::ui::Text>(GetComponent<engine::ui::Text>("progress/text"));
    if (engine::ui::Text* text = m_TimeTxt.get()) text->setText(m_Time);
}
