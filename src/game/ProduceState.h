#pragma once

#include <cstdint>
#include <map>
#include <memory>

#include "config/PropDD.h"
#include "game/ChangeHandler.h"
#include "net/proto/Data.pb.h"

class PropVO;
class Timer;

// A station's production as the server last described it: the items of its material, fuel and product
// slots, the running recipe, and two clocks in seconds (fuel burnt, product made) that a one-second timer
// counts between server updates. When fuel burns out or a product is due it asks the server again.
class ProduceState {
public:
    using ProduceHandler = ::ChangeHandler<bool>;

    ProduceState(int64_t uuid, int id, std::shared_ptr<proto::ProduceStateProto> proto);
    ~ProduceState();
    ProduceState(const ProduceState&) = delete;
    ProduceState& operator=(const ProduceState&) = delete;

    // Applies a record; `id` is the station's furniture id. A null record only changes the uuid.
    void Update(int64_t uuid, int id, std::shared_ptr<proto::ProduceStateProto> proto);
    // Material and fuel items by slot index; products by product number. Null when empty.
    std::shared_ptr<PropVO> FindMaterial(int index) const;
    std::shared_ptr<PropVO> FindProduct(int index) const;
    void CheckProducing(int id, const proto::ProduceStateProto* proto);
    // One second of the clocks.
    void OnRefreshTime();
    // Forgets the subscribers and the record, and ends the timer.
    void Destroy();

    int64_t uuid = 0;
    std::shared_ptr<PropVO> product;
    std::shared_ptr<const PropDD> preProduct;
    bool isBurning = false;
    int fuelTime = 0;
    int fuelConfigTime = 0;
    int produceTime = 0;
    int produceConfigTime = 0;
    ProduceHandler onProduce;

    bool isProducing() const { return m_Proto && m_IsProducing; }
    bool hasProto() const { return m_Proto != nullptr; }
    bool hasProduct() const;
    bool isValidatedRecipe() const { return m_Proto && m_Proto->recipeindex() >= 0; }
    int fuelLeftTime() const { return Left(fuelConfigTime, fuelTime); }
    int produceLeftTime() const { return Left(produceConfigTime, produceTime); }
    const std::shared_ptr<proto::ProduceStateProto>& proto() const { return m_Proto; }
    bool timerRunning() const;

private:
    static int Left(int total, int passed);
    using ItemMap = std::map<int, std::shared_ptr<PropVO>>;
    // Puts the entry's item under its index; a second item at one index replaces the first, logged.
    std::shared_ptr<PropVO> AddProp(ItemMap& map, proto::ItemPosProto& entry);
    // Whole seconds since a server time in milliseconds; 0, logged, for a time after the server's clock.
    int SecondsSince(int64_t milliseconds, const char* clock) const;

    std::shared_ptr<proto::ProduceStateProto> m_Proto;
    ItemMap m_MaterialDict;
    ItemMap m_ProductDict;
    bool m_IsProducing = false;
    std::shared_ptr<Timer> m_Timer;
};
