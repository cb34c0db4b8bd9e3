#pragma once

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/ui/Image.h"
#include "ui/framework/SmartToggle.h"

// One row of the blueprint list, added to the list's cell objects: the product's picture, the not-learned
// mark and the toggle that selects the row's blueprint.
class UIBluePrintsItem : public engine::Component {
public:
    ~UIBluePrintsItem() override;

    engine::Ref<SmartToggle> toggle;
    engine::Ref<engine::ui::Image> icon;
    engine::Ref<engine::GameObject> flag;
    // The list index of the blueprint the row shows.
    int m_Index = 0;

    // Draws the blueprint at m_Index; a row without a blueprint, or one without its table row, stays as it
    // is.
    void Refresh();

protected:
    void Awake() override;

private:
    void OnValueChanged(bool isOn, int index);
    void Unbind();
};
