#pragma once

#include <memory>

#include "config/ProduceDD.h"
#include "game/ProduceState.h"
#include "scene/FurnitureVO.h"

// The record of a production station: the furniture, its station row and its production state.
class ProduceVO : public FurnitureVO {
public:
    explicit ProduceVO(std::shared_ptr<proto::FurnitureProto> proto);

    // Applies a state record to the held state (kept, with its subscribers) or makes the state from it.
    void AddState(std::shared_ptr<proto::ProduceStateProto> proto);
    // The state forgets its subscribers and record, and is dropped.
    void RemoveState();
    // A slot from materialMax + fuel on holds a product; false without a station row.
    bool IsProduct(int index) const;
    // The product number of a product slot.
    int ProductNumber(int index) const;
    // Ends the state, then forgets the furniture's record and row.
    void Destroy() override;

    const std::shared_ptr<const ProduceDD>& produceConfig() const { return m_ProduceConfig; }
    const std::shared_ptr<ProduceState>& state() const { return m_State; }

private:
    std::shared_ptr<const ProduceDD> m_ProduceConfig;
    std::shared_ptr<ProduceState> m_State;
};
