#pragma once

#include <memory>
#include <string>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

// One chat bubble: the sender's head picture, name and message, bound to the children "img_head", "txt_name"
// and "txt_msg" when the component wakes or is first written, whichever comes first (a bubble may be written
// while hidden). Names and messages come from other players and show as typed, never as markup.
class ChatItemView : public engine::Component {
public:
    static constexpr const char* kDefaultHead = "icon/head/defaultheadimg";

    std::unique_ptr<engine::Component> Clone() const override { return std::make_unique<ChatItemView>(); }

    void SetName(const std::string& name);
    void SetMsg(const std::string& message);
    // The default head at once, then the picture at `url` when there is one.
    void SetHead(const std::string& url);

    engine::Ref<engine::ui::Image> m_HeadImg;
    engine::Ref<engine::ui::Text> m_NameTxt;
    engine::Ref<engine::ui::Text> m_MsgTxt;

protected:
    void Awake() override { Bind(); }

private:
    void Bind();
    bool m_Bound = false;
};
