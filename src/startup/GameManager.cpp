/*
 * Starts the managers in a fixed order, passes each frame on to those that need it and moves the
 * player between login and world. A login success arrives as a broadcast event, whose handler
 * removes itself, sets the login flag and may enter the world map. Relogin goes the other way: it
 * clears the flag and the windows, reopens the start window and listens for the next login.
 * m_LoginSuccessRegistered keeps the register and unregister calls paired.
 */
#include "startup/GameManager.h"

#include "config/DataManager.h"
#include "config/TextConfig.h"
#include "engine/Application.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "framework/BroadcastEvent.h"
#include "framework/Debugger.h"
#include "framework/SettingManager.h"
#include "game/Account.h"
#include "scene/CameraManager.h"
#include "scene/SceneManager.h"
#include "scene/WorldManager.h"
#include "sdk/SupportService.h"
#include "social/ChatManager.h"
#include "ui/framework/UIManager.h"
#include "ui/meta/PaymentManager.h"
#include "ui/meta/UIStart.h"

void GameManager::Init() {
    if (engine::GameObject* touch = engine::GameObject::Find(kTouchInputName))
        engine::DontDestroyOnLoad(*touch);
    else
        Debugger::LogError("GameManager: the first scene has no touch-input object");
    SettingManager::Instance().Init();
    UIManager::Instance().Init();
    CameraManager::Instance().Init();
    DataManager::Instance().Init();
    payment::PaymentManager::Instance().Init();
    ChatManager::Instance().Init();
    FetchSupportService();
    IsLogedIn = false;
    // Registered before the start window opens, so a login begun there finds the handler in place.
    RegisterLoginSuccess();
    UIManager::Instance().Do<UIStart>(UICmd::Open, Args{});
}

void GameManager::FetchSupportService() {
    m_SupportService = SupportService::Fetch();
}

void GameManager::Update(uint32_t deltaTime) {
    if (engine::Input::GetKeyDown(engine::KeyCode::Escape) &&
        engine::Application::platform() == engine::RuntimePlatform::Android)
        ShowQuitConfirm();
    UIManager::Instance().Update(deltaTime);
    CameraManager::Instance().Update(deltaTime);
    SceneManager::Instance().Update(deltaTime);
    ChatManager::Instance().Update();
}

void GameManager::ShowQuitConfirm() {
    // Made on first use and kept for later prompts.
    if (!m_QuitAction) m_QuitAction = [] { engine::Application::Quit(); };
    TextConfig& texts = TextConfig::Instance();
    UIManager::Instance().ShowConfimsTip(
        texts.GetLanguangeString("quit_game_title", "NOTICE"),
        texts.GetLanguangeString("quit_game_text", "Are you sure you want to quit the game?"), m_QuitAction,
        nullptr, false);
}

void GameManager::Relogin() {
    IsLogedIn = false;
    // The heartbeat waits for the next login reply, which starts it again.
    Account::Instance().StopHeartBeatTimer();
    // Clearing comes before opening, so the new start window is not among what is cleared.
    UIManager::Instance().Clear();
    UIManager::Instance().Do<UIStart>(UICmd::Open, Args{});
    BroadcastEvent::Dispatch("event_loading_process", Args{1.0f});
    RegisterLoginSuccess();
}

// One registration at most: a relogin before any login succeeded must not make the next login enter the
// world map twice.
void GameManager::RegisterLoginSuccess() {
    if (m_LoginSuccessRegistered) return;
    m_LoginSuccessRegistered = true;
    BroadcastEvent::Register("login_success", BroadcastEventHandler(this, &GameManager::OnLoginSuccess));
}

void GameManager::OnLoginSuccess(const Args& param) {
    // Removed first, so a further login_success has no effect until Relogin registers again. The
    // handler is rebuilt from the same object and method to name the registration.
    BroadcastEvent::Unregister("login_success", BroadcastEventHandler(this, &GameManager::OnLoginSuccess));
    m_LoginSuccessRegistered = false;
    IsLogedIn = true;
    // The flag above is set even when the event has no argument or a false one; a true first
    // argument is needed to enter the world.
    if (param.size() > 0 && param[0].GetBool()) WorldManager::Instance().EnterWorld();
}

void GameManager::Destroy() {
    ChatManager::Instance().Destroy();
}
