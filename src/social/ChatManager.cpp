#include "social/ChatManager.h"

#include "framework/BroadcastEvent.h"
#include "framework/Debugger.h"

void ChatManager::Init() {
    if (m_Inited) return;
    m_Inited = true;
    BroadcastEvent::Register("start_chat_service",
                             BroadcastEventHandler(this, &ChatManager::OnStartChatService));
    BroadcastEvent::Register("stop_chat_service",
                             BroadcastEventHandler(this, &ChatManager::OnStopChatService));
}

void ChatManager::Update() {}

void ChatManager::Destroy() {
    if (!m_Subscribed) return;
    m_Subscribed = false;
    Debugger::Log("ChatManager: chat stopped");
}

void ChatManager::OnStartChatService(const Args&) {
    m_Subscribed = true;
}

void ChatManager::OnStopChatService(const Args&) {
    m_Subscribed = false;
}
