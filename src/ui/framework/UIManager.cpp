/*
 * Opens, refreshes and closes windows by type, and decides what becomes of a window when it
 * closes. Do looks the type up in m_WindowDict; an open first passes OpenPreprocess, which frees
 * the layer by pushing a covered Main window onto m_WindowStack or closing the window of another
 * layer. DoClose gives up the layer entry, then destroys the window, hides it, or hides it with a
 * countdown in m_TimeDict that Update ends. A pop close on Main reopens the top of the stack
 * through Do. Init fills the layer roots that GetLayerRoot hands out.
 */
#include "ui/framework/UIManager.h"

#include <algorithm>
#include <stdexcept>

#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasTypes.h"
#include "framework/Debugger.h"
#include "ui/framework/RedSpotListener.h"
#include "ui/framework/UIAdvancedConfirmTip.h"
#include "ui/framework/UIConfirmTip.h"
#include "ui/framework/UIControlTypes.h"
#include "ui/framework/UIFloatTip.h"
#include "ui/framework/UIWindowPath.h"
#include "ui/gameplay/UIBreathEffect.h"
#include "ui/gameplay/UIIconTips.h"
#include "ui/gameplay/UIMonsterTextBlood.h"
#include "ui/gameplay/UIPlayerTextBlood.h"
#include "ui/gameplay/UIPlayerTextExp.h"
#include "ui/gameplay/UIPlayerTextTip.h"
#include "ui/meta/UIDetailItem.h"
#include "ui/meta/UIGM.h"

namespace {
struct LayerPath {
    UILayer layer;
    const char* path;
};
// Init looks up each path once; a layer without a row here gets the canvas root from GetLayerRoot,
// with an error logged.
constexpr LayerPath kLayerRoots[] = {
    {UILayer::Hud, "UICanvas/Hud"},
    {UILayer::Main, "UICanvas/Window"},
    {UILayer::Sub, "UICanvas/Sub"},
    {UILayer::Tip, "UICanvas/Tip"},
    {UILayer::WorldView, "UICanvas/WorldView"},
    {UILayer::Loading, "UICanvas/Loading"},
};
}  // namespace

UIManager::UIManager() {
    engine::ui::CanvasTypes::Register();
    RedSpotListener::RegisterType();
    UIControlTypes::Register();
    UIBreathEffect::RegisterType();
    UIDetailItem::RegisterType();
}

void UIManager::Init() {
    engine::GameObject* canvas = engine::GameObject::Find("UICanvas");
    if (!canvas) {
        Debugger::LogError("not find UICanvas");
        return;
    }
    m_Root = engine::Ref<engine::Transform>(&canvas->transform());
    if (auto* c = canvas->GetComponent<engine::ui::Canvas>())
        m_Camera = engine::Ref<engine::Camera>(c->worldCamera());
    // Found before the moves: a kept object is still found by name, but not by a path from the active scene.
    std::vector<std::pair<UILayer, engine::GameObject*>> layers;
    for (const LayerPath& lp : kLayerRoots) layers.emplace_back(lp.layer, engine::GameObject::Find(lp.path));
    engine::DontDestroyOnLoad(*canvas);
    // The canvas draws and hit-tests through its camera: without it, windows fall back to the game camera.
    if (engine::Camera* camera = m_Camera.get()) engine::DontDestroyOnLoad(camera->gameObject());
    if (engine::GameObject* es = engine::GameObject::Find("EventSystem")) engine::DontDestroyOnLoad(*es);
    for (const auto& [layer, go] : layers)
        if (go) m_LayerRootDict.insert_or_assign(layer, engine::Ref<engine::Transform>(&go->transform()));
}

void UIManager::Update(uint32_t deltaTime) {
    if (Debugger::isDebug && engine::Input::GetKey(engine::KeyCode::LeftControl) &&
        engine::Input::GetKey(engine::KeyCode::G))
        Do<UIGM>(UICmd::Open, Args());

    // The countdowns are first sorted into expired and running, so that no entry is erased and no
    // window destroyed while m_TimeDict is being walked.
    m_TimeClear.clear();
    m_TimeUpdate.clear();
    // Milliseconds to seconds, the unit of the countdowns: a 16 ms frame adds 0.016.
    const float dt = static_cast<float>(deltaTime) / 1000.0f;
    for (const auto& [type, elapsed] : m_TimeDict) {
        const std::shared_ptr<UIWindow> window = Held(type.id());
        // A countdown also ends when its window is no longer held. With a lifeTime of 10 and 9.99
        // elapsed, a 0.016 step reaches 10.006, so the window goes in this frame.
        if (!window || elapsed + dt >= window->lifeTime())
            m_TimeClear.push_back(type);
        else
            m_TimeUpdate.push_back(type);
    }
    for (auto& [type, elapsed] : m_TimeDict)
        if (std::find(m_TimeUpdate.begin(), m_TimeUpdate.end(), type) != m_TimeUpdate.end()) elapsed += dt;
    for (const UIWindowType& type : m_TimeClear) {
        std::erase_if(m_TimeDict, [&](const auto& entry) { return entry.first == type; });
        std::shared_ptr<UIWindow> window = Held(type.id());
        if (!window) continue;
        // Out of both tables before Destroy, so code running inside it already sees the type as
        // not held; the local pointer keeps the object alive until then.
        m_WindowDict.erase(type.id());
        window->Destroy();
    }
}

// Entry point for all three commands. Refresh on a type that isn't held logs an error, Close on
// one does nothing, and Open creates it.
void UIManager::Do(const UIWindowType& type, UICmd cmd, const Args& args) {
    if (!type.isWindow()) {
        Debugger::LogError(type.name() + " is not sub class of UIWindow");
        return;
    }
    Debugger::LogFormat("ui cmd:{0}, window type:{1}", ToString(cmd), type.name());
    switch (cmd) {
        case UICmd::Refresh: {
            if (std::shared_ptr<UIWindow> window = Held(type.id()))
                window->Refresh(args);
            else
                Debugger::LogErrorFormat("{0} isn't opened, refresh failed.", type.name());
            return;
        }
        case UICmd::Close: {
            if (std::shared_ptr<UIWindow> window = Held(type.id())) window->Close();
            return;
        }
        case UICmd::Open: {
            std::shared_ptr<UIWindow> window = Held(type.id());
            if (window) {
                // Cancels a pending countdown, or Update would destroy the window after it has
                // been reopened.
                std::erase_if(m_TimeDict, [&](const auto& entry) { return entry.first == type; });
                // The layer is freed before the window shows, so the previous window is hidden or
                // destroyed first.
                if (TakesLayerSlot(type)) OpenPreprocess(window->layer(), type);
                window->SetData(args);
                window->Show();
            } else {
                // The layer is asked of the window object, so it must be created before the
                // preprocess; if creation fails, the layer and the tables are left as they were.
                window = type.Create(UIWindowPath::GetPath(type));
                if (!window) return;
                if (TakesLayerSlot(type)) OpenPreprocess(window->layer(), type);
                m_WindowDict.insert_or_assign(type.id(), HeldWindow{type, window});
            }
            window->Open(args);
            m_CurrentWindow = window;
            return;
        }
    }
}

void UIManager::OpenPreprocess(UILayer layer, const UIWindowType& key) {
    if (auto it = m_LayerWindowDict.find(layer); it != m_LayerWindowDict.end()) {
        // Reopening the type that already has the layer must not close or push it.
        if (it->second == key) return;
        if (layer == UILayer::Main)
            ClearLayerMain(true);
        else
            ClearLayer(layer);
    }
    m_LayerWindowDict.insert_or_assign(layer, key);
}

void UIManager::ClearLayerMain(bool stack) {
    // Sub windows are closed in both modes, before the main window is touched.
    ClearLayer(UILayer::Sub);
    if (!stack) {
        // A normal close, not a pop: the back stack is kept and nothing is reopened from it.
        ClearLayer(UILayer::Main);
        return;
    }
    auto it = m_LayerWindowDict.find(UILayer::Main);
    if (it == m_LayerWindowDict.end()) return;
    if (std::shared_ptr<UIWindow> window = Held(it->second.id()))
        DoClose(window.get(), UIWindowCloseType::Push);
}

void UIManager::ClearLayer(UILayer layer) {
    auto it = m_LayerWindowDict.find(layer);
    if (it == m_LayerWindowDict.end()) return;
    // A copy, because DoClose can erase the map entry it came from.
    const UIWindowType type = it->second;
    if (std::shared_ptr<UIWindow> window = Held(type.id())) DoClose(window.get(), UIWindowCloseType::Normal);
    // The close may have changed the entry: remove it only while it still names the closed type.
    if (auto again = m_LayerWindowDict.find(layer); again != m_LayerWindowDict.end() && again->second == type)
        m_LayerWindowDict.erase(again);
}

void UIManager::DoClose(UIWindow* window, UIWindowCloseType closeType) {
    if (!window) return;
    // Looked up by the object's dynamic type and then compared by address, so a window the manager
    // no longer holds is ignored, even if a newer one of its type is held.
    auto found = m_WindowDict.find(std::type_index(typeid(*window)));
    if (found == m_WindowDict.end() || found->second.window.get() != window) return;
    const UIWindowType type = found->second.type;
    // Keeps the window alive to the end of the call, past its removal from m_WindowDict.
    const std::shared_ptr<UIWindow> held = found->second.window;
    if (m_CurrentWindow.lock() == held) m_CurrentWindow.reset();
    const UILayer layer = held->layer();
    // Only the layer's own window gives up the layer: closing a hidden or covered window leaves the open one
    // be.
    auto entry = m_LayerWindowDict.find(layer);
    const bool wasLayerWindow = entry != m_LayerWindowDict.end() && entry->second == type;
    if (wasLayerWindow) m_LayerWindowDict.erase(entry);

    if (closeType == UIWindowCloseType::Push) {
        // A pushed window stays held and hidden whatever its life mode, with no countdown started.
        // A type can be on the stack more than once: opening main windows A, B, A, B in turn
        // leaves A, B, A there.
        m_WindowStack.push_back(type);
        held->Hide();
        return;
    }
    // Closed while covered: off the back stack too, or closing the window above would bring back an empty
    // copy of it.
    if (!wasLayerWindow) std::erase(m_WindowStack, type);
    switch (held->lifeMode()) {
        case UIWindowLife::Immediately:
            m_WindowDict.erase(type.id());
            held->Destroy();
            break;
        case UIWindowLife::Later: {
            // A type has at most one countdown, so closing it again restarts the existing entry
            // from 0.
            auto it = std::find_if(m_TimeDict.begin(), m_TimeDict.end(),
                                   [&](const auto& e) { return e.first == type; });
            if (it != m_TimeDict.end())
                it->second = 0.0f;
            else
                m_TimeDict.emplace_back(type, 0.0f);
            held->Hide();
            break;
        }
        case UIWindowLife::Always:
            held->Hide();
            break;
        default:
            throw std::out_of_range("UIWindowLife");
    }
    // Runs last, when the layer is already free. Closing a window that didn't have the layer
    // brings nothing back, as another may still be open there.
    if (closeType == UIWindowCloseType::Pop && wasLayerWindow) ClosePostprocess(layer);
}

void UIManager::ClosePostprocess(UILayer layer) {
    if (layer != UILayer::Main || m_WindowStack.empty()) return;
    // Taken off the stack before the open, which may itself change the stack. The type is opened
    // with empty arguments, not those of its earlier open, and is created anew if it is no longer
    // held.
    const UIWindowType type = m_WindowStack.back();
    m_WindowStack.pop_back();
    Do(type, UICmd::Open, Args());
}

void UIManager::Clear() {
    // The locked pointer keeps the window alive until Close has returned.
    std::shared_ptr<UIWindow> current = m_CurrentWindow.lock();
    if (!current) return;
    current->Close();
    m_CurrentWindow.reset();
}

engine::Transform* UIManager::GetLayerRoot(UILayer layer) const {
    auto it = m_LayerRootDict.find(layer);
    // Also covers a root whose object has since been destroyed. The fallback is itself null while
    // no root is set.
    if (it == m_LayerRootDict.end() || !it->second) {
        Debugger::LogErrorFormat("not find layer {0}", ToString(layer));
        return m_Root.get();
    }
    return it->second.get();
}

engine::ui::RectTransform* UIManager::hudCanvas() const {
    auto it = m_LayerRootDict.find(UILayer::Hud);
    // Null as well when the Hud root's transform is not a RectTransform.
    return it == m_LayerRootDict.end() ? nullptr : dynamic_cast<engine::ui::RectTransform*>(it->second.get());
}

// Points into the map, so the result is valid only until that layer's entry is removed; copy the
// type to keep it longer.
const UIWindowType* UIManager::layerWindow(UILayer layer) const {
    auto it = m_LayerWindowDict.find(layer);
    return it == m_LayerWindowDict.end() ? nullptr : &it->second;
}

bool UIManager::hasCountdown(const UIWindowType& type) const {
    return std::any_of(m_TimeDict.begin(), m_TimeDict.end(), [&](const auto& e) { return e.first == type; });
}

std::shared_ptr<UIWindow> UIManager::Held(std::type_index type) const {
    auto it = m_WindowDict.find(type);
    return it == m_WindowDict.end() ? nullptr : it->second.window;
}

// Without a layer entry, a float tip window skips OpenPreprocess on opening, and DoClose doesn't
// treat it as the layer's window.
bool UIManager::TakesLayerSlot(const UIWindowType& type) {
    return !(type == UIWindowType::Of<UIFloatTip>());
}

// An empty function becomes a null Arg rather than an object wrapping nothing, so a missing
// handler can be told from a real one.
Arg UIManager::ActionArg(Action action) {
    return action ? Arg::Object(std::move(action)) : Arg();
}

void UIManager::ShowConfimsTip(const std::string& title, const std::string& msg, Action confirmHandler,
                               Action cancelHandler, bool onlyConfirm) {
    // Arguments go by position: title 0, message 1, confirm 2, cancel 3, onlyConfirm 4. Changing
    // the order here means changing the dialog that reads them.
    Do<UIConfirmTip>(UICmd::Open, Args{title, msg, ActionArg(std::move(confirmHandler)),
                                       ActionArg(std::move(cancelHandler)), onlyConfirm});
}

void UIManager::ShowAdvancedTip(const std::string& title, const std::string& msg, Action confirmHandler,
                                Action cancelHandler, bool onlyConfirm, const std::string& iconPath,
                                const std::string& confirmTxt, const std::string& cancelTxt,
                                bool confirmAvailable, bool cancelAvailable) {
    // The first five positions match ShowConfimsTip; then come the icon at 5, the two button texts
    // at 6 and 7, and the two availability flags at 8 and 9.
    Do<UIAdvancedConfirmTip>(UICmd::Open, Args{title, msg, ActionArg(std::move(confirmHandler)),
                                               ActionArg(std::move(cancelHandler)), onlyConfirm, iconPath,
                                               confirmTxt, cancelTxt, confirmAvailable, cancelAvailable});
}

void UIManager::SHowIconTip(const std::string& iconPath, const std::string& title, const std::string& msg,
                            Action confirmHandler, Action cancelHandler, bool onlyConfirm) {
    Do<UIIconTips>(UICmd::Open, Args{title, msg, ActionArg(std::move(confirmHandler)),
                                     ActionArg(std::move(cancelHandler)), onlyConfirm, iconPath});
}

void UIManager::ShowFloatTip(const std::string& content) {
    // Each message is another Open of the same window type, so a held tip window is reused and
    // given the new content.
    Do<UIFloatTip>(UICmd::Open, Args{content});
}

std::shared_ptr<UIPlayerTextTip> UIManager::GetPlayerTextTip() {
    // Returned without going through Keep, so the caller has to hold the pointer itself, unlike
    // with the Show calls below.
    return UIWidget::Create<UIPlayerTextTip>(UIFloatingText::kPath);
}

void UIManager::ShowPlayerTextExp(const std::string& text) {
    Keep(UIWidget::Create<UIPlayerTextExp>(UIFloatingText::kPath, text));
}

void UIManager::ShowPlayerTextBlood(const std::string& text, engine::Transform* target) {
    Keep(UIWidget::Create<UIPlayerTextBlood>(UIFloatingText::kPath, text, target));
}

void UIManager::ShowMonsterTextBlood(const std::string& text, engine::Transform* target) {
    Keep(UIWidget::Create<UIMonsterTextBlood>(UIFloatingText::kPath, text, target));
}

// Finished texts are dropped when the next one arrives, not when they end, so the last ones stay
// in the list until then. A null from a failed creation goes the same way.
void UIManager::Keep(const std::shared_ptr<UIWidget>& text) {
    // Held only until they destroy themselves: the manager does not own them as windows.
    std::erase_if(m_FloatingTexts, [](const auto& t) { return !t || t->destroyed(); });
    m_FloatingTexts.push_back(text);
}
