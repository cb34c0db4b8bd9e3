#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/Ref.h"
#include "framework/BaseInstance.h"
#include "net/proto/Data.pb.h"
#include "net/proto/Message.pb.h"

class Character;
class GameServer;
class IEntity;

// The current scene's fights: the monsters the player may hit and the players the monsters may hit. It
// answers who a character can attack now, resolves each landed hit on the client (damage, death,
// experience, wear) and reports it with CS_Attack; SC_Attack says whether a killed monster leaves loot.
// The scene owns both sides: the lists hold them weakly.
class BattleManager : public BaseInstance<BattleManager> {
public:
    // Registers the SC_Attack handler, which the destructor removes.
    BattleManager();
    ~BattleManager();

    // An entity added twice is listed twice.
    void AddEnemy(const std::shared_ptr<IEntity>& entity);
    void AddFrienVoid(const std::shared_ptr<IEntity>& entity);

    // For the player: the nearest living enemy within `range` that the player can see. For a monster: a
    // living player within `range` in its front cone of 60 degrees either way or, when not sneaking, closer
    // than 0.7 of its view all round, while the monster can see the player. Null for none.
    std::shared_ptr<IEntity> FindEnemy(const Character& character, float range) const;
    // How far, in degrees, the bearing of `target` is from the way `character` faces (0 to 360).
    static float GetAngle(const Character& character, const Character& target);
    // One landed hit: damage, death or the hit reaction, wear, and the report. Ignored for a missing or
    // dead victim and for fighters without fighting data.
    void AttackEnemy(Character* attacker, const std::shared_ptr<IEntity>& enemy, bool isSneak);
    // Reports a hit to the server (`isSneak` 1 for a hit from hiding).
    void SendAttack(int64_t attackerUuid, int64_t victimUuid, const proto::Vector2Proto& defencePos,
                    int isSneak);
    // A killed monster disappears, or becomes lootable when the reply names its bag.
    void ReceiveAttack(const proto::Message::SC_Attack& reply);
    // Forgets both sides and the handler: the next scene starts a new manager.
    static void Destroy() { ClearInstance(); }

    size_t friendCount() const { return m_Friends.size(); }
    size_t enemyCount() const { return m_Enemys.size(); }

private:
    std::shared_ptr<IEntity> FindForPlayer(const Character& player, float range) const;
    std::shared_ptr<IEntity> FindForMonster(const Character& monster, float range) const;

    std::vector<std::weak_ptr<IEntity>> m_Enemys;
    std::vector<std::weak_ptr<IEntity>> m_Friends;
    engine::Ref<GameServer> m_Server;
};
