/*
 * Runs one scene change from request to activation. ChangeScene stores the handlers, waits until
 * every preload has answered, then hands over to LoadSceneAsset, whose completed load goes through
 * WaitForActivation to Finish; errors on the way end in Fail. The asynchronous load callbacks hold
 * only a weak reference to m_Change, so resetting that token silences them. Both endings clear the
 * loading state before calling back, which lets a handler ask for the next change.
 */
#include "scene/GameScene.h"

#include "engine/GameObject.h"
#include "framework/AudioManager.h"
#include "framework/BroadcastEvent.h"
#include "framework/Debugger.h"
#include "framework/EventConst.h"
#include "framework/assets/AssetManager.h"
#include "scene/SceneManager.h"
#include "ui/framework/UIManager.h"
#include "ui/meta/UILoading.h"

// Reuses a "GameScene" object that already exists, adding the loader if it has none. A newly made
// holder is kept across scene loads, because the loader must outlive the scene it replaces.
GameScene& GameScene::Instance() {
    if (engine::GameObject* holder = engine::GameObject::Find("GameScene")) {
        if (auto* loader = holder->GetComponent<GameScene>()) return *loader;
        return holder->AddComponent<GameScene>();
    }
    engine::GameObject& holder = engine::GameObject::Create("GameScene");
    engine::DontDestroyOnLoad(holder);
    return holder.AddComponent<GameScene>();
}

bool GameScene::ChangeScene(std::string path, std::vector<std::string> preLoadList, ProgressHandler progressHandler,
                            CompleteHandler completeHandler, CompleteHandler errorHandler) {
    if (m_Loading) {
        Debugger::LogWarning("GameScene: " + m_Path + " is still loading; the change to " + path + " is refused");
        return false;
    }
    if (AudioManager* audio = AudioManager::existing()) audio->StopMusic();
    m_Path = std::move(path);
    m_ProcessHandler = std::move(progressHandler);
    m_CompleteHandler = std::move(completeHandler);
    m_ErrorHandler = std::move(errorHandler);
    m_Loading = true;
    if (!SceneManager::Instance().isFromStart) UIManager::Instance().Do<UILoading>(UICmd::Open);
    // An empty path still returns true: the change was accepted, and its failure has already gone
    // through the error handler.
    if (m_Path.empty()) {
        Fail("a scene without a scene path");
        return true;
    }

    // Empty names go before the count is taken, so the total equals the number of loads started
    // below.
    std::erase(preLoadList, std::string());
    m_Change = std::make_shared<int>(0);
    // Both counters are set before the first load starts, so a load that answers at once is still
    // measured against the full total.
    m_Preloaded = 0;
    m_PreloadCount = preLoadList.size();
    if (preLoadList.empty()) {
        LoadSceneAsset();
        return true;
    }
    const std::weak_ptr<int> change = m_Change;
    const auto preloaded = [this, change] {
        // The token is gone once the change has ended or the component is destroyed; `this` must
        // not be touched then.
        if (change.expired()) return;
        // Preloads fill the first half of the bar: the second of four reports 2 / 4 * 0.5 = 0.25.
        Report(static_cast<float>(++m_Preloaded) / static_cast<float>(m_PreloadCount) * 0.5f);
        if (m_Preloaded == m_PreloadCount) LoadSceneAsset();
    };
    for (const std::string& asset : preLoadList) {
        AssetManager::LoadAssetAsync(
            asset, [preloaded](const std::shared_ptr<AssetInfo>&) { preloaded(); },
            [preloaded, asset] {
                Debugger::LogWarning("GameScene: the preload " + asset + " failed; the scene loads without it");
                preloaded();
            });
    }
    return true;
}

void GameScene::Report(float progress) {
    BroadcastEvent::Dispatch(EventConst::LOADING_PROCESS, Args{progress});
    if (m_ProcessHandler) m_ProcessHandler(progress);
}

void GameScene::LoadSceneAsset() {
    const std::weak_ptr<int> change = m_Change;
    AssetManager::LoadScene(
        m_Path,
        [this, change](float progress) {
            if (!change.expired()) Report(progress);
        },
        [this, change](const std::shared_ptr<engine::AsyncOperation>& operation) {
            if (change.expired()) return;
            if (!operation || operation->failed) {
                Fail("the scene asset cannot be loaded");
                return;
            }
            operation->allowSceneActivation = true;
            StartRoutine(WaitForActivation(operation));
        });
}

// The operation is taken by value so that the suspended routine keeps it alive between frames.
engine::Routine GameScene::WaitForActivation(std::shared_ptr<engine::AsyncOperation> operation) {
    while (!operation->isDone) co_await engine::EndOfFrame{};
    if (operation->failed) {
        Fail("the scene cannot be activated");
        co_return;
    }
    Finish();
}

void GameScene::Fail(const std::string& why) {
    Debugger::LogError("GameScene: " + m_Path + ": " + why);
    m_Loading = false;
    m_Change = nullptr;
    UIManager::Instance().Do<UILoading>(UICmd::Close);
    // The handler is moved out and the members are cleared first, so handlers stored by a change
    // started inside onError are not wiped afterwards.
    const CompleteHandler onError = std::move(m_ErrorHandler);
    m_ErrorHandler = nullptr;
    m_CompleteHandler = nullptr;
    if (onError) onError();
}

void GameScene::Finish() {
    m_Loading = false;
    m_Change = nullptr;
    const CompleteHandler onComplete = std::move(m_CompleteHandler);
    m_CompleteHandler = nullptr;
    m_ErrorHandler = nullptr;
    if (onComplete) onComplete();
    UIManager::Instance().Do<UILoading>(UICmd::Close);
    AudioManager::instance().PlayMusic("bgm", 1.0f);
}

void GameScene::OnDestroy() {
    m_Change = nullptr;
    m_Loading = false;
}
