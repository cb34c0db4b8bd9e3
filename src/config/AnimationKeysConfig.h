#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "config/AnimationKeysDD.h"
#include "config/BaseData.h"
#include "config/StringHash.h"

// Attack hit timings by name (animationkeys.conf); the first row of a name wins.
class AnimationKeysConfig : public BaseData<AnimationKeysConfig> {
public:
    struct JsonData {
        std::vector<std::shared_ptr<AnimationKeysDD>> keys;
        static const JsonSchema& Schema();
    };

    AnimationKeysConfig() : BaseData("animationkeys.conf") {}

    void Initialize(const std::string& jsonData) override;
    // Null when the name has no row; nothing is logged.
    std::shared_ptr<const AnimationKeysDD> GetKeys(std::string_view name) const;

private:
    StringMap<std::shared_ptr<const AnimationKeysDD>> m_Dict;
};
