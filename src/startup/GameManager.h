#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "framework/Args.h"
#include "framework/BaseInstance.h"

class SupportService;

// The application root behind Launch: starts every manager in order, drives the per-frame updates and sends
// the player back to the start window when the server no longer accepts the login.
class GameManager : public BaseInstance<GameManager> {
public:
    void Init();
    void Update(uint32_t deltaTime);
    void Relogin();
    void OnLoginSuccess(const Args& param);
    void Destroy();
    void FetchSupportService();

    const std::shared_ptr<SupportService>& supportService() const { return m_SupportService; }

    // The touch-input object of the first scene.
    static constexpr const char* kTouchInputName = "TouchInput";

    // True from a successful login until Relogin.
    bool IsLogedIn = false;

private:
    void RegisterLoginSuccess();
    void ShowQuitConfirm();

    std::shared_ptr<SupportService> m_SupportService;
    bool m_LoginSuccessRegistered = false;
    std::function<void()> m_QuitAction;
};
