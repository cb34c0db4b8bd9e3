#pragma once

#include <cstdint>
#include <memory>

#include "game/ItemDragType.h"
#include "net/proto/Data.pb.h"

class PropVO;

// A bag of item slots reached by uuid: the pockets, a backpack, the equipment, a scene container.
class IBagVO {
public:
    virtual ~IBagVO() = default;

    virtual bool hasProto() const = 0;
    virtual int64_t uuid() const = 0;
    virtual int32_t id() const = 0;
    virtual int32_t capacity() const = 0;
    virtual ItemDragType type() const = 0;
    virtual bool hasSlot() const = 0;
    virtual bool IsEmpty(int index) const = 0;
    // A whole bag record; its item records are shared with the bag's items.
    virtual void Update(const std::shared_ptr<proto::BagProto>& proto) = 0;
    // An add, change and remove list from the server.
    virtual void Update(const proto::BagUpdateProto& proto) = 0;
    virtual void Update(int index, std::shared_ptr<proto::ItemProto> proto) = 0;
    virtual std::shared_ptr<PropVO> Delete(int index) = 0;
    virtual std::shared_ptr<PropVO> Find(int index) const = 0;
    virtual void Clear() = 0;
    virtual void Destroy() = 0;
};
