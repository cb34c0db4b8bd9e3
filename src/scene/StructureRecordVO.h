#pragma once

#include <memory>
#include <string>

#include "config/StructureConfig.h"
#include "config/StructureDD.h"
#include "framework/Int2.h"
#include "scene/LocatorVO.h"

// What a building record and a furniture record share: a wire record with uuid, id, tile and facing, and
// its structure row, looked up once at construction. A missing record or row answers with the fallbacks
// (0, empty texts, a volume of 1). Writing the uuid, tile or facing writes the wire record.
template <class TProto>
class StructureRecordVO : public LocatorVO {
public:
    explicit StructureRecordVO(std::shared_ptr<TProto> proto) : m_Proto(std::move(proto)) {
        if (m_Proto) m_Config = StructureConfig::Instance().GetItem(m_Proto->id());
    }

    int64_t uuid() const override { return m_Proto ? m_Proto->uuid() : 0; }
    void setUuid(int64_t value) override {
        if (m_Proto) m_Proto->set_uuid(value);
    }
    int32_t id() const override { return m_Proto ? m_Proto->id() : 0; }
    std::string path() const override { return m_Config ? m_Config->model : std::string(); }
    std::string minimapicon() const override { return m_Config ? m_Config->minimapicon : std::string(); }
    std::string minimapspecial() const override {
        return m_Config ? m_Config->minimapspecial : std::string();
    }
    Int2 position() const override {
        return Int2::ConvertProto(m_Proto && m_Proto->has_position() ? &m_Proto->position() : nullptr);
    }
    void setPosition(Int2 value) override {
        if (m_Proto) *m_Proto->mutable_position() = value.ToProto();
    }
    int direction() const override { return m_Proto ? m_Proto->direction() : 0; }
    void setDirection(int value) override {
        if (m_Proto) m_Proto->set_direction(value);
    }
    int volume() const override { return m_Config ? m_Config->volume : 1; }

    const std::shared_ptr<TProto>& proto() const { return m_Proto; }
    void setProto(std::shared_ptr<TProto> value) { m_Proto = std::move(value); }
    const std::shared_ptr<const StructureDD>& config() const { return m_Config; }
    void setConfig(std::shared_ptr<const StructureDD> value) { m_Config = std::move(value); }

protected:
    // Forgets the record and the row.
    void DropRecord() {
        m_Proto = nullptr;
        m_Config = nullptr;
    }

private:
    std::shared_ptr<TProto> m_Proto;
    std::shared_ptr<const StructureDD> m_Config;
};
