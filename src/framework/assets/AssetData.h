#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "config/BaseData.h"
#include "framework/assets/AssetItemDD.h"

// A parsed asset list ("verfile.conf") or update list ("updatefilelist.conf"), indexed by path.
// Lists come from downloads: every value is type-checked, and entries with unsafe paths are dropped.
class AssetData : public BaseData<AssetData> {
public:
    struct JsonResource {
        std::int32_t major = 0;
        std::int32_t minor = 0;
        std::vector<AssetItemDD> patchList;
    };
    using Index = std::unordered_map<std::string, std::shared_ptr<const AssetItemDD>>;

    AssetData() : BaseData<AssetData>("verfile.conf") {}

    // Empties the index, parses the text into `json` and indexes it. A text that is not such a list leaves an
    // empty list (logged); `valid()` tells which happened.
    void Initialize(const std::string& jsonData) override;
    // Adds every entry of `json.patchList` to the index; the first entry of a path wins.
    void ParseJson();

    bool IsExist(std::string_view path) const;
    // The entry for the path, or nullptr.
    std::shared_ptr<const AssetItemDD> GetResConfigById(std::string_view path) const;
    bool IsCountZero() const { return resourceConfDict.empty(); }
    // The sizes of every indexed entry, summed without overflow.
    std::int64_t TotalSize() const;
    bool valid() const { return valid_; }

    Index resourceConfDict;
    JsonResource json;

private:
    bool valid_ = false;
};
