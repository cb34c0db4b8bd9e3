/*
 * Collects layout requests and carries them out together. MarkLayoutForRebuild reduces a request
 * to the topmost rect of its chain of groups and queues it once; RebuildPending adds the tracked
 * groups whose size changed, sorts the roots by depth and runs Rebuild on each. The state is
 * shared by the whole program and has no lock, so calls must not overlap between threads.
 */
#include "engine/ui/LayoutRebuilder.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/Lasting.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

namespace {
constexpr size_t kUntracked = static_cast<size_t>(-1);

struct RebuilderState {
    std::vector<Ref<RectTransform>> pending;
    // Scratch of a pass over the roots, kept so that a warm frame allocates nothing.
    std::vector<std::pair<int, Ref<RectTransform>>> roots;
    // Raw pointers, kept valid by Untrack in each group's destructor. A group's trackSlot_ is its
    // index here.
    std::vector<LayoutGroup*> tracked;
    // Set while passes run, so that the size changes they make don't queue new rebuilds.
    bool rebuilding = false;
};

RebuilderState& State() {
    static Lasting<RebuilderState> state;
    return *state;
}

bool Usable(const Component& c) {
    return c.isActiveAndEnabled() && !c.destroyPending();
}

// The kind test is a quick way out; the loop is still needed because a group may be there but
// disabled.
bool HasEnabledGroup(const GameObject& go) {
    if (!go.HasComponentOfKind(ComponentKind::LayoutGroup)) return false;
    for (const auto& c : go.components())
        if (c->IsKind(ComponentKind::LayoutGroup) && Usable(*c)) return true;
    return false;
}

bool HasController(const GameObject& go) {
    if (HasEnabledGroup(go)) return true;
    if (!go.HasComponentOfKind(ComponentKind::LayoutSelfController)) return false;
    for (const auto& c : go.components())
        if (c->IsKind(ComponentKind::LayoutSelfController) && Usable(*c)) return true;
    return false;
}

// Whether the object says anything about its size (a group, a graphic, a layout element).
bool HasLayoutElement(const GameObject& go) {
    return go.HasComponentOfKind(ComponentKind::LayoutGroup) || go.HasComponentOfKind(ComponentKind::Graphic) ||
           go.HasComponentOfKind(ComponentKind::LayoutElement);
}

int Depth(const Transform& t) {
    int depth = 0;
    for (const Transform* p = t.parent(); p; p = p->parent()) ++depth;
    return depth;
}

// Children first: a group sums what its children report.
template <class Calc>
void PerformCalculation(RectTransform& rect, Calc&& calc) {
    const GameObject& go = rect.gameObject();
    // Ends the descent: what lies below an object without a layout element is not measured from
    // this root.
    if (!go.activeInHierarchy() || !HasLayoutElement(go)) return;
    for (Transform* child : rect.children())
        if (auto* rt = KindCast<RectTransform>(child)) PerformCalculation(*rt, calc);
    for (const auto& c : go.components())
        if (auto* g = KindCast<LayoutGroup>(c.get()); g && Usable(*g)) calc(*g);
}

// Parents first, and on one object the fitter before the group: a group places children inside the size
// its own fitter gave it.
template <class Fit, class Place>
void PerformControl(RectTransform& rect, Fit&& fit, Place&& place) {
    const GameObject& go = rect.gameObject();
    // Also ends the descent. A group below a plain rect is not reached from here; it is a root of
    // its own, because MarkLayoutForRebuild stops climbing at that same rect.
    if (!go.activeInHierarchy() || !HasController(go)) return;
    for (const auto& c : go.components())
        if (auto* f = KindCast<ContentSizeFitter>(c.get()); f && Usable(*f)) fit(*f);
    for (const auto& c : go.components())
        if (auto* g = KindCast<LayoutGroup>(c.get()); g && Usable(*g)) place(*g);
    for (Transform* child : rect.children())
        if (auto* rt = KindCast<RectTransform>(child)) PerformControl(*rt, fit, place);
}
}  // namespace

// With groups on A, its child B and B's child C, a change in C queues A. The climb stops at the
// first parent without an enabled group.
void LayoutRebuilder::MarkLayoutForRebuild(RectTransform& rect) {
    auto& s = State();
    if (s.rebuilding) return;
    RectTransform* root = &rect;
    for (Transform* p = rect.parent(); p; p = p->parent()) {
        auto* rt = KindCast<RectTransform>(p);
        if (!rt || !HasEnabledGroup(rt->gameObject())) break;
        root = rt;
    }
    // No group above and no controller on the rect itself, so there is nothing to lay out.
    if (root == &rect && !HasController(rect.gameObject())) return;
    for (const auto& r : s.pending)
        if (r.get() == root) return;
    s.pending.emplace_back(root);
}

bool LayoutRebuilder::isRebuilding() {
    return State().rebuilding;
}

bool LayoutRebuilder::hasPending() {
    return !State().pending.empty();
}

bool LayoutRebuilder::hasWork() {
    return !State().pending.empty() || !State().tracked.empty();
}

// The horizontal axis is finished before the vertical one is measured, so heights that depend on
// widths see the final widths. Within an axis, measuring comes before placing.
void LayoutRebuilder::Rebuild(RectTransform& root) {
    PerformCalculation(root, [](LayoutGroup& g) { g.CalculateLayoutInputHorizontal(); });
    PerformControl(
        root, [](ContentSizeFitter& f) { f.SetLayoutHorizontal(); }, [](LayoutGroup& g) { g.SetLayoutHorizontal(); });
    PerformCalculation(root, [](LayoutGroup& g) { g.CalculateLayoutInputVertical(); });
    PerformControl(
        root, [](ContentSizeFitter& f) { f.SetLayoutVertical(); }, [](LayoutGroup& g) { g.SetLayoutVertical(); });
    // Recorded after all placing. Taken earlier, a size set by this very rebuild would look like a
    // change in the next RebuildPending.
    PerformCalculation(root, [](LayoutGroup& g) {
        if (const RectTransform* rt = g.rectTransform()) *g.laidOutSize_ = rt->rect().size();
    });
}

// Works at once and leaves the queue alone, so a root that is also pending is rebuilt again later.
// A call from inside a rebuild does nothing.
void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform& root) {
    auto& s = State();
    if (s.rebuilding) return;
    s.rebuilding = true;
    Rebuild(root);
    s.rebuilding = false;
}

void LayoutRebuilder::RebuildPending() {
    auto& s = State();
    if (s.rebuilding) return;
    // A group whose own rect changed size (a parent stretched it, the screen turned) lays out again.
    for (LayoutGroup* g : s.tracked)
        if (RectTransform* rt = g->rectTransform(); rt && rt->rect().size() != *g->laidOutSize_)
            MarkLayoutForRebuild(*rt);
    if (s.pending.empty()) return;
    s.roots.clear();
    for (auto& r : s.pending)
        if (RectTransform* rt = r.get()) s.roots.emplace_back(Depth(*rt), r);
    // Emptied once the roots are copied out, so requests made after this rebuild start a fresh
    // queue.
    s.pending.clear();
    // Shallow roots go first, since laying one out can resize a deeper root. Roots of equal depth
    // keep the order they were queued in.
    std::stable_sort(s.roots.begin(), s.roots.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    s.rebuilding = true;
    // Each reference is looked up again right before use, as earlier rebuilds have run since it
    // was collected.
    for (auto& [depth, root] : s.roots)
        if (RectTransform* rt = root.get()) Rebuild(*rt);
    s.rebuilding = false;
    s.roots.clear();
}

// Does nothing for a group already in the list. The laid out size of -1 matches no rect of
// ordinary size, so the next RebuildPending marks the group.
void LayoutRebuilder::Track(LayoutGroup& group) {
    if (*group.trackSlot_ != kUntracked) return;
    auto& list = State().tracked;
    *group.trackSlot_ = list.size();
    list.push_back(&group);
    *group.laidOutSize_ = glm::vec2(-1.0f);
}

// Fills the gap with the last entry, so removal takes constant time: taking A from [A, B, C]
// leaves [C, B] with C's slot now 0. The group's own slot is cleared last, which also covers a
// group that was itself the last entry.
void LayoutRebuilder::Untrack(LayoutGroup& group) {
    const size_t slot = *group.trackSlot_;
    if (slot == kUntracked) return;
    auto& list = State().tracked;
    LayoutGroup* last = list.back();
    list[slot] = last;
    *last->trackSlot_ = slot;
    list.pop_back();
    *group.trackSlot_ = kUntracked;
}

void LayoutRebuilder::Reset() {
    auto& s = State();
    // Without this, a group destroyed later would have Untrack index into the emptied list. Groups
    // still enabled stay untracked until they are enabled again.
    for (LayoutGroup* g : s.tracked) *g->trackSlot_ = kUntracked;
    s.tracked.clear();
    s.pending.clear();
    s.roots.clear();
    s.rebuilding = false;
}

}  // namespace engine::ui
