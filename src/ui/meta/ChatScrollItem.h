/*
 * Declares a chat row that keeps both bubble views and a third handle to the one in use, along
 * with its index and height for the code that places it.
 */
#pragma once

#include <memory>
#include <string>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "social/ChatItemView.h"

// One message row: an own-message bubble "self" and another player's bubble "other", one of them in use.
class ChatScrollItem : public engine::Component {
public:
    std::unique_ptr<engine::Component> Clone() const override { return std::make_unique<ChatScrollItem>(); }

    void IsSelf(bool self);
    void SetName(const std::string& name);
    void SetMsg(const std::string& message);
    void SetHead(const std::string& url);
    void onClickImageHead() {}

    int Index() const { return _index; }
    void setIndex(int value) { _index = value; }
    int Height() const { return _height; }
    void setHeight(int value);

    // Null until IsSelf has picked a bubble that exists in the layout.
    ChatItemView* current() const { return m_Current.get(); }
    ChatItemView* self() const { return m_Self.get(); }
    ChatItemView* other() const { return m_Other.get(); }

protected:
    void Awake() override;

private:
    engine::Ref<ChatItemView> m_Self;
    engine::Ref<ChatItemView> m_Other;
    // Refers to the same view as m_Self or m_Other, never to a third one.
    engine::Ref<ChatItemView> m_Current;
    int _index = 0;
    int _height = 0;
};
