/*
 * Attaches a view to each of the row's two bubbles and forwards name, text and picture to the
 * current one. IsSelf has to run before those setters, which do nothing while no bubble is chosen.
 */
#include "ui/meta/ChatScrollItem.h"

#include "engine/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "framework/Util.h"

void ChatScrollItem::Awake() {
    if (engine::GameObject* self = Util::Child(&gameObject(), "self"))
        m_Self = engine::Ref<ChatItemView>(&self->AddComponent<ChatItemView>());
    if (engine::GameObject* other = Util::Child(&gameObject(), "other"))
        m_Other = engine::Ref<ChatItemView>(&other->AddComponent<ChatItemView>());
}

void ChatScrollItem::IsSelf(bool self) {
    const engine::Ref<ChatItemView>& chosen = self ? m_Self : m_Other;
    // Reusing the row for the same side skips the toggling; the first choice has no previous
    // bubble to hide, so the other one keeps the active state its layout gave it.
    if (chosen.get() == m_Current.get()) return;
    if (ChatItemView* previous = m_Current.get()) previous->gameObject().SetActive(false);
    m_Current = chosen;
    if (ChatItemView* now = m_Current.get()) now->gameObject().SetActive(true);
}

void ChatScrollItem::SetName(const std::string& name) {
    if (ChatItemView* view = m_Current.get()) view->SetName(name);
}

void ChatScrollItem::SetMsg(const std::string& message) {
    if (ChatItemView* view = m_Current.get()) view->SetMsg(message);
}

void ChatScrollItem::SetHead(const std::string& url) {
    if (ChatItemView* view = m_Current.get()) view->SetHead(url);
}

void ChatScrollItem::setHeight(int value) {
    _height = value;
    // Only the height changes; the width is read back and kept.
    if (auto* rect = dynamic_cast<engine::ui::RectTransform*>(&transform()))
        rect->setSizeDelta({rect->sizeDelta().x, static_cast<float>(value)});
}
