#pragma once

#include <memory>
#include <string>

#include "config/ResourceDD.h"
#include "game/BagHolder.h"
#include "game/IBagOwnerVO.h"
#include "net/proto/Data.pb.h"
#include "scene/LocatorVO.h"

// The record of a tree, rock or box: its wire record, its resource row, the gathers left and the loot bag.
// Tile, offset and gathers are copied from the wire record at construction; its free angle replaces the
// facing, which stays 0.
class ResourceVO : public LocatorVO, public IBagOwnerVO {
public:
    explicit ResourceVO(std::shared_ptr<proto::ResourceProto> proto);

    int64_t uuid() const override { return m_Proto ? m_Proto->uuid() : 0; }
    int32_t id() const override { return m_Proto ? m_Proto->id() : 0; }
    std::string path() const override { return m_Config ? m_Config->model : std::string(); }
    std::string minimapicon() const override { return m_Config ? m_Config->minimapicon : std::string(); }
    std::string minimapspecial() const override {
        return m_Config ? m_Config->minimapspecial : std::string();
    }
    int volume() const override { return m_Config ? m_Config->volume : 1; }
    // Releases the bag, then forgets the row and the record.
    void Destroy() override;

    // Gathers left.
    int step = 0;
    // "die" for trees (and the three first rows after 300001), else empty: the scene plays it when the
    // resource is used up.
    std::string dieAnimPath() const;

    bool hasBag() const override { return m_Bag.has(); }
    std::shared_ptr<IBagVO> bag() const override { return m_Bag.get(); }
    void AddBag(const std::shared_ptr<proto::BagProto>& proto) override { m_Bag.Add(proto); }
    void RemoveBag() override { m_Bag.Remove(); }

    const std::shared_ptr<proto::ResourceProto>& proto() const { return m_Proto; }
    void setProto(std::shared_ptr<proto::ResourceProto> value) { m_Proto = std::move(value); }
    const std::shared_ptr<const ResourceDD>& config() const { return m_Config; }
    void setConfig(std::shared_ptr<const ResourceDD> value) { m_Config = std::move(value); }

private:
    std::shared_ptr<proto::ResourceProto> m_Proto;
    std::shared_ptr<const ResourceDD> m_Config;
    BagHolder m_Bag;
};
