#pragma once

#include <memory>

#include "game/IBagVO.h"

// The loot or storage bag of a scene record: made from the first record the server sends, updated in place
// by later ones, destroyed when the record lets it go.
class BagHolder {
public:
    bool has() const { return m_Bag != nullptr; }
    const std::shared_ptr<IBagVO>& get() const { return m_Bag; }
    void set(std::shared_ptr<IBagVO> bag) { m_Bag = std::move(bag); }
    void Add(const std::shared_ptr<proto::BagProto>& proto);
    void Remove();

private:
    std::shared_ptr<IBagVO> m_Bag;
};
