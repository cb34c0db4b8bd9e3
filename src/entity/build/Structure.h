#pragma once

#include "entity/Locator.h"

// A building piece or a furniture placed in the home.
class Structure : public Locator {
public:
    using Locator::Locator;

    // The picked object is the structure's root or lies under it.
    bool Contains(const engine::GameObject& picked) const;

protected:
    void CreateView() override;
};
