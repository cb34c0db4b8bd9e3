#pragma once

#include "entity/Container.h"

// A scene entity that moves, fights and dies: players and monsters. Its actions come with the action
// system.
class Character : public Container {
public:
    explicit Character(std::shared_ptr<IEntityVO> data = nullptr) : Container(std::move(data), "CharacterView") {}

protected:
    Character(std::shared_ptr<IEntityVO> data, const char* viewName) : Container(std::move(data), viewName) {}
};
