#pragma once

#include "entity/PlayerView.h"
#include "framework/Layers.h"

// The view of the role panel's figure: on the interface layer, without a shadow or minimap markers.
class UIPlayerView : public PlayerView {
public:
    explicit UIPlayerView(int id) : PlayerView(id) {}

    int layer() const override { return Layers::UI; }
    bool needShadow() const override { return false; }
    bool needMiniMap() const override { return false; }
};
