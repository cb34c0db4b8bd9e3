#pragma once

#include <vector>

#include "config/BaseData.h"
#include "config/GenScenePositionDD.h"
#include "config/GenSceneRandomItemDD.h"
#include "config/JsonSchema.h"

// Scene generation (genscene.conf): the client loads the file and does not read it.
class GenSceneConfig : public BaseData<GenSceneConfig> {
public:
    // The file's root record.
    struct JsonGenScene {
        std::vector<GenScenePositionDD> positions;
        std::vector<GenSceneRandomItemDD> randoms;
        static const JsonSchema& Schema();
    };

    GenSceneConfig() : BaseData("genscene.conf") {}

    void Initialize(const std::string&) override {}
};
