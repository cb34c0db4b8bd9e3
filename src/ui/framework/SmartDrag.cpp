/*
 * Moves a picture with the pointer and reports drops between cells. Starting a drag lifts the
 * picture through a canvas and records the dragged cell in state shared by all instances; other
 * cells entered or left meanwhile set or clear the drop target there. Ending it restores the
 * picture, then tells the target and finally the dragged cell.
 */
#include "ui/framework/SmartDrag.h"

#include "engine/CloneMap.h"
#include "engine/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"

SmartDrag::Current& SmartDrag::current() {
    static Current c;
    return c;
}

SmartDrag* SmartDrag::currentDrag() {
    return current().drag.get();
}

SmartDrag* SmartDrag::currentDragin() {
    return current().dragin.get();
}

std::unique_ptr<engine::Component> SmartDrag::Clone() const {
    auto copy = std::make_unique<SmartDrag>(*this);
    // A drag under way belongs to the original.
    copy->m_Canvas = engine::Ref<engine::ui::Canvas>();
    // Goes with the cleared canvas: the copy has lifted nothing and so has nothing to undo.
    copy->m_CanvasAdd = false;
    return copy;
}

void SmartDrag::RemapReferences(const engine::CloneMap& copies) {
    copies.Remap(target);
}

SmartDrag::~SmartDrag() {
    // Repeating the cleanup is harmless, since it clears the shared references only while they
    // point at this cell.
    OnDestroy();
}

void SmartDrag::OnDestroy() {
    // A destroyed cell is neither dragged nor a drop target any more.
    Current& c = current();
    if (c.drag.get() == this) c.drag = engine::Ref<SmartDrag>();
    if (c.dragin.get() == this) c.dragin = engine::Ref<SmartDrag>();
}

void SmartDrag::OnBeginDrag(engine::ui::PointerEventData&) {
    if (engine::ui::Graphic* g = target.get()) {
        engine::GameObject& go = g->gameObject();
        engine::ui::Canvas* canvas = go.GetComponent<engine::ui::Canvas>();
        // Remembers whether the canvas is ours, which decides if the end of the drag destroys it
        // or restores its cached sorting.
        m_CanvasAdd = canvas == nullptr;
        if (!canvas) canvas = &go.AddComponent<engine::ui::Canvas>();
        if (!m_CanvasAdd) {
            m_CanvasOverrideSortingCache = canvas->overrideSorting();
            m_CanvasSortingOrderCache = canvas->sortingOrder();
        }
        m_Canvas = engine::Ref<engine::ui::Canvas>(canvas);
        canvas->setOverrideSorting(true);
        canvas->setSortingOrder(kDragSortingOrder);
        m_LocalPositionCache = go.transform().localPosition();
    }
    // Set before the event, so listeners can already ask for the dragged cell.
    current().drag = engine::Ref<SmartDrag>(this);
    m_OnBeginDrag->Invoke();
}

void SmartDrag::OnDrag(engine::ui::PointerEventData& data) {
    if (engine::ui::Graphic* g = target.get()) {
        if (auto* rt = dynamic_cast<engine::ui::RectTransform*>(&g->transform())) {
            const auto world = engine::ui::RectTransformUtility::ScreenPointToWorldPointInRectangle(
                *rt, data.position, data.pressEventCamera());
            // With no point on the rectangle's plane the picture stays where it was.
            if (world) rt->setPosition(*world);
        }
    }
    m_OnDrag->Invoke();
}

void SmartDrag::OnEndDrag(engine::ui::PointerEventData&) {
    if (engine::ui::Graphic* g = target.get()) {
        g->transform().setLocalPosition(m_LocalPositionCache);
        if (engine::ui::Canvas* canvas = m_Canvas.get()) {
            if (m_CanvasAdd) {
                engine::Destroy(*canvas);
            } else {
                canvas->setOverrideSorting(m_CanvasOverrideSortingCache);
                canvas->setSortingOrder(m_CanvasSortingOrderCache);
            }
        }
        m_Canvas = engine::Ref<engine::ui::Canvas>();
        m_CanvasAdd = false;
    }
    Current& c = current();
    if (SmartDrag* dropTarget = c.dragin.get()) {
        // The target is cleared before its event, but the dragged cell is still set, so the
        // target's listeners can find out what was dropped. By the end event both are cleared.
        c.dragin = engine::Ref<SmartDrag>();
        dropTarget->m_OnDragin->Invoke();
    }
    c.drag = engine::Ref<SmartDrag>();
    m_OnEndDrag->Invoke();
}

void SmartDrag::OnPointerEnter(engine::ui::PointerEventData&) {
    SmartDrag* dragged = current().drag.get();
    // The dragged cell never becomes its own drop target.
    if (!dragged || dragged == this) return;
    current().dragin = engine::Ref<SmartDrag>(this);
    m_OnDragEnter->Invoke();
}

void SmartDrag::OnPointerExit(engine::ui::PointerEventData&) {
    SmartDrag* dragged = current().drag.get();
    if (!dragged || dragged == this) return;
    current().dragin = engine::Ref<SmartDrag>();
    m_OnDragExit->Invoke();
}
