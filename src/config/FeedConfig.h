#pragma once

#include <memory>
#include <unordered_map>
#include <vector>

#include "config/BaseData.h"
#include "config/FeedDD.h"

// Food and drink effects by item id (feed.conf).
class FeedConfig : public BaseData<FeedConfig> {
public:
    struct JsonData {
        std::vector<std::shared_ptr<FeedDD>> feeds;
        static const JsonSchema& Schema();
    };

    FeedConfig() : BaseData("feed.conf") {}

    void Initialize(const std::string& jsonData) override;
    // Null, after an error line, when the id has no row.
    std::shared_ptr<const FeedDD> GetItem(int32_t id) const;

private:
    std::unordered_map<int32_t, std::shared_ptr<const FeedDD>> m_Dict;
};
