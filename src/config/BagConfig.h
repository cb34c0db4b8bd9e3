#pragma once

#include <memory>
#include <unordered_map>
#include <vector>

#include "config/BagDD.h"
#include "config/BaseData.h"

// The kinds of bag by id (backpack.conf).
class BagConfig : public BaseData<BagConfig> {
public:
    struct JsonData {
        std::vector<std::shared_ptr<BagDD>> back;
        static const JsonSchema& Schema();
    };

    BagConfig() : BaseData("backpack.conf") {}

    void Initialize(const std::string& jsonData) override;
    // Null, after an error line, when the id has no row.
    std::shared_ptr<const BagDD> GetItem(int32_t id) const;

private:
    std::unordered_map<int32_t, std::shared_ptr<const BagDD>> m_Dict;
};
