#pragma once

#include <cstdint>
#include <glm/vec2.hpp>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/ui/RectTransform.h"
#include "framework/Args.h"
#include "framework/ITick.h"
#include "framework/Timer.h"
#include "ui/framework/UIScript.h"

// The base of every piece of interface the game drives: a plain object bound to one scene object of the
// canvas, its instance. It either loads the instance from a layout by path or binds to a transform inside
// another widget's layout. Widgets form a tree like the scene's; visibility is inherited down the tree and
// every widget runs the same hooks: init, add events, show, refresh, hide, remove events, destroy.
//
// Make widgets with Create<T>(...): construction runs as a second step right after the object exists, so
// that it already dispatches to the subclass and the asynchronous load can hold the widget weakly.
class UIWidget : public ITick, public std::enable_shared_from_this<UIWidget> {
public:
    template <class T, class... A>
    static std::shared_ptr<T> Create(A&&... args) {
        auto widget = std::make_shared<T>(std::forward<A>(args)...);
        widget->Construct();
        return widget;
    }

    // Loads the instance from the layout at `path` (the load starts in Construct).
    explicit UIWidget(std::string path);
    // Binds to an existing transform; ready one frame after construction.
    explicit UIWidget(engine::Transform* transform);
    ~UIWidget() override;
    UIWidget(const UIWidget&) = delete;
    UIWidget& operator=(const UIWidget&) = delete;

    void OnTick(uint32_t deltaTime) override { (void)deltaTime; }
    virtual bool usePool() const { return false; }
    virtual int poolSize() const { return 1; }
    // The built-in resource to build from instead of `path`, for windows that show before any bundle is
    // there; empty for everything loaded from bundles.
    virtual std::string_view builtInLayout() const { return {}; }
    virtual void Destroy();

    bool ready() const { return m_Ready; }
    bool destroyed() const { return m_Destroyed; }
    bool isLoad() const { return m_IsLoad; }
    std::shared_ptr<UIWidget> root() const { return m_Root.lock(); }
    // A different parent is stored and, once ready, this widget joins it as SyncTree(true) does.
    void setRoot(const std::shared_ptr<UIWidget>& value);
    bool selfVisible() const { return m_SelfVisible; }
    bool visible() const;
    engine::ui::RectTransform* rectTransform() const { return m_RectTransform.get(); }
    engine::Transform* transform() const { return m_Transform.get(); }
    engine::GameObject* instance() const { return m_Instance.get(); }
    const Args& data() const { return m_Data; }
    const std::vector<std::shared_ptr<UIWidget>>& nodes() const { return m_Nodes; }

    void InitInstance(engine::GameObject& go);
    void Show();
    void Hide();
    void SetData(Args args) { m_Data = std::move(args); }
    // Draws at once when ready and visible (keeping the stored data), else keeps the arguments for the next
    // show.
    void Refresh(const Args& args);

    // The child at a "/"-separated path below the instance; logged when missing.
    engine::Transform* Find(std::string_view node) const;
    engine::Transform* TryFind(std::string_view node) const;
    template <class T>
    T* GetComponent(std::string_view node) const;
    template <class T>
    T* TryGetComponent(std::string_view node) const;
    template <class T>
    T* AddComponent() {
        return m_Instance ? &m_Instance->AddComponent<T>() : nullptr;
    }

    void AddNode(const std::shared_ptr<UIWidget>& node);
    void RemoveNode(const UIWidget* node);
    void SyncTree(bool rebind);
    void SyncVisible();

protected:
    virtual void OnInit() {}
    virtual void OnAddEvent() {}
    virtual void OnRemoveEvent() {}
    virtual void OnPrevShow() {}
    virtual void OnShow() {}
    virtual void OnHide() {}
    virtual void OnRefresh(const Args& args) { (void)args; }
    virtual void OnDestroy() {}
    virtual void DelayInit(const Arg& data);
    virtual void InitAssingRoot();
    virtual void AddScript();
    virtual void SetTransformParent(engine::Transform* parent);
    // The construction step: starts the load or the one-frame wait.
    virtual void Construct();

    void BindRoot();
    void RebindNodes();
    void RemoveScript();
    void DelayRefresh();
    // Logs "not find compoent {0} on child {1}".
    static void LogMissingComponent(const std::type_info& type, std::string_view node);

    bool m_IsLoad = false;
    engine::Ref<UIScript> m_Script;
    std::shared_ptr<Timer> m_Timer;
    engine::Ref<engine::GameObject> m_Instance;
    engine::Ref<engine::Transform> m_Transform;
    engine::Ref<engine::ui::RectTransform> m_RectTransform;
    Args m_Data;
    glm::vec2 m_OffsetMax{0.0f};
    glm::vec2 m_OffsetMin{0.0f};
    std::vector<std::shared_ptr<UIWidget>> m_Nodes;
    std::weak_ptr<UIWidget> m_Root;
    bool m_SelfVisible = true;
    bool m_Destroyed = false;
    bool m_Ready = false;

private:
    enum class Source { Path, Transform };
    Source m_Source;
    std::string m_Path;
    engine::Ref<engine::Transform> m_BindTransform;
};

template <class T>
T* UIWidget::GetComponent(std::string_view node) const {
    engine::Transform* t = Find(node);
    if (!t) return nullptr;
    T* c = t->gameObject().GetComponent<T>();
    if (!c) LogMissingComponent(typeid(T), node);
    return c;
}

template <class T>
T* UIWidget::TryGetComponent(std::string_view node) const {
    engine::Transform* t = TryFind(node);
    return t ? t->gameObject().GetComponent<T>() : nullptr;
}
