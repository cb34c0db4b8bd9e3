#pragma once

#include <memory>
#include <unordered_map>
#include <vector>

#include "config/BaseData.h"
#include "config/ProduceDD.h"

// The production stations by structure id (produce.conf).
class ProduceConfig : public BaseData<ProduceConfig> {
public:
    struct JsonData {
        std::vector<std::shared_ptr<ProduceDD>> producers;
        static const JsonSchema& Schema();
    };

    ProduceConfig() : BaseData("produce.conf") {}

    void Initialize(const std::string& jsonData) override;
    // Null, after an error line, when the id has no row.
    std::shared_ptr<const ProduceDD> GetItem(int32_t id) const;

private:
    std::unordered_map<int32_t, std::shared_ptr<const ProduceDD>> m_Dict;
};
