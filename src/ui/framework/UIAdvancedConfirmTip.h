#pragma once

#include <string>
#include <string_view>

#include "engine/ui/Image.h"
#include "ui/framework/UIConfirmTip.h"

// The confirm dialog with an optional picture, the caller's button captions and buttons that can be disabled;
// an ordinary window loaded from its bundle. Data: the plain dialog's five entries, then
// [iconPath, confirmTxt, cancelTxt, confirmAvailable, cancelAvailable]. The picture, captions and
// availability are applied at every showing, like the rest of the dialog.
class UIAdvancedConfirmTip : public UIConfirmTip {
public:
    explicit UIAdvancedConfirmTip(std::string path) : UIConfirmTip(std::move(path)) {}
    std::string_view builtInLayout() const override { return {}; }

    // Pressable when the value's text is exactly "True"; greyed otherwise.
    void OnSetConfirmInteractable(const Arg& obj);
    void OnSetCancleInteractable(const Arg& obj);

    engine::ui::Image* picture() const { return m_Image.get(); }

protected:
    void OnInit() override;
    void OnRefresh(const Args& args) override;
    void OnAddEvent() override { UIConfirmTip::OnAddEvent(); }
    void OnRemoveEvent() override { UIConfirmTip::OnRemoveEvent(); }
    void OnDestroy() override;
    void OnOpen() override;

private:
    static void SetAvailable(engine::ui::Button* button, const Arg& obj);

    engine::Ref<engine::ui::Image> m_Image;
    std::string m_ImagePath;
    std::string m_confirmBtnTxt;
    std::string m_cancelBtnTxt;
    bool m_ConfirmAvailable = true;
    bool m_CancelAvailable = true;
};
