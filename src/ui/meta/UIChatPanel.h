#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/ui/InputField.h"
#include "engine/ui/ScrollRect.h"
#include "social/ChatMessage.h"

class ChatScrollItem;

// The chat view both chat panels share: the message rows (at most 20, own and others' bubbles), the input
// field (at most 59 characters) and the send button; the Return key held sends as well.
class UIChatPanel : public std::enable_shared_from_this<UIChatPanel> {
public:
    static constexpr size_t kMaxRows = 20;
    static constexpr size_t kMaxInput = 60;
    static constexpr float kFillStep = 0.2f;
    static constexpr const char* ChatItemPath = "window/chat/chatitem.ui";

    // Loads its layout at once and puts it under `parent`; `send` gets every accepted message.
    static std::shared_ptr<UIChatPanel> Create(engine::Transform* parent,
                                               std::function<void(const std::string&)> send);
    ~UIChatPanel();
    UIChatPanel(const UIChatPanel&) = delete;
    UIChatPanel& operator=(const UIChatPanel&) = delete;

    void Init();
    void ReceiveMessage(const std::shared_ptr<ChatMessage>& record);
    void ReceiveMessages(std::vector<std::shared_ptr<ChatMessage>> records);
    void AddChatMessage(const std::shared_ptr<ChatMessage>& record);
    void UpdateChatMessage(int index, engine::GameObject* row);
    void Destroy();

    void OnClickSend();
    void OnInputChanged(const std::string& text);
    void OnScrollChanged(glm::vec2 position);

    template <class T>
    T* GetComponent(std::string_view path) const;

    engine::Transform* transform() const { return m_Transform.get(); }
    engine::ui::InputField* inputField() const { return m_InputField.get(); }
    const std::string& content() const { return m_content; }
    const std::vector<std::shared_ptr<ChatMessage>>& messages() const { return m_Messages; }
    const std::deque<engine::Ref<ChatScrollItem>>& items() const { return m_Items; }
    bool locked() const { return m_Lock; }

    std::function<void(const std::string&)> OnSendContent;
    std::function<int(int)> GetItemHeight;

    UIChatPanel() = default;

private:
    static engine::Routine Tick(std::weak_ptr<UIChatPanel> self);
    static engine::Routine Fill(std::weak_ptr<UIChatPanel> self,
                                std::vector<std::shared_ptr<ChatMessage>> records);
    void FillRow(ChatScrollItem& row, const ChatMessage& record) const;
    void ClearRows();

    engine::Ref<engine::Transform> m_Transform;
    engine::Ref<engine::ui::InputField> m_InputField;
    engine::Ref<engine::ui::ScrollRect> m_Scroll;
    engine::Ref<engine::Transform> m_Container;
    std::vector<std::shared_ptr<ChatMessage>> m_Messages;
    std::string m_content;
    std::deque<engine::Ref<ChatScrollItem>> m_Items;
    bool m_Lock = false;
    engine::RoutineHandle m_Fill;
    // Row loads started before the last clear belong to rows that are gone.
    uint64_t m_Generation = 0;
    bool m_Destroyed = false;
};

template <class T>
T* UIChatPanel::GetComponent(std::string_view path) const {
    engine::Transform* root = m_Transform.get();
    engine::Transform* child = root ? root->Find(path) : nullptr;
    return child ? child->gameObject().GetComponent<T>() : nullptr;
}
