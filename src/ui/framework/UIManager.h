#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/Camera.h"
#include "engine/Ref.h"
#include "engine/Transform.h"
#include "engine/ui/RectTransform.h"
#include "framework/Args.h"
#include "framework/BaseInstance.h"
#include "ui/framework/UIDefine.h"
#include "ui/framework/UIWindowType.h"

// The single owner of every window. Windows are addressed by their type and driven through Do with the three
// commands; one window object per type, each under the root of its layer, one open window per layer, a
// back-stack of covered main windows, and closed windows kept or destroyed by their life mode (Later ones by
// a countdown run from Update). Floating tips stand outside the one-window-per-layer rule: they never close
// the Tip layer's window, and opening one never closes them.
class UIPlayerTextTip;

class UIManager : public BaseInstance<UIManager> {
public:
    using Action = std::function<void()>;

    // Registers the canvas and badge layout types, which every window layout uses.
    UIManager();

    // Finds "UICanvas" and its six layer roots, and keeps the canvas, its camera and "EventSystem" across
    // scene loads.
    void Init();
    // Once per frame with the frame time in whole milliseconds: the console hotkey, then the countdowns.
    void Update(uint32_t deltaTime);

    template <class T>
    void Do(UICmd cmd, const Args& args = Args()) {
        Do(UIWindowType::Of<T>(), cmd, args);
    }
    void Do(const UIWindowType& type, UICmd cmd, const Args& args);

    void OpenPreprocess(UILayer layer, const UIWindowType& key);
    void ClearLayerMain(bool stack);
    void ClearLayer(UILayer layer);
    void DoClose(UIWindow* window, UIWindowCloseType closeType);
    void ClosePostprocess(UILayer layer);

    // Closes the most recently opened window (pop close type) and forgets it.
    void Clear();
    void ClearStack() { m_WindowStack.clear(); }

    template <class T>
    bool isUIShow() const {
        return isUIShow(UIWindowType::Of<T>());
    }
    bool isUIShow(const UIWindowType& type) const { return m_WindowDict.count(type.id()) != 0; }
    // The held window of a type, shown or hidden, or null.
    template <class T>
    std::shared_ptr<T> GetWindow() const {
        auto it = m_WindowDict.find(std::type_index(typeid(T)));
        return it == m_WindowDict.end() ? nullptr : std::dynamic_pointer_cast<T>(it->second.window);
    }

    engine::Transform* GetLayerRoot(UILayer layer) const;
    engine::ui::RectTransform* hudCanvas() const;
    engine::Transform* root() const { return m_Root.get(); }
    void setRoot(engine::Transform* t) { m_Root = engine::Ref<engine::Transform>(t); }
    engine::Camera* camera() const { return m_Camera.get(); }
    void setCamera(engine::Camera* c) { m_Camera = engine::Ref<engine::Camera>(c); }

    void ShowConfimsTip(const std::string& title, const std::string& msg, Action confirmHandler,
                        Action cancelHandler, bool onlyConfirm);
    void ShowAdvancedTip(const std::string& title, const std::string& msg, Action confirmHandler,
                         Action cancelHandler, bool onlyConfirm, const std::string& iconPath,
                         const std::string& confirmTxt, const std::string& cancelTxt, bool confirmAvailable,
                         bool cancelAvailable);
    void SHowIconTip(const std::string& iconPath, const std::string& title, const std::string& msg,
                     Action confirmHandler, Action cancelHandler, bool onlyConfirm);
    void ShowFloatTip(const std::string& content);

    // Floating texts over the scene: widgets the manager does not hold.
    std::shared_ptr<UIPlayerTextTip> GetPlayerTextTip();
    void ShowPlayerTextExp(const std::string& text);
    void ShowPlayerTextBlood(const std::string& text, engine::Transform* target);
    void ShowMonsterTextBlood(const std::string& text, engine::Transform* target);

    // Inspection for tests and tools.
    const std::vector<UIWindowType>& windowStack() const { return m_WindowStack; }
    // The type open on a layer, or null.
    const UIWindowType* layerWindow(UILayer layer) const;
    std::shared_ptr<UIWindow> currentWindow() const { return m_CurrentWindow.lock(); }
    size_t windowCount() const { return m_WindowDict.size(); }
    bool hasCountdown(const UIWindowType& type) const;

    // An action as the dialogs read it from their argument arrays: null when there is none.
    static Arg ActionArg(Action action);

private:
    std::shared_ptr<UIWindow> Held(std::type_index type) const;
    void Keep(const std::shared_ptr<UIWidget>& text);
    static bool TakesLayerSlot(const UIWindowType& type);

    std::map<UILayer, engine::Ref<engine::Transform>> m_LayerRootDict;
    std::map<UILayer, UIWindowType> m_LayerWindowDict;
    struct HeldWindow {
        UIWindowType type;
        std::shared_ptr<UIWindow> window;
    };
    std::unordered_map<std::type_index, HeldWindow> m_WindowDict;
    // In closing order, so countdowns end in a fixed order.
    std::vector<std::pair<UIWindowType, float>> m_TimeDict;
    std::vector<UIWindowType> m_TimeClear;
    std::vector<UIWindowType> m_TimeUpdate;
    std::vector<UIWindowType> m_WindowStack;
    std::weak_ptr<UIWindow> m_CurrentWindow;
    engine::Ref<engine::Transform> m_Root;
    engine::Ref<engine::Camera> m_Camera;
    // The floating texts shown by the shortcuts, alive until they destroy themselves.
    std::vector<std::shared_ptr<UIWidget>> m_FloatingTexts;
};
