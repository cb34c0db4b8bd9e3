#pragma once

#include <optional>

#include "framework/Int2.h"
#include "game/EntityVO.h"
#include "net/proto/Data.pb.h"

// The record of a thing placed on the tile grid: its tile, facing, size in tiles and an optional offset
// from the tile. This base stores plain fields, all 0 or none; records over a wire record override them.
class LocatorVO : public EntityVO {
public:
    virtual Int2 position() const { return m_Position; }
    virtual void setPosition(Int2 value) { m_Position = value; }
    virtual int direction() const { return m_Direction; }
    virtual void setDirection(int value) { m_Direction = value; }
    virtual int volume() const { return m_Volume; }
    virtual void setVolume(int value) { m_Volume = value; }
    virtual std::optional<proto::Vector2Proto> offset() const { return m_Offset; }
    virtual void setOffset(std::optional<proto::Vector2Proto> value) { m_Offset = std::move(value); }

protected:
    LocatorVO() = default;

private:
    Int2 m_Position;
    int m_Direction = 0;
    int m_Volume = 0;
    std::optional<proto::Vector2Proto> m_Offset;
};
