/*
 * Turns a server record into item maps, a verdict on whether the station is producing, and two
 * running clocks. Update fills the maps, lets CheckProducing judge them, sets the clocks, starts
 * the timer and tells the subscribers. The timer drives OnRefreshTime, which counts locally; once
 * a clock is due it stops the timer and asks the server, and the next Update starts it again.
 */
#include "game/ProduceState.h"

#include <algorithm>
#include <limits>

#include "config/ProduceConfig.h"
#include "config/PropConfig.h"
#include "framework/Debugger.h"
#include "framework/Timer.h"
#include "game/ProduceManager.h"
#include "game/PropUtil.h"
#include "game/PropVO.h"
#include "net/GameServer.h"

namespace {
int CountOf(const std::shared_ptr<PropVO>& item) {
    return item ? item->count() : 0;
}
// One more second; the clocks come from server times and may start at the top of their range.
int& Advance(int& clock) {
    if (clock < std::numeric_limits<int>::max()) ++clock;
    return clock;
}
}  // namespace

ProduceState::ProduceState(int64_t uuid, int id, std::shared_ptr<proto::ProduceStateProto> proto) {
    Update(uuid, id, std::move(proto));
}

// The timer's callback holds a bare `this`, so the timer has to end before the object does.
ProduceState::~ProduceState() {
    if (m_Timer) m_Timer->Destroy();
}

void ProduceState::Update(int64_t stationUuid, int id, std::shared_ptr<proto::ProduceStateProto> record) {
    uuid = stationUuid;
    if (!record) return;
    m_Proto = std::move(record);
    m_MaterialDict.clear();
    for (proto::ItemPosProto& entry : *m_Proto->mutable_materials()) AddProp(m_MaterialDict, entry);
    m_ProductDict.clear();
    product = nullptr;
    for (int i = 0; i < m_Proto->propduce_size(); ++i) {
        auto item = AddProp(m_ProductDict, *m_Proto->mutable_propduce(i));
        // `product` is the first listed entry whatever its index, and null when that entry has no
        // item or no item row.
        if (i == 0) product = std::move(item);
    }
    // Needs both maps filled, and must come before the next line, which reads its verdict through
    // isProducing().
    CheckProducing(id, m_Proto.get());
    produceTime = isProducing() ? SecondsSince(m_Proto->producetime(), "produce") : 0;
    if (!m_Timer) {
        m_Timer = Timer::Create(
            1, [this](const Arg&) { OnRefreshTime(); }, {}, true);
    }
    m_Timer->Start();
    onProduce(isProducing());
}

std::shared_ptr<PropVO> ProduceState::AddProp(ItemMap& map, proto::ItemPosProto& entry) {
    const int index = entry.index();
    if (map.count(index) != 0) {
        Debugger::LogErrorFormat("index {0} exist", index);
        map.erase(index);
    }
    if (!entry.has_item()) return nullptr;
    // The item shares the record it came from, which lives as long as the state's record.
    std::shared_ptr<proto::ItemProto> item(m_Proto, entry.mutable_item());
    auto prop = PropUtil::Create(std::move(item));
    if (prop) map.emplace(index, prop);
    return prop;
}

std::shared_ptr<PropVO> ProduceState::FindMaterial(int index) const {
    const auto it = m_MaterialDict.find(index);
    return it == m_MaterialDict.end() ? nullptr : it->second;
}

std::shared_ptr<PropVO> ProduceState::FindProduct(int index) const {
    const auto it = m_ProductDict.find(index);
    return it == m_ProductDict.end() ? nullptr : it->second;
}

bool ProduceState::hasProduct() const {
    return m_Proto && CountOf(product) > 0;
}

// Subtracts in 64 bits so the difference cannot overflow. An overdue clock gives a negative
// result: 60 total and 75 passed leave -15.
int ProduceState::Left(int total, int passed) {
    return static_cast<int>(std::clamp<int64_t>(static_cast<int64_t>(total) - passed,
                                                std::numeric_limits<int>::min(),
                                                std::numeric_limits<int>::max()));
}

bool ProduceState::timerRunning() const {
    return m_Timer && m_Timer->isRunning();
}

// The server clock is in seconds: at 1000, a start of 940500 ms is cut to 940 and gives 60.
int ProduceState::SecondsSince(int64_t milliseconds, const char* clock) const {
    const int64_t elapsed = static_cast<int64_t>(GameServer::Instance().time()) - milliseconds / 1000;
    if (elapsed < 0) {
        Debugger::LogWarningFormat("station {0}: the {1} clock starts after the server time; counted from 0",
                                   uuid, clock);
        return 0;
    }
    return static_cast<int>(std::min<int64_t>(elapsed, std::numeric_limits<int>::max()));
}

// Production needs room for the output, enough of each input and fuel where the row asks for it.
// The results are reset first, so a missing record or row leaves the station idle.
void ProduceState::CheckProducing(int id, const proto::ProduceStateProto* record) {
    m_IsProducing = false;
    isBurning = false;
    produceConfigTime = 0;
    preProduct = nullptr;
    fuelConfigTime = 0;
    if (!record) return;
    const auto row = ProduceConfig::Instance().GetItem(id);
    if (!row) return;

    // Stays true when the recipe index is out of range, so a station without a valid recipe does
    // not produce.
    bool materialsShort = true;
    const int recipeIndex = record->recipeindex();
    if (recipeIndex >= 0 && static_cast<size_t>(recipeIndex) < row->recipes.size()) {
        const RecipesDD& recipe = row->recipes[static_cast<size_t>(recipeIndex)];
        produceConfigTime = recipe.producetime;
        if (!recipe.outputList.empty()) preProduct = PropConfig::Instance().GetItem(recipe.outputList[0].id);
        materialsShort = false;
        for (size_t k = 0; k < recipe.inputList.size(); ++k) {
            // Input k is matched with material slot k: needs of 2 and 3 against stacks of 2 and 2
            // are short.
            if (CountOf(FindMaterial(static_cast<int>(k))) < recipe.inputList[k].count) materialsShort = true;
        }
    }
    // The fuel slot follows the material slots, so its index is materialMax.
    const bool fuelSlotFilled = CountOf(FindMaterial(row->materialMax)) > 0;
    // Fuel already burning is enough, even with an empty slot.
    const bool fuelMissing = row->fuel > 0 && !fuelSlotFilled && record->fueltime() == 0;
    isBurning = fuelSlotFilled || record->fueltime() != 0;
    // No fuel lit: the clock starts at 0 rather than at the server time itself.
    fuelTime = record->fueltime() == 0 ? 0 : SecondsSince(record->fueltime(), "fuel");
    fuelConfigTime = record->burntime() / 1000;

    const auto first = FindProduct(0);
    // With a countslot of 20, a stack of 19 leaves room and one of 20 halts production.
    const bool outputFree = !first || (preProduct && first->count() < preProduct->countslot);
    m_IsProducing = outputFree && !materialsShort && !fuelMissing;
}

void ProduceState::OnRefreshTime() {
    bool ask = false;
    // A burn length of 0 is no burn-out: such a station would otherwise ask the server every second.
    if (isBurning && Advance(fuelTime) >= fuelConfigTime && fuelConfigTime > 0) {
        fuelTime = 0;
        ask = true;
    }
    if (!ask) {
        if (!isProducing()) return;
        if (Advance(produceTime) < produceConfigTime) return;
        produceTime = 0;
    }
    // Stopping the timer makes a due clock send one request instead of one each second until the
    // answer.
    if (m_Timer) m_Timer->Stop();
    ProduceManager::Instance().SendUpdateProduce(uuid);
}

// Without m_Proto, isProducing() and hasProduct() are false from here on.
void ProduceState::Destroy() {
    onProduce.Clear();
    m_Proto = nullptr;
    if (m_Timer) m_Timer->Destroy();
    m_Timer = nullptr;
}
