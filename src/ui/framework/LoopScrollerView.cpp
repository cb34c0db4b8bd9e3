/*
 * Shows a long list with few cells by giving them new indices as it scrolls. Awake builds the
 * mask, the content and the scroll rect, and Init then sets the count and the fill callback. A
 * scroll reaches OnValueChange, which derives the first line from the content's position, moves
 * cells outside the window from _itemList to the spare queue and has CreateItem cover the missing
 * indices. A cell given its index calls back UpdateItem, which runs the fill callback. _itemList
 * need not be in index order.
 */
#include "ui/framework/LoopScrollerView.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "framework/Debugger.h"

namespace {
engine::ui::RectTransform* RectOf(engine::Component& c) {
    return dynamic_cast<engine::ui::RectTransform*>(&c.transform());
}
}  // namespace

LoopScrollerView::~LoopScrollerView() {
    // For a view whose OnDestroy did not run; after OnDestroy the handle is empty and nothing
    // happens.
    if (engine::ui::ScrollRect* s = _scrollRect.get()) s->onValueChanged().RemoveListener(_scrollListener);
}

std::unique_ptr<engine::Component> LoopScrollerView::Clone() const {
    // Settings alone are copied. Content, cells, count and fill callback stay with the original;
    // the copy gets its own in Awake and Init.
    auto copy = std::make_unique<LoopScrollerView>();
    copy->arrangement = arrangement;
    copy->maxPerLine = maxPerLine;
    copy->viewLineCount = viewLineCount;
    copy->cellPadding = cellPadding;
    copy->gridPadding = gridPadding;
    copy->cellWidth = cellWidth;
    copy->cellHeight = cellHeight;
    copy->itemPrefab = itemPrefab;
    copy->movementType = movementType;
    copy->maskType = maskType;
    return copy;
}

void LoopScrollerView::Awake() {
    engine::GameObject& go = gameObject();
    if (maskType == MaskType::Mask) {
        auto* mask = go.GetComponent<engine::ui::Mask>();
        if (!mask) mask = &go.AddComponent<engine::ui::Mask>();
        mask->setShowMaskGraphic(false);
        auto* image = go.GetComponent<engine::ui::Image>();
        if (!image) image = &go.AddComponent<engine::ui::Image>();
        image->setColor(glm::vec4(0.0f, 0.0f, 0.0f, 1.0f));
    } else if (!go.GetComponent<engine::ui::RectMask2D>()) {
        go.AddComponent<engine::ui::RectMask2D>();
    }

    engine::Transform* found = transform().Find("Content");
    auto* content = found ? dynamic_cast<engine::ui::RectTransform*>(found) : nullptr;
    if (!content)
        content = static_cast<engine::ui::RectTransform*>(
            &engine::GameObject::CreateWith<engine::ui::RectTransform>("Content", &transform()).transform());
    content->gameObject().setLayer(go.layer());
    // With anchors and pivot at the top left the content rests at position zero, from which
    // GetItemIndex measures the scrolling.
    content->setAnchorMin({0.0f, 1.0f});
    content->setAnchorMax({0.0f, 1.0f});
    content->setPivot({0.0f, 1.0f});
    content->SetParent(&transform(), false);
    // Offsets of (0, -1) and (1, 0) give a 1 by 1 rect at position (0, 0); SetContentSize sets the
    // length later.
    content->setOffsetMin({0.0f, -1.0f});
    content->setOffsetMax({1.0f, 0.0f});
    content->setLocalScale(glm::vec3(1.0f));
    _content = engine::Ref<engine::ui::RectTransform>(content);

    auto* scroll = go.GetComponent<engine::ui::ScrollRect>();
    if (!scroll) scroll = &go.AddComponent<engine::ui::ScrollRect>();
    _scrollRect = engine::Ref<engine::ui::ScrollRect>(scroll);
    scroll->setContent(content);
    scroll->setMovementType(movementType);
    scroll->setVertical(arrangement == Arrangement::Vertical);
    scroll->setHorizontal(arrangement == Arrangement::Horizontal);
    // The listener holds a handle instead of this, so a call after the view is gone does nothing.
    engine::Ref<LoopScrollerView> self(this);
    _scrollListener = scroll->onValueChanged().AddListener([self](glm::vec2) {
        if (LoopScrollerView* live = self.get()) live->OnValueChange();
    });
}

void LoopScrollerView::OnDestroy() {
    if (engine::ui::ScrollRect* s = _scrollRect.get()) s->onValueChanged().RemoveListener(_scrollListener);
    _scrollRect = engine::Ref<engine::ui::ScrollRect>();
    DestroyAllItems();
}

void LoopScrollerView::Init(int itemCount, UpdateHandle updateItemAction) {
    // Callback and count must be in place before OnValueChange, which creates and fills the first
    // cells at once.
    _updateItemAction = std::move(updateItemAction);
    InitContent();
    _dataCount = std::max(itemCount, 0);
    SetContentSize();
    OnValueChange();
}

void LoopScrollerView::InitContent() {
    DestroyAllItems();
    _itemChangeIndex = -1;
    if (engine::ui::ScrollRect* s = _scrollRect.get()) s->StopMovement();
    if (engine::ui::RectTransform* c = _content.get()) c->setAnchoredPosition({0.0f, 0.0f});
}

void LoopScrollerView::DestroyAllItems() {
    for (LoopScrollItem* item : _itemList) engine::Destroy(item->gameObject());
    // Entries before _queueHead were already handed out; starting earlier could destroy a cell
    // twice.
    for (size_t i = _queueHead; i < _itemQueue.size(); ++i) engine::Destroy(_itemQueue[i]->gameObject());
    _itemList.clear();
    _itemQueue.clear();
    _queueHead = 0;
}

void LoopScrollerView::setDataCount(int count) {
    _dataCount = std::max(count, 0);
    SetContentSize();
}

bool LoopScrollerView::IsEnable() const {
    const engine::ui::ScrollRect* s = _scrollRect.get();
    return s && s->enabled();
}

void LoopScrollerView::setIsEnable(bool value) {
    if (engine::ui::ScrollRect* s = _scrollRect.get()) s->setEnabled(value);
}

int LoopScrollerView::stride() const {
    return arrangement == Arrangement::Vertical ? cellPadding + cellHeight : cellPadding + cellWidth;
}

void LoopScrollerView::SetContentSize() {
    engine::ui::RectTransform* c = _content.get();
    if (!c || maxPerLine <= 0) return;
    // Rounded up: 10 items at 3 per line need 4 lines. In a vertical list with cells 50 high and a
    // padding of 5, the length is 4 * 50 + 3 * 5 = 215.
    const int lines = (_dataCount + maxPerLine - 1) / maxPerLine;
    // No lines is no size, never the negative of one gap.
    const float length =
        lines == 0
            ? 0.0f
            : static_cast<float>(lines * (arrangement == Arrangement::Vertical ? cellHeight : cellWidth) +
                                 (lines - 1) * cellPadding);
    const int axis = arrangement == Arrangement::Vertical ? 1 : 0;
    c->SetSizeWithCurrentAnchors(static_cast<engine::ui::RectTransform::Axis>(axis), length);
}

int LoopScrollerView::GetItemIndex() const {
    const engine::ui::RectTransform* c = _content.get();
    if (!c || stride() == 0) return 0;
    const glm::vec2 p = c->anchoredPosition();
    if (arrangement == Arrangement::Vertical) {
        // Without this, rounding noise such as -0.001 would floor to -1, which OnValueChange
        // ignores.
        if (std::abs(p.y) < 0.01f) return 0;
        return static_cast<int>(std::floor(p.y / static_cast<float>(stride())));
    }
    if (std::abs(p.x) < 0.01f) return 0;
    return static_cast<int>(std::floor(p.x / -static_cast<float>(stride())));
}

glm::vec3 LoopScrollerView::GetPosition(int index) const {
    if (maxPerLine <= 0) return glm::vec3(0.0f);
    const int line = index / maxPerLine;
    const int slot = index % maxPerLine;
    if (arrangement == Arrangement::Vertical)
        return {static_cast<float>(slot * (cellWidth + gridPadding)),
                static_cast<float>(-line * (cellHeight + cellPadding)), 0.0f};
    return {static_cast<float>(line * (cellWidth + cellPadding)),
            static_cast<float>(-slot * (cellHeight + cellPadding + gridPadding)), 0.0f};
}

void LoopScrollerView::OnValueChange() {
    const int first = GetItemIndex();
    // Scrolling within one line changes nothing, and a pull past the start keeps the current
    // cells.
    if (first < 0 || first == _itemChangeIndex || maxPerLine <= 0) return;
    _itemChangeIndex = first;
    const int start = maxPerLine * first;
    const int end = maxPerLine * (first + viewLineCount);
    _present.assign(static_cast<size_t>(std::max(end - start, 0)), 0);
    // From the end to the start: cells outside the window join the spare queue.
    for (size_t i = _itemList.size(); i-- > 0;) {
        LoopScrollItem* item = _itemList[i];
        const int index = item->Index();
        if (index >= start && index < end) {
            _present[static_cast<size_t>(index - start)] = 1;
            continue;
        }
        // Going backwards, an erase shifts just the cells already visited.
        _itemList.erase(_itemList.begin() + static_cast<std::ptrdiff_t>(i));
        // A full queue drops its used front first and so reuses that room before growing.
        if (_queueHead > 0 && _itemQueue.size() == _itemQueue.capacity()) {
            _itemQueue.erase(_itemQueue.begin(),
                             _itemQueue.begin() + static_cast<std::ptrdiff_t>(_queueHead));
            _queueHead = 0;
        }
        // The cell is not hidden; it stays at its old place until CreateItem takes it.
        _itemQueue.push_back(item);
    }
    // Follows the recycling, so the cells just freed can be taken; the count cuts the last window
    // short.
    for (int index = start; index < end && index < _dataCount; ++index)
        if (!_present[static_cast<size_t>(index - start)]) CreateItem(index);
}

LoopScrollItem* LoopScrollerView::TakeSpare() {
    while (_queueHead < _itemQueue.size()) {
        // Oldest spare first. Moving the head avoids shifting the queue, which is emptied when its
        // last entry is taken.
        LoopScrollItem* item = _itemQueue[_queueHead++];
        if (_queueHead == _itemQueue.size()) {
            _itemQueue.clear();
            _queueHead = 0;
        }
        return item;
    }
    return nullptr;
}

void LoopScrollerView::CreateItem(int index) {
    LoopScrollItem* item = TakeSpare();
    if (!item) {
        engine::GameObject* prefab = itemPrefab.get();
        engine::ui::RectTransform* content = _content.get();
        if (!prefab || !content) return;
        engine::GameObject& made = engine::Instantiate(*prefab, content);
        made.SetActive(true);
        item = made.GetComponent<LoopScrollItem>();
        if (!item) item = &made.AddComponent<LoopScrollItem>();
    }
    item->gameObject().SetActive(true);
    // Listed and given its view before setIndex, which needs the view for the position and is
    // found in the list when it is filled.
    _itemList.push_back(item);
    item->setScrollerView(this);
    item->setIndex(index);
}

void LoopScrollerView::AddItem(int index) {
    if (index < 0 || index > _dataCount) {
        Debugger::LogError("添加错误:" + std::to_string(index));
        return;
    }
    // From the front, so the lookup in UpdateItem meets the moved cell before a later one that
    // still has the same index.
    for (size_t i = 0; i < _itemList.size(); ++i)
        if (LoopScrollItem* item = _itemList[i]; item->Index() >= index) item->setIndex(item->Index() + 1);
    ++_dataCount;
    // Made even when the index is outside the window; the next window change turns such a cell
    // into a spare.
    CreateItem(index);
    SetContentSize();
}

void LoopScrollerView::DelItem(int index) {
    if (index < 0 || index > _dataCount - 1) {
        Debugger::LogError("删除错误:" + std::to_string(index));
        return;
    }
    // The highest index shown before the removal. With ten items and cells 0 to 5, deleting 2
    // renumbers 3 to 5 as 2 to 4, and index 5 gets a new cell.
    int maxIndex = -1;
    for (size_t i = _itemList.size(); i-- > 0;) {
        LoopScrollItem* item = _itemList[i];
        const int current = item->Index();
        maxIndex = std::max(maxIndex, current);
        if (current == index) {
            _itemList.erase(_itemList.begin() + static_cast<std::ptrdiff_t>(i));
            engine::Destroy(item->gameObject());
        } else if (current > index) {
            item->setIndex(current - 1);
        }
    }
    // The window's last slot came free only when something at or before it moved up.
    if (maxIndex >= 0 && index <= maxIndex && maxIndex < _dataCount - 1) CreateItem(maxIndex);
    // Lowered last, as the test above uses the old count: 5 is below 9, so an item is left to move
    // in.
    --_dataCount;
    SetContentSize();
}

engine::GameObject* LoopScrollerView::GetItem(int itemIndex) const {
    for (LoopScrollItem* item : _itemList)
        if (item->Index() == itemIndex) return &item->gameObject();
    return nullptr;
}

void LoopScrollerView::UpdateItem(int itemIndex) {
    if (_itemList.empty()) return;
    engine::GameObject* cell = GetItem(itemIndex);
    if (!cell) {
        Debugger::LogError("scrollview error index_ = " + std::to_string(itemIndex));
        return;
    }
    if (_updateItemAction) _updateItemAction(itemIndex, cell);
}

void LoopScrollerView::UpdateScrollerVeiw() {
    for (size_t i = 0; i < _itemList.size(); ++i) UpdateItem(_itemList[i]->Index());
}

void LoopScrollerView::TraverseAllItems(const std::function<void(LoopScrollItem&)>& callback) {
    if (!callback) return;
    for (size_t i = 0; i < _itemList.size(); ++i) callback(*_itemList[i]);
}

// Works along y alone. Content at 120 and a cell at -50 give a shift of -70; content at 0, a view
// height of 200, a cell at -300 and a cellHeight of 50 give one of +150. Both shifts can apply
// just when cellHeight exceeds the view's height.
void LoopScrollerView::ItemToCenter(engine::GameObject* item) {
    engine::ui::RectTransform* c = _content.get();
    auto* rt = item ? dynamic_cast<engine::ui::RectTransform*>(&item->transform()) : nullptr;
    engine::ui::RectTransform* own = RectOf(*this);
    if (!c || !rt || !own) return;
    const float top = c->anchoredPosition().y;
    const float t = std::abs(rt->anchoredPosition().y);
    if (top - t > 0.0f) SetContentAnchoredPosition(0.0f, -(top - t));
    const float h = own->rect().height;
    if (top + h - (t + static_cast<float>(cellHeight)) < 0.0f)
        SetContentAnchoredPosition(0.0f, -(top + h - t - static_cast<float>(cellHeight)));
}

void LoopScrollerView::SetContentAnchoredPosition(float offsetX, float offsetY) {
    engine::ui::RectTransform* c = _content.get();
    if (!c) return;
    c->setAnchoredPosition(c->anchoredPosition() + glm::vec2(offsetX, offsetY));
    // Called directly so the window follows at once; a later notification for the same line
    // returns early.
    OnValueChange();
}
