#pragma once

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/ui/Image.h"
#include "ui/framework/SmartToggle.h"

// A cell of the furniture list: the carried item's picture and the toggle that picks it.
class UIFurnitureItem : public engine::Component {
public:
    engine::Ref<engine::ui::Image> icon;
    engine::Ref<SmartToggle> toggle;

protected:
    void Awake() override;
};
