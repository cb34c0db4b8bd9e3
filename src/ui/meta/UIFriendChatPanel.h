/*
 * Declares the tab that joins the contact rows, the stored messages and the panel that draws one
 * conversation. m_CurrentFriendUuid links them: selecting a row sets it, and drawing, receiving
 * and sending read it. Broadcasts are heard from OnAddEvent to OnRemoveEvent.
 */
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/Ref.h"
#include "engine/Transform.h"
#include "engine/ui/ToggleGroup.h"
#include "net/proto/Data.pb.h"
#include "social/ChatMessage.h"
#include "ui/framework/UIWidget.h"

class UIChatItem;
class UIChatPanel;

// The Friend tab: the player's friends on the left and the private conversation with the selected one.
class UIFriendChatPanel : public UIWidget {
public:
    UIFriendChatPanel(std::string path, engine::Transform* parent)
        : UIWidget(std::move(path)), m_Parent(parent) {}

    void AddFriendItem(const proto::BaseFrdInfo& entry);
    void OnReceiveMessage(const Args& args);
    void OnSelectItem(UIChatItem& row);
    void OnSendContent(const std::string& text);
    void OnVisit(UIChatItem& row);
    void RefreshCurrentFriendMessage();

    int64_t currentFriend() const { return m_CurrentFriendUuid; }
    const std::shared_ptr<UIChatPanel>& chatPanel() const { return m_ChatPanel; }
    const std::vector<std::shared_ptr<UIChatItem>>& friends() const { return m_friends; }

protected:
    void OnInit() override;
    void OnAddEvent() override;
    void OnRemoveEvent() override;
    void OnRefresh(const Args& args) override;
    void OnDestroy() override;
    void InitAssingRoot() override;

private:
    void AddSenderMessage(const std::shared_ptr<ChatMessage>& record);
    void AddTargetMessage(const std::shared_ptr<ChatMessage>& record);
    std::vector<std::string> ChannelNames() const;
    void ClearFriends();

    // Null until OnInit has created it, so its users test it first.
    std::shared_ptr<UIChatPanel> m_ChatPanel;
    engine::Ref<engine::Transform> m_ChatContainer;
    engine::Ref<engine::Transform> m_FriendContainer;
    engine::Ref<engine::ui::ToggleGroup> m_ToggleGroup;
    // Given at construction, applied in InitAssingRoot and let go on destroy.
    engine::Ref<engine::Transform> m_Parent;
    // Zero until a row is selected and again after destroy; nothing is sent while it is zero.
    int64_t m_CurrentFriendUuid = 0;
    std::vector<std::shared_ptr<UIChatItem>> m_friends;
    // Keyed by the friend's uuid as decimal text, with both directions in one list. Lists stay in
    // the order of filing and are sorted by time only when drawn.
    std::map<std::string, std::vector<std::shared_ptr<ChatMessage>>> m_channels;
    // The names registered, so that the same ones are unregistered.
    std::vector<std::string> m_Listened;
};
