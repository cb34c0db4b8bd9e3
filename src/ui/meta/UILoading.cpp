/*
 * Shows loading progress as a bar and a percentage, next to the player's hunger and thirst. The
 * two figures are written on refresh, while the bar and its text follow the progress broadcasts
 * heard between OnAddEvent and OnRemoveEvent.
 */
#include "ui/meta/UILoading.h"

#include <cstdio>

#include "framework/BroadcastEvent.h"
#include "game/Account.h"
#include "game/PlayerVO.h"
#include "ui/framework/LayoutPart.h"
#include "ui/meta/LoadingProgress.h"

std::string UILoading::PercentText(double p) {
    char buffer[32];
    // Up to seven significant digits without trailing zeros: 0.5 gives "50%" and one third gives
    // "33.33333%". The doubled sign prints a single one.
    std::snprintf(buffer, sizeof(buffer), "%.7g%%", p * 100.0);
    return buffer;
}

void UILoading::OnInit() {
    UIWindow::OnInit();
    m_ImgProcessBg = engine::Ref<engine::ui::Image>(GetComponent<engine::ui::Image>("processBg"));
    m_ImgProcess = engine::Ref<engine::ui::Image>(GetComponent<engine::ui::Image>("process"));
    m_TxtProcess = engine::Ref<engine::ui::Text>(GetComponent<engine::ui::Text>("processTxt"));
    m_TxtHungry = engine::Ref<engine::ui::Text>(GetComponent<engine::ui::Text>("txt_hungry"));
    m_TxtThirst = engine::Ref<engine::ui::Text>(GetComponent<engine::ui::Text>("txt_thirst"));
}

void UILoading::OnAddEvent() {
    UIWindow::OnAddEvent();
    BroadcastEvent::Register(LoadingProgress::kEvent, {this, &UILoading::OnLoadProcess});
}

void UILoading::OnRemoveEvent() {
    UIWindow::OnRemoveEvent();
    BroadcastEvent::Unregister(LoadingProgress::kEvent, {this, &UILoading::OnLoadProcess});
}

// Drawn once per opening; without a player (a load before any login) there is nothing to draw.
void UILoading::OnRefresh(const Args& args) {
    UIWindow::OnRefresh(args);
    const auto self = Account::self();
    if (!self || !self->proto()) return;
    layout_part::SetText(m_TxtHungry, std::to_string(self->proto()->hunger()));
    layout_part::SetText(m_TxtThirst, std::to_string(self->proto()->thirst()));
}

void UILoading::OnLoadProcess(const Args& args) {
    const auto p = LoadingProgress::Read(args, "UILoading");
    // Arguments that yield no progress leave the bar and its text as they were.
    if (!p) return;
    if (auto* bar = m_ImgProcess.get())
        bar->gameObject().transform().setLocalScale({static_cast<float>(*p), 1.0f, 1.0f});
    layout_part::SetText(m_TxtProcess, PercentText(*p));
}
