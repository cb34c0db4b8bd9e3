/*
 * Runs a window through opening, setup and closing on top of UIWidget. Open stores the arguments
 * in m_Data before OnOpen, so the hook can read them; Close runs OnClose before UIManager takes
 * the window down. DelayInit adds the close button's listener, which leads back to Close, and
 * Destroy takes it off again.
 */
#include "ui/framework/UIWindow.h"

#include "engine/ui/Canvas.h"
#include "engine/ui/GraphicRaycaster.h"
#include "ui/framework/UIManager.h"

void UIWindow::Open(const Args& args) {
    auto keep = shared_from_this();
    m_Data = args;
    OnOpen();
}

void UIWindow::Close() {
    // Holds a reference until the call returns, so the window stays alive here even if DoClose
    // drops the last other owner.
    auto keep = shared_from_this();
    OnClose();
    UIManager::Instance().DoClose(this, UIWindowCloseType::Pop);
}

void UIWindow::DelayInit(const Arg& data) {
    if (auto* button = TryGetComponent<engine::ui::Button>("UIBackground/bar/btn_close")) {
        m_ClostBtn = engine::Ref<engine::ui::Button>(button);
        // Held weakly: the button may outlive this window until its object is gone at the end of the frame.
        std::weak_ptr<UIWidget> self = weak_from_this();
        m_CloseListener = button->onClick().AddListener([self] {
            if (auto window = std::static_pointer_cast<UIWindow>(self.lock()); window && !window->destroyed())
                window->Close();
        });
    }
    UIWidget::DelayInit(data);
}

void UIWindow::InitAssingRoot() {
    auto parent = m_Root.lock();
    SetTransformParent(UIManager::Instance().GetLayerRoot(layer()));
    if (m_Ready && parent) parent->AddNode(shared_from_this());
}

void UIWindow::AddScript() {
    UIWidget::AddScript();
    engine::GameObject* go = m_Instance.get();
    if (!go) return;
    if (!go->GetComponent<engine::ui::GraphicRaycaster>()) go->AddComponent<engine::ui::GraphicRaycaster>();
    auto* canvas = go->GetComponent<engine::ui::Canvas>();
    // A canvas already in the layout is reused; either way it is pointed at the UI camera below.
    if (!canvas) canvas = &go->AddComponent<engine::ui::Canvas>();
    canvas->setRenderMode(engine::ui::RenderMode::ScreenSpaceCamera);
    canvas->setWorldCamera(UIManager::Instance().camera());
}

void UIWindow::Destroy() {
    if (auto* button = m_ClostBtn.get(); button && m_CloseListener)
        button->onClick().RemoveListener(m_CloseListener);
    // Zeroed so that a second Destroy skips the removal.
    m_CloseListener = 0;
    UIWidget::Destroy();
}
