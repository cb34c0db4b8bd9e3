#pragma once

#include <memory>

#include "entity/BasePlayer.h"

// The local player's character: what it is visiting.
class Player : public BasePlayer {
public:
    using BasePlayer::BasePlayer;

    const std::shared_ptr<IEntity>& visit() const { return m_Visit; }
    void SetVisit(std::shared_ptr<IEntity> target) { m_Visit = std::move(target); }
    // Drops the visit target, announcing "event_visit_exit" when there was one.
    void ClearVisit();

private:
    std::shared_ptr<IEntity> m_Visit;
};
