// A bag record and a bag update from a reply, applied to the pockets and to the worn equipment.
#include <cstddef>
#include <cstdint>
#include <memory>

#include "FuzzInput.h"
#include "config/BagConfig.h"
#include "config/EquipConfig.h"
#include "config/PropConfig.h"
#include "engine/Log.h"
#include "game/BagVO.h"
#include "game/EquipsVO.h"
#include "net/proto/Data.pb.h"

// Runs once per process, before the first input; the config singletons filled here then serve
// every input.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::Log::Capture quiet;
    PropConfig::Instance().Initialize(fuzzing::ContentFile("conf/prop.json"));
    EquipConfig::Instance().Initialize(fuzzing::ContentFile("conf/equip.json"));
    BagConfig::Instance().Initialize(fuzzing::ContentFile("conf/backpack.json"));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    engine::Log::Capture quiet;
    proto::BagUpdateProto update;
    // The same bytes are tried as both message types independently; a failed parse just skips its
    // block.
    if (update.ParseFromArray(data, static_cast<int>(size))) {
        BagVO pockets(update.uuid(), 1);
        EquipsVO equips(update.uuid(), 2);
        pockets.Update(update);
        equips.Update(update);
        // Consumes after the update, so it works on whatever the input left in the pockets.
        pockets.Consume(100001, 3);
    }
    // Shared because the bag and the worn equipment are both built from this one record.
    auto record = std::make_shared<proto::BagProto>();
    if (record->ParseFromArray(data, static_cast<int>(size))) {
        BagVO bag(record);
        EquipsVO worn(record);
        bag.GetCount(100001);
        worn.defense();
    }
    return 0;
}
