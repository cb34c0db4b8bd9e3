#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "ui/framework/UIWindow.h"

// The plain confirm dialog: title, rich-text message, OK and cancel (or OK alone). Built from the built-in
// layout "ui/uiconfirmtip", so it works before any bundle is there; the dialogs built on it come from their
// bundles and say so in builtInLayout. Data:
// [title, msg, confirm action or null, cancel action or null, onlyConfirm].
class UIConfirmTip : public UIWindow {
public:
    using Action = std::function<void()>;

    explicit UIConfirmTip(std::string path) : UIWindow(std::move(path)) {}
    UILayer layer() const override { return UILayer::Sub; }
    std::string_view builtInLayout() const override { return "ui/uiconfirmtip"; }

    // Close, then run the action (when there is one).
    void OnConfirm();
    void OnCancel();

    engine::ui::Text* titleText() const { return m_TxtTitle.get(); }
    engine::ui::Text* messageText() const { return m_TxtMsg.get(); }
    engine::ui::Button* confirmButton() const { return m_BtnConfirm.get(); }
    engine::ui::Button* cancelButton() const { return m_BtnCancel.get(); }

protected:
    void OnInit() override;
    void OnAddEvent() override;
    void OnRemoveEvent() override;
    void OnRefresh(const Args& args) override;
    void OnDestroy() override;
    void OnOpen() override;

    // The entry at `index`, or null when the array is shorter: a window brought back from the stack has none.
    static const Arg& Entry(const Args& args, size_t index);
    static void SetCaption(engine::ui::Button* button, const std::string& caption);
    void Choose(Action chosen);

    engine::Ref<engine::ui::Text> m_TxtTitle;
    engine::Ref<engine::ui::Text> m_TxtMsg;
    engine::Ref<engine::ui::Button> m_BtnConfirm;
    engine::Ref<engine::ui::Button> m_BtnCancel;
    std::string m_title;
    std::string m_msg;
    bool m_OnlyConfirm = false;
    Action ConfirmHandler;
    Action CancelHandler;
};
