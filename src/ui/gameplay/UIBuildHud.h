#pragma once

#include <string>

#include "ui/framework/UIHudBase.h"

// The row of buttons over the structure build mode holds, on "widget/uibuildhud.ui". Build mode makes it,
// aims it at the structure's view and says which set of buttons to show; for an upgrade it also gives the
// structure id whose next level's materials are listed.
class UIBuildHud : public UIHudBase {
public:
    static constexpr const char* kPath = "widget/uibuildhud.ui";

    // The button sets.
    enum class BuildType { Build = 0, BuildWithRotate = 1, Modify = 2, Upgrade = 3 };

    explicit UIBuildHud(std::string path) : UIHudBase(std::move(path)) {}

    BuildType buildType() const { return m_BuildType; }
    void setBuildType(BuildType value) { m_BuildType = value; }
    int id() const { return m_Id; }
    void setId(int value) { m_Id = value; }

private:
    BuildType m_BuildType = BuildType::Build;
    int m_Id = 0;
};
