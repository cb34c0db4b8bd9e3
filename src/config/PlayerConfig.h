#pragma once

#include <memory>
#include <unordered_map>
#include <vector>

#include "config/BaseData.h"
#include "config/PlayerDD.h"

// The player characters by id (player.conf).
class PlayerConfig : public BaseData<PlayerConfig> {
public:
    struct JsonData {
        std::vector<std::shared_ptr<PlayerDD>> players;
        static const JsonSchema& Schema();
    };

    PlayerConfig() : BaseData("player.conf") {}

    void Initialize(const std::string& jsonData) override;
    // Null when the id has no row; nothing is logged.
    std::shared_ptr<const PlayerDD> GetItem(int32_t id) const;

private:
    std::unordered_map<int32_t, std::shared_ptr<const PlayerDD>> m_Dict;
};
