/*
 * Starts an opaque text at a fixed point and runs one tween that lifts, fades and finally destroys
 * it.
 */
#include "ui/gameplay/UIPlayerTextExp.h"

#include <utility>

#include "engine/tween/ShortcutExtensions.h"

namespace {
constexpr glm::vec2 kStart{30.0f, 0.0f};
}  // namespace

UIPlayerTextExp::UIPlayerTextExp(std::string path, std::string text)
    : UIFloatingText(std::move(path), kStart, std::move(text), false) {}

void UIPlayerTextExp::Ready() {
    SetAlpha(1.0f);
    if (engine::ui::RectTransform* container = m_Container.get()) container->setAnchoredPosition(kStart);
}

void UIPlayerTextExp::Play() {
    engine::ui::RectTransform* container = m_Container.get();
    if (!container) {
        Destroy();
        return;
    }
    auto rise = engine::ShortcutExtensions::DOLocalMoveY(*container, 100.0f, 1.0f);
    // The fade goes by tween updates, not by elapsed time: 60 updates ask for -0.6 in total, 30
    // for -0.3.
    rise->SetEase(engine::Ease::InCubic).OnUpdate(WhileAlive([this] { Fade(-0.01f); }));
    rise->OnComplete(DestroyAtEnd());
    m_Tweener = std::move(rise);
}
