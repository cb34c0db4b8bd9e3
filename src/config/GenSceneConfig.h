#pragma once

#include "config/BaseData.h"

// Scene generation (genscene.conf): the client loads the file and does not read it.
class GenSceneConfig : public BaseData<GenSceneConfig> {
public:
    GenSceneConfig() : BaseData("genscene.conf") {}

    void Initialize(const std::string&) override {}
};
