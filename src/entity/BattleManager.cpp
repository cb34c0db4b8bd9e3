#include "entity/BattleManager.h"

#include <glm/geometric.hpp>

#include "engine/Transform.h"
#include "entity/Character.h"
#include "entity/IEntityView.h"
#include "entity/Player.h"
#include "game/ICharacterVO.h"
#include "net/GameServer.h"
#include "net/proto/Message.pb.h"
#include "scene/BaseScene.h"
#include "scene/SceneManager.h"

void BattleManager::AddFrienVoid(const std::shared_ptr<Character>& character) {
    if (character) m_Friends.push_back(character);
}

void BattleManager::AddEnemy(const std::shared_ptr<Character>& character) {
    if (character) m_Enemies.push_back(character);
}

void BattleManager::SendAttack(int64_t attackerUuid, int64_t victimUuid,
                               const proto::Vector2Proto& defencePos, int isSneak) {
    proto::Message::CS_Attack request;
    request.set_attackid(attackerUuid);
    request.set_defencedid(victimUuid);
    *request.mutable_defencepos() = defencePos;
    request.set_islurk(isSneak);
    GameServer::Instance().Send(request);
}

std::shared_ptr<IEntity> BattleManager::FindEnemy(const Character& character, float range) const {
    const IEntityView* from = character.view();
    BaseScene* scene = SceneManager::HasInstance() ? SceneManager::Instance().scene() : nullptr;
    if (!dynamic_cast<const Player*>(&character) || !from || !from->transform() || !scene) return nullptr;
    const glm::vec3 at = from->transform()->position();
    std::shared_ptr<IEntity> nearest;
    float best = 0.0f;
    for (const auto& weak : m_Enemies) {
        const auto enemy = weak.lock();
        const auto record = enemy ? std::dynamic_pointer_cast<ICharacterVO>(enemy->data()) : nullptr;
        const IEntityView* shown = enemy ? enemy->view() : nullptr;
        if (!record || record->isDead() || !shown || !shown->transform()) continue;
        const float d = glm::distance(at, shown->transform()->position());
        if (d > range || (nearest && d >= best)) continue;
        if (!scene->CheckEntityVisibleByPlayer(*enemy)) continue;
        nearest = enemy;
        best = d;
    }
    return best > 0.0f ? nearest : nullptr;
}

void BattleManager::AttackEnemy(Character* attacker, const std::shared_ptr<IEntity>& enemy, bool isSneak) {
    (void)attacker;
    (void)enemy;
    (void)isSneak;
}
