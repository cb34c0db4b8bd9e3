#include "ui/gameplay/UIPlayerOpenHud.h"

#include "engine/ui/Slider.h"
#include "framework/Ticker.h"

void UIPlayerOpenHud::OnInit() {
    UIHudBase::OnInit();
    m_Slider = engine::Ref<engine::ui::Slider>(GetComponent<engine::ui::Slider>("progress"));
}

void UIPlayerOpenHud::OnShow() {
    UIHudBase::OnShow();
    Ticker::Add(shared_from_this());
}

void UIPlayerOpenHud::OnHide() {
    UIHudBase::OnHide();
    Ticker::Remove(this);
}

void UIPlayerOpenHud::OnRefresh(const Args& args) {
    UIHudBase::OnRefresh(args);
    if (args.empty()) return;
    m_Time = 0.0f;
    m_MaxTime = args[0].GetFloat();
    // Nothing to wait for: a box that opens in no time opens now.
    if (m_MaxTime <= 0.0f) Complete();
}

void UIPlayerOpenHud::OnTick(uint32_t deltaTime) {
    if (m_MaxTime <= 0.0f) {
        Complete();
        return;
    }
    m_Time += static_cast<float>(deltaTime) / 1000.0f;
    if (m_Time >= m_MaxTime) {
        Complete();
        return;
    }
    if (engine::ui::Slider* slider = m_Slider.get()) slider->setValue(m_Time / m_MaxTime);
}

void UIPlayerOpenHud::Complete() {
    m_Time = 0.0f;
    Hide();
    // Copied first: the callback may show the bar again with a new one.
    const auto done = onComplete;
    if (done) done();
}

void UIPlayerOpenHud::OnDestroy() {
    onComplete = nullptr;
    Ticker::Remove(this);
    UIHudBase::OnDestroy();
}
