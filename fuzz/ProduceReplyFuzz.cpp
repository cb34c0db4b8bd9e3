// A production reply applied as the production service applies it: the bag change to the player's pockets,
// then the state to the station it names, whose clock then runs for a few seconds.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "FuzzInput.h"
#include "config/BagConfig.h"
#include "config/EquipConfig.h"
#include "config/ProduceConfig.h"
#include "config/PropConfig.h"
#include "config/StructureConfig.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "entity/build/Produce.h"
#include "framework/GameConst.h"
#include "framework/SingletonRegistry.h"
#include "framework/Ticker.h"
#include "game/InventoryManager.h"
#include "game/ProduceManager.h"
#include "game/ProduceVO.h"
#include "net/proto/Message.pb.h"
#include "scene/BaseScene.h"
#include "scene/SceneManager.h"

namespace {
class Home : public BaseScene {
public:
    SceneType type() const override { return SceneType::HomeSelf; }
};
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    proto::Message::SC_ChangeProduceProp reply;
    if (!reply.ParseFromArray(data, static_cast<int>(size))) return 0;
    engine::Log::Capture quiet;
    engine::Runtime::Reset();
    SingletonRegistry::ResetAll();
    Ticker::Clear();
    // A clock that asks the server posts nowhere: port 9 refuses.
    GameConst::SetHttpServerUrl("http://127.0.0.1:9/");
    PropConfig::Instance().Initialize(fuzzing::ContentFile("conf/prop.json"));
    EquipConfig::Instance().Initialize(fuzzing::ContentFile("conf/equip.json"));
    BagConfig::Instance().Initialize(fuzzing::ContentFile("conf/backpack.json"));
    ProduceConfig::Instance().Initialize(fuzzing::ContentFile("conf/produce.json"));
    StructureConfig::Instance().Initialize(fuzzing::ContentFile("conf/structure.json"));

    // The pockets are the bag the reply names; the station is the one it names, a station of the sample.
    auto pockets = std::make_shared<proto::BagProto>();
    pockets->set_uuid(reply.bag().uuid());
    pockets->set_modelid(1);
    InventoryManager::Instance().Init(pockets, nullptr);
    auto furniture = std::make_shared<proto::FurnitureProto>();
    furniture->set_uuid(reply.uuid());
    furniture->set_id(1000321);
    auto scene = std::make_unique<Home>();
    auto station = Entity::Create<Produce>();
    station->Init(std::make_shared<ProduceVO>(furniture));
    scene->AddEntity(station);
    SceneManager::Instance().setScene(std::move(scene));

    ProduceManager::Instance().Interact(reply.uuid());
    ProduceManager::Instance().ReceiveChangeProduceProp(reply);
    for (int second = 0; second < 4; ++second) Ticker::Tick(1001);
    SceneManager::Instance().scene()->Destroy();
    SingletonRegistry::ResetAll();
    Ticker::Clear();
    return 0;
}
