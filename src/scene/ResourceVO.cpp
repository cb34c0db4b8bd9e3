/*
 * Fills a resource record from its wire record and config row, and without a wire record leaves
 * the defaults.
 */
#include "scene/ResourceVO.h"

#include "config/ResourceConfig.h"
#include "scene/ResourceType.h"

ResourceVO::ResourceVO(std::shared_ptr<proto::ResourceProto> proto) : m_Proto(std::move(proto)) {
    if (!m_Proto) return;
    m_Config = ResourceConfig::Instance().GetItem(m_Proto->id());
    step = m_Proto->step();
    setPosition(Int2::ConvertProto(m_Proto->has_position() ? &m_Proto->position() : nullptr));
    if (m_Proto->has_offset()) setOffset(m_Proto->offset());
}

std::string ResourceVO::dieAnimPath() const {
    if (!m_Config) return {};
    // Ids 300002 to 300004 pass: 300004 gives 2, 300005 gives 3 and fails. The 64-bit difference
    // cannot overflow.
    const int64_t fromFirst = static_cast<int64_t>(m_Config->id) - 300002;
    if (m_Config->type == ResourceType::TREE || (fromFirst >= 0 && fromFirst <= 2)) return "die";
    return {};
}

void ResourceVO::Destroy() {
    RemoveBag();
    m_Config = nullptr;
    m_Proto = nullptr;
}
