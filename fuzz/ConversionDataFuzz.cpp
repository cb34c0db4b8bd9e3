// Attribution conversion data as the SDK hands it over.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "FuzzInput.h"
#include "engine/Log.h"
#include "sdk/AppsflyerManager.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    engine::Log::Capture quiet;
    AppsflyerManager manager;
    manager.OnReceiveConversionData(std::string(fuzzing::Text(data, size)));
    return 0;
}
