#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Scenes.h"

// Loads a scene's engine scene: its models first, then the scene asset with its activation held, with
// the progress on "event_loading_process" and the loading window over it. Lives on the kept object
// "GameScene". One change at a time: a change asked while one loads is refused.
class GameScene : public engine::Component {
public:
    using ProgressHandler = std::function<void(float)>;
    using CompleteHandler = std::function<void()>;

    // The loader, made on first use.
    static GameScene& Instance();

    // A preload that fails counts as done (logged). A scene asset that cannot be had ends the change
    // through `errorHandler` (the loading window closes); false when the change is refused.
    bool ChangeScene(std::string path, std::vector<std::string> preLoadList, ProgressHandler progressHandler,
                     CompleteHandler completeHandler, CompleteHandler errorHandler = {});
    bool loading() const { return m_Loading; }

    std::string m_Path;
    ProgressHandler m_ProcessHandler;
    CompleteHandler m_CompleteHandler;

protected:
    void OnDestroy() override;

private:
    void Report(float progress);
    void LoadSceneAsset();
    void Fail(const std::string& why);
    void Finish();
    engine::Routine WaitForActivation(std::shared_ptr<engine::AsyncOperation> operation);

    CompleteHandler m_ErrorHandler;
    bool m_Loading = false;
    // Preloads of this change answer through it; a later change makes a new one.
    std::shared_ptr<int> m_Change;
    size_t m_Preloaded = 0;
    size_t m_PreloadCount = 0;
};
