#pragma once

#include <memory>
#include <unordered_map>
#include <vector>

#include "config/BaseData.h"
#include "config/PropDD.h"

// Every item's definition by id (prop.conf).
class PropConfig : public BaseData<PropConfig> {
public:
    struct JsonData {
        std::vector<std::shared_ptr<PropDD>> props;
        static const JsonSchema& Schema();
    };

    PropConfig() : BaseData("prop.conf") {}

    void Initialize(const std::string& jsonData) override;
    // Null, after an error line, when the id has no row.
    std::shared_ptr<const PropDD> GetItem(int32_t id) const;

private:
    std::unordered_map<int32_t, std::shared_ptr<const PropDD>> m_Dict;
};
