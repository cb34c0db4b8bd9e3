#pragma once

#include "framework/BaseInstance.h"

// Travel over the world map.
class WorldManager : public BaseInstance<WorldManager> {
public:
    // Leaves the current scene for the world map.
    void EnterWorld();
    int enterWorldCount() const { return m_EnterWorldCount; }

private:
    int m_EnterWorldCount = 0;
};
