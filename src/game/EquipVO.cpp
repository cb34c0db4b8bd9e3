/*
 * Both constructors finish by looking up the equipment row for the item's id; without a wire
 * record the lookup is skipped and the row stays null.
 */
#include "game/EquipVO.h"

#include "config/EquipConfig.h"

EquipVO::EquipVO(std::shared_ptr<proto::ItemProto> proto) : PropVO(std::move(proto)) {
    LoadEquipData();
}

EquipVO::EquipVO(std::shared_ptr<proto::ItemProto> proto, std::shared_ptr<const PropDD> row)
    : PropVO(std::move(proto), std::move(row)) {
    LoadEquipData();
}

void EquipVO::LoadEquipData() {
    if (this->proto()) m_EquipData = EquipConfig::Instance().GetItem(id());
}
