#pragma once

#include <memory>
#include <string>

#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "net/proto/Message.pb.h"
#include "ui/framework/LoopScrollerView.h"
#include "ui/framework/UIWindow.h"

// One mail being read: its title and text, the attachment rows while there are attachments, and the delete
// button. The mail service opens it on a read reply and refreshes it with [the reply].
class UIMailContent : public UIWindow {
public:
    explicit UIMailContent(std::string path) : UIWindow(std::move(path)) {}

    void OnCloseClick();
    void DeleteMail();
    void RefreshPanel();

    engine::ui::Text* title() const { return m_mailTitle.get(); }
    engine::ui::Text* content() const { return m_mailContent.get(); }
    engine::ui::Button* deleteButton() const { return m_btnDelete.get(); }
    engine::Transform* attachments() const { return m_panelBottom.get(); }
    LoopScrollerView* scrollView() const { return m_scrollView.get(); }

protected:
    void OnInit() override;
    void OnAddEvent() override;
    void OnRemoveEvent() override;
    void OnRefresh(const Args& args) override;

private:
    void OnUpdateItem(int index, engine::GameObject* cell);

    engine::Ref<engine::Transform> m_panelMain;
    engine::Ref<engine::Transform> m_panelBottom;
    engine::Ref<engine::ui::Button> m_BtnClose;
    engine::Ref<engine::ui::Button> m_btnDelete;
    engine::Ref<LoopScrollerView> m_scrollView;
    engine::Ref<engine::ui::Text> m_mailTitle;
    engine::Ref<engine::ui::Text> m_mailContent;
    std::shared_ptr<const proto::Message::SC_Mail_Read> m_mailInfo;
};
