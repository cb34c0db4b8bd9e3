/*
 * Fills a confirm dialog from its opening data and runs the action belonging to the button
 * pressed. OnInit looks up the texts and buttons, OnOpen copies the data into members, and
 * OnRefresh shows those members rather than its argument. A press goes through a listener to
 * OnConfirm or OnCancel and on to Choose.
 */
#include "ui/framework/UIConfirmTip.h"

#include "config/TextConfig.h"

namespace {
UIConfirmTip::Action ActionOf(const Arg& arg) {
    const auto* action = arg.As<UIConfirmTip::Action>();
    // A null entry, or one holding another type, gives an empty function, which Choose skips.
    return action ? *action : UIConfirmTip::Action();
}
}  // namespace

const Arg& UIConfirmTip::Entry(const Args& args, size_t index) {
    // Static, because the returned reference must outlive the call.
    static const Arg none;
    return index < args.size() ? args[index] : none;
}

void UIConfirmTip::SetCaption(engine::ui::Button* button, const std::string& caption) {
    if (!button) return;
    if (auto* text = button->gameObject().GetComponentInChildren<engine::ui::Text>(true))
        text->setText(caption);
}

void UIConfirmTip::OnInit() {
    UIWindow::OnInit();
    m_TxtTitle = engine::Ref<engine::ui::Text>(GetComponent<engine::ui::Text>("content/txt_title"));
    m_TxtMsg = engine::Ref<engine::ui::Text>(GetComponent<engine::ui::Text>("content/txt_msg"));
    m_BtnConfirm =
        engine::Ref<engine::ui::Button>(GetComponent<engine::ui::Button>("content/BtnContainer/btn_confirm"));
    m_BtnCancel =
        engine::Ref<engine::ui::Button>(GetComponent<engine::ui::Button>("content/BtnContainer/btn_cancel"));
    SetCaption(m_BtnConfirm.get(), TextConfig::GetLanguangeString("UI_BUTTON_OK", "OK"));
    SetCaption(m_BtnCancel.get(), TextConfig::GetLanguangeString("UI_BUTTON_CANCEL", "CANCEL"));
    if (auto* msg = m_TxtMsg.get()) msg->gameObject().SetActive(true);
    // If OnOpen ran before the controls were found, its refresh had nothing to write to; this one
    // shows what it stored.
    OnRefresh(Args());
}

void UIConfirmTip::OnAddEvent() {
    // The listeners hold only a weak pointer, so they do not keep the window alive and do nothing
    // once it is gone.
    std::weak_ptr<UIWidget> self = weak_from_this();
    if (auto* b = m_BtnConfirm.get())
        b->onClick().AddListener([self] {
            if (auto tip = std::static_pointer_cast<UIConfirmTip>(self.lock())) tip->OnConfirm();
        });
    if (auto* b = m_BtnCancel.get())
        b->onClick().AddListener([self] {
            if (auto tip = std::static_pointer_cast<UIConfirmTip>(self.lock())) tip->OnCancel();
        });
}

void UIConfirmTip::OnRemoveEvent() {
    // Clears all listeners on the button, including those added from elsewhere through
    // confirmButton().
    if (auto* b = m_BtnConfirm.get()) b->onClick().RemoveAllListeners();
    if (auto* b = m_BtnCancel.get()) b->onClick().RemoveAllListeners();
}

void UIConfirmTip::OnOpen() {
    m_title = Entry(m_Data, 0).GetString();
    m_msg = Entry(m_Data, 1).GetString();
    ConfirmHandler = ActionOf(Entry(m_Data, 2));
    CancelHandler = ActionOf(Entry(m_Data, 3));
    m_OnlyConfirm = Entry(m_Data, 4).IsNull() ? false : Entry(m_Data, 4).GetBool();
    OnRefresh(m_Data);
}

void UIConfirmTip::OnRefresh(const Args& args) {
    (void)args;
    if (auto* t = m_TxtTitle.get())
        t->setText(m_title.empty() ? TextConfig::GetLanguangeString("TIP_COMMON_TITLE", "TIPS") : m_title);
    if (auto* t = m_TxtMsg.get()) t->setText(m_msg);
    // Both ways: a dialog shown again while open must not keep an earlier opening's choice.
    if (auto* b = m_BtnCancel.get()) b->gameObject().SetActive(!m_OnlyConfirm);
}

void UIConfirmTip::OnConfirm() {
    Choose(ConfirmHandler);
}

void UIConfirmTip::OnCancel() {
    Choose(CancelHandler);
}

// The action is taken by value: closing may lead to OnDestroy, which empties both handlers, and a
// reference would then find nothing left to call.
void UIConfirmTip::Choose(Action chosen) {
    // Keeps the window alive through Close and the action, even if its other owners let go.
    auto keep = shared_from_this();
    // Closed first, so that an action opening another dialog shows it instead of refilling this one.
    if (!destroyed()) Close();
    if (chosen) chosen();
}

void UIConfirmTip::OnDestroy() {
    UIWindow::OnDestroy();
    ConfirmHandler = nullptr;
    CancelHandler = nullptr;
}
