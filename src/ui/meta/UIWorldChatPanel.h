/*
 * Declares the widget behind the world chat tab, which owns its chat panel and contact rows and
 * refers to the layout's nodes through Ref members.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/Ref.h"
#include "engine/Transform.h"
#include "engine/ui/ToggleGroup.h"
#include "net/proto/Message.pb.h"
#include "ui/framework/UIWidget.h"

// Forward declarations are enough here, since the header only names these types in references and
// shared pointers.
class UIChatItem;
class UIChatPanel;

// The World tab: the world chat and a column of the contacts met in world chat.
class UIWorldChatPanel : public UIWidget {
public:
    UIWorldChatPanel(std::string path, engine::Transform* parent)
        : UIWidget(std::move(path)), m_Parent(parent) {}

    void OnReceiveMessage(const Args& args);
    void OnSendContent(const std::string& text);
    void ReceiveInfos(const proto::Message::SC_ReqSpecialFrdInfo& reply);
    void AddItem(const proto::BaseFrdInfo& entry);
    void OnVisit(UIChatItem& row);

    const std::shared_ptr<UIChatPanel>& chatPanel() const { return m_ChatPanel; }
    const std::vector<std::shared_ptr<UIChatItem>>& items() const { return m_Items; }

protected:
    void OnInit() override;
    void OnAddEvent() override;
    void OnRemoveEvent() override;
    void OnRefresh(const Args& args) override;
    void OnDestroy() override;
    void InitAssingRoot() override;

private:
    std::shared_ptr<UIChatPanel> m_ChatPanel;
    engine::Ref<engine::Transform> m_ChatContainer;
    engine::Ref<engine::Transform> m_ScrollContainer;
    engine::Ref<engine::ui::ToggleGroup> m_ToggleGroup;
    // Given at construction, used by InitAssingRoot and cleared in OnDestroy.
    engine::Ref<engine::Transform> m_Parent;
    // Rows in the order their loading finished; OnDestroy recycles them.
    std::vector<std::shared_ptr<UIChatItem>> m_Items;
    // True from OnInit until the contact reply arrives or the panel is destroyed.
    bool m_Awaiting = false;
};
