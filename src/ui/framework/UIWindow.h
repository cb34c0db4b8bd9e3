#pragma once

#include <string>

#include "engine/ui/Button.h"
#include "ui/framework/UIDefine.h"
#include "ui/framework/UIWidget.h"

// A widget that the window manager opens and closes: it knows its layer, life mode and life time, gets a
// canvas and raycaster of its own on the UI camera, and wires the standard close button
// "UIBackground/bar/btn_close" when its layout has one. Every window class has a constructor taking its
// layout path; the manager constructs windows through UIWindowType.
class UIWindow : public UIWidget {
public:
    explicit UIWindow(std::string path) : UIWidget(std::move(path)) {}

    virtual UILayer layer() const { return UILayer::Main; }
    virtual UIWindowLife lifeMode() const { return UIWindowLife::Immediately; }
    virtual float lifeTime() const { return 0.0f; }

    // Stores the arguments and runs OnOpen; the window manager's call.
    void Open(const Args& args);
    // OnClose, then the manager closes it with the pop close type.
    void Close();
    void Destroy() override;

    engine::ui::Button* closeButton() const { return m_ClostBtn.get(); }

protected:
    virtual void OnOpen() {}
    virtual void OnClose() {}
    void DelayInit(const Arg& data) override;
    void InitAssingRoot() override;
    void AddScript() override;

    engine::Ref<engine::ui::Button> m_ClostBtn;

private:
    engine::ui::UIEvent<>::ListenerId m_CloseListener = 0;
};
