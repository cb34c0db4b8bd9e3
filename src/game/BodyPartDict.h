#pragma once

#include <map>
#include <string>

#include "config/PlayerDD.h"
#include "game/EquipPart.h"

// The model paths of a player row's body parts (hair, head, body, leg, foot); none without a row.
class BodyPartDict {
public:
    BodyPartDict() = default;
    explicit BodyPartDict(const PlayerDD* row);

    // Empty text for a part the row does not dress.
    std::string Get(EquipPart part) const;

private:
    std::map<EquipPart, std::string> m_Paths;
};
