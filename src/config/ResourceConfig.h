#pragma once

#include <memory>
#include <unordered_map>
#include <vector>

#include "config/BaseData.h"
#include "config/ResourceDD.h"

// The scene resources by id (resource.conf).
class ResourceConfig : public BaseData<ResourceConfig> {
public:
    struct JsonData {
        std::vector<std::shared_ptr<ResourceDD>> resources;
        static const JsonSchema& Schema();
    };

    ResourceConfig() : BaseData("resource.conf") {}

    void Initialize(const std::string& jsonData) override;
    // Null when the id has no row; nothing is logged.
    std::shared_ptr<const ResourceDD> GetItem(int32_t id) const;

private:
    std::unordered_map<int32_t, std::shared_ptr<const ResourceDD>> m_Dict;
};
