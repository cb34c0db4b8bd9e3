// The login reply: the account, the local player, the bags and the timers built from it, and a few frames
// after it.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

#include "FuzzInput.h"
#include "config/BagConfig.h"
#include "config/EquipConfig.h"
#include "config/FieldConfig.h"
#include "config/PlayerConfig.h"
#include "config/PlayerExpConfig.h"
#include "config/PropConfig.h"
#include "engine/Application.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "framework/GameConst.h"
#include "framework/Ticker.h"
#include "game/Account.h"
#include "net/proto/Message.pb.h"

namespace {

void LoadTables() {
    PropConfig::Instance().Initialize(fuzzing::ContentFile("conf/prop.json"));
    EquipConfig::Instance().Initialize(fuzzing::ContentFile("conf/equip.json"));
    BagConfig::Instance().Initialize(fuzzing::ContentFile("conf/backpack.json"));
    PlayerConfig::Instance().Initialize(fuzzing::ContentFile("conf/player.json"));
    PlayerExpConfig::Instance().Initialize(fuzzing::ContentFile("conf/playerexp.json"));
    FieldConfig::Instance().Initialize(fuzzing::ContentFile("conf/field.json"));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    proto::Message::SC_Login reply;
    // Bytes that are no login record end here, before any global state is touched, so this return
    // needs no clean-up.
    if (!reply.ParseFromArray(data, static_cast<int>(size))) return 0;
    engine::Log::Capture quiet;
    engine::Application::SetPersistentDataPath(fuzzing::RunFolder());
    engine::Application::SetStreamingAssetsPath(fuzzing::RunFolder() / "streaming");
    // Nothing leaves the machine: port 9 refuses.
    GameConst::SetHttpServerUrl("http://127.0.0.1:9/");
    // The tables are in place before OnLogin, which builds the player and bags from ids that the
    // input chooses freely.
    LoadTables();
    Account::Instance().OnLogin(reply);
    for (int i = 0; i < 3; ++i) {
        // The engine takes seconds and the ticker milliseconds, so both advance by the same 1.001
        // seconds. Each round passes a full second, and three rounds make 3.003 seconds.
        engine::Runtime::Step(1.001f);
        Ticker::Tick(1001);
    }
    // The account and its timers live in singletons, so they are cleared here to keep one login
    // from reaching into the next input.
    fuzzing::ForgetEverything();
    return 0;
}
