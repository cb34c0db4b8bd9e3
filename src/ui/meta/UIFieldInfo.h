#pragma once

#include <memory>
#include <optional>
#include <string>

#include "config/FieldDD.h"
#include "engine/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/framework/SmartButton.h"
#include "ui/framework/UIWindow.h"
#include "ui/meta/UIDetailItem.h"

// The card of a field on the world map, opened with [the field's row] for a field the player does not stand
// on: name, picture, threat and resource levels, and the walk and run buttons with their times and the run's
// energy. Its buttons start the trips; the card closes after any of them.
class UIFieldInfo : public UIWindow {
public:
    explicit UIFieldInfo(std::string path) : UIWindow(std::move(path)) {}
    UILayer layer() const override { return UILayer::Sub; }

    std::shared_ptr<const FieldDD> field() const { return m_Field; }
    std::shared_ptr<const FieldDD> currentField() const { return m_CurrentField; }

    void RefreshMoveState();
    void OnCloseClick();
    void OnRunClick();
    void OnWalkClick();

protected:
    void OnInit() override;
    void OnAddEvent() override;
    void OnRemoveEvent() override;
    void OnRefresh(const Args& args) override;
    void OnClose() override;

private:
    void RefreshTimeInfo(const Args& args);
    void SetDirectEnterInfo();
    void SetTravelShown(bool shown);
    void WriteTripFigures();
    // The distance on the map between the field stood on and the card's field; none when either has no
    // place on the map.
    std::optional<float> Distance() const;
    bool IsCurrent() const;

    std::shared_ptr<const FieldDD> m_CurrentField;
    std::shared_ptr<const FieldDD> m_Field;
    std::optional<float> m_Distance;

    engine::Ref<engine::ui::Text> m_Title;
    engine::Ref<engine::ui::Button> m_BtnClose;
    engine::Ref<engine::ui::Image> m_Image;
    engine::Ref<engine::ui::Text> m_TxtSpeed;
    engine::Ref<SmartButton> m_BtnRun;
    engine::Ref<engine::ui::Text> m_RunEnergy;
    engine::Ref<engine::ui::Text> m_RunTime;
    engine::Ref<SmartButton> m_BtnWalk;
    engine::Ref<engine::ui::Text> m_WalkTime;
    engine::Ref<engine::GameObject> m_Detail;
    engine::Ref<UIDetailItem> m_Threat;
    engine::Ref<UIDetailItem> m_Wood;
    engine::Ref<UIDetailItem> m_Stone;
    engine::Ref<UIDetailItem> m_Metal;
    engine::Ref<UIDetailItem> m_Loot;
    bool m_Listening = false;
};
