/*
 * Keeps an animal fleeing by chaining runs: entering MoveState subscribes to the monster's
 * action-complete event and starts a run, and a completed action calls Move for the next one. Move
 * also ends the flight, returning to the search when the target is gone, dead or beyond view.
 * Leaving the state or destroying the behaviour ends the subscription.
 */
#include "entity/ai/PreyAI.h"

#include <glm/geometric.hpp>

#include "engine/Transform.h"
#include "entity/IEntityView.h"
#include "entity/Monster.h"
#include "entity/Player.h"
#include "framework/Util.h"
#include "game/MonsterVO.h"
#include "scene/BaseScene.h"
#include "scene/SceneManager.h"
#include "scene/SceneUtil.h"
#include "scene/SceneVO.h"

void PreyAI::Move_Enter(const Arg&) {
    if (!m_Monster) return;
    // Drops an earlier token, so entering again cannot leave two subscriptions that would both
    // call Move.
    Unsubscribe();
    m_CompleteToken = m_Monster->AddActionCompleteEvent([this](ActionType type) { OnActionComplete(type); });
    Move();
}

void PreyAI::Move() {
    if (!m_Monster) return;
    const auto target = LiveTarget();
    const IEntityView* from = m_Monster->view();
    const IEntityView* to = target ? target->view() : nullptr;
    const auto& record = m_Monster->monsterVO();
    if (!to || !from || !from->transform() || !to->transform() || !record ||
        glm::distance(to->transform()->position(), from->transform()->position()) > record->view()) {
        SetState(FindTargetState);
        return;
    }
    BaseScene* scene = SceneManager::HasInstance() ? SceneManager::Instance().scene() : nullptr;
    const SceneVO* field = scene ? scene->data().get() : nullptr;
    // A field too small for the edges leaves no spot to run to: the animal stays put.
    if (!field || field->width() - kEdge <= kEdge || field->length() - kEdge <= kEdge) return;
    // A width of 50 gives the bounds 5 and 45; a width of 10 would give 5 and 5 and has been
    // turned away above.
    const Int2 tile{Util::Random(kEdge, field->width() - kEdge),
                    Util::Random(kEdge, field->length() - kEdge)};
    m_Monster->Move(SceneUtil::GetPostion(tile, 1));
}

void PreyAI::OnActionComplete(ActionType) {
    Move();
}

void PreyAI::Move_Exit(const Arg&) {
    Unsubscribe();
}

void PreyAI::Unsubscribe() {
    if (m_Monster && m_CompleteToken != 0) m_Monster->RemoveActionCompleteEvent(m_CompleteToken);
    m_CompleteToken = 0;
}

void PreyAI::Destroy() {
    // Must come first, because removing the subscription needs m_Monster, which the base clears.
    Unsubscribe();
    BaseAI::Destroy();
}
