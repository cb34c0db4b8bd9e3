#pragma once

#include <memory>
#include <unordered_map>
#include <vector>

#include "config/BaseData.h"
#include "config/BluePrintsDD.h"

// The blueprints by id, with their order in the file and the ones every player knows (blueprints.conf).
class BluePrintsConfig : public BaseData<BluePrintsConfig> {
public:
    struct JsonData {
        std::vector<std::shared_ptr<BluePrintsDD>> blueprint;
        static const JsonSchema& Schema();
    };

    BluePrintsConfig() : BaseData("blueprints.conf") {}

    void Initialize(const std::string& jsonData) override;
    // Null, after an error line, when the id has no row.
    std::shared_ptr<const BluePrintsDD> GetItem(int32_t id) const;

    // Every blueprint id in file order.
    const std::vector<int32_t>& keys() const { return m_Keys; }
    // The ids that cost no skill point, in file order.
    const std::vector<int32_t>& defaults() const { return m_Defaults; }

private:
    std::unordered_map<int32_t, std::shared_ptr<const BluePrintsDD>> m_Dict;
    std::vector<int32_t> m_Keys;
    std::vector<int32_t> m_Defaults;
};
