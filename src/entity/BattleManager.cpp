/*
 * Keeps two weak lists of fighters and works out targets and hits between them. A search locks
 * each entry, skips the gone and the dead, and tests range and visibility against the current
 * scene. A hit changes the victim's record first, and the death or hit reaction, the wear and the
 * report to the server then follow from that record. The server's answer comes back through the
 * handler registered in the constructor and settles whether the monster leaves the scene or can be
 * visited.
 */
#include "entity/BattleManager.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>
#include <limits>

#include "engine/Transform.h"
#include "entity/Character.h"
#include "entity/IEntityView.h"
#include "entity/Monster.h"
#include "entity/Player.h"
#include "framework/BroadcastEvent.h"
#include "framework/Debugger.h"
#include "framework/EventConst.h"
#include "framework/Util.h"
#include "game/Account.h"
#include "game/EquipsVO.h"
#include "game/ICharacterVO.h"
#include "game/MonsterVO.h"
#include "game/PlayerVO.h"
#include "net/GameServer.h"
#include "scene/BaseScene.h"
#include "scene/SceneManager.h"

namespace {
const engine::Transform* RootOf(const IEntity& entity) {
    const IEntityView* view = entity.view();
    return view ? view->transform() : nullptr;
}

std::shared_ptr<ICharacterVO> FighterOf(const IEntity& entity) {
    // Null when the entity's data is no ICharacterVO; callers treat that as not being a fighter
    // and skip it.
    return std::dynamic_pointer_cast<ICharacterVO>(entity.data());
}

BaseScene* CurrentScene() {
    return SceneManager::HasInstance() ? SceneManager::Instance().scene() : nullptr;
}

// attack × 16 / (defense + 16) in single precision, to the integer at or below; a row whose defense
// leaves no divisor gives no raw damage.
int RawDamage(int attack, int defense) {
    // Attack 30 against defense 8 gives 30 × 16 / 24 = 20, and defense 16 halves the attack.
    const float raw = std::floor(static_cast<float>(attack) * 16.0f / static_cast<float>(defense + 16));
    if (std::isnan(raw)) return 0;
    // A quarter of the int range leaves room for the tripling in AttackEnemy. Both the NaN test
    // and the clamp must come before the cast, because converting NaN or an out-of-range float to
    // int is undefined.
    constexpr float kMax = static_cast<float>(std::numeric_limits<int>::max() / 4);
    return static_cast<int>(std::clamp(raw, -kMax, kMax));
}
}  // namespace

BattleManager::BattleManager() : m_Server(&GameServer::Instance()) {
    m_Server->Register(this, &BattleManager::ReceiveAttack);
}

BattleManager::~BattleManager() {
    // Must name the same object and method as the Register call, or the server would keep a
    // handler bound to a destroyed manager.
    if (GameServer* server = m_Server.get()) server->UnRegister(this, &BattleManager::ReceiveAttack);
}

void BattleManager::AddEnemy(const std::shared_ptr<IEntity>& entity) {
    // Entries whose entity has gone stay listed and still count in enemyCount(); the searches step
    // over them when lock() gives null.
    if (entity) m_Enemys.push_back(entity);
}

void BattleManager::AddFrienVoid(const std::shared_ptr<IEntity>& entity) {
    if (entity) m_Friends.push_back(entity);
}

float BattleManager::GetAngle(const Character& character, const Character& target) {
    const engine::Transform* from = RootOf(character);
    const engine::Transform* to = RootOf(target);
    // Without both transforms there is no angle to measure, and 0 reads as straight ahead.
    if (!from || !to) return 0.0f;
    const double bearing = Util::GetAngle(from->position(), to->position());
    // The turn about the vertical axis, read from the facing: Euler angles would fold it into ±90.
    const glm::vec3 ahead = from->localRotation() * glm::vec3(0.0f, 0.0f, 1.0f);
    // Facing +Z gives 0 and +X gives 90. For -X, atan2 gives -90, and adding 360 before fmod turns
    // it into 270, so the result stays within 0 to 360.
    const double facing = std::fmod(std::atan2(static_cast<double>(ahead.x), static_cast<double>(ahead.z)) *
                                            180.0 / 3.14159265358979323846 +
                                        360.0,
                                    360.0);
    // The difference is not folded to the shorter way round: bearing 350 with facing 10 gives 340,
    // although the two are 20 degrees apart. Callers must test both ends of the range, as
    // FindForMonster does.
    return static_cast<float>(std::abs(bearing - facing));
}

std::shared_ptr<IEntity> BattleManager::FindEnemy(const Character& character, float range) const {
    if (dynamic_cast<const Monster*>(&character)) return FindForMonster(character, range);
    return FindForPlayer(character, range);
}

std::shared_ptr<IEntity> BattleManager::FindForPlayer(const Character& player, float range) const {
    const engine::Transform* from = RootOf(player);
    const BaseScene* scene = CurrentScene();
    if (!from || !scene) return nullptr;
    // A Player looks among the enemies; a character that is neither Player nor Monster looks among
    // m_Friends.
    const auto& list = dynamic_cast<const Player*>(&player) ? m_Enemys : m_Friends;
    const glm::vec3 at = from->position();
    std::shared_ptr<IEntity> nearest;
    float best = 0.0f;
    for (const auto& weak : list) {
        auto entity = weak.lock();
        const engine::Transform* to = entity ? RootOf(*entity) : nullptr;
        if (!to) continue;
        const auto record = FighterOf(*entity);
        if (!record || record->isDead()) continue;
        // `best` means nothing until something is found, hence the test of `nearest` beside it.
        // The visibility check comes after the distance check, so the scene is asked only about
        // entities that would win, and a hidden one leaves `best` alone so that a farther visible
        // one can still be chosen.
        const float d = glm::distance(at, to->position());
        // Equal distances keep the earlier one.
        if (d > range || (nearest && d >= best)) continue;
        if (!scene->CheckEntityVisibleByPlayer(*entity)) continue;
        nearest = std::move(entity);
        best = d;
    }
    return best > 0.0f ? nearest : nullptr;
}

std::shared_ptr<IEntity> BattleManager::FindForMonster(const Character& monster, float range) const {
    const engine::Transform* from = RootOf(monster);
    const BaseScene* scene = CurrentScene();
    const auto own = FighterOf(monster);
    if (!from || !scene || !own) return nullptr;
    // A view of 10 lets the monster notice a target that is not sneaking closer than 7, even
    // behind its back.
    const float nearby = 0.7f * static_cast<float>(own->view());
    std::shared_ptr<IEntity> found;
    for (const auto& weak : m_Friends) {
        auto entity = weak.lock();
        const auto* target = dynamic_cast<const Character*>(entity.get());
        const engine::Transform* to = target ? RootOf(*target) : nullptr;
        if (!to) continue;
        const auto record = FighterOf(*entity);
        if (!record || record->isDead()) continue;
        const float d = glm::distance(from->position(), to->position());
        if (d > range) continue;
        const float g = GetAngle(monster, *target);
        // Both ends of the unfolded angle are the front cone: 340 means 20 degrees off to one
        // side, just as 20 does to the other.
        const bool front = g <= 60.0f || g >= 300.0f;
        const bool seen = target->isSneak() ? front : front || d < nearby;
        // The last one seen is kept.
        if (seen && scene->CheckEntityVisibleByPlayer(monster)) found = std::move(entity);
    }
    return found;
}

void BattleManager::AttackEnemy(Character* attacker, const std::shared_ptr<IEntity>& enemy, bool isSneak) {
    auto* victim = dynamic_cast<Character*>(enemy.get());
    if (!attacker || !victim) return;
    const auto attackerVO = FighterOf(*attacker);
    const auto enemyVO = FighterOf(*victim);
    // The dead check keeps a second hit on the same victim from granting experience or running Die
    // again.
    if (!attackerVO || !enemyVO || enemyVO->isDead()) return;

    const int raw = RawDamage(attackerVO->attack(), enemyVO->defense());
    int damage = 0;
    if (dynamic_cast<Player*>(attacker)) {
        // The minimum also lifts zero and negative raw damage, so a hit always takes health. Only
        // a Player's hit from hiding is tripled: raw 20 becomes 60, and raw 0 becomes 1 and then
        // 3.
        damage = std::max(raw, 1);
        if (isSneak) damage *= 3;
    } else {
        damage = std::max(raw, 3);
    }
    // The health must change before isDead() is read below, since that answer chooses between
    // death and the hit reaction.
    enemyVO->AddHealth(-damage);

    // Being hit ends hiding; only players hide.
    if (victim->isSneak()) {
        if (auto* body = dynamic_cast<BasePlayer*>(victim)) body->SetState(BasePlayer::State::Normal);
    }
    auto* monster = dynamic_cast<Monster*>(victim);
    if (enemyVO->isDead()) {
        if (monster && monster->monsterVO() && monster->monsterVO()->config())
            Account::Instance().AddExp(monster->monsterVO()->config()->exp);
        victim->Die();
        // Removes every listing of the victim, including duplicates. A dead player stays in
        // m_Friends, where the searches skip it by its record.
        std::erase_if(m_Enemys, [&](const std::weak_ptr<IEntity>& weak) { return weak.lock() == enemy; });
    } else if (monster) {
        monster->BeHit();
    }

    const auto own = Account::self();
    const auto wear = own ? own->equips() : nullptr;
    if (own && wear) {
        // Only fights of the account's own record cause wear: its weapon when it strikes, its
        // armor when it is struck. A hit between two others wears nothing.
        if (attackerVO == own)
            wear->ReduceMainDurability();
        else if (enemyVO == own)
            wear->ReduceArmorDurability();
    }
    if (dynamic_cast<Player*>(victim)) victim->DoDefaultAction();

    proto::Vector2Proto at;
    if (const engine::Transform* root = RootOf(*victim)) {
        at.set_x(root->position().x);
        // The message is two-dimensional, so its y carries the world z, the second ground axis.
        // Without a root the position stays unset and the hit is still reported.
        at.set_y(root->position().z);
    }
    SendAttack(attacker->uuid(), victim->uuid(), at, isSneak ? 1 : 0);
}

void BattleManager::SendAttack(int64_t attackerUuid, int64_t victimUuid,
                               const proto::Vector2Proto& defencePos, int isSneak) {
    proto::Message::CS_Attack request;
    request.set_attackid(attackerUuid);
    request.set_defencedid(victimUuid);
    *request.mutable_defencepos() = defencePos;
    request.set_islurk(isSneak);
    if (GameServer* server = m_Server.get()) server->Send(request);
}

void BattleManager::ReceiveAttack(const proto::Message::SC_Attack& reply) {
    // Codes 0 and 14 both go on to settle the monster; any other code leaves the scene as it is.
    if (reply.code() != 0 && reply.code() != 14) return;
    BaseScene* scene = CurrentScene();
    if (!scene || (reply.uuid() == 0 && !reply.has_baginfo())) return;
    const auto entity = scene->FindEntity(reply.uuid());
    auto* monster = dynamic_cast<Monster*>(entity.get());
    if (!monster) {
        Debugger::LogWarningFormat("BattleManager: SC_Attack for {0}, which is no monster of the scene",
                                   reply.uuid());
        return;
    }
    // Ends the visit in both outcomes, before the monster is removed or opened for looting.
    monster->OnVisitExit(nullptr);
    if (!reply.has_baginfo()) {
        // The scene keeps it until it goes itself.
        scene->RemoveEntity(entity);
        BroadcastEvent::Dispatch(EventConst::MINIMAP_ICON_REFRESH, Args{reply.uuid(), 2});
        return;
    }
    monster->setInteractive(true);
    BroadcastEvent::Dispatch(EventConst::MINIMAP_ICON_REFRESH, Args{reply.uuid(), 1});
}
