#include "social/ChatManager.h"

#include "framework/BroadcastEvent.h"
#include "framework/Debugger.h"
#include "social/ChatEvent.h"

void ChatManager::Init() {
    if (m_Inited) return;
    m_Inited = true;
    BroadcastEvent::Register(ChatEvent::START_CHAT_SERVICE,
                             BroadcastEventHandler(this, &ChatManager::OnStartChatService));
    BroadcastEvent::Register(ChatEvent::STOP_CHAT_SERVICE,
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
