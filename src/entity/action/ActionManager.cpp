#include "entity/action/ActionManager.h"

#include <algorithm>
#include <string>

#include "entity/EntityActor.h"
#include "entity/IActionOwner.h"
#include "entity/action/DamageType.h"
#include "framework/Debugger.h"

void ActionManager::Init(IActionOwner* owner, std::vector<ActionType> actions) {
    m_Owner = owner;
    m_Actions = std::move(actions);
}

bool ActionManager::Allows(ActionType type) const {
    return std::find(m_Actions.begin(), m_Actions.end(), type) != m_Actions.end();
}

void ActionManager::SetAction(ActionType type, const Args& data) {
    if (!Allows(type)) {
        Debugger::LogWarning("找不到指定动作:" + std::string(ActionTypeName(type)));
        return;
    }
    if (m_Current == ActionType::Die) return;
    if (type == m_Current) {
        // A new idle request refreshes the idle (after a change of weapon, say).
        if (type == ActionType::Default) SetCurrentAction(type, data);
        return;
    }
    if (m_Current != ActionType::None) lastActionType = m_Current;
    m_Current = type;
    SetCurrentAction(type, data);
}

void ActionManager::SetCurrentAction(ActionType type, const Args& data) {
    EntityActor* actor = m_Owner ? m_Owner->actor() : nullptr;
    if (!actor) return;
    if (type == ActionType::Default) {
        const std::string anim = m_Owner->defaultAnim();
        if (!anim.empty() && m_Owner->currentAnim() != anim) actor->Play(anim);
        return;
    }
    if (type != ActionType::Die) return;
    const bool starved = !data.empty() && data[0].GetInt() == static_cast<int32_t>(DamageType::Health);
    actor->Play(starved ? "die3" : "die");
}

void ActionManager::Dispose() {
    if (m_Current != ActionType::None) lastActionType = m_Current;
    m_Current = ActionType::None;
    m_Owner = nullptr;
}
