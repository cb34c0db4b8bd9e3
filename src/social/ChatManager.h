#pragma once

#include "framework/Args.h"
#include "framework/BaseInstance.h"

// Chat over the message broker. Until the chat service is built, it only follows the start and stop events.
class ChatManager : public BaseInstance<ChatManager> {
public:
    // The world chat's channel, also the bus event of its messages.
    static constexpr const char* WORLD_CHANNEL = "world_channel";

    void Init();
    // One queued received message per frame.
    void Update();
    void Destroy();

    bool subscribed() const { return m_Subscribed; }

private:
    void OnStartChatService(const Args& args);
    void OnStopChatService(const Args& args);
    bool m_Inited = false;
    bool m_Subscribed = false;
};
