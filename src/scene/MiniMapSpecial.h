#pragma once

#include "scene/MiniMapGeneral.h"

// The special marker of a resource or structure (a closed crate, a lit tower): the entity's life does not
// change it; only "minimap_icon_visible" for its kind does.
class MiniMapSpecial : public MiniMapGeneral {
public:
    int m_type() const override { return 3; }
    void RegisterMsg() override;
    void RefreshIcon(const Args& args) override;
};
