#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "ui/framework/LoopScrollerView.h"
#include "ui/framework/SmartButton.h"
#include "ui/framework/SmartToggle.h"
#include "ui/framework/SmartToggleGroup.h"
#include "ui/framework/UIWindow.h"

class PropVO;

// The bottom bar of build mode, opened when build mode starts and closed when it ends: the base buildings
// of the structure table and the furniture items carried, in two tabs. Picking a cell puts build mode into
// building that structure; opened with [tab, structure id] it does so at once.
class UIBuild : public UIWindow {
public:
    explicit UIBuild(std::string path) : UIWindow(std::move(path)) {}

    // 1 buildings, 2 furniture, 0 before any tab was switched on.
    int index() const { return m_Index; }

protected:
    void OnInit() override;
    void OnAddEvent() override;
    void OnRemoveEvent() override;
    void OnRefresh(const Args& args) override;
    void OnDestroy() override;

private:
    void OnClickClose();
    void OnValueChanged(bool value, int index);
    void OnBuildRefreshHandler(const Args& args);
    void OnPrepareHandler(const Args& args);
    void OnBuildingRefreshItem(int index, engine::GameObject* cell);
    void OnFurnitureRefreshItem(int index, engine::GameObject* cell);
    void OnBuildingSelect(bool value, int index);
    void OnFurnitureSelect(bool value, int index);
    void RefreshBuildings();
    void RefreshFurnitures();
    // The carried item of the furniture cell at `index`; null past the list.
    const PropVO* Furniture(int index) const;
    static void SetPanel(const engine::Ref<engine::GameObject>& panel, bool shown);

    engine::Ref<SmartButton> m_BtnClose;
    std::array<engine::Ref<SmartToggle>, 2> m_Toggles;
    engine::Ref<engine::GameObject> m_Building;
    engine::Ref<engine::GameObject> m_Furniture;
    engine::Ref<LoopScrollerView> m_BuildingScroll;
    engine::Ref<LoopScrollerView> m_FurnitureScroll;
    engine::Ref<SmartToggleGroup> m_BuildingGroup;
    engine::Ref<SmartToggleGroup> m_FurnitureGroup;
    // The furniture items the list was last built from.
    std::vector<std::shared_ptr<PropVO>> m_Furnitures;
    int m_Index = 0;
};
