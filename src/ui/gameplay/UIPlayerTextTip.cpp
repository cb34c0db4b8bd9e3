/*
 * Runs a tip as a chain in which each stage starts the next on completion: Play slides it in, Hold
 * waits, SlideOut takes it away. The chain's callbacks go through WhileAlive. Each way out of the
 * chain clears m_Showing, because the object is reused for later tips and not destroyed.
 */
#include "ui/gameplay/UIPlayerTextTip.h"

#include <functional>
#include <utility>

#include "engine/Routine.h"
#include "engine/tween/ShortcutExtensions.h"
#include "entity/IEntityView.h"
#include "entity/Player.h"

namespace {
constexpr glm::vec2 kStart{200.0f, 0.0f};

// Both parameters are taken by value so that the coroutine's own frame holds them during the wait;
// a reference to the caller's temporary callback would dangle by then.
engine::Routine WaitThen(float seconds, std::function<void()> then) {
    co_await engine::WaitSeconds{seconds};
    then();
}
}  // namespace

UIPlayerTextTip::UIPlayerTextTip(std::string path)
    : UIFloatingText(std::move(path), {100.0f, 70.0f}, std::nullopt, true) {}

void UIPlayerTextTip::SetPlayer(Player& player) {
    IEntityView* view = player.view();
    m_playerTransform = engine::Ref<engine::Transform>(view ? view->transform() : nullptr);
}

void UIPlayerTextTip::Destroy() {
    m_playerTransform.reset();
    UIFloatingText::Destroy();
}

void UIPlayerTextTip::Ready() {
    // Starts at zero because Play fades in by steps of 0.1 per tween update.
    SetAlpha(0.0f);
    if (engine::ui::RectTransform* container = m_Container.get()) container->setAnchoredPosition(kStart);
}

void UIPlayerTextTip::Play() {
    engine::ui::RectTransform* container = m_Container.get();
    if (!container) {
        // Nothing to show it on: ready for the next one.
        m_Showing = false;
        return;
    }
    auto slide = engine::ShortcutExtensions::DOLocalMoveX(*container, 0.0f, 0.5f);
    slide->OnUpdate(WhileAlive([this] { Fade(0.1f); })).OnComplete(WhileAlive([this] { Hold(); }));
    m_Tweener = std::move(slide);
}

void UIPlayerTextTip::Hold() {
    engine::ui::Text* txt = m_TxtMsg.get();
    // The wait runs as a routine on the text component, so without one the tip skips the hold and
    // leaves at once.
    if (!txt) {
        SlideOut();
        return;
    }
    txt->StartRoutine(WaitThen(kHoldSeconds, WhileAlive([this] { SlideOut(); })));
}

void UIPlayerTextTip::SlideOut() {
    engine::ui::RectTransform* container = m_Container.get();
    if (!container) {
        m_Showing = false;
        return;
    }
    auto out = engine::ShortcutExtensions::DOLocalMoveY(*container, -70.0f, 0.5f);
    out->OnUpdate(WhileAlive([this] { Fade(-0.1f); })).OnComplete(WhileAlive([this] {
        if (engine::ui::Text* txt = m_TxtMsg.get()) txt->StopAllRoutines();
        m_Showing = false;
        m_Tweener = nullptr;
    }));
    m_Tweener = std::move(out);
}
