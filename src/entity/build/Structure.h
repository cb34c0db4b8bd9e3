#pragma once

#include "entity/Locator.h"

// A building piece or a furniture placed in the home.
class Structure : public Locator {
public:
    explicit Structure(std::shared_ptr<IEntityVO> data = nullptr) : Locator(std::move(data), "StructureView") {}

    // The picked object is the structure's root or lies under it.
    bool Contains(const engine::GameObject& picked) const;
};
