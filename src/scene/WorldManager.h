#pragma once

#include <memory>

#include "framework/Arg.h"
#include "framework/BaseInstance.h"
#include "ui/framework/RedSpotManager.h"

class Timer;

// Travel over the world map.
class WorldManager : public BaseInstance<WorldManager> {
public:
    WorldManager() = default;
    ~WorldManager();
    WorldManager(const WorldManager&) = delete;
    WorldManager& operator=(const WorldManager&) = delete;

    // Leaves the current scene for the world map.
    void EnterWorld();
    int enterWorldCount() const { return m_EnterWorldCount; }

    // (Re)starts the trip display timer; it fires on every tick in which time passes.
    void StartCountingMoveTime();
    void RefreshPanelInfoTime(const Arg& data);
    // After a revive: staying at the home field.
    void ReviveBackToBornPlace();
    bool moveTimerRunning() const;

    // The game's one badge registry; emptied at the start of every world-map load.
    RedSpotManager redSpotMgr;

private:
    int m_EnterWorldCount = 0;
    std::shared_ptr<Timer> m_moveTimer;
};
