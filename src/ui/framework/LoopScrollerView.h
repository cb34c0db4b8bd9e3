#pragma once

#include <functional>
#include <glm/vec3.hpp>
#include <memory>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "ui/framework/LoopScrollItem.h"

// A long list or grid in a scroll view that keeps only the cells of the visible lines alive: cells that
// scroll out wait in a spare queue and are reused, refilled by the owner's callback, for the lines that
// scroll in. Lines are columns (Horizontal) or rows (Vertical) of `maxPerLine` cells.
class LoopScrollerView : public engine::Component {
public:
    enum class Arrangement { Horizontal = 0, Vertical = 1 };
    enum class MaskType { Mask = 0, RectMask2D = 1 };
    using UpdateHandle = std::function<void(int, engine::GameObject*)>;

    ~LoopScrollerView() override;
    std::unique_ptr<engine::Component> Clone() const override;

    Arrangement arrangement = Arrangement::Horizontal;
    int maxPerLine = 5;
    int viewLineCount = 6;
    int cellPadding = 5;
    int gridPadding = 5;
    int cellWidth = 500;
    int cellHeight = 100;
    engine::Ref<engine::GameObject> itemPrefab;
    engine::ui::ScrollRect::MovementType movementType = engine::ui::ScrollRect::MovementType::Elastic;
    MaskType maskType = MaskType::Mask;

    void Init(int itemCount, UpdateHandle updateItemAction);
    engine::ui::RectTransform* Content() const { return _content.get(); }
    int DataCount() const { return _dataCount; }
    void setDataCount(int count);
    bool IsEnable() const;
    void setIsEnable(bool value);
    void AddItem(int index);
    void DelItem(int index);
    engine::GameObject* GetItem(int itemIndex) const;
    const std::vector<LoopScrollItem*>& GetItems() const { return _itemList; }
    void UpdateItem(int itemIndex);
    void UpdateScrollerVeiw();
    void TraverseAllItems(const std::function<void(LoopScrollItem&)>& callback);
    void ItemToCenter(engine::GameObject* item);
    void SetContentAnchoredPosition(float offsetX, float offsetY);
    glm::vec3 GetPosition(int index) const;
    // The first visible line (negative while the content is pulled past its start).
    int GetItemIndex() const;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void InitContent();
    void SetContentSize();
    void OnValueChange();
    void CreateItem(int index);
    LoopScrollItem* TakeSpare();
    void DestroyAllItems();
    int stride() const;

    engine::Ref<engine::ui::RectTransform> _content;
    engine::Ref<engine::ui::ScrollRect> _scrollRect;
    uint64_t _scrollListener = 0;
    int _dataCount = 0;
    int _itemChangeIndex = -1;
    UpdateHandle _updateItemAction;
    // Cells are children of the content, owned by their objects; the list drops a cell it destroys.
    std::vector<LoopScrollItem*> _itemList;
    // The spare queue: cells from `_queueHead` on, oldest first; the room is kept once grown.
    std::vector<LoopScrollItem*> _itemQueue;
    size_t _queueHead = 0;
    // Scratch of the refresh: which slots of the window hold a live cell.
    std::vector<char> _present;
};
