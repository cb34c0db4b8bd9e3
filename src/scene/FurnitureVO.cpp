/*
 * Ties a furniture wire record to its structure row, found by the record's id; without a record
 * there is no row either.
 */
#include "scene/FurnitureVO.h"

#include "config/StructureConfig.h"

FurnitureVO::FurnitureVO(std::shared_ptr<proto::FurnitureProto> proto) : m_Proto(std::move(proto)) {
    if (m_Proto) m_Config = StructureConfig::Instance().GetItem(m_Proto->id());
}

Int2 FurnitureVO::position() const {
    return Int2::ConvertProto(m_Proto && m_Proto->has_position() ? &m_Proto->position() : nullptr);
}

void FurnitureVO::Destroy() {
    m_Proto = nullptr;
    m_Config = nullptr;
}
