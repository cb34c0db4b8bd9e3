#pragma once

#include <memory>
#include <string>

#include "config/EquipDD.h"
#include "game/PropVO.h"

// An item of kind "equip": its count is its durability, and it carries its equipment-table row.
class EquipVO : public PropVO {
public:
    explicit EquipVO(std::shared_ptr<proto::ItemProto> proto);
    EquipVO(std::shared_ptr<proto::ItemProto> proto, std::shared_ptr<const PropDD> row);

    const std::shared_ptr<const EquipDD>& equipData() const { return m_EquipData; }
    std::string equipType() const { return m_EquipData ? m_EquipData->type : std::string(); }
    std::string path() const { return m_EquipData ? m_EquipData->model : std::string(); }
    int32_t durability() const { return count(); }
    void setDurability(int32_t value) { setCount(value); }

private:
    void LoadEquipData();
    std::shared_ptr<const EquipDD> m_EquipData;
};
