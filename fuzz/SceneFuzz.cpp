// A scene from a bundle: its roots read as layouts, built into the active scene and run for a few frames,
// physics steps included, with a tap's ray and a look around cast into it.
#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzInput.h"
#include "LayoutTypes.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/assets/SceneAsset.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzzing::RegisterLayoutTypes();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    engine::Log::Capture quiet;
    std::string error;
    const auto scene = engine::SceneAsset::Parse("fuzz", fuzzing::Text(data, size), error);
    if (!scene) return 0;
    scene->Build();
    for (int i = 0; i < 3; ++i) engine::Runtime::Step(1.0f / 30.0f);
    engine::RaycastHit hit;
    engine::Physics::Raycast(glm::vec3(40.0f, 30.0f, 40.0f), glm::vec3(0.1f, -1.0f, 0.2f), hit);
    (void)engine::Physics::OverlapSphere(glm::vec3(40.0f, 0.0f, 40.0f), 10.0f);
    fuzzing::ForgetEverything();
    return 0;
}
