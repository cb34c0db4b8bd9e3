/*
 * Places a number near its target once, then lifts it with a tween that destroys it at the end.
 */
#include "ui/gameplay/UIPlayerTextBlood.h"

#include <utility>

#include "engine/tween/ShortcutExtensions.h"

UIPlayerTextBlood::UIPlayerTextBlood(std::string path, std::string text, engine::Transform* target)
    : UIFloatingText(std::move(path), {0.0f, 0.0f}, std::move(text), false), m_TargetCache(target) {}

void UIPlayerTextBlood::Ready() {
    SetAlpha(1.0f);
    engine::ui::RectTransform* container = m_Container.get();
    if (!container) return;
    const glm::vec2 at = TargetPoint(m_TargetCache.get()).value_or(glm::vec2(0.0f));
    // A target that yields no point counts as (0, 0), so the number then starts at (-30, 60).
    container->setAnchoredPosition(at + glm::vec2(-30.0f, 60.0f));
}

void UIPlayerTextBlood::Play() {
    engine::ui::RectTransform* container = m_Container.get();
    if (!container) {
        Destroy();
        return;
    }
    // Added on top of the offset from Ready, so Ready has to run first; the tween then climbs 20
    // from here.
    const glm::vec3 start = container->localPosition() + glm::vec3(-40.0f, 80.0f, 0.0f);
    container->setLocalPosition(start);
    auto rise = engine::ShortcutExtensions::DOLocalMoveY(*container, start.y + 20.0f, 0.6f);
    rise->SetEase(engine::Ease::InCubic).OnComplete(DestroyAtEnd());
    m_Tweener = std::move(rise);
}
