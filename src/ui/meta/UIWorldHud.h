#pragma once

#include <string>

#include "engine/Ref.h"
#include "engine/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "scene/WorldHubState.h"
#include "ui/framework/UIHudBase.h"

// The hud over one field on the world map: for the trip's destination the time left and the button that
// speeds the walk up, waits for the run or enters on arrival. Its refresh is where a finished trip ends on
// the client. For a bunker it also shows the time left on its countdown.
class UIWorldHud : public UIHudBase {
public:
    static constexpr const char* kPath = "widget/uiworldhud.ui";

    UIWorldHud(std::string path, WorldHubState state, int id)
        : UIHudBase(std::move(path)), m_state(state), m_id(id) {}

    // Applied once the layout is there; the state given at construction sets the first look.
    void setState(WorldHubState state);
    WorldHubState state() const { return m_state; }
    int id() const { return m_id; }
    void SpeedUpOrEnter();
    // The bunker countdown of this hud's field: shown while seconds are left.
    void CheckFortressState();
    // "show_fortress_left_time" [field id]: only this hud's field is redrawn.
    void ShowFortressLeftTime(const Args& args);

protected:
    void OnInit() override;
    void OnAddEvent() override;
    void OnRemoveEvent() override;
    void OnRefresh(const Args& args) override;

private:
    void OnMoveTimeHandler(const Args& args);

    WorldHubState m_state;
    int m_id;
    engine::Ref<engine::ui::Button> m_speedUpTip;
    engine::Ref<engine::ui::Text> m_speedUpTxt;
    engine::Ref<engine::ui::Image> m_energyIcon;
    engine::Ref<engine::ui::Text> m_energyTxt;
    engine::Ref<engine::Transform> m_destination;
    engine::Ref<engine::ui::Text> m_leftTime;
    engine::Ref<engine::Transform> m_fortress;
    engine::Ref<engine::ui::Text> m_fortressTime;
    engine::Ref<engine::ui::Text> m_fortressTitle;
    bool m_Listening = false;
};
