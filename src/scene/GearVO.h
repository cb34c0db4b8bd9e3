#pragma once

#include <memory>
#include <optional>
#include <string>

#include "config/GearDD.h"
#include "game/BagHolder.h"
#include "game/IBagOwnerVO.h"
#include "net/proto/Data.pb.h"
#include "scene/LocatorVO.h"

// The record of a bunker mechanism (elevator door, door lock, lockable box): its wire record, whose state
// the bunker manager shares, and its gear row. A gear takes no tiles and shows no minimap icon.
class GearVO : public LocatorVO, public IBagOwnerVO {
public:
    explicit GearVO(std::shared_ptr<proto::GearProto> proto);

    int64_t uuid() const override { return m_Proto ? m_Proto->uuid() : 0; }
    int32_t id() const override { return m_Proto ? m_Proto->id() : 0; }
    std::string path() const override { return m_Config ? m_Config->model : std::string(); }
    Int2 position() const override {
        return Int2::ConvertProto(m_Proto && m_Proto->has_position() ? &m_Proto->position() : nullptr);
    }
    void setPosition(Int2 value) override {
        if (m_Proto) *m_Proto->mutable_position() = value.ToProto();
    }
    // Degrees.
    int direction() const override { return m_Proto ? m_Proto->direction() : 0; }
    void setDirection(int value) override {
        if (m_Proto) m_Proto->set_direction(value);
    }
    // (0, 0) without a wire offset.
    std::optional<proto::Vector2Proto> offset() const override {
        return m_Proto && m_Proto->has_offset() ? m_Proto->offset() : proto::Vector2Proto();
    }
    // Releases the bag, then forgets the record and the row.
    void Destroy() override;

    // 0 closed or locked, 1 open.
    int state() const { return m_Proto ? m_Proto->state() : 0; }
    void setState(int value) {
        if (m_Proto) m_Proto->set_state(value);
    }
    // The row's flags; 1 without a row.
    int isalwaysopen() const { return m_Config ? m_Config->isalwaysopen : 1; }
    int forwardopenable() const { return m_Config ? m_Config->forwardOpenable : 1; }
    int backwardopenable() const { return m_Config ? m_Config->backwardOpoenable : 1; }

    bool hasBag() const override { return m_Bag.has(); }
    std::shared_ptr<IBagVO> bag() const override { return m_Bag.get(); }
    void AddBag(const std::shared_ptr<proto::BagProto>& proto) override { m_Bag.Add(proto); }
    void RemoveBag() override { m_Bag.Remove(); }

    const std::shared_ptr<proto::GearProto>& proto() const { return m_Proto; }
    void setProto(std::shared_ptr<proto::GearProto> value) { m_Proto = std::move(value); }
    const std::shared_ptr<const GearDD>& config() const { return m_Config; }
    void setConfig(std::shared_ptr<const GearDD> value) { m_Config = std::move(value); }

private:
    std::shared_ptr<proto::GearProto> m_Proto;
    std::shared_ptr<const GearDD> m_Config;
    BagHolder m_Bag;
};
