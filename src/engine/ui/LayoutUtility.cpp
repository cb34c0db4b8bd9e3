/*
 * Answers what size a rect asks for by scanning the components on its object. The size queries go
 * through GetLayoutProperty, which asks ValueOf about one component at a time and keeps the best
 * answer. Nothing is cached here, so a layout group's totals are whatever that group holds when
 * asked.
 */
#include "engine/ui/LayoutUtility.h"

#include <algorithm>
#include <climits>

#include "engine/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

namespace {
enum class Property { Min, Preferred, Flexible };

// The value one component gives (below 0: it says nothing) and its rank.
bool ValueOf(const Component& c, Property p, int axis, float& value, int& priority) {
    if (!c.isActiveAndEnabled() || c.destroyPending()) return false;
    // A layout element outranks the rest: a preferred width of 50 set on it beats a graphic's 120.
    // Left at -1 it drops out, and the 120 counts.
    if (const auto* e = KindCast<LayoutElement>(&c)) {
        priority = 1;
        value = p == Property::Min         ? e->min(axis)
                : p == Property::Preferred ? e->preferred(axis)
                                           : e->flexible(axis);
        return true;
    }
    priority = 0;
    if (const auto* g = KindCast<LayoutGroup>(&c)) {
        value = p == Property::Min         ? g->GetTotalMinSize(axis)
                : p == Property::Preferred ? g->GetTotalPreferredSize(axis)
                                           : g->GetTotalFlexibleSize(axis);
        return true;
    }
    if (const auto* g = KindCast<Graphic>(&c)) {
        // A graphic sets no minimum above zero and takes no part in sharing out spare space, as -1
        // counts as unset.
        value = p == Property::Min         ? 0.0f
                : p == Property::Preferred ? (axis == 0 ? g->preferredWidth() : g->preferredHeight())
                                           : -1.0f;
        return true;
    }
    return false;
}

float GetLayoutProperty(const RectTransform& rect, Property p, int axis, float fallback) {
    float best = fallback;
    int bestPriority = INT_MIN;
    for (const auto& c : rect.gameObject().components()) {
        float value = 0.0f;
        int priority = 0;
        // Negative values are skipped before ranks are compared, so an unset high-ranking value
        // cannot hide a lower one that is set.
        if (!ValueOf(*c, p, axis, value, priority) || value < 0.0f) continue;
        if (priority > bestPriority) {
            best = value;
            bestPriority = priority;
        } else if (priority == bestPriority && value > best) {
            best = value;
        }
    }
    return best;
}
}  // namespace

float LayoutUtility::GetMinSize(const RectTransform& rect, int axis) {
    return GetLayoutProperty(rect, Property::Min, axis, 0.0f);
}

float LayoutUtility::GetPreferredSize(const RectTransform& rect, int axis) {
    // With a minimum of 80 and a preferred size of 50 the result is 80.
    return std::max(GetLayoutProperty(rect, Property::Min, axis, 0.0f),
                    GetLayoutProperty(rect, Property::Preferred, axis, 0.0f));
}

float LayoutUtility::GetFlexibleSize(const RectTransform& rect, int axis) {
    return GetLayoutProperty(rect, Property::Flexible, axis, 0.0f);
}

bool LayoutUtility::IgnoresLayout(const RectTransform& rect) {
    bool anyIgnorer = false;
    for (const auto& c : rect.gameObject().components()) {
        const auto* e = KindCast<LayoutElement>(c.get());
        if (!e || !e->isActiveAndEnabled() || e->destroyPending()) continue;
        // One enabled element that wants layout outweighs others that ignore it; with no enabled
        // element the rect takes part.
        if (!e->ignoreLayout()) return false;
        anyIgnorer = true;
    }
    return anyIgnorer;
}

}  // namespace engine::ui
