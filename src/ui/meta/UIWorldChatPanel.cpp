/*
 * Runs the world chat tab: it hosts a chat panel fed from the world channel and fills a column of
 * contact rows from a single server reply. A refresh loads the channel's message list, while later
 * messages arrive one by one through the broadcast. Callbacks that may run later hold the panel
 * weakly, so a closed tab is skipped and not kept alive. m_Awaiting records whether the reply
 * handler is still registered, so that it is removed once, by the reply or by OnDestroy.
 */
#include "ui/meta/UIWorldChatPanel.h"

#include "framework/BroadcastEvent.h"
#include "game/Account.h"
#include "net/GameServer.h"
#include "social/ChatManager.h"
#include "social/FriendLogic.h"
#include "ui/framework/UIManager.h"
#include "ui/meta/UIChat.h"
#include "ui/meta/UIChatItem.h"
#include "ui/meta/UIChatPanel.h"

using proto::Message;

void UIWorldChatPanel::InitAssingRoot() {
    SetTransformParent(m_Parent.get());
    // The panel joins the root's nodes only if the root still exists and this panel is ready.
    if (auto parent = m_Root.lock(); parent && m_Ready) parent->AddNode(shared_from_this());
}

void UIWorldChatPanel::OnInit() {
    m_ChatContainer = engine::Ref<engine::Transform>(Find("chatContainer"));
    m_ScrollContainer = engine::Ref<engine::Transform>(Find("scroll/container"));
    m_ToggleGroup =
        engine::Ref<engine::ui::ToggleGroup>(GetComponent<engine::ui::ToggleGroup>("scroll/container"));
    // The chat panel is owned by this object, so a strong pointer in its callback would form a
    // cycle and neither would be freed.
    std::weak_ptr<UIWidget> self = weak_from_this();
    m_ChatPanel = UIChatPanel::Create(m_ChatContainer.get(), [self](const std::string& text) {
        if (auto panel = std::static_pointer_cast<UIWorldChatPanel>(self.lock())) panel->OnSendContent(text);
    });
    GameServer::Instance().Send(Message::CS_ReqSpecialFrdInfo());
    GameServer::Instance().Register(this, &UIWorldChatPanel::ReceiveInfos);
    m_Awaiting = true;
}

void UIWorldChatPanel::OnAddEvent() {
    BroadcastEvent::Register(ChatManager::WORLD_CHANNEL, {this, &UIWorldChatPanel::OnReceiveMessage});
}

void UIWorldChatPanel::OnRemoveEvent() {
    BroadcastEvent::Unregister(ChatManager::WORLD_CHANNEL, {this, &UIWorldChatPanel::OnReceiveMessage});
}

void UIWorldChatPanel::OnRefresh(const Args& args) {
    UIWidget::OnRefresh(args);
    if (m_ChatPanel)
        m_ChatPanel->ReceiveMessages(
            ChatManager::Instance().GetMessageListFromChannel(ChatManager::WORLD_CHANNEL));
}

void UIWorldChatPanel::OnReceiveMessage(const Args& args) {
    if (args.empty() || !m_ChatPanel) return;
    if (auto record = args[0].GetObject<ChatMessage>()) m_ChatPanel->ReceiveMessage(record);
}

void UIWorldChatPanel::OnSendContent(const std::string& text) {
    // Nothing is drawn here; lines reach the panel through OnReceiveMessage or OnRefresh.
    ChatManager::Instance().SendMessage(ChatManager::WORLD_CHANNEL, text);
}

void UIWorldChatPanel::ReceiveInfos(const Message::SC_ReqSpecialFrdInfo& reply) {
    // One answer is used.
    if (m_Awaiting) GameServer::Instance().UnRegister(this, &UIWorldChatPanel::ReceiveInfos);
    m_Awaiting = false;
    for (const proto::BaseFrdInfo& entry : reply.frdlist()) AddItem(entry);
}

// The contact is entered in the account's friend logic right away, before its row is loaded. The
// callback captures the entry by value, because the reply it comes from may be gone when the row
// is ready.
void UIWorldChatPanel::AddItem(const proto::BaseFrdInfo& entry) {
    Account::Instance().friendLogic().AddSpecialFriend(entry);
    UIChatItem::LoadRow(weak_from_this(), [entry](UIWidget& owner, engine::GameObject& row) {
        auto& panel = static_cast<UIWorldChatPanel&>(owner);
        auto item = UIChatItem::Create();
        item->Init(row, nullptr);
        std::weak_ptr<UIWidget> weak = panel.weak_from_this();
        item->onVisit = [weak](UIChatItem& contact) {
            if (auto live = std::static_pointer_cast<UIWorldChatPanel>(weak.lock())) live->OnVisit(contact);
        };
        item->SetVO(entry, true);
        item->SetGroup(panel.m_ToggleGroup.get());
        row.transform().SetParent(panel.m_ScrollContainer.get(), false);
        // The first row to be added is selected, which is why the emptiness test comes before
        // push_back. Its data, group and visit callback are already set by then.
        if (panel.m_Items.empty()) item->Select();
        panel.m_Items.push_back(std::move(item));
    });
}

void UIWorldChatPanel::OnVisit(UIChatItem& row) {
    // Keeps the panel alive until Visit returns, even if that call drops the last other reference
    // to it.
    auto keep = shared_from_this();
    UIChat::Visit(row.uuid());
}

void UIWorldChatPanel::OnDestroy() {
    // If no reply has come yet, the handler still points at this object and has to go before the
    // object does.
    if (m_Awaiting) GameServer::Instance().UnRegister(this, &UIWorldChatPanel::ReceiveInfos);
    m_Awaiting = false;
    m_Parent = {};
    if (m_ChatPanel) m_ChatPanel->Destroy();
    for (const auto& item : m_Items) UIChatItem::Recycle(item);
    m_Items.clear();
}
