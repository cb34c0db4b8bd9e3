#pragma once

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/framework/SmartToggle.h"

// A cell of the buildings list: the structure's picture, its first material's picture and needed count, and
// the toggle that picks it. The list's owner fills it.
class UIBuildingItem : public engine::Component {
public:
    engine::Ref<engine::ui::Image> icon;
    engine::Ref<engine::ui::Image> material;
    engine::Ref<engine::ui::Text> text;
    engine::Ref<SmartToggle> toggle;

protected:
    void Awake() override;
};
