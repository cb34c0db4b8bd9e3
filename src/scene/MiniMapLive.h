#pragma once

#include "scene/MiniMapGeneral.h"

// A live marker (one per name of the entity's minimap icon): shown while the entity lives, hidden once it is
// dead or gone.
class MiniMapLive : public MiniMapGeneral {
public:
    int m_type() const override { return 1; }
    void RegisterMsg() override;
    void RefreshIcon(const Args& args) override;
};
