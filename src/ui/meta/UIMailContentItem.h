#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "net/proto/Data.pb.h"

// One attachment of the mail being read, items first and then currencies; pressing it collects that one.
class UIMailContentItem : public engine::Component {
public:
    std::unique_ptr<engine::Component> Clone() const override {
        return std::make_unique<UIMailContentItem>();
    }

    // The stored item attachments of a mail whose ids the item table knows; the others are logged (when
    // `log`) and left out, so that one bad id costs only its own row.
    static std::vector<proto::MailItem> ShownItems(const std::string& mailId, bool log);

    void Refresh(int index);
    void ReceiveItem();

    engine::Ref<engine::GameObject> m_panelDurable;
    engine::Ref<engine::ui::Text> m_txtNum;
    engine::Ref<engine::ui::Image> m_imgItem;
    engine::Ref<engine::ui::Button> m_btnReceive;
    int m_index = 0;
    bool isReceived = false;
    std::vector<proto::MailItem> m_mailItems;
    std::vector<proto::MailCoin> m_mailCoins;

protected:
    void Awake() override { Bind(); }

private:
    void Bind();
    bool m_Bound = false;
};
