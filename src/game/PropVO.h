#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "config/PropDD.h"
#include "net/proto/Data.pb.h"

// One item stack: the server's item record joined with its item-table row. The record is shared with
// whoever it came from; the stack's count lives in it and is changed in place.
class PropVO {
public:
    // Looks the row up (the table logs a missing id); with a null record both stay null.
    explicit PropVO(std::shared_ptr<proto::ItemProto> proto);
    PropVO(std::shared_ptr<proto::ItemProto> proto, std::shared_ptr<const PropDD> row);
    virtual ~PropVO() = default;

    const std::shared_ptr<proto::ItemProto>& proto() const { return m_Proto; }
    const std::shared_ptr<const PropDD>& propData() const { return m_PropData; }

    int64_t uuid() const { return m_Proto ? m_Proto->uuid() : 0; }
    int32_t id() const { return m_Proto ? m_Proto->id() : 0; }
    int32_t count() const { return m_Proto ? m_Proto->count() : 0; }
    void setCount(int32_t value) {
        if (m_Proto) m_Proto->set_count(value);
    }
    std::string type() const { return m_PropData ? m_PropData->type : std::string(); }
    int32_t maxCount() const { return m_PropData ? m_PropData->countslot : 0; }
    bool canStack() const { return m_PropData ? count() < m_PropData->countslot : count() < 0; }

private:
    std::shared_ptr<proto::ItemProto> m_Proto;
    std::shared_ptr<const PropDD> m_PropData;
};
