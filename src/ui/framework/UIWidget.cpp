/*
 * Runs a widget's life from getting its scene object to giving it back. Construct gets the object
 * from a built-in layout, the pool, an asset load or an existing transform; these routes meet in
 * DelayInit, which marks the widget ready, joins it to the tree through AddScript and runs the
 * first hooks. From then on SyncVisible turns visibility into show, refresh and hide calls, for
 * the widget and then its children. Parents own their children through m_Nodes, while m_Root is a
 * weak link back up. Destroy takes the subtree down, children first.
 */
#include "ui/framework/UIWidget.h"

#include <algorithm>
#include <typeinfo>
#include <utility>
#include <vector>

#include "engine/assets/Prefab.h"
#include "engine/assets/Resources.h"
#include "framework/Debugger.h"
#include "framework/assets/AssetInfo.h"
#include "framework/assets/AssetManager.h"
#include "framework/pool/PoolManager.h"
#include "ui/framework/UIManager.h"
#include "ui/framework/UIWindowType.h"

UIWidget::UIWidget(std::string path) : m_Source(Source::Path), m_Path(std::move(path)) {}

UIWidget::UIWidget(engine::Transform* transform) : m_Source(Source::Transform), m_BindTransform(transform) {}

UIWidget::~UIWidget() {
    // A widget dropped without Destroy leaves its scene object alone; its timer only stops, since this may
    // run at exit after the tick list is gone.
    if (m_Timer) m_Timer->Stop();
}

// Needs a shared_ptr owner to exist already, as Create arranges: weak_from_this would otherwise be
// empty and the callbacks below would do nothing.
void UIWidget::Construct() {
    if (m_Source == Source::Transform) {
        engine::Transform* t = m_BindTransform.get();
        m_BindTransform.reset();
        if (!t) {
            Debugger::LogError("transform is null.");
            return;
        }
        m_IsLoad = false;
        m_Instance = engine::Ref<engine::GameObject>(&t->gameObject());
        m_Transform = engine::Ref<engine::Transform>(t);
        m_RectTransform = engine::Ref<engine::ui::RectTransform>(dynamic_cast<engine::ui::RectTransform*>(t));
        std::weak_ptr<UIWidget> self = weak_from_this();
        // Frame mode, delay 1: fires on the second tick, so never in the frame of construction.
        m_Timer = Timer::Create(
            1,
            [self](const Arg& data) {
                auto widget = self.lock();
                // Its object went meanwhile (the window it was bound in has closed): nothing to set up.
                if (!widget || widget->m_Destroyed || widget->m_Instance.get() == nullptr) return;
                widget->DelayInit(data);
            },
            Arg(), false, true);
        m_Timer->Start();
        return;
    }
    if (m_Path.empty()) {
        Debugger::LogError("path can't be null or empty.");
        return;
    }
    if (const std::string_view resource = builtInLayout(); !resource.empty()) {
        auto prefab = engine::Resources::Load<engine::Prefab>(resource);
        if (!prefab) {
            Debugger::LogError("built-in layout missing: " + std::string(resource));
            return;
        }
        m_IsLoad = true;
        InitInstance(prefab->Instantiate());
        return;
    }
    std::weak_ptr<UIWidget> self = weak_from_this();
    if (usePool()) {
        PoolManager::GetResourceObject(m_Path, poolSize(), 0, [self](const PoolObject& object) {
            auto widget = self.lock();
            // The load may finish after the widget was destroyed or given an instance another way;
            // the ready check keeps a second object from replacing the first.
            if (!widget || widget->m_Destroyed || widget->m_Ready) return;
            if (engine::GameObject* go = object.gameObject()) widget->InitInstance(*go);
        });
        return;
    }
    AssetManager::LoadAssetAsync(m_Path, [self](const std::shared_ptr<AssetInfo>& info) {
        auto widget = self.lock();
        if (!widget || widget->m_Destroyed || widget->m_Ready || !info) return;
        engine::Ref<engine::GameObject> go = info->GetBundleObject<engine::GameObject>();
        if (engine::GameObject* instance = go.get()) widget->InitInstance(*instance);
    });
}

// Before the widget is ready the parent is only stored: a loaded widget joins it in
// InitAssingRoot, while one bound to a transform has it overwritten in BindRoot.
void UIWidget::setRoot(const std::shared_ptr<UIWidget>& value) {
    if (value == m_Root.lock()) return;
    m_Root = value;
    if (m_Ready) SyncTree(true);
}

// Asks each parent in turn, so one hidden ancestor is enough to make this false.
bool UIWidget::visible() const {
    if (!m_SelfVisible) return false;
    auto parent = m_Root.lock();
    return !parent || parent->visible();
}

void UIWidget::InitInstance(engine::GameObject& go) {
    // BindRoot picks its branch by this flag, so it must be set before DelayInit.
    m_IsLoad = true;
    m_Instance = engine::Ref<engine::GameObject>(&go);
    m_Transform = engine::Ref<engine::Transform>(&go.transform());
    m_RectTransform =
        engine::Ref<engine::ui::RectTransform>(dynamic_cast<engine::ui::RectTransform*>(&go.transform()));
    if (auto* rt = m_RectTransform.get()) {
        rt->setAnchoredPosition({0.0f, 0.0f});
        // Recorded before reparenting; SetTransformParent writes both offsets back once the new
        // parent is in place.
        m_OffsetMax = rt->offsetMax();
        m_OffsetMin = rt->offsetMin();
    }
    DelayInit(Arg());
}

void UIWidget::DelayInit(const Arg& data) {
    (void)data;
    // A hook may drop the last outside reference; this one keeps the object alive so that the
    // m_Destroyed checks between hooks can still be read.
    auto keep = shared_from_this();
    // Set before AddScript, because InitAssingRoot adds the widget to its parent only when it is
    // ready.
    m_Ready = true;
    AddScript();
    if (m_Destroyed) return;
    OnInit();
    if (m_Destroyed) return;
    OnAddEvent();
    if (m_Destroyed) return;
    SyncVisible();
}

void UIWidget::AddScript() {
    if (!m_Instance) return;
    // Comes before the script is added: for a bound widget the search starts at this very object
    // and would otherwise stop at its own new script.
    BindRoot();
    engine::GameObject* go = m_Instance.get();
    if (!go) return;
    UIScript* script = go->GetComponent<UIScript>();
    if (!script) script = &go->AddComponent<UIScript>();
    m_Script = engine::Ref<UIScript>(script);
    script->widget = weak_from_this();
}

void UIWidget::BindRoot() {
    if (m_IsLoad) {
        InitAssingRoot();
        return;
    }
    UIScript* nearest = nullptr;
    for (engine::Transform* t = m_Transform.get(); t && !nearest; t = t->parent())
        if (auto scripts = t->gameObject().GetComponents<UIScript>(); !scripts.empty())
            nearest = scripts.front();
    if (!nearest) {
        m_Root.reset();
        return;
    }
    m_Root = nearest->widget;
    if (auto parent = m_Root.lock()) {
        RebindNodes();
        parent->AddNode(shared_from_this());
    }
}

void UIWidget::InitAssingRoot() {
    auto parent = m_Root.lock();
    engine::Transform* target = parent ? parent->transform() : UIManager::Instance().root();
    SetTransformParent(target);
    if (m_Ready && parent) parent->AddNode(shared_from_this());
}

void UIWidget::SetTransformParent(engine::Transform* parent) {
    engine::Transform* t = m_Transform.get();
    if (!parent || !t) return;
    // The layout was laid out under the unparented root's empty rect: every rect below keeps its anchored
    // position once the root takes its real size.
    std::vector<std::pair<engine::ui::RectTransform*, glm::vec2>> below;
    for (auto* rt : t->gameObject().GetComponentsInChildren<engine::ui::RectTransform>(true))
        if (rt != t) below.emplace_back(rt, rt->anchoredPosition());
    t->SetParent(parent, false);
    t->setLocalPosition(glm::vec3(0.0f));
    t->setLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    t->setLocalScale(glm::vec3(1.0f));
    // The layout keeps the stretch it was authored with.
    if (auto* rt = m_RectTransform.get()) {
        rt->setOffsetMax(m_OffsetMax);
        rt->setOffsetMin(m_OffsetMin);
    }
    for (const auto& [rt, position] : below) rt->setAnchoredPosition(position);
}

// Puts this widget between its parent and deeper widgets bound earlier. If a window already holds
// the widget of "a/b" and this one is bound to "a", the transform of "a/b" lies below it, so this
// widget becomes the root of that one.
void UIWidget::RebindNodes() {
    auto parent = m_Root.lock();
    engine::Transform* own = m_Transform.get();
    if (!parent || !own) return;
    const auto self = shared_from_this();
    const std::vector<std::shared_ptr<UIWidget>> siblings = parent->m_Nodes;
    for (const auto& child : siblings) {
        if (!child || child == self) continue;
        engine::Transform* t = child->transform();
        if (!t || !t->IsChildOf(*own) || child->m_Root.lock() == self) continue;
        // It stays in the former parent's list as well.
        child->m_Root = self;
        // This adds the child to this widget's list, provided the child is ready.
        child->SyncTree(true);
    }
}

void UIWidget::SyncTree(bool rebind) {
    auto parent = m_Root.lock();
    if (!m_Ready || !parent) return;
    if (rebind) RebindNodes();
    parent->AddNode(shared_from_this());
}

// A node already in the list is left as it is, so repeated syncs do not duplicate it; its m_Root
// is not written again either.
void UIWidget::AddNode(const std::shared_ptr<UIWidget>& node) {
    if (!node || std::find(m_Nodes.begin(), m_Nodes.end(), node) != m_Nodes.end()) return;
    m_Nodes.push_back(node);
    node->m_Root = weak_from_this();
}

void UIWidget::RemoveNode(const UIWidget* node) {
    auto it = std::find_if(m_Nodes.begin(), m_Nodes.end(), [node](const auto& n) { return n.get() == node; });
    if (it != m_Nodes.end()) m_Nodes.erase(it);
}

void UIWidget::Show() {
    m_SelfVisible = true;
    SyncVisible();
}

void UIWidget::Hide() {
    m_SelfVisible = false;
    SyncVisible();
}

void UIWidget::Refresh(const Args& args) {
    if (m_Ready && visible()) {
        auto keep = shared_from_this();
        OnRefresh(args);
        return;
    }
    // Arguments given while hidden or not ready replace earlier ones, so the next show draws just
    // the latest.
    m_Data = args;
}

void UIWidget::DelayRefresh() {
    if (m_Ready && visible()) OnRefresh(m_Data);
}

// OnPrevShow runs before the object is activated, OnShow and the stored refresh after it. No
// earlier state is compared, so calling Show twice runs the show hooks twice.
void UIWidget::SyncVisible() {
    if (!m_Ready || m_Destroyed) return;
    auto keep = shared_from_this();
    const bool shown = visible();
    if (shown) OnPrevShow();
    if (m_Destroyed) return;
    // The own flag, not the inherited one: a hidden parent's object already hides its children.
    if (engine::GameObject* go = m_Instance.get()) go->SetActive(m_SelfVisible);
    if (shown) {
        OnShow();
        if (m_Destroyed) return;
        DelayRefresh();
    } else {
        OnHide();
    }
    if (m_Destroyed) return;
    // A copy, since a child's hooks may add or remove nodes during the loop.
    const std::vector<std::shared_ptr<UIWidget>> children = m_Nodes;
    for (const auto& child : children) child->SyncVisible();
}

engine::Transform* UIWidget::TryFind(std::string_view node) const {
    engine::Transform* t = m_Transform.get();
    return t ? t->Find(node) : nullptr;
}

engine::Transform* UIWidget::Find(std::string_view node) const {
    engine::Transform* t = TryFind(node);
    if (!t) Debugger::LogErrorFormat("not find child {0}", node);
    return t;
}

void UIWidget::LogMissingComponent(const std::type_info& type, std::string_view node) {
    Debugger::LogErrorFormat("not find compoent {0} on child {1}", UIWindowType::NameOf(type), node);
}

void UIWidget::RemoveScript() {
    UIScript* script = m_Script.get();
    m_Script.reset();
    if (!script) return;
    // The link is cut first, so nothing reaches this widget through the component while it is
    // being destroyed.
    script->widget.reset();
    engine::Destroy(*script);
}

void UIWidget::Destroy() {
    if (m_Destroyed) return;
    // Leaving the parent's list may release the last owner, and the steps after it still use the
    // members.
    auto keep = shared_from_this();
    // Each child takes itself out of its root's m_Nodes through RemoveNode, so the loop runs over
    // a copy. A rebound child can be in two lists and may already be gone, hence the m_Destroyed
    // check.
    const std::vector<std::shared_ptr<UIWidget>> children = m_Nodes;
    for (const auto& child : children)
        if (child && !child->m_Destroyed) child->Destroy();
    m_Nodes.clear();
    if (auto parent = m_Root.lock()) parent->RemoveNode(this);
    m_Root.reset();
    RemoveScript();
    // The instance and transform are still bound here, so overrides can reach their controls to
    // detach listeners; the references are dropped only afterwards.
    OnRemoveEvent();
    OnDestroy();
    if (m_Timer) {
        m_Timer->Destroy();
        m_Timer.reset();
    }
    m_Transform.reset();
    if (m_IsLoad) {
        if (auto* rt = m_RectTransform.get()) rt->setAnchoredPosition({0.0f, 0.0f});
        m_RectTransform.reset();
        // An instance this widget loaded goes to PoolManager even when usePool is false.
        if (engine::GameObject* go = m_Instance.get()) PoolManager::Recycle(PoolObject(go));
        m_Instance.reset();
    } else {
        // The objects belong to the enclosing layout.
        m_RectTransform.reset();
        m_Instance.reset();
    }
    m_Destroyed = true;
}
