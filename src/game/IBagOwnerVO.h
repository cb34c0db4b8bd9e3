#pragma once

#include <memory>

#include "game/IBagVO.h"

// The data of a scene entity that carries a bag.
class IBagOwnerVO {
public:
    virtual ~IBagOwnerVO() = default;

    virtual bool hasBag() const = 0;
    virtual std::shared_ptr<IBagVO> bag() const = 0;
    // Applies the record to the held bag, or makes the bag from it.
    virtual void AddBag(const std::shared_ptr<proto::BagProto>& proto) = 0;
    virtual void RemoveBag() = 0;
};
