/*
 * Shows up to five bunker floors as buttons and takes the player to the one pressed. OnRefresh
 * stores the current floor index and the floor count, and OnClickItem later turns a button index
 * into a map id with the same arithmetic, so both depend on m_CurrentFloor matching the scene
 * manager's current map. Entering a floor and going back both close the panel and open UIScene.
 */
#include "ui/meta/UIElevator.h"

#include <memory>

#include "config/FieldConfig.h"
#include "config/FortressConfig.h"
#include "framework/Debugger.h"
#include "framework/Util.h"
#include "game/Account.h"
#include "scene/SceneManager.h"
#include "ui/framework/UIManager.h"
#include "ui/framework/UIUtil.h"
#include "ui/gameplay/UIScene.h"

void UIElevator::OnInit() {
    UIWindow::OnInit();
    for (int i = 0; i < totalItemCount; ++i) {
        // Layout names count from 1 and the arrays from 0, so index 0 is "elevator_item_1". Image
        // and button sit on that same object.
        const std::string path = "elevator/elevator_item_" + std::to_string(i + 1);
        m_ElevatorImgList[i] = engine::Ref<engine::ui::Image>(GetComponent<engine::ui::Image>(path));
        m_ElevatorBtnList[i] = engine::Ref<engine::ui::Button>(GetComponent<engine::ui::Button>(path));
        m_ElevatorTxtList[i] = engine::Ref<engine::ui::Text>(GetComponent<engine::ui::Text>(path + "/Text"));
    }
    m_backBtn = engine::Ref<engine::ui::Button>(GetComponent<engine::ui::Button>("back"));
}

void UIElevator::OnAddEvent() {
    UIWindow::OnAddEvent();
    // The layout lives to the end of the frame the panel closes in: a press then reaches nothing.
    const std::weak_ptr<UIWidget> self = weak_from_this();
    for (int i = 0; i < totalItemCount; ++i) {
        // A lambda cannot be named again for removal, so its listener id is kept for
        // OnRemoveEvent.
        if (engine::ui::Button* button = m_ElevatorBtnList[i].get())
            m_ItemListeners[i] = button->onClick().AddListener([self, i] {
                if (auto panel = std::static_pointer_cast<UIElevator>(self.lock());
                    panel && !panel->destroyed())
                    panel->OnClickItem(i);
            });
    }
    if (engine::ui::Button* back = m_backBtn.get()) back->onClick().AddListener(this, &UIElevator::CloseSelf);
}

void UIElevator::OnRemoveEvent() {
    UIWindow::OnRemoveEvent();
    for (int i = 0; i < totalItemCount; ++i)
        if (engine::ui::Button* button = m_ElevatorBtnList[i].get())
            button->onClick().RemoveListener(m_ItemListeners[i]);
    if (engine::ui::Button* back = m_backBtn.get())
        back->onClick().RemoveListener(this, &UIElevator::CloseSelf);
}

// Fewer than two arguments leave the panel as it was.
void UIElevator::OnRefresh(const Args& args) {
    UIWindow::OnRefresh(args);
    if (args.size() < 2) return;
    m_CurrentFloor = Util::Int(args[0]);
    m_TotalFloor = Util::Int(args[1]);
    const int mapId = SceneManager::Instance().m_CurrentMapId;
    for (int i = 0; i < totalItemCount; ++i) {
        engine::ui::Image* image = m_ElevatorImgList[i].get();
        if (i < m_TotalFloor) {
            // Standing on map 103 with current floor index 2, button 0 stands for map 101 and
            // button 4 for map 105. A floor without a fortress row keeps its old label but is
            // still shown.
            const auto floor = FortressConfig::Instance().GetFortressByMapId(mapId - m_CurrentFloor + i);
            if (floor)
                if (engine::ui::Text* label = m_ElevatorTxtList[i].get())
                    label->setText(std::to_string(floor->floor));
            if (image) image->gameObject().SetActive(true);
        } else if (image) {
            image->gameObject().SetActive(false);
        }
        UIUtil::SetIcon(image, i == m_CurrentFloor ? "common/elevator_bg_2" : "common/elevator_bg_1");
    }
}

// Pressing the current floor only logs and leaves the panel open.
void UIElevator::OnClickItem(int index) {
    if (index == m_CurrentFloor) {
        Debugger::LogWarning("选择了当前层");
        return;
    }
    const int mapId = SceneManager::Instance().m_CurrentMapId - m_CurrentFloor + index;
    std::shared_ptr<const FieldDD> row;
    // The field row is looked up before anything changes, so an unknown map id starts no countdown
    // and leaves the panel open.
    for (const auto& field : FieldConfig::Instance().fields())
        if (field && field->id == mapId) {
            row = field;
            break;
        }
    if (!row) {
        Debugger::LogError("没配当前mapID = " + std::to_string(mapId));
        return;
    }
    const int entrance = FortressConfig::Instance().GetEntranceByBunkerSeriesId(kBunkerSeries);
    // No countdown is started when the chosen floor is the entrance itself.
    if (entrance != mapId) Account::Instance().StartFortressCountDown(entrance, false);
    // Closing may release the last other reference to this window while its method is still
    // running; this one keeps it alive until the return.
    const auto keep = shared_from_this();
    SceneManager::Instance().EnterScene(row);
    UIManager& ui = UIManager::Instance();
    ui.Do<UIElevator>(UICmd::Close);
    ui.Do<UIScene>(UICmd::Open, Args{});
}

// Bound directly to the back button, so it needs the same self-reference as OnClickItem while the
// window closes.
void UIElevator::CloseSelf() {
    const auto keep = shared_from_this();
    UIManager& ui = UIManager::Instance();
    ui.Do<UIElevator>(UICmd::Close);
    ui.Do<UIScene>(UICmd::Open, Args{});
}
