// A layout: a JSON tree of objects with their components and properties, read and then made into objects
// that live through a few frames.
#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzInput.h"
#include "LayoutTypes.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/assets/Layout.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzzing::RegisterLayoutTypes();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    engine::Log::Capture quiet;
    std::string error;
    const auto layout = engine::Layout::Parse("fuzz", fuzzing::Text(data, size), error);
    if (!layout) return 0;
    engine::GameObject& first = layout->Instantiate();
    layout->Instantiate(&first.transform());
    for (int i = 0; i < 3; ++i) engine::Runtime::Step(1.0f / 60.0f);
    engine::Destroy(first);
    engine::Runtime::Step(1.0f / 60.0f);
    fuzzing::ForgetEverything();
    return 0;
}
