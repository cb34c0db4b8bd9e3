// The binding service's answer: read as JSON into a code and the bound account; whatever is read agrees with
// the JSON library's own reading of the text.
#include <cstddef>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <string_view>

#include "engine/Log.h"
#include "game/AccountBindInfo.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    engine::Log::Capture quiet;
    const auto info = Account::BindInfo::Read(text);
    if (!info) return 0;
    const nlohmann::json tree = nlohmann::json::parse(text, nullptr, false);
    if (!tree.is_object() || tree.at("code").get<int64_t>() != info->code) __builtin_trap();
    const auto extra = tree.find("extraInfo");
    if (info->extraInfo.has_value() != (extra != tree.end() && extra->is_object())) __builtin_trap();
    return 0;
}
