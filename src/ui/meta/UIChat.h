#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Ref.h"
#include "engine/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "framework/pool/IPoolObjective.h"
#include "ui/framework/UIWindow.h"

class UIWidget;

// The chat window: four tabs (World, Friend, Team, Clan) over one content panel. World and Friend show their
// panels, made on first use under "panelContainer"; Team and Clan only say they are coming.
class UIChat : public UIWindow {
public:
    enum class ChatType { None = 0, World = 1, Friend = 2, Team = 3, Clan = 4 };
    static constexpr const char* WorldPanelPath = "window/chat/uiworldchatpanel.ui";
    static constexpr const char* FriendPanelPath = "window/chat/uifriendchatpanel.ui";
    static constexpr const char* ChatPanelPath = "window/chat/uichatpanel.ui";

    // One tab of the bar, taken from the pool of plain objects.
    class TapButton : public IPoolObjective {
    public:
        using ClickHandler = std::function<void(TapButton&)>;
        void Init(engine::Transform* tab, ChatType type, ClickHandler handler);
        void OnClick();
        void Reset() override;

        engine::Ref<engine::ui::Button> m_Normal;
        ChatType chatType = ChatType::None;
        ClickHandler m_ClickHandler;
    };

    explicit UIChat(std::string path) : UIWindow(std::move(path)) {}

    void OnClickTapBtn(TapButton& tab);
    void SetCurrentTapBtn(TapButton* tab);
    void SetChatType(ChatType type);
    void SetCurrentPanel(const std::shared_ptr<UIWidget>& panel);
    void InitPanel() { SetChatType(ChatType::World); }
    // A contact row's visit: the window closes and the contact's home loads, where a visit is allowed.
    static void Visit(int64_t uuid);

    const std::vector<std::shared_ptr<TapButton>>& tabs() const { return m_TapBtns; }
    const TapButton* currentTab() const { return m_CurrentTapBtn; }
    const std::shared_ptr<UIWidget>& currentPanel() const { return m_CurrentPanel; }
    std::shared_ptr<UIWidget> worldPanel() const { return m_WorldPanel; }
    std::shared_ptr<UIWidget> friendPanel() const { return m_FriendPanel; }

protected:
    void OnInit() override;
    void OnDestroy() override;

private:
    void InitTapButtonBar();
    static std::string Label(ChatType type);

    engine::Ref<engine::Transform> m_PanelContainer;
    engine::Ref<engine::ui::Button> m_BtnClose;
    std::vector<std::shared_ptr<TapButton>> m_TapBtns;
    TapButton* m_CurrentTapBtn = nullptr;
    std::shared_ptr<UIWidget> m_WorldPanel;
    std::shared_ptr<UIWidget> m_FriendPanel;
    std::shared_ptr<UIWidget> m_CurrentPanel;
};
