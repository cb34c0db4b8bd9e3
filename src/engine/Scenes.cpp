/*
 * Keeps the active scene, the kept scene and the asset store, and switches the active one by
 * running a registered builder. Load does this at once, while LoadAsync queues an operation that
 * StepLoads advances each frame and finally passes to Load. All of it shares one state object, and
 * a reference from Active is good only until the next Load or Reset.
 */
#include "engine/Scenes.h"

#include <map>
#include <vector>

#include "engine/Lasting.h"
#include "engine/Log.h"

namespace engine {

namespace {
struct ScenesState {
    std::unique_ptr<Scene> active = std::make_unique<Scene>("Main", true);
    std::unique_ptr<Scene> kept = std::make_unique<Scene>("DontDestroyOnLoad", true);
    std::unique_ptr<Scene> assets = std::make_unique<Scene>("AssetStore", false);
    std::map<std::string, Scenes::Builder, std::less<>> builders;
    std::vector<std::shared_ptr<AsyncOperation>> loads;
};

ScenesState& State() {
    static Lasting<ScenesState> state;
    return *state;
}
}  // namespace

Scene& Scenes::Active() {
    return *State().active;
}
Scene& Scenes::Kept() {
    return *State().kept;
}
Scene& Scenes::AssetStore() {
    return *State().assets;
}

// Registering a name again replaces its builder.
void Scenes::Register(const std::string& name, Builder builder) {
    State().builders[name] = std::move(builder);
}

bool Scenes::Has(const std::string& name) {
    return State().builders.count(name) != 0;
}

bool Scenes::Load(const std::string& name) {
    auto& s = State();
    auto it = s.builders.find(name);
    if (it == s.builders.end()) {
        Log::Error("Scene '" + name + "' couldn't be loaded: it is not registered");
        return false;
    }
    // The old scene is still the active one while its destroy hooks run.
    s.active->DestroyAll();
    s.active = std::make_unique<Scene>(name, true);
    // Without the copy, registering this same name from inside the builder would overwrite the
    // function being run.
    Builder builder = it->second;  // a builder may register scenes itself
    builder();
    return true;
}

std::shared_ptr<AsyncOperation> Scenes::LoadAsync(const std::string& name) {
    auto op = std::make_shared<AsyncOperation>();
    op->sceneName = name;
    // An unknown name yields an operation that is already done and failed, and it never enters the
    // queue.
    if (!Has(name)) {
        Log::Error("Scene '" + name + "' couldn't be loaded: it is not registered");
        op->failed = true;
        op->isDone = true;
        return op;
    }
    State().loads.push_back(op);
    return op;
}

void Scenes::StepLoads() {
    auto& loads = State().loads;
    // A load started this frame shows its first progress next frame, like a real background load.
    std::vector<std::shared_ptr<AsyncOperation>> pending;
    // Operations queued by a builder during this pass land in the emptied list and wait for the
    // next call.
    pending.swap(loads);
    for (auto& op : pending) {
        // With activation allowed, the first call moves progress from 0 to 0.9 and the second
        // loads the scene and sets 1.
        if (op->progress < 0.9f) {
            op->progress = 0.9f;
            loads.push_back(op);
            continue;
        }
        if (!op->allowSceneActivation) {
            loads.push_back(op);
            continue;
        }
        op->failed = !Load(op->sceneName);
        op->progress = 1.0f;
        op->isDone = true;
    }
}

void Scenes::Reset() {
    auto& s = State();
    s.loads.clear();
    s.active->DestroyAll();
    s.kept->DestroyAll();
    s.assets->DestroyAll();
    // The active scene is replaced because it may carry a loaded scene's name; the other two are
    // only emptied.
    s.active = std::make_unique<Scene>("Main", true);
    s.builders.clear();
}

}  // namespace engine
