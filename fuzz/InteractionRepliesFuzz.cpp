// A gathering or open-box reply as the hoster applies it, in a field with a tree swung at once, a box, a
// monster and a corpse: the first byte picks the record, the rest is its encoding.
#include <cstddef>
#include <cstdint>
#include <memory>

#include "FuzzInput.h"
#include "ItemWorld.h"
#include "config/ResourceConfig.h"
#include "engine/Log.h"
#include "entity/Hoster.h"
#include "entity/Resource.h"
#include "net/proto/Message.pb.h"
#include "scene/ResourceVO.h"

namespace {

constexpr int64_t kTree = 9003;
constexpr int64_t kBox = 9004;

void AddResource(int64_t uuid, int id) {
    auto record = std::make_shared<proto::ResourceProto>();
    record->set_uuid(uuid);
    record->set_id(id);
    record->set_step(2);
    auto resource = Entity::Create<Resource>(std::make_shared<ResourceVO>(record));
    SceneManager::Instance().scene()->AddEntity(resource);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    proto::Message::SC_Collect collect;
    proto::Message::SC_OpenBox open;
    const bool isCollect = data[0] % 2 == 0;
    const bool parsed = isCollect ? collect.ParseFromArray(data + 1, static_cast<int>(size - 1))
                                  : open.ParseFromArray(data + 1, static_cast<int>(size - 1));
    if (!parsed) return 0;
    engine::Log::Capture quiet;
    fuzzing::items::Enter();
    ResourceConfig::Instance().Initialize(fuzzing::ContentFile("conf/resource.json"));
    AddResource(kTree, 30001);
    AddResource(kBox, 30021);
    Hoster& hoster = Account::Instance().hoster();
    hoster.Collect(kTree);
    if (isCollect)
        hoster.ReceiveCollect(collect);
    else
        hoster.ReceiveOpenBox(open);
    SceneManager::Instance().scene()->Destroy();
    fuzzing::ForgetEverything();
    return 0;
}
