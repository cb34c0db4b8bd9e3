#pragma once

#include <memory>
#include <string>

#include "config/StructureDD.h"
#include "net/proto/Data.pb.h"
#include "scene/LocatorVO.h"

// The record of a placed piece of furniture: its wire record and its structure row.
class FurnitureVO : public LocatorVO {
public:
    // The row is looked up once, here; a record without a row answers with zeros and empty texts.
    explicit FurnitureVO(std::shared_ptr<proto::FurnitureProto> proto);

    int64_t uuid() const override { return m_Proto ? m_Proto->uuid() : 0; }
    int32_t id() const override { return m_Proto ? m_Proto->id() : 0; }
    std::string path() const override { return m_Config ? m_Config->model : std::string(); }
    std::string minimapicon() const override { return m_Config ? m_Config->minimapicon : std::string(); }
    std::string minimapspecial() const override {
        return m_Config ? m_Config->minimapspecial : std::string();
    }
    Int2 position() const override;
    int direction() const override { return m_Proto ? m_Proto->direction() : 0; }
    int volume() const override { return m_Config ? m_Config->volume : 1; }
    // Forgets the record and the row.
    void Destroy() override;

    const std::shared_ptr<proto::FurnitureProto>& proto() const { return m_Proto; }
    void setProto(std::shared_ptr<proto::FurnitureProto> value) { m_Proto = std::move(value); }
    const std::shared_ptr<const StructureDD>& config() const { return m_Config; }
    void setConfig(std::shared_ptr<const StructureDD> value) { m_Config = std::move(value); }

private:
    std::shared_ptr<proto::FurnitureProto> m_Proto;
    std::shared_ptr<const StructureDD> m_Config;
};
