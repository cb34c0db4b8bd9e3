#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "entity/BasePlayer.h"

class IVisit;
class UIPlayerTextTip;

// The local player's character: survival upkeep, death with the revive prompt, and every 100 ms a scan for
// the nearest thing to interact with and the nearest enemy.
class Player : public BasePlayer {
public:
    static constexpr uint32_t kExploreInterval = 100;
    static constexpr int kReviveDelay = 3;

    using BasePlayer::BasePlayer;

    void Init(std::shared_ptr<IEntityVO> data) override;
    void Update(uint32_t deltaTime) override;
    void Destroy() override;

    void ShowTextTip(const std::string& text);
    // The stored target while the scene still holds it; a vanished one is forgotten (and its exit raised).
    std::shared_ptr<IVisit> visit();
    std::shared_ptr<Character> enemy();
    void PreInteract();
    // The prepare-operate action reached the target: the action its kind asks for.
    void Interact();
    void PreAttack();
    // Forgets the target, raising "event_visit_exit" when there was one; its ring is the caller's.
    void ClearVisit();
    void ClearEnemy();
    void Explore();
    void DiedEnterWorld(const Arg& data);

    int64_t visitId() const { return m_VisitID; }
    int64_t enemyId() const { return m_EnemyID; }
    const std::shared_ptr<UIPlayerTextTip>& textTip() const { return m_TextTip; }

private:
    std::shared_ptr<UIPlayerTextTip> m_TextTip;
    uint32_t m_ExploreTime = 0;
    // -1 for none; 0 before the first scan.
    int64_t m_VisitID = 0;
    int64_t m_EnemyID = 0;
};
