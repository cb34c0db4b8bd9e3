/*
 * Shows short messages that rise and disappear at a fixed height. Each message becomes a tip
 * widget that waits in m_WaitList until it is ready, then moves to m_UpdateList, where the
 * timer-driven Update lifts it step by step and destroys it at HEIGHT. The window closes itself
 * once both lists are empty.
 */
#include "ui/framework/UIFloatTip.h"

#include <algorithm>

namespace {
glm::vec2 PositionOf(const UIFloatTipItem& tip) {
    const auto* rt = tip.rectTransform();
    return rt ? rt->anchoredPosition() : glm::vec2(0.0f);
}
float HeightOf(const UIFloatTipItem& tip) {
    const auto* rt = tip.rectTransform();
    return rt ? rt->rect().height : 0.0f;
}
void Place(UIFloatTipItem& tip, glm::vec2 p) {
    if (auto* rt = tip.rectTransform()) rt->setAnchoredPosition(p);
}
}  // namespace

void UIFloatTip::OnOpen() {
    // Before the layout is there, each opening would replace the one before: its message waits in line.
    if (!ready() && !m_Data.empty()) m_TipList.push_back(m_Data[0].ToString());
}

void UIFloatTip::OnRefresh(const Args& args) {
    if (!m_TipList.empty()) {
        // The first showing: every message that came while the layout loaded, the latest among them.
        const std::vector<std::string> waiting = std::move(m_TipList);
        m_TipList.clear();
        for (const std::string& content : waiting) AddTip(content);
        // The arguments are not added as well, because OnOpen has already put their message in the
        // list.
        return;
    }
    if (args.empty()) return;
    AddTip(args[0].ToString());
}

void UIFloatTip::AddTip(const std::string& content) {
    auto tip = UIWidget::Create<UIFloatTipItem>("widget/uifloattipitem.ui");
    tip->setRoot(shared_from_this());
    tip->SetData(Args{content});
    m_WaitList.push_back(tip);
    if (!m_Timer) {
        // The window owns the timer, so the callback must not own the window, or neither would be
        // released.
        std::weak_ptr<UIWidget> self = weak_from_this();
        m_Timer = Timer::Create(
            1,
            [self](const Arg& data) {
                if (auto window = std::static_pointer_cast<UIFloatTip>(self.lock());
                    window && !window->destroyed())
                    window->Update(data);
            },
            Arg(), true, true);
    }
    m_Timer->Start();
}

void UIFloatTip::Update(const Arg& data) {
    (void)data;
    auto keep = shared_from_this();
    // Ready tips are copied out first, because the loop that places them erases from m_WaitList.
    m_List.clear();
    for (const auto& tip : m_WaitList)
        if (tip->ready()) m_List.push_back(tip);
    for (const auto& tip : m_List) {
        glm::vec2 start(0.0f);
        if (!m_UpdateList.empty()) {
            const UIFloatTipItem& newest = *m_UpdateList.back();
            const glm::vec2 p = PositionOf(newest);
            const float h = HeightOf(newest);
            // The newest tip has not cleared the start point yet, so the new one goes below it.
            // With the newest at y 10 and 40 high, the new one starts at y 10 - (40 + SPACE). Tips
            // that become ready in the same tick stack likewise, as each is appended before the
            // next is placed.
            if (p.y <= h + SPACE) start = p - glm::vec2(0.0f, h + SPACE);
        }
        Place(*tip, start);
        std::erase(m_WaitList, tip);
        m_UpdateList.push_back(tip);
    }
    m_List.clear();

    const int rising = static_cast<int>(m_UpdateList.size());
    // Beyond LIMIT the speed grows with the number of tips: if 8 is over the limit, 8 tips rise at
    // 4 times SPEED. They all share one speed, so the gaps between them stay the same.
    const float speed = rising <= LIMIT ? SPEED : static_cast<float>(rising) * 0.5f * SPEED;
    // Finished tips are collected first, since erasing inside the loop would invalidate its
    // iterators.
    std::vector<std::shared_ptr<UIFloatTipItem>> done;
    for (const auto& tip : m_UpdateList) {
        const glm::vec2 p = PositionOf(*tip) + glm::vec2(0.0f, speed);
        Place(*tip, p);
        if (p.y >= HEIGHT) done.push_back(tip);
    }
    for (const auto& tip : done) {
        std::erase(m_UpdateList, tip);
        tip->Destroy();
    }
    // A tip that is still loading stays in m_WaitList and so keeps the window open.
    if (m_WaitList.empty() && m_UpdateList.empty()) Close();
}

void UIFloatTip::Clear() {
    if (m_Timer) m_Timer->Stop();
    m_TipList.clear();
    // Moved out first: destroying a tip must not meet a list being emptied.
    auto waiting = std::move(m_WaitList);
    auto rising = std::move(m_UpdateList);
    m_WaitList.clear();
    m_UpdateList.clear();
    m_List.clear();
    for (const auto& tip : waiting) tip->Destroy();
    for (const auto& tip : rising) tip->Destroy();
}

void UIFloatTip::OnDestroy() {
    Clear();
    if (m_Timer) {
        m_Timer->Destroy();
        m_Timer.reset();
    }
}
