// A chat payload as the broker delivers it: checked as the receive thread checks it, then raised on the main
// thread on the world topic and on the player's own topic, parsed, filed and written back.
#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzInput.h"
#include "engine/Log.h"
#include "framework/BroadcastEvent.h"
#include "framework/GameConst.h"
#include "framework/Util.h"
#include "social/ChatManager.h"
#include "social/ChatMessage.h"
#include "social/MqttManager.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(fuzzing::Text(data, size));
    if (text.empty() || text.size() > MqttManager::kMaxPayloadBytes || !Util::IsUtf8(text)) return 0;
    engine::Log::Capture quiet;
    GameConst::SetHttpServerUrl("http://127.0.0.1:9/");
    ChatManager& chat = ChatManager::Instance();
    chat.OnStartChatService(Args{});
    for (const char* channel : {ChatManager::WORLD_CHANNEL, "0"})
        BroadcastEvent::Dispatch("mqtt_message", Args{text, chat.GetTopics(channel)});
    while (chat.queued() > 0) chat.Update();
    if (const auto record = ChatMessage::FromJson(text)) (void)ChatMessage::FromJson(record->ToJson());
    fuzzing::ForgetEverything();
    return 0;
}
