/*
 * Sends the typed line to the server and logs in again once an answer arrives. The button and
 * answer handlers are attached in OnAddEvent and detached in OnRemoveEvent.
 */
#include "ui/meta/UIGM.h"

#include "net/GameServer.h"
#include "startup/GameManager.h"

void UIGM::OnInit() {
    UIWindow::OnInit();
    m_ClostBtn = engine::Ref<SmartButton>(GetComponent<SmartButton>("panel/btn_close"));
    m_SendBtn = engine::Ref<SmartButton>(GetComponent<SmartButton>("panel/btn_send"));
    m_Input = engine::Ref<engine::ui::InputField>(GetComponent<engine::ui::InputField>("panel/InputField"));
}

void UIGM::OnAddEvent() {
    UIWindow::OnAddEvent();
    // Close belongs to UIWindow, so the listener is added with a UIWindow pointer; the removal
    // names the same pair to match it.
    if (auto* button = m_ClostBtn.get())
        button->onClick().AddListener(static_cast<UIWindow*>(this), &UIWindow::Close);
    if (auto* button = m_SendBtn.get()) button->onClick().AddListener(this, &UIGM::SendGM);
    GameServer::Instance().Register(this, &UIGM::ReceiveGM);
}

// The server's answer must not reach a console that is gone.
void UIGM::OnRemoveEvent() {
    UIWindow::OnRemoveEvent();
    if (auto* button = m_ClostBtn.get())
        button->onClick().RemoveListener(static_cast<UIWindow*>(this), &UIWindow::Close);
    if (auto* button = m_SendBtn.get()) button->onClick().RemoveListener(this, &UIGM::SendGM);
    GameServer::Instance().UnRegister(this, &UIGM::ReceiveGM);
}

void UIGM::SendGM() {
    const engine::ui::InputField* field = m_Input.get();
    // A missing field or an empty line sends nothing; other text goes out as typed, spaces
    // included.
    if (!field || field->text().empty()) return;
    proto::Message::CS_Gm_Add request;
    request.set_keyword(field->text());
    GameServer::Instance().Send(request);
}

// The answer's content is not read, so any SC_Gm leads to the relogin.
void UIGM::ReceiveGM(const proto::Message::SC_Gm& reply) {
    (void)reply;
    // The relogin clears the windows, this one among them.
    const auto keep = shared_from_this();
    GameManager::Instance().Relogin();
}
