#pragma once

#include <memory>
#include <unordered_map>
#include <vector>

#include "config/BaseData.h"
#include "config/MonsterDD.h"

// The monsters by id (monster.conf).
class MonsterConfig : public BaseData<MonsterConfig> {
public:
    struct JsonData {
        std::vector<std::shared_ptr<MonsterDD>> monsters;
        static const JsonSchema& Schema();
    };

    MonsterConfig() : BaseData("monster.conf") {}

    void Initialize(const std::string& jsonData) override;
    // Null, after an error line, when the id has no row.
    std::shared_ptr<const MonsterDD> GetItem(int32_t id) const;

private:
    std::unordered_map<int32_t, std::shared_ptr<const MonsterDD>> m_Dict;
};
