#pragma once

#include <glm/vec3.hpp>
#include <memory>
#include <optional>
#include <string>

#include "engine/Ref.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/UIEvent.h"

// Drags a cell's picture with the pointer above every other canvas and tells the cell it is dropped on.
// The lifting canvas has no raycaster of its own, so the picture never catches the pointer that drags it.
class SmartDrag : public engine::Component,
                  public engine::ui::IBeginDragHandler,
                  public engine::ui::IDragHandler,
                  public engine::ui::IEndDragHandler,
                  public engine::ui::IPointerEnterHandler,
                  public engine::ui::IPointerExitHandler {
public:
    using DragEvent = engine::ui::UIEvent<>;
    static constexpr int kDragSortingOrder = 4000;

    ~SmartDrag() override;
    std::unique_ptr<engine::Component> Clone() const override;
    // A picture in the component's own tree is the copy's own picture in the copy.
    void RemapReferences(const engine::CloneMap& copies) override;

    engine::Ref<engine::ui::Graphic> target;

    DragEvent& onBeginDrag() { return *m_OnBeginDrag; }
    DragEvent& onDrag() { return *m_OnDrag; }
    DragEvent& onEndDrag() { return *m_OnEndDrag; }
    DragEvent& onDragEnter() { return *m_OnDragEnter; }
    DragEvent& onDragExit() { return *m_OnDragExit; }
    DragEvent& onDragin() { return *m_OnDragin; }
    static SmartDrag* currentDrag();
    static SmartDrag* currentDragin();

    void OnBeginDrag(engine::ui::PointerEventData& data) override;
    void OnDrag(engine::ui::PointerEventData& data) override;
    void OnEndDrag(engine::ui::PointerEventData& data) override;
    void OnPointerEnter(engine::ui::PointerEventData& data) override;
    void OnPointerExit(engine::ui::PointerEventData& data) override;

protected:
    void OnDestroy() override;

private:
    struct Current {
        engine::Ref<SmartDrag> drag;
        engine::Ref<SmartDrag> dragin;
    };
    static Current& current();

    engine::NotCopied<DragEvent> m_OnBeginDrag;
    engine::NotCopied<DragEvent> m_OnDrag;
    engine::NotCopied<DragEvent> m_OnEndDrag;
    engine::NotCopied<DragEvent> m_OnDragEnter;
    engine::NotCopied<DragEvent> m_OnDragExit;
    engine::NotCopied<DragEvent> m_OnDragin;
    glm::vec3 m_LocalPositionCache{0.0f};
    engine::Ref<engine::ui::Canvas> m_Canvas;
    bool m_CanvasAdd = false;
    bool m_CanvasOverrideSortingCache = false;
    int m_CanvasSortingOrderCache = 0;
};
