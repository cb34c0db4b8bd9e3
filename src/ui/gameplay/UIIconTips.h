#pragma once

#include <string>
#include <string_view>

#include "engine/ui/Image.h"
#include "ui/framework/UIConfirmTip.h"

// The confirm dialog with an item icon: [title, msg, confirm, cancel, onlyConfirm, iconPath]; the icon goes
// into "content/img_icon". Loaded from its bundle like any window.
class UIIconTips : public UIConfirmTip {
public:
    explicit UIIconTips(std::string path) : UIConfirmTip(std::move(path)) {}
    std::string_view builtInLayout() const override { return {}; }
    UIWindowLife lifeMode() const override { return UIWindowLife::Immediately; }

    engine::ui::Image* icon() const { return m_Icon.get(); }

protected:
    void OnInit() override;
    void OnOpen() override;
    void OnDestroy() override;

private:
    void ApplyIcon();

    engine::Ref<engine::ui::Image> m_Icon;
    std::string m_IconPath;
};
