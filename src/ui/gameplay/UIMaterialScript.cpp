/*
 * Finds the cell's picture and count label among its children and writes to them. The setters bind
 * first, so they also work before Awake has run.
 */
#include "ui/gameplay/UIMaterialScript.h"

#include "engine/GameObject.h"
#include "ui/framework/UIUtil.h"

void UIMaterialScript::Bind() {
    if (m_Bound) return;
    // Set before the lookups, so they run once even if a child is missing; that part then stays
    // unbound and its writes are skipped.
    m_Bound = true;
    engine::Transform& root = gameObject().transform();
    if (engine::Transform* icon = root.Find("icon"))
        m_Image = engine::Ref<engine::ui::Image>(icon->gameObject().GetComponent<engine::ui::Image>());
    if (engine::Transform* count = root.Find("bg/count"))
        m_Text = engine::Ref<engine::ui::Text>(count->gameObject().GetComponent<engine::ui::Text>());
}

void UIMaterialScript::setIcon(const std::string& value) {
    Bind();
    if (value == m_Icon) return;
    m_Icon = value;
    if (engine::ui::Image* image = m_Image.get()) UIUtil::SetIcon(image, m_Icon);
}

// Reads the label itself, as no copy is kept; the result is empty while the label is unbound.
std::string UIMaterialScript::count() const {
    const engine::ui::Text* text = m_Text.get();
    return text ? text->text() : std::string();
}

void UIMaterialScript::setCount(const std::string& value) {
    Bind();
    if (engine::ui::Text* text = m_Text.get()) text->setText(value);
}
