#pragma once

#include "entity/Entity.h"

// An entity without a view; the client makes none.
class Widget : public Entity {
public:
    explicit Widget(std::shared_ptr<IEntityVO> data = nullptr) : Entity(std::move(data)) {}

protected:
    void CreateView() override {}
};
