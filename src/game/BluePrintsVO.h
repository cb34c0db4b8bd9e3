#pragma once

#include <memory>
#include <string>

#include "config/BluePrintsDD.h"

// One blueprint with the texts of its product; whether the local player has learned it.
class BluePrintsVO {
public:
    // A product without an item row leaves the texts empty (the table logs it).
    BluePrintsVO(int id, std::shared_ptr<const BluePrintsDD> data);

    // False without a local player, a player record or its blueprint record.
    bool learned() const;

    int id = 0;
    std::shared_ptr<const BluePrintsDD> data;
    std::string icon;
    std::string name;
    std::string desc;
};
