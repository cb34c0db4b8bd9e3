#include "entity/BattleManager.h"

#include "entity/Character.h"
#include "net/GameServer.h"
#include "net/proto/Message.pb.h"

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
