#pragma once

#include "engine/Ref.h"
#include "engine/ui/Image.h"
#include "ui/gameplay/UIPropItem.h"

// A worn-equipment slot: draws like a bag slot and shows its empty-slot picture "bg" while it holds nothing.
class UIEquipItem : public UIPropItem {
public:
    explicit UIEquipItem(engine::Transform* transform) : UIPropItem(transform) {}

protected:
    void OnInit() override;
    void OnRefresh(const Args& args) override;

private:
    engine::Ref<engine::ui::Image> m_Empty;
};
