// The records of a scene-entry reply turned into their value objects: monsters (with a hit of their own
// health and a loot bag), corpses, and furniture stations whose production state runs its clock.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "FuzzInput.h"
#include "config/BagConfig.h"
#include "config/MonsterConfig.h"
#include "config/PlayerConfig.h"
#include "config/ProduceConfig.h"
#include "config/PropConfig.h"
#include "config/StructureConfig.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "framework/GameConst.h"
#include "framework/Ticker.h"
#include "game/CorpseVO.h"
#include "game/MonsterVO.h"
#include "game/ProduceVO.h"
#include "net/proto/Message.pb.h"

namespace {}  // namespace

// The tables are loaded once here and shared by all inputs, so the clean-up between inputs must
// leave them in place.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::Log::Capture quiet;
    PropConfig::Instance().Initialize(fuzzing::ContentFile("conf/prop.json"));
    BagConfig::Instance().Initialize(fuzzing::ContentFile("conf/backpack.json"));
    MonsterConfig::Instance().Initialize(fuzzing::ContentFile("conf/monster.json"));
    PlayerConfig::Instance().Initialize(fuzzing::ContentFile("conf/player.json"));
    ProduceConfig::Instance().Initialize(fuzzing::ContentFile("conf/produce.json"));
    StructureConfig::Instance().Initialize(fuzzing::ContentFile("conf/structure.json"));
    // A clock that asks the server posts nowhere: port 9 refuses.
    GameConst::SetHttpServerUrl("http://127.0.0.1:9/");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    proto::Message::SC_EnterScene reply;
    if (!reply.ParseFromArray(data, static_cast<int>(size))) return 0;
    engine::Log::Capture quiet;
    // Engine and ticker are cleared at the start as well as the ticker at the end, so that no
    // timer of an earlier input fires during this one.
    engine::Runtime::Reset();
    Ticker::Clear();
    for (const proto::MonsterProto& record : reply.monsters()) {
        // The record is copied into a message of its own, so the value object shares ownership of
        // it and does not point into the reply.
        auto monster = std::make_shared<MonsterVO>(std::make_shared<proto::MonsterProto>(record));
        monster->AddHealth(-monster->health());
        monster->AddHealth(record.health());
        // The bag is empty; its uuid and model id come straight from the input, so the model may
        // be one that the bag table does not have.
        auto bag = std::make_shared<proto::BagProto>();
        bag->set_uuid(record.bagid());
        bag->set_modelid(record.id());
        monster->AddBag(bag);
        monster->Destroy();
    }
    for (const proto::CorpseProto& record : reply.corpses()) {
        CorpseVO corpse(std::make_shared<proto::CorpseProto>(record));
        // Goes through the part numbers 0 to 7; the paths are dropped, as only the lookup matters.
        for (int part = 0; part < 8; ++part) (void)corpse.GetBodyAssetPath(static_cast<EquipPart>(part));
        corpse.Destroy();
    }
    // Stations are kept until the clock has run, unlike the monsters and corpses, which are
    // destroyed within their own loops.
    std::vector<std::shared_ptr<ProduceVO>> stations;
    for (const proto::FurnitureProto& record : reply.furnitures()) {
        stations.push_back(std::make_shared<ProduceVO>(std::make_shared<proto::FurnitureProto>(record)));
    }
    // Four ticks of 1001 milliseconds make 4.004 seconds, so each one carries the stations past a
    // full second.
    for (int second = 0; second < 4; ++second) Ticker::Tick(1001);
    for (const auto& station : stations) station->Destroy();
    Ticker::Clear();
    return 0;
}
