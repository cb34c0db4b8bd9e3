#pragma once

#include "scene/MiniMapGeneral.h"

// The dead marker of a character: shown only while the entity is dead, hidden while it lives and once it is
// gone.
class MiniMapDead : public MiniMapGeneral {
public:
    int m_type() const override { return 2; }
    void RegisterMsg() override;
    void RefreshIcon(const Args& args) override;
};
