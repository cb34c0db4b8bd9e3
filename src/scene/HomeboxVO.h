#pragma once

#include <memory>

#include "game/BagHolder.h"
#include "game/IBagOwnerVO.h"
#include "scene/FurnitureVO.h"

// A storage box in the home: furniture with a bag.
class HomeboxVO : public FurnitureVO, public IBagOwnerVO {
public:
    using FurnitureVO::FurnitureVO;

    // Releases the bag, then forgets the record and the row.
    void Destroy() override {
        RemoveBag();
        FurnitureVO::Destroy();
    }

    bool hasBag() const override { return m_Bag.has(); }
    std::shared_ptr<IBagVO> bag() const override { return m_Bag.get(); }
    void AddBag(const std::shared_ptr<proto::BagProto>& proto) override { m_Bag.Add(proto); }
    void RemoveBag() override { m_Bag.Remove(); }

private:
    BagHolder m_Bag;
};
