/*
 * Joins a furniture record with its station row and feeds state records into one ProduceState,
 * made from the first record and updated in place after that, until RemoveState drops it.
 */
#include "game/ProduceVO.h"

#include "config/ProduceConfig.h"

ProduceVO::ProduceVO(std::shared_ptr<proto::FurnitureProto> proto) : FurnitureVO(proto) {
    if (!proto) return;
    m_ProduceConfig = ProduceConfig::Instance().GetItem(proto->id());
    // The state shares the furniture record it is part of.
    if (proto->has_producestate()) AddState({proto, proto->mutable_producestate()});
}

void ProduceVO::AddState(std::shared_ptr<proto::ProduceStateProto> proto) {
    if (!proto) return;
    if (m_State) {
        m_State->Update(uuid(), id(), std::move(proto));
        return;
    }
    m_State = std::make_shared<ProduceState>(uuid(), id(), std::move(proto));
}

void ProduceVO::RemoveState() {
    if (!m_State) return;
    m_State->Destroy();
    m_State = nullptr;
}

// With materialMax 3 and fuel 1, slots 0 to 2 are materials, 3 is fuel, and products start at 4,
// which ProductNumber turns into 0.
bool ProduceVO::IsProduct(int index) const {
    return m_ProduceConfig && index >= m_ProduceConfig->materialMax + m_ProduceConfig->fuel;
}

int ProduceVO::ProductNumber(int index) const {
    return m_ProduceConfig ? index - m_ProduceConfig->materialMax - m_ProduceConfig->fuel : index;
}

void ProduceVO::Destroy() {
    RemoveState();
    FurnitureVO::Destroy();
}
