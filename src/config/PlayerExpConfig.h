#pragma once

#include <memory>
#include <unordered_map>
#include <vector>

#include "config/BaseData.h"
#include "config/PlayerExpDD.h"

// The player levels (playerexp.conf).
class PlayerExpConfig : public BaseData<PlayerExpConfig> {
public:
    struct JsonData {
        std::vector<std::shared_ptr<PlayerExpDD>> levels;
        static const JsonSchema& Schema();
    };

    PlayerExpConfig() : BaseData("playerexp.conf") {}

    void Initialize(const std::string& jsonData) override;
    // Null, after an error line, when the level has no row.
    std::shared_ptr<const PlayerExpDD> GetItem(int32_t level) const;

private:
    std::unordered_map<int32_t, std::shared_ptr<const PlayerExpDD>> m_Dict;
};
