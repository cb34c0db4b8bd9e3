// Every configuration table's text: the first byte picks the table, in the order the files are registered.
#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzInput.h"
#include "config/DataManager.h"
#include "engine/Log.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    DataManager::Instance().Init();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    engine::Log::Capture quiet;
    const auto& tables = DataManager::Instance().registrations();
    const DataManager::Registration& table = tables[data[0] % tables.size()];
    table.data->Initialize(std::string(fuzzing::Text(data + 1, size - 1)));
    return 0;
}
