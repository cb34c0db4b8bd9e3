#pragma once

#include <string>

#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "net/proto/Message.pb.h"
#include "ui/framework/LoopScrollerView.h"
#include "ui/framework/UIWindow.h"

// The friend window: one row per friend of the server's friend list with picture, level, name, the energy
// gift buttons and a visit button, and an invite share. The list is the friends service's live list; the
// window asks for a fresh one on opening and is redrawn by the service's replies.
class UIFriend : public UIWindow {
public:
    explicit UIFriend(std::string path) : UIWindow(std::move(path)) {}

    void OnCloseClick() { Close(); }
    void OnFacebookPublishClick();
    void OnEnterFriendHome(int index);

    engine::ui::Text* tip() const { return m_Tip.get(); }
    LoopScrollerView* scroll() const { return m_Scroll.get(); }

protected:
    void OnInit() override;
    void OnAddEvent() override;
    void OnRemoveEvent() override;
    void OnRefresh(const Args& args) override;

private:
    void OnUpdateItem(int index, engine::GameObject* cell);
    // The gift dialog waits for the server to accept the gift.
    void OnGiftSent(const proto::Message::SC_SendGiftEnergy& reply);

    engine::Ref<engine::ui::Text> m_Tip;
    engine::Ref<engine::Transform> m_Panel;
    engine::Ref<engine::ui::Button> m_BtnClose;
    engine::Ref<engine::ui::Button> m_BtnShare;
    engine::Ref<LoopScrollerView> m_Scroll;
    bool m_Listening = false;
};
