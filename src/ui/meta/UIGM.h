#pragma once

#include <string>

#include "engine/Ref.h"
#include "engine/ui/InputField.h"
#include "net/proto/Message.pb.h"
#include "ui/framework/SmartButton.h"
#include "ui/framework/UIWindow.h"

// The developer console, opened by the debug hotkey: its line goes to the server as a developer command,
// and the server's answer sends the client back to the start window.
class UIGM : public UIWindow {
public:
    explicit UIGM(std::string path) : UIWindow(std::move(path)) {}

    engine::ui::InputField* input() const { return m_Input.get(); }

protected:
    void OnInit() override;
    void OnAddEvent() override;
    void OnRemoveEvent() override;

private:
    void SendGM();
    void ReceiveGM(const proto::Message::SC_Gm& reply);

    engine::Ref<SmartButton> m_ClostBtn;
    engine::Ref<SmartButton> m_SendBtn;
    engine::Ref<engine::ui::InputField> m_Input;
};
