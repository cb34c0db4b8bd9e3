#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/Scene.h"

namespace engine {

// Single replaces every loaded scene; additive adds one beside the active scene.
enum class LoadSceneMode { Single, Additive };

// An asynchronous scene load: progress stops at 0.9 until activation is allowed.
struct AsyncOperation {
    std::string sceneName;
    float progress = 0.0f;
    bool isDone = false;
    bool failed = false;
    bool allowSceneActivation = true;
    LoadSceneMode mode = LoadSceneMode::Single;
};

// The loaded scenes: the active one and those loaded beside it, the keep-across-loads root, and the asset
// store of templates.
class Scenes {
public:
    // Builds a scene's objects; runs with the new scene already active.
    using Builder = std::function<void()>;

    static Scene& Active();
    static Scene& Kept();
    static Scene& AssetStore();

    static void Register(const std::string& name, Builder builder);
    static bool Has(const std::string& name);
    // Single: replaces the loaded scenes at once, destroying every object not kept. Additive: builds the
    // scene beside the active one. False for an unknown name.
    static bool Load(const std::string& name, LoadSceneMode mode = LoadSceneMode::Single);
    static std::shared_ptr<AsyncOperation> LoadAsync(const std::string& name,
                                                     LoadSceneMode mode = LoadSceneMode::Single);
    // The loaded scenes: the active one first, then the additive ones in the order they came.
    static size_t sceneCount();
    static Scene& GetSceneAt(size_t index);
    // Destroys an additive scene's objects; the active scene is not unloaded. False when none has the name.
    static bool Unload(const std::string& name);

    // Runtime only.
    static void StepLoads();
    static void Reset();
};

}  // namespace engine
