#pragma once

#include <memory>
#include <unordered_map>
#include <vector>

#include "config/BaseData.h"
#include "config/FieldDD.h"

// The fields of the world map and the bunker floors (field.conf).
class FieldConfig : public BaseData<FieldConfig> {
public:
    struct JsonData {
        std::vector<std::shared_ptr<FieldDD>> fields;
        static const JsonSchema& Schema();
    };

    FieldConfig() : BaseData("field.conf") {}

    void Initialize(const std::string& jsonData) override;
    // Null, after an error line, when the id has no row.
    std::shared_ptr<const FieldDD> GetItem(int32_t id) const;
    // Every field in file order.
    std::vector<std::shared_ptr<const FieldDD>> fields() const { return m_List; }
    // The last row flagged as home; null when none is.
    const std::shared_ptr<const FieldDD>& homeField() const { return m_HomeField; }

private:
    std::unordered_map<int32_t, std::shared_ptr<const FieldDD>> m_Dict;
    std::vector<std::shared_ptr<const FieldDD>> m_List;
    std::shared_ptr<const FieldDD> m_HomeField;
};
