// The eight item replies as the connection hands them on: the first byte picks the record, the rest is its
// encoding, framed as the server frames it and dispatched on the next frames.
#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "FuzzInput.h"
#include "ItemWorld.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "net/FrameCodec.h"
#include "net/GameServer.h"
#include "net/MessageUtil.h"
#include "net/proto/Message.pb.h"

namespace {

using proto::Message;

const std::array<uint32_t, 8>& Replies() {
    static const std::array<uint32_t, 8> ids = {
        MessageUtil::ToID<Message::SC_DragItem>(),      MessageUtil::ToID<Message::SC_SplitItem>(),
        MessageUtil::ToID<Message::SC_DropItem>(),      MessageUtil::ToID<Message::SC_UseItem>(),
        MessageUtil::ToID<Message::SC_EquipBackpack>(), MessageUtil::ToID<Message::SC_CraftItem>(),
        MessageUtil::ToID<Message::SC_TakeAll>(),       MessageUtil::ToID<Message::SC_MoveItem>(),
    };
    return ids;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    MessageUtil::Init();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    engine::Log::Capture quiet;
    fuzzing::items::Enter();
    ItemManager::Instance();
    const uint32_t id = Replies()[data[0] % Replies().size()];
    GameServer::Instance().DataRecived(fuzzing::ReplyFrame(id, data + 1, size - 1));
    for (int i = 0; i < 3; ++i) engine::Runtime::Step(1.0f / 60.0f);
    fuzzing::ForgetEverything();
    return 0;
}
