#pragma once

#include "framework/BaseInstance.h"
#include "ui/framework/RedSpotManager.h"

// Travel over the world map.
class WorldManager : public BaseInstance<WorldManager> {
public:
    // Leaves the current scene for the world map.
    void EnterWorld();
    int enterWorldCount() const { return m_EnterWorldCount; }

    // The game's one badge registry; emptied at the start of every world-map load.
    RedSpotManager redSpotMgr;

private:
    int m_EnterWorldCount = 0;
};
