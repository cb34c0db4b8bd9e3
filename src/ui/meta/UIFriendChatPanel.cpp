/*
 * Keeps private messages grouped by friend and shows the group of the selected one. Init requests
 * a row per friend and creates the conversation panel. A refresh rebuilds the groups from the chat
 * manager's history, and broadcasts under the player's and the friends' ids add to them
 * afterwards. Selecting a row stores that friend's id, which then decides what is drawn, which new
 * messages go straight to the panel and whom typed text is sent to.
 */
#include "ui/meta/UIFriendChatPanel.h"

#include <algorithm>

#include "framework/BroadcastEvent.h"
#include "game/Account.h"
#include "game/PlayerVO.h"
#include "social/ChatManager.h"
#include "social/FriendLogic.h"
#include "ui/framework/UIManager.h"
#include "ui/meta/UIChat.h"
#include "ui/meta/UIChatItem.h"
#include "ui/meta/UIChatPanel.h"

namespace {

// Empty when there is no player, in which case ChannelNames leaves the own channel out.
std::string OwnUuid() {
    const auto self = Account::self();
    return self ? std::to_string(self->uuid()) : std::string();
}

}  // namespace

void UIFriendChatPanel::InitAssingRoot() {
    SetTransformParent(m_Parent.get());
    // The root is held weakly, so the panel joins it only while the root still exists and m_Ready
    // is set.
    if (auto parent = m_Root.lock(); parent && m_Ready) parent->AddNode(shared_from_this());
}

void UIFriendChatPanel::OnInit() {
    m_ChatContainer = engine::Ref<engine::Transform>(Find("chatContainer"));
    m_FriendContainer = engine::Ref<engine::Transform>(Find("friendScroll/container"));
    m_ToggleGroup =
        engine::Ref<engine::ui::ToggleGroup>(GetComponent<engine::ui::ToggleGroup>("friendScroll/container"));
    for (const auto& entry : Account::Instance().friendLogic().FriendList())
        if (entry) AddFriendItem(*entry);
    std::weak_ptr<UIWidget> self = weak_from_this();
    m_ChatPanel = UIChatPanel::Create(m_ChatContainer.get(), [self](const std::string& text) {
        if (auto panel = std::static_pointer_cast<UIFriendChatPanel>(self.lock())) panel->OnSendContent(text);
    });
}

void UIFriendChatPanel::AddFriendItem(const proto::BaseFrdInfo& entry) {
    // The entry is captured by copy, so the row is filled with these values even if the friend
    // list changes before the row is loaded.
    UIChatItem::LoadRow(weak_from_this(), [entry](UIWidget& owner, engine::GameObject& row) {
        auto& panel = static_cast<UIFriendChatPanel&>(owner);
        auto item = UIChatItem::Create();
        // The panel owns the rows through m_friends; a strong pointer in a row's callbacks would
        // make a cycle and neither would be freed.
        std::weak_ptr<UIWidget> weak = panel.weak_from_this();
        item->onVisit = [weak](UIChatItem& contact) {
            if (auto live = std::static_pointer_cast<UIFriendChatPanel>(weak.lock())) live->OnVisit(contact);
        };
        item->Init(row, [weak](UIChatItem& contact) {
            if (auto live = std::static_pointer_cast<UIFriendChatPanel>(weak.lock()))
                live->OnSelectItem(contact);
        });
        item->SetVO(entry, false);
        item->SetGroup(panel.m_ToggleGroup.get());
        row.transform().SetParent(panel.m_FriendContainer.get(), false);
        // Tested before the push, so exactly the row that finds the list empty is selected and a
        // conversation is open without a click.
        const bool first = panel.m_friends.empty();
        panel.m_friends.push_back(item);
        if (first) item->Select();
    });
}

// Own id first, then the friends': a player 7 with friends 12 and 15 listens to "7", "12" and
// "15".
std::vector<std::string> UIFriendChatPanel::ChannelNames() const {
    std::vector<std::string> names;
    const std::string own = OwnUuid();
    if (!own.empty()) names.push_back(own);
    for (const auto& entry : Account::Instance().friendLogic().FriendList())
        if (entry) names.push_back(std::to_string(entry->uuid()));
    return names;
}

void UIFriendChatPanel::OnAddEvent() {
    // The names heard are kept, so that the same ones go even when the friend list changed meanwhile.
    m_Listened = ChannelNames();
    for (const std::string& name : m_Listened)
        BroadcastEvent::Register(name, {this, &UIFriendChatPanel::OnReceiveMessage});
}

void UIFriendChatPanel::OnRemoveEvent() {
    for (const std::string& name : m_Listened)
        BroadcastEvent::Unregister(name, {this, &UIFriendChatPanel::OnReceiveMessage});
    m_Listened.clear();
}

void UIFriendChatPanel::OnRefresh(const Args& args) {
    UIWidget::OnRefresh(args);
    // The whole history is read again below; without the clear a second refresh would show each
    // message twice.
    m_channels.clear();
    ChatManager& chat = ChatManager::Instance();
    // The own channel is filed by sender and the friends' channels by target, so both directions
    // of a conversation end up under the friend's id.
    for (const auto& record : chat.GetMessageListFromChannel(OwnUuid())) AddSenderMessage(record);
    for (const auto& entry : Account::Instance().friendLogic().FriendList())
        if (entry)
            for (const auto& record : chat.GetMessageListFromChannel(std::to_string(entry->uuid())))
                AddTargetMessage(record);
}

void UIFriendChatPanel::AddSenderMessage(const std::shared_ptr<ChatMessage>& record) {
    m_channels[record->senderUuid].push_back(record);
}

void UIFriendChatPanel::AddTargetMessage(const std::shared_ptr<ChatMessage>& record) {
    m_channels[record->targetUuid].push_back(record);
}

void UIFriendChatPanel::OnReceiveMessage(const Args& args) {
    if (args.empty()) return;
    const auto record = args[0].GetObject<ChatMessage>();
    if (!record) return;
    // For player 7, a message from 12 to 7 is filed under its sender "12" and one from 7 to 12
    // under its target, also "12".
    if (record->senderUuid != OwnUuid())
        AddSenderMessage(record);
    else
        AddTargetMessage(record);
    const std::string current = std::to_string(m_CurrentFriendUuid);
    // Messages of other conversations are only stored; they are drawn when their friend is
    // selected.
    if (m_ChatPanel && (record->senderUuid == current || record->targetUuid == current))
        m_ChatPanel->ReceiveMessage(record);
}

void UIFriendChatPanel::OnSelectItem(UIChatItem& row) {
    m_CurrentFriendUuid = row.uuid();
    RefreshCurrentFriendMessage();
}

void UIFriendChatPanel::RefreshCurrentFriendMessage() {
    // The selected id is already stored at this point, but without the panel there is nowhere to
    // draw.
    if (!m_ChatPanel) return;
    const auto it = m_channels.find(std::to_string(m_CurrentFriendUuid));
    std::vector<std::shared_ptr<ChatMessage>> records;
    if (it != m_channels.end()) records = it->second;
    // A refresh files received messages before sent ones, so times 10, 30 and then 20 must become
    // 10, 20, 30. The sort works on a copy, and equal times keep the order in which they were
    // filed.
    std::stable_sort(records.begin(), records.end(),
                     [](const auto& a, const auto& b) { return a->receiveTime < b->receiveTime; });
    m_ChatPanel->ReceiveMessages(std::move(records));
}

void UIFriendChatPanel::OnSendContent(const std::string& text) {
    // Zero means that no friend is selected, and the text is dropped.
    if (m_CurrentFriendUuid == 0) return;
    ChatManager::Instance().SendFriendMessage(std::to_string(m_CurrentFriendUuid), text, m_CurrentFriendUuid);
}

void UIFriendChatPanel::OnVisit(UIChatItem& row) {
    // Keeps the panel alive until the call returns, even if the visit releases its other owners.
    auto keep = shared_from_this();
    UIChat::Visit(row.uuid());
}

void UIFriendChatPanel::ClearFriends() {
    // Rows are handed back before the pointers to them are dropped.
    for (const auto& item : m_friends) UIChatItem::Recycle(item);
    m_friends.clear();
}

void UIFriendChatPanel::OnDestroy() {
    m_CurrentFriendUuid = 0;
    ClearFriends();
    m_Parent = {};
    if (m_ChatPanel) m_ChatPanel->Destroy();
}
