/*
 * Runs the chat view: it filters what is typed, passes accepted text to OnSendContent and turns
 * records into rows. Records enter through ReceiveMessage or ReceiveMessages, are kept in
 * m_Messages and reach AddChatMessage, whose asynchronous load builds the row. Routines and load
 * callbacks hold the panel weakly, and m_Destroyed and m_Generation let late work be dropped. The
 * panel must already belong to a shared_ptr when Init runs, because the routines start from
 * weak_from_this.
 */
#include "ui/meta/UIChatPanel.h"

#include "config/TextConfig.h"
#include "engine/Input.h"
#include "engine/Utf8.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/Debugger.h"
#include "framework/assets/AssetInfo.h"
#include "framework/assets/AssetManager.h"
#include "game/Account.h"
#include "game/PlayerVO.h"
#include "ui/meta/ChatScrollItem.h"

namespace {

// Code points, with each byte of a malformed sequence counted as one.
size_t CodePoints(std::string_view text) {
    size_t count = 0;
    for (size_t at = 0; at < text.size(); ++count) {
        const auto sequence = engine::Utf8::Decode(text, at);
        // A failed decode still moves on one byte, so malformed text cannot stall the loop. A
        // two-byte letter such as "é" adds one to the count, not two.
        at += sequence ? sequence->length : 1;
    }
    return count;
}

// Lays a loaded layout into `parent`, filling it.
void PlaceUnder(engine::GameObject& go, engine::Transform* parent) {
    if (!parent) return;
    go.transform().SetParent(parent, false);
    if (auto* rect = dynamic_cast<engine::ui::RectTransform*>(&go.transform())) {
        rect->setOffsetMin({0.0f, 0.0f});
        rect->setOffsetMax({0.0f, 0.0f});
    }
}

// Given as text because FillRow compares it with a record's senderUuid; without a player the
// result is an empty string.
std::string OwnUuid() {
    const auto self = Account::self();
    return self ? std::to_string(self->uuid()) : std::string();
}

}  // namespace

// A missing layout is logged but still yields a panel, never null: its widget lookups all return
// null and the methods skip what they cannot find.
std::shared_ptr<UIChatPanel> UIChatPanel::Create(engine::Transform* parent,
                                                 std::function<void(const std::string&)> send) {
    engine::Ref<engine::GameObject> go;
    AssetManager::LoadAssetSync("window/chat/uichatpanel.ui", [&go](const std::shared_ptr<AssetInfo>& info) {
        if (info) go = info->GetBundleObject<engine::GameObject>();
    });
    auto panel = std::make_shared<UIChatPanel>();
    panel->OnSendContent = std::move(send);
    if (engine::GameObject* live = go.get()) {
        PlaceUnder(*live, parent);
        panel->m_Transform = engine::Ref<engine::Transform>(&live->transform());
    } else {
        Debugger::LogError("chat view layout missing: window/chat/uichatpanel.ui");
    }
    // Called after make_shared rather than from a constructor, where weak_from_this would still be
    // empty and Tick would stop at its first pass.
    panel->Init();
    return panel;
}

UIChatPanel::~UIChatPanel() {
    Destroy();
}

// The listeners are bound to the raw `this`, so Destroy has to remove them before the panel's
// memory goes. Without a "scroll" widget Tick never starts, and the Return key, which is polled
// there, sends nothing.
void UIChatPanel::Init() {
    m_InputField = engine::Ref<engine::ui::InputField>(GetComponent<engine::ui::InputField>("txt_input"));
    m_Scroll = engine::Ref<engine::ui::ScrollRect>(GetComponent<engine::ui::ScrollRect>("scroll"));
    engine::Transform* root = m_Transform.get();
    m_Container = engine::Ref<engine::Transform>(root ? root->Find("scroll/container") : nullptr);
    if (auto* label = GetComponent<engine::ui::Text>("sendBtn/text"))
        label->setText(TextConfig::GetLanguangeString("CHAT_SEND_BUTTON", "SEND"));
    if (auto* send = GetComponent<engine::ui::Button>("sendBtn"))
        send->onClick().AddListener(this, &UIChatPanel::OnClickSend);
    if (auto* input = m_InputField.get())
        input->onValueChanged().AddListener(this, &UIChatPanel::OnInputChanged);
    engine::ui::ScrollRect* scroll = m_Scroll.get();
    if (!scroll) return;
    scroll->onValueChanged().AddListener(this, &UIChatPanel::OnScrollChanged);
    scroll->StartRoutine(Tick(weak_from_this()));
}

// Runs once a frame for as long as the panel lives. The strong pointer is local to one pass: it
// keeps the panel valid if sending destroys the view, yet is released before the next wait, so the
// routine never holds the panel alive.
engine::Routine UIChatPanel::Tick(std::weak_ptr<UIChatPanel> self) {
    for (;;) {
        co_await engine::EndOfFrame{};
        auto panel = self.lock();
        if (!panel || panel->m_Destroyed) co_return;
        // A held key is seen on every frame, but OnClickSend empties m_content, so the following
        // passes find nothing to send until more is typed.
        if (engine::Input::GetKey(engine::KeyCode::Return)) panel->OnClickSend();
        // While the reader has not scrolled up, the view is pulled to the bottom every frame,
        // which keeps newly added rows in sight.
        if (!panel->m_Lock)
            if (engine::ui::ScrollRect* scroll = panel->m_Scroll.get())
                scroll->setVerticalNormalizedPosition(0.0f);
    }
}

// Text of 59 code points is accepted and text of 60 is refused whole: the field goes back to the
// last accepted content instead of being cut, so an overlong paste changes nothing. Writing it
// back without notification keeps this handler from being triggered by its own correction.
void UIChatPanel::OnInputChanged(const std::string& text) {
    if (CodePoints(text) >= kMaxInput) {
        if (engine::ui::InputField* input = m_InputField.get()) input->SetTextWithoutNotify(m_content);
        return;
    }
    m_content = text;
}

void UIChatPanel::OnClickSend() {
    if (m_content.empty()) return;
    // Emptied first: the sender may destroy this view.
    const std::string text = std::move(m_content);
    // A moved-from string has an unspecified value; clearing it makes the next empty() test
    // reliable.
    m_content.clear();
    if (engine::ui::InputField* input = m_InputField.get()) input->SetTextWithoutNotify("");
    if (OnSendContent) OnSendContent(text);
}

// At y = 0.5 the view is locked and Tick leaves it alone. At 0.005, close enough to the bottom,
// and at exactly 1.0 it is not locked.
void UIChatPanel::OnScrollChanged(glm::vec2 position) {
    m_Lock = position.y > 0.01f && position.y != 1.0f;
}

void UIChatPanel::ReceiveMessage(const std::shared_ptr<ChatMessage>& record) {
    if (!record) return;
    m_Messages.push_back(record);
    AddChatMessage(record);
}

// Replaces the whole conversation. ClearRows raises the generation, which discards row loads of
// the old list, and the old Fill is stopped because its remaining records would otherwise be added
// under the new generation. Without a scroll view the records are stored but no rows are made.
void UIChatPanel::ReceiveMessages(std::vector<std::shared_ptr<ChatMessage>> records) {
    ClearRows();
    m_Messages = records;
    engine::ui::ScrollRect* scroll = m_Scroll.get();
    if (!scroll) return;
    scroll->StopRoutine(m_Fill);
    m_Fill = scroll->StartRoutine(Fill(weak_from_this(), std::move(records)));
}

// The records are taken by value because the coroutine outlives the call that started it. One row
// load starts every 0.2 seconds, so ten records are spread over about 1.8 seconds; the panel is
// locked afresh for each one and not held during the wait.
engine::Routine UIChatPanel::Fill(std::weak_ptr<UIChatPanel> self,
                                  std::vector<std::shared_ptr<ChatMessage>> records) {
    for (const auto& record : records) {
        if (auto panel = self.lock())
            panel->AddChatMessage(record);
        else
            co_return;
        co_await engine::WaitSeconds{kFillStep};
    }
}

void UIChatPanel::ClearRows() {
    ++m_Generation;
    for (const auto& item : m_Items)
        if (ChatScrollItem* row = item.get()) engine::Destroy(row->gameObject());
    m_Items.clear();
}

// The row is created when its layout arrives, so rows stand in the order their loads finish. The
// record is captured by shared_ptr and stays valid until then.
void UIChatPanel::AddChatMessage(const std::shared_ptr<ChatMessage>& record) {
    if (!record || m_Destroyed) return;
    std::weak_ptr<UIChatPanel> self = weak_from_this();
    const uint64_t generation = m_Generation;
    AssetManager::LoadAssetAsync(
        ChatItemPath, [self, record, generation](const std::shared_ptr<AssetInfo>& info) {
            auto panel = self.lock();
            // The view was destroyed or cleared while the row loaded: the row is not wanted any more.
            if (!panel || panel->m_Destroyed || panel->m_Generation != generation || !info) return;
            engine::Transform* container = panel->m_Container.get();
            if (!container) return;
            // With 20 rows present the oldest is removed before the new one is added, so the limit
            // is never exceeded. Only the row goes; its record stays in m_Messages.
            if (panel->m_Items.size() >= kMaxRows) {
                if (ChatScrollItem* oldest = panel->m_Items.front().get())
                    engine::Destroy(oldest->gameObject());
                panel->m_Items.pop_front();
            }
            engine::Ref<engine::GameObject> go = info->GetBundleObject<engine::GameObject>();
            engine::GameObject* row = go.get();
            if (!row) return;
            row->transform().SetParent(container, false);
            ChatScrollItem& item = row->AddComponent<ChatScrollItem>();
            panel->FillRow(item, *record);
            panel->m_Items.emplace_back(&item);
        });
}

void UIChatPanel::FillRow(ChatScrollItem& row, const ChatMessage& record) const {
    row.IsSelf(record.senderUuid == OwnUuid());
    row.SetName(record.senderName);
    row.SetMsg(record.content);
    row.SetHead(record.senderHeadIcon);
}

// Redraws an existing row object from the stored record at `index`; an index outside m_Messages is
// ignored. The component is added only when missing, so a reused row does not collect a second
// one.
void UIChatPanel::UpdateChatMessage(int index, engine::GameObject* row) {
    if (!row || index < 0 || static_cast<size_t>(index) >= m_Messages.size()) return;
    ChatScrollItem* item = row->GetComponent<ChatScrollItem>();
    if (!item) item = &row->AddComponent<ChatScrollItem>();
    FillRow(*item, *m_Messages[static_cast<size_t>(index)]);
}

// Also reached from the destructor, so it may run a second time after an explicit call. The flag
// is set first so that pending loads and Tick give up. The layout object itself is not destroyed
// here.
void UIChatPanel::Destroy() {
    m_Destroyed = true;
    m_Fill = {};
    if (auto* send = GetComponent<engine::ui::Button>("sendBtn"))
        send->onClick().RemoveListener(this, &UIChatPanel::OnClickSend);
    if (auto* input = m_InputField.get())
        input->onValueChanged().RemoveListener(this, &UIChatPanel::OnInputChanged);
    if (engine::ui::ScrollRect* scroll = m_Scroll.get()) {
        scroll->onValueChanged().RemoveListener(this, &UIChatPanel::OnScrollChanged);
        scroll->StopAllRoutines();
    }
    m_Messages.clear();
}
