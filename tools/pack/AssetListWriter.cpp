/*
 * Builds the JSON text of a list with nlohmann::json, keeping entries in the order given and
 * leaving storedName out.
 */
#include "pack/AssetListWriter.h"

#include <limits>
#include <nlohmann/json.hpp>

namespace pack {

std::string AssetListWriter::ToJson(int major, int minor, const std::vector<ListEntry>& entries) {
    nlohmann::json list = {{"major", major}, {"minor", minor}, {"patchList", nlohmann::json::array()}};
    for (const auto& entry : entries) {
        nlohmann::json item = {
            {"path", entry.path}, {"md5", entry.md5}, {"size", entry.size}, {"type", entry.type}};
        // An entry without needs gets no "need" key at all, not an empty array.
        if (!entry.need.empty()) item["need"] = entry.need;
        list["patchList"].push_back(std::move(item));
    }
    return list.dump(1);
}

}  // namespace pack
