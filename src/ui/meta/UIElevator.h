#pragma once

#include <array>
#include <string>

#include "engine/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/framework/UIWindow.h"

// The bunker elevator's floor panel, opened by the elevator gear with [current floor index, floor count]:
// up to five floor buttons, the current one highlighted; another floor enters its field. The floors of a
// bunker have consecutive field ids, so floor i is the map stood on minus the current floor plus i.
class UIElevator : public UIWindow {
public:
    static constexpr int totalItemCount = 5;
    // The sample content has one bunker series; its entrance's countdown starts when leaving for another
    // floor.
    static constexpr int kBunkerSeries = 1;

    explicit UIElevator(std::string path) : UIWindow(std::move(path)) {}

    void OnClickItem(int index);
    void CloseSelf();

    int currentFloor() const { return m_CurrentFloor; }
    int totalFloor() const { return m_TotalFloor; }

protected:
    void OnInit() override;
    void OnAddEvent() override;
    void OnRemoveEvent() override;
    void OnRefresh(const Args& args) override;

private:
    std::array<engine::Ref<engine::ui::Image>, totalItemCount> m_ElevatorImgList;
    std::array<engine::Ref<engine::ui::Button>, totalItemCount> m_ElevatorBtnList;
    std::array<engine::Ref<engine::ui::Text>, totalItemCount> m_ElevatorTxtList;
    std::array<engine::ui::UIEvent<>::ListenerId, totalItemCount> m_ItemListeners{};
    engine::Ref<engine::ui::Button> m_backBtn;
    int m_CurrentFloor = 0;
    int m_TotalFloor = 0;
};
