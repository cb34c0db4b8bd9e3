#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "framework/BaseInstance.h"
#include "net/proto/Data.pb.h"

class Character;
class IEntity;

// The two sides of a scene's fights: the local player's side and the monsters. Hits and their reports come
// with combat.
class BattleManager : public BaseInstance<BattleManager> {
public:
    void AddFrienVoid(const std::shared_ptr<Character>& character);
    void AddEnemy(const std::shared_ptr<Character>& character);
    // Reports a hit to the server (`isSneak` 1 for a hit from hiding).
    void SendAttack(int64_t attackerUuid, int64_t victimUuid, const proto::Vector2Proto& defencePos,
                    int isSneak);
    // Forgets both sides: the next scene starts a new manager.
    static void Destroy() { ClearInstance(); }

    // The nearest living enemy within `range` of the player that the player can see; null for none. Only
    // the player's search: the monsters' comes with their behaviour.
    std::shared_ptr<IEntity> FindEnemy(const Character& character, float range) const;

    // The least an attack's hit calls until combat comes: nothing happens yet.
    void AttackEnemy(Character* attacker, const std::shared_ptr<IEntity>& enemy, bool isSneak);

    size_t friendCount() const { return m_Friends.size(); }
    size_t enemyCount() const { return m_Enemies.size(); }

private:
    std::vector<std::weak_ptr<Character>> m_Friends;
    std::vector<std::weak_ptr<Character>> m_Enemies;
};
