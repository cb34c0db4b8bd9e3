// SC_Attack as the connection hands it on, framed as the server frames it and dispatched on the next frames,
// in a field with a monster carrying loot and a corpse.
#include <cstddef>
#include <cstdint>

#include "FuzzInput.h"
#include "ItemWorld.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "entity/BattleManager.h"
#include "net/GameServer.h"
#include "net/MessageUtil.h"
#include "net/proto/Message.pb.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    MessageUtil::Init();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    engine::Log::Capture quiet;
    fuzzing::items::Enter();
    BattleManager::Instance();
    const uint32_t id = MessageUtil::ToID<proto::Message::SC_Attack>();
    GameServer::Instance().DataRecived(fuzzing::ReplyFrame(id, data, size));
    for (int i = 0; i < 3; ++i) engine::Runtime::Step(1.0f / 60.0f);
    fuzzing::ForgetEverything();
    return 0;
}
