/*
 * Copies a player row's five body-part paths into a map at construction, so later lookups no
 * longer need the row to be alive.
 */
#include "game/BodyPartDict.h"

BodyPartDict::BodyPartDict(const PlayerDD* row) {
    if (!row) return;
    m_Paths = {{EquipPart::Hair, row->hair},
               {EquipPart::Head, row->head},
               {EquipPart::Body, row->body},
               {EquipPart::Leg, row->leg},
               {EquipPart::Foot, row->foot}};
}

std::string BodyPartDict::Get(EquipPart part) const {
    const auto it = m_Paths.find(part);
    return it == m_Paths.end() ? std::string() : it->second;
}
