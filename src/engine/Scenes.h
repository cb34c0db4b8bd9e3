#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/Scene.h"

namespace engine {

// An asynchronous scene load: progress stops at 0.9 until activation is allowed.
struct AsyncOperation {
    std::string sceneName;
    float progress = 0.0f;
    bool isDone = false;
    bool failed = false;
    bool allowSceneActivation = true;
};

// The loaded scenes: the active one, the keep-across-loads root, and the asset store of templates.
class Scenes {
public:
    // Builds a scene's objects; runs with the new scene already active.
    using Builder = std::function<void()>;

    static Scene& Active();
    static Scene& Kept();
    static Scene& AssetStore();

    static void Register(const std::string& name, Builder builder);
    static bool Has(const std::string& name);
    // Replaces the active scene at once: every object not kept is destroyed. False for an unknown name.
    static bool Load(const std::string& name);
    static std::shared_ptr<AsyncOperation> LoadAsync(const std::string& name);

    // Runtime only.
    static void StepLoads();
    static void Reset();
};

}  // namespace engine
