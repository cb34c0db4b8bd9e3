#pragma once

#include <array>
#include <memory>
#include <string>

#include "config/MaterialDD.h"
#include "engine/Ref.h"
#include "ui/framework/SmartButton.h"
#include "ui/framework/UIHudBase.h"
#include "ui/gameplay/BuildType.h"
#include "ui/gameplay/UIBuildHudItem.h"

// The row of buttons over the structure build mode holds, on "widget/uibuildhud.ui". Build mode makes it,
// aims it at the structure's view and says which set of buttons to show; for an upgrade it also gives the
// structure id whose next level's materials are listed. Each button only raises its event.
class UIBuildHud : public UIHudBase {
public:
    static constexpr const char* kPath = "widget/uibuildhud.ui";
    static constexpr size_t kItemCount = 2;

    using BuildType = ::BuildType;
    using UIBuildHudItem = ::UIBuildHudItem;

    explicit UIBuildHud(std::string path) : UIHudBase(std::move(path)) {}

    BuildType buildType() const { return m_BuildType; }
    void setBuildType(BuildType value);
    int id() const { return m_Id; }
    void setId(int value);
    const std::array<std::shared_ptr<UIBuildHudItem>, kItemCount>& items() const { return m_Items; }

    // The icon of the material's item row, empty when the table has none.
    static std::string MaterialIcon(const MaterialDD& material);
    // The needed count, in red while the pockets and backpack hold fewer.
    static std::string NeededCount(const MaterialDD& material);

protected:
    void OnInit() override;
    void OnAddEvent() override;
    void OnRemoveEvent() override;

private:
    void UpdateButtons();
    void UpdateItems();
    void OnClickPutaway();
    void OnClickMove();
    void OnClickCancel();
    void OnClickRotate();
    void OnClickConfirm();
    void OnClickDestroy();
    void OnClickUpgrade();

    engine::Ref<SmartButton> m_BtnPutaway;
    engine::Ref<SmartButton> m_BtnMove;
    engine::Ref<SmartButton> m_BtnCancel;
    engine::Ref<SmartButton> m_BtnRotate;
    engine::Ref<SmartButton> m_BtnConfirm;
    engine::Ref<SmartButton> m_BtnDestroy;
    engine::Ref<SmartButton> m_BtnUpgrade;
    std::array<std::shared_ptr<UIBuildHudItem>, kItemCount> m_Items;
    BuildType m_BuildType = BuildType::Build;
    int m_Id = 0;
};
