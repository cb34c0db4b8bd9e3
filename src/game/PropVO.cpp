/*
 * Builds an item from its record, with the row either looked up by id or supplied by the caller.
 */
#include "game/PropVO.h"

#include "config/PropConfig.h"

PropVO::PropVO(std::shared_ptr<proto::ItemProto> proto) : m_Proto(std::move(proto)) {
    if (m_Proto) m_PropData = PropConfig::Instance().GetItem(m_Proto->id());
}

// Tests m_Proto, not the moved-from parameter; it is declared first and so already set.
PropVO::PropVO(std::shared_ptr<proto::ItemProto> proto, std::shared_ptr<const PropDD> row)
    : m_Proto(std::move(proto)), m_PropData(m_Proto ? std::move(row) : nullptr) {}
