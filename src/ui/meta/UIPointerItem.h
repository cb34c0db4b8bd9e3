#pragma once

#include <string>

#include "engine/Ref.h"
#include "engine/Transform.h"
#include "ui/framework/UIWidget.h"

// The arrow on the screen's edge that points at a guided field lying off screen. It sits on the world-view
// layer.
class UIPointerItem : public UIWidget {
public:
    static constexpr const char* kPath = "widget/uipointeritem.ui";

    explicit UIPointerItem(std::string path) : UIWidget(std::move(path)) {}

    // The field model pointed at.
    engine::Ref<engine::Transform> target;

protected:
    void OnInit() override;
};
