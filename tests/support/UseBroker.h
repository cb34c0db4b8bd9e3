#pragma once

#include <nlohmann/json.hpp>
#include <string>

#include "engine/Application.h"
#include "engine/FileUtil.h"
#include "framework/GameConst.h"
#include "support/MosquittoBroker.h"

namespace testing_support {

// Points the client's chat connection at `broker` the way a deployment does, through the settings file in
// the persistent folder; the game-server address in use is written there too, so it stays.
inline void UseBroker(const MosquittoBroker& broker) {
    const nlohmann::json settings = {{"HttpServerUrl", GameConst::HttpServerUrl()},
                                     {"MqttServerIp", broker.host()},
                                     {"MqttServerPort", broker.port()}};
    engine::FileUtil::WriteAtomically(engine::Application::persistentDataPath() / GameConst::kSettingsFile,
                                      settings.dump());
    GameConst::Reload();
}

}  // namespace testing_support
