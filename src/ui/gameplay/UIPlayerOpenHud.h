#pragma once

#include <functional>
#include <string>

#include "engine/Ref.h"
#include "ui/framework/UIHudBase.h"

namespace engine::ui {
class Slider;
}

// The progress bar over the local player on "widget/uiplayeropenhud.ui": shown with a duration in seconds,
// it fills while ticking and calls back once when full (at once for no duration); hiding it cancels.
class UIPlayerOpenHud : public UIHudBase {
public:
    static constexpr const char* kPath = "widget/uiplayeropenhud.ui";

    explicit UIPlayerOpenHud(std::string path) : UIHudBase(std::move(path)) {}

    void OnTick(uint32_t deltaTime) override;

    std::function<void()> onComplete;
    float time() const { return m_Time; }
    float maxTime() const { return m_MaxTime; }

protected:
    void OnInit() override;
    void OnShow() override;
    void OnHide() override;
    void OnRefresh(const Args& args) override;
    void OnDestroy() override;

private:
    // Hides the bar, then calls back.
    void Complete();

    engine::Ref<engine::ui::Slider> m_Slider;
    float m_Time = 0.0f;
    float m_MaxTime = 0.0f;
};
