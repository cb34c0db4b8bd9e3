#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/AccountFbInfo.h"
#include "ui/framework/UIWindow.h"

class Timer;

// The start window: built from the built-in layout "ui/uistart", as it shows before any bundle is there.
// It runs the start-up update and the table loading, then offers the social and the guest login. Once a
// login is on its way both buttons stay off until "login_success" arrives or the 10 s wait for a reply ends.
class UIStart : public UIWindow {
public:
    static constexpr float kClickInterval = 2.0f;
    static constexpr int kLoginWaitSeconds = 10;

    explicit UIStart(std::string path) : UIWindow(std::move(path)) {}
    std::string_view builtInLayout() const override { return "ui/uistart"; }

    engine::ui::Image* processBar() const { return m_ImgProcess.get(); }
    engine::ui::Text* processText() const { return m_TxtProcess.get(); }
    engine::ui::Text* versionText() const { return m_TxtVersion.get(); }
    engine::ui::Button* fbButton() const { return m_BtnFb.get(); }
    engine::ui::Button* laterButton() const { return m_BtnLater.get(); }

protected:
    void OnInit() override;
    void OnAddEvent() override;
    void OnRemoveEvent() override;
    void OnRefresh(const Args& args) override;
    void OnDestroy() override;

private:
    void OnUpdateGameVersion();
    void OnDownLoadComplete();
    void OnInitComplete();
    void OnLoadProcess(const Args& args);
    void SetProcess(double process);
    void OnClickEnter();
    void OnLoginSuccess(const Args& args);
    void OnOnlineClickEnter();
    void useSdkLogin(int type);
    void loginAndRequestInfo();
    void onLoginResult(bool success, int code, const AccountFbInfo& profile);
    void onSuccessLogin(bool success, int code, const std::optional<AccountFbInfo>& profile);
    void LoginTimerCallBack();
    void BindSdk(const Args& args);
    void ChangeBind(const Args& args);

    void SetButtonsInteractable(bool value);
    void ShowProgress(bool shown);
    // Buttons off, the one wait timer restarted, and "login_success" listened for (once).
    void WaitForLogin();
    std::weak_ptr<UIStart> weakSelf();

    engine::Ref<engine::ui::Image> m_ImgProcessBg;
    engine::Ref<engine::ui::Image> m_ImgProcess;
    engine::Ref<engine::ui::Text> m_TxtProcess;
    engine::Ref<engine::ui::Text> m_TxtVersion;
    engine::Ref<engine::ui::Button> m_BtnFb;
    engine::Ref<engine::ui::Button> m_BtnLater;
    std::string _platform;
    std::string _account;
    int64_t _token = 0;
    float _loginClickTime = 0.0f;
    std::string selfName;
    std::string _picture;

    std::shared_ptr<Timer> m_LoginTimer;
    bool m_WaitingLoginSuccess = false;
};
