#pragma once

#include "entity/Container.h"

// A dead player's body that can be looted, lying at its death position.
class Corpse : public Container {
public:
    explicit Corpse(std::shared_ptr<IEntityVO> data = nullptr) : Container(std::move(data), "CorpseView") {}

    void Init(std::shared_ptr<IEntityVO> data) override;
};
