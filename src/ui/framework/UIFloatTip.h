#pragma once

#include <memory>
#include <string>
#include <vector>

#include "framework/Timer.h"
#include "ui/framework/UIFloatTipItem.h"
#include "ui/framework/UIWindow.h"

// Short messages that rise from a fixed point of the tip layer and vanish 200 pixels up; further tips queue
// below the newest and the column speeds up while more than two are in flight. An empty window: each message
// is a UIFloatTipItem child. It closes itself when no tip is left. Opened with [content] by
// UIManager::ShowFloatTip; messages sent while its layout still loads are queued and shown in order.
class UIFloatTip : public UIWindow {
public:
    static constexpr float SPEED = 2.0f;
    static constexpr float HEIGHT = 200.0f;
    static constexpr float SPACE = 8.0f;
    static constexpr int LIMIT = 2;

    explicit UIFloatTip(std::string path) : UIWindow(std::move(path)) {}
    UILayer layer() const override { return UILayer::Tip; }

    // One step: place the tips whose layouts are ready, raise every rising tip, drop those at the top.
    void Update(const Arg& data);
    void Clear();

    const std::vector<std::shared_ptr<UIFloatTipItem>>& waitList() const { return m_WaitList; }
    const std::vector<std::shared_ptr<UIFloatTipItem>>& updateList() const { return m_UpdateList; }

protected:
    void OnOpen() override;
    void OnRefresh(const Args& args) override;
    void OnDestroy() override;
    void OnClose() override { Clear(); }

private:
    void AddTip(const std::string& content);

    std::vector<std::shared_ptr<UIFloatTipItem>> m_WaitList;
    std::vector<std::shared_ptr<UIFloatTipItem>> m_UpdateList;
    std::vector<std::shared_ptr<UIFloatTipItem>> m_List;
    // Messages that came before the layout was there, in order.
    std::vector<std::string> m_TipList;
    std::shared_ptr<Timer> m_Timer;
};
