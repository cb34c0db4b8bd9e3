/*
 * Places, names and fills one cell whenever it gets an index. The view must have listed the cell
 * and set itself as its scroller view before setIndex, because filling looks the cell up by the
 * index just stored.
 */
#include "ui/framework/LoopScrollItem.h"

#include <cstdio>

#include "engine/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "ui/framework/LoopScrollerView.h"

void LoopScrollItem::Awake() {
    auto* rt = dynamic_cast<engine::ui::RectTransform*>(&transform());
    if (!rt) return;
    rt->setAnchorMin({0.5f, 0.5f});
    rt->setAnchorMax({0.5f, 0.5f});
    // The top-left pivot makes the local position the cell's corner, as GetPosition computes it.
    rt->setPivot({0.0f, 1.0f});
    rt->setLocalScale(glm::vec3(1.0f));
}

void LoopScrollItem::setScrollerView(LoopScrollerView* view) {
    _loopScrollerView = engine::Ref<LoopScrollerView>(view);
}

void LoopScrollItem::setIndex(int value) {
    _index = value;
    LoopScrollerView* view = _loopScrollerView.get();
    if (view) transform().setLocalPosition(view->GetPosition(value));
    // 7 gives Item_007; the longest int needs 17 bytes with sign and terminator, so it fits.
    std::snprintf(_name, sizeof(_name), "Item_%03d", value);
    gameObject().setName(_name);
    if (view) view->UpdateItem(value);
}
