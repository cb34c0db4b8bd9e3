/*
 * Holds one text back until the layout is bound, then writes it and lets the kind animate it. The
 * constructor or an early ShowTip sets m_Pending; OnInit binds the objects, makes the container
 * transparent, places the widget and replays the held text through ShowTip. ShowTip writes the
 * text before it calls Ready and Play, so a kind can rely on it there. Callbacks built by
 * WhileAlive hold a weak pointer, so a tween does not keep its widget alive.
 */
#include "ui/gameplay/UIFloatingText.h"

#include <utility>

#include "engine/GameObject.h"
#include "scene/CameraManager.h"
#include "ui/framework/Hud.h"
#include "ui/framework/UIManager.h"

UIFloatingText::UIFloatingText(std::string path, glm::vec2 widgetPosition,
                               std::optional<std::string> pendingText, bool keepsBackground)
    : UIWidget(std::move(path)),
      m_text(pendingText.value_or(std::string())),
      m_WidgetPosition(widgetPosition),
      m_Pending(pendingText.has_value()),
      m_KeepsBackground(keepsBackground) {}

void UIFloatingText::OnInit() {
    engine::Transform* container = Find("container");
    // The cast gives null for a missing container and for one that is a plain Transform, so
    // m_Container can be empty while the group and text are bound.
    m_Container = engine::Ref<engine::ui::RectTransform>(dynamic_cast<engine::ui::RectTransform*>(container));
    if (container) {
        m_CanvasGroup = engine::Ref<engine::ui::CanvasGroup>(
            container->gameObject().GetComponent<engine::ui::CanvasGroup>());
        m_TxtMsg = engine::Ref<engine::ui::Text>(
            container->gameObject().GetComponentInChildren<engine::ui::Text>(true));
    }
    if (engine::ui::Text* txt = m_TxtMsg.get(); txt && !m_KeepsBackground)
        if (engine::Transform* bg = txt->transform().Find("bg")) bg->gameObject().SetActive(false);
    SetAlpha(0.0f);
    if (engine::ui::RectTransform* rt = rectTransform()) rt->setAnchoredPosition(m_WidgetPosition);
    if (!m_Pending) return;
    // Cleared first: the text is shown now, as if it had just been asked for.
    m_Pending = false;
    ShowTip(m_text);
}

void UIFloatingText::ShowTip(const std::string& text) {
    // A text still held in m_Pending blocks later ones too, so the first request wins.
    if (destroyed() || m_Showing || m_Pending) return;
    m_text = text;
    if (!ready()) {
        m_Pending = true;
        return;
    }
    m_Showing = true;
    if (engine::ui::Text* txt = m_TxtMsg.get()) txt->setText(m_text);
    Ready();
    Play();
}

void UIFloatingText::Destroy() {
    if (destroyed()) return;
    if (engine::ui::Text* txt = m_TxtMsg.get()) txt->StopAllRoutines();
    // The member is emptied before the kill, so code reached from Kill finds no tween to kill a
    // second time.
    if (auto tween = std::exchange(m_Tweener, nullptr)) tween->Kill(false);
    UIWidget::Destroy();
}

void UIFloatingText::SetAlpha(float alpha) const {
    if (engine::ui::CanvasGroup* group = m_CanvasGroup.get()) group->setAlpha(alpha);
}

void UIFloatingText::Fade(float step) const {
    if (engine::ui::CanvasGroup* group = m_CanvasGroup.get()) group->setAlpha(group->alpha() + step);
}

engine::Tween::Callback UIFloatingText::WhileAlive(std::function<void()> action) {
    std::weak_ptr<UIWidget> self = weak_from_this();
    return [self, action = std::move(action)] {
        // The lock keeps the widget alive until the action returns, even when that action is
        // Destroy.
        const auto keep = self.lock();
        if (keep && !keep->destroyed()) action();
    };
}

engine::Tween::Callback UIFloatingText::DestroyAtEnd() {
    return WhileAlive([this] { Destroy(); });
}

std::optional<glm::vec2> UIFloatingText::TargetPoint(const engine::Transform* target) {
    UIManager& ui = UIManager::Instance();
    const engine::Camera* main = CameraManager::Instance().camera();
    const engine::ui::RectTransform* layer = ui.hudCanvas();
    if (!target || !main || !layer) return std::nullopt;
    return Hud::LayerPoint(*main, ui.camera(), *layer, target->position());
}
