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

// One mail header in the list: state icon, sender, title, age and the sender's picture; pressing it reads
// the mail.
class UIMailItem : public engine::Component {
public:
    std::unique_ptr<engine::Component> Clone() const override { return std::make_unique<UIMailItem>(); }

    void Refresh(int index);
    void ReadMail();
    static std::string CheckFriendPhoto(const std::string& fromUuid);

    engine::Ref<engine::ui::Image> m_imgIcon;
    engine::Ref<engine::ui::Image> m_mailIcon;
    engine::Ref<engine::ui::Text> m_txtFrom;
    engine::Ref<engine::ui::Text> m_txtName;
    engine::Ref<engine::ui::Text> m_txtTime;
    engine::Ref<engine::ui::Button> m_btnRead;
    int m_Index = 0;
    std::vector<std::shared_ptr<proto::Mail>> m_showMailList;

protected:
    void Awake() override { Bind(); }

private:
    void Bind();
    bool m_Bound = false;
};
