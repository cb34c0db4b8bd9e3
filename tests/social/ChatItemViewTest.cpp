/*
 * Builds a chat bubble from bare objects and checks that ChatItemView finds its children by name,
 * shows texts and loads the head picture over HTTP from a local host.
 */
#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "engine/assets/PngCodec.h"
#include "engine/assets/WebRequest.h"
#include "framework/assets/HttpRemoteTransport.h"
#include "social/ChatItemView.h"
#include "support/TempFolder.h"
#include "support/assets/AssetHost.h"
#include "support/game/GameNetTestSupport.h"

namespace {

class ChatItemViewTest : public game_test::GameNetTest {
protected:
    void SetUp() override {
        GameNetTest::SetUp();
        // Clears web request state left by earlier tests before a transport is put in place.
        engine::WebRequest::Reset();
        HttpRemoteTransport::InstallIfNone();
    }
    // A bubble as the chat rows hold one.
    static ChatItemView& Bubble() {
        engine::GameObject& row = engine::GameObject::Create("bubble");
        // These names are what the view looks up, so they have to match it exactly. The children
        // exist before the component is added, and one frame lets it bind them.
        for (const char* name : {"img_head", "txt_name", "txt_msg"}) {
            engine::GameObject& child = engine::GameObject::Create(name);
            child.transform().SetParent(&row.transform());
            if (std::string(name) == "img_head")
                child.AddComponent<engine::ui::Image>();
            else
                child.AddComponent<engine::ui::Text>();
        }
        ChatItemView& view = row.AddComponent<ChatItemView>();
        Frames(1);
        return view;
    }
};

TEST_F(ChatItemViewTest, BindsItsChildrenShowsTheTextsAndLoadsTheHeadPicture) {
    ChatItemView& view = Bubble();
    ASSERT_NE(view.m_HeadImg.get(), nullptr);
    view.SetName("Ada");
    view.SetMsg("<b>not markup</b>");
    EXPECT_EQ(view.m_NameTxt->text(), "Ada");
    EXPECT_EQ(view.m_MsgTxt->text(), "<b>not markup</b>");

    view.SetHead("");
    Frames(2);
    EXPECT_EQ(view.m_HeadImg->sprite(), nullptr);  // the default head: no such picture in this test

    testing_support::TempFolder pictures;
    std::string error;
    // A 4 by 2 picture with four bytes per pixel needs 4 * 2 * 4 = 32 bytes. The sprite width of 4
    // checked below identifies this file as the one shown.
    pictures.Write("ada.png",
                   engine::PngCodec::Encode({4, 2, std::vector<std::uint8_t>(32, 100)}, error).value());
    assettest::AssetHost host(pictures.path(), "pic");
    view.SetHead(host.baseUrl() + "ada.png");
    ASSERT_TRUE(StepUntil([&] { return view.m_HeadImg->sprite() != nullptr; }));
    EXPECT_EQ(view.m_HeadImg->sprite()->rect().width, 4.0f);
}

}  // namespace
