/*
 * Places a floating text at its target, then plays one tween sequence that ends by destroying it.
 * Ready sets the starting point, and Play offsets from wherever the container then is, so Ready
 * has to come first.
 */
#include "ui/gameplay/UIMonsterTextBlood.h"

#include <utility>

#include "engine/Random.h"
#include "engine/tween/DOTween.h"
#include "engine/tween/ShortcutExtensions.h"

UIMonsterTextBlood::UIMonsterTextBlood(std::string path, std::string text, engine::Transform* target)
    : UIFloatingText(std::move(path), {0.0f, 0.0f}, std::move(text), false), m_TargetCache(target) {}

void UIMonsterTextBlood::Ready() {
    SetAlpha(1.0f);
    engine::ui::RectTransform* container = m_Container.get();
    if (!container) return;
    // When TargetPoint gives no position, the text falls back to (0, 100).
    container->setAnchoredPosition(TargetPoint(m_TargetCache.get()).value_or(glm::vec2(0.0f, 100.0f)));
}

void UIMonsterTextBlood::Play() {
    engine::ui::RectTransform* container = m_Container.get();
    // With no container there is no sequence to end the text, so it is destroyed at once.
    if (!container) {
        Destroy();
        return;
    }
    const int side = engine::Random::Range(0, 60);
    const int r = engine::Random::Range(0, 60);
    glm::vec3 at = container->localPosition();
    // The first roll picks the side and the second the distance: with r = 20, a side of 45 moves x
    // by +20 and a side of 30 by -20.
    at.x = side > 30 ? at.x + static_cast<float>(r) : at.x - static_cast<float>(r);
    at.y += 120.0f;
    at.z = 0.0f;
    container->setLocalPosition(at);
    // An absolute end height, measured from the raised start: local y 100 becomes 220, and a roll
    // of 35 makes the rise end at 255.
    const float height = at.y + static_cast<float>(engine::Random::Range(20, 60));
    container->setLocalScale(glm::vec3(0.0f));
    SetAlpha(0.0f);

    auto grow = engine::ShortcutExtensions::DOScale(*container, 1.0f, 0.5f);
    grow->OnUpdate(WhileAlive([this] { Fade(0.1f); }));
    auto rise = engine::ShortcutExtensions::DOLocalMoveY(*container, height, 1.0f);
    rise->SetEase(engine::Ease::OutBack).OnUpdate(WhileAlive([this] { Fade(-0.01f); }));
    auto sequence = engine::DOTween::Sequence();
    sequence->Append(std::move(grow)).Append(std::move(rise)).AppendCallback(DestroyAtEnd());
    m_Tweener = std::move(sequence);
}
