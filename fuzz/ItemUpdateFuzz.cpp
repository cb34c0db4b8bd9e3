// A bag update from the server, single and as a list, applied through the item manager to the player's bags
// and to the containers of the scene.
#include <cstddef>
#include <cstdint>

#include "FuzzInput.h"
#include "ItemWorld.h"
#include "engine/Log.h"
#include "game/ItemManager.h"
#include "net/proto/Data.pb.h"
#include "net/proto/Message.pb.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    proto::BagUpdateProto single;
    proto::Message::SC_MoveItem list;
    const bool isSingle = single.ParseFromArray(data, static_cast<int>(size));
    const bool isList = list.ParseFromArray(data, static_cast<int>(size));
    if (!isSingle && !isList) return 0;
    engine::Log::Capture quiet;
    fuzzing::items::Enter();
    if (isSingle) ItemManager::Instance().Update(&single);
    if (isList) ItemManager::Instance().Update(list.updatelist());
    fuzzing::ForgetEverything();
    return 0;
}
