#pragma once

#include <string>

#include "engine/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/framework/UIWidget.h"

// One upgrade material of the build hud: the item's picture "icon" and the needed count "count". Values set
// before the slot is bound are drawn when it binds.
class UIBuildHudItem : public UIWidget {
public:
    explicit UIBuildHudItem(engine::Transform* transform) : UIWidget(transform) {}

    const std::string& icon() const { return m_Icon; }
    void setIcon(const std::string& value);
    const std::string& text() const { return m_TxtStr; }
    void setText(const std::string& value);

protected:
    void OnInit() override;

private:
    void SyncIcon();
    void SyncText();

    engine::Ref<engine::ui::Image> m_Image;
    engine::Ref<engine::ui::Text> m_Text;
    std::string m_Icon;
    std::string m_TxtStr;
};
