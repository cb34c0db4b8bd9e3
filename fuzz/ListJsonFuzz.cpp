// JSON text from outside into the save value tree: read straight into the tree, and through the JSON
// library's own tree; both roads agree whenever the first succeeds.
#include <cstddef>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <string_view>

#include "framework/save/ListJsonUtil.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto read = ListJsonUtil::Parse(text);
    if (!read.ok()) return 0;
    const nlohmann::json tree = nlohmann::json::parse(text, nullptr, false);
    if (tree.is_discarded() || !(ListJsonUtil::JsonDataTo(tree) == read.value())) __builtin_trap();
    if (const auto json = ListJsonUtil::ToJson(read.value()); json.ok()) {
        const auto again = ListJsonUtil::Parse(json.value());
        if (!again.ok() || !(again.value() == read.value())) __builtin_trap();
    }
    return 0;
}
