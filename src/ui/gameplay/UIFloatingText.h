#pragma once

#include <functional>
#include <glm/vec2.hpp>
#include <memory>
#include <optional>
#include <string>

#include "engine/Ref.h"
#include "engine/Transform.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "ui/framework/UIWidget.h"

// What the floating texts on "widget/uiplayertexttip.ui" share: the moving "container" with its canvas
// group, the first text below it, and the steps every kind runs (bind and place, accept one text, set its
// start, animate). A kind says where it starts and how it moves; destroying one kills its tween without
// completing it and stops the routines on its text, so no callback reaches a destroyed widget.
class UIFloatingText : public UIWidget {
public:
    static constexpr const char* kPath = "widget/uiplayertexttip.ui";

    // Ignored while a text is on its way. Before the layout is ready the first text is kept and shown once
    // it is.
    void ShowTip(const std::string& text);
    void Destroy() override;

    const std::string& text() const { return m_text; }
    bool showing() const { return m_Showing; }
    engine::ui::RectTransform* container() const { return m_Container.get(); }
    engine::ui::CanvasGroup* canvasGroup() const { return m_CanvasGroup.get(); }
    engine::ui::Text* txtMsg() const { return m_TxtMsg.get(); }
    const std::shared_ptr<engine::Tween>& tweener() const { return m_Tweener; }

protected:
    // `widgetPosition`: the widget's own anchored position; `pendingText`: a text to show once ready;
    // `keepsBackground`: the picture "bg" under the text stays.
    UIFloatingText(std::string path, glm::vec2 widgetPosition, std::optional<std::string> pendingText,
                   bool keepsBackground);

    void OnInit() override;
    // The container's opacity and start.
    virtual void Ready() = 0;
    // Starts the animation.
    virtual void Play() = 0;

    void SetAlpha(float alpha) const;
    // The opacity changed by `step`; the canvas group keeps it within 0 and 1.
    void Fade(float step) const;
    // `action`, run only while this widget lives.
    engine::Tween::Callback WhileAlive(std::function<void()> action);
    // The end of a kind that shows one text: the widget goes.
    engine::Tween::Callback DestroyAtEnd();
    // A target's position seen by the main camera, as a point of the Hud layer's rect; none without a target
    // or the cameras.
    static std::optional<glm::vec2> TargetPoint(const engine::Transform* target);

    engine::Ref<engine::ui::RectTransform> m_Container;
    engine::Ref<engine::ui::Text> m_TxtMsg;
    engine::Ref<engine::ui::CanvasGroup> m_CanvasGroup;
    std::shared_ptr<engine::Tween> m_Tweener;
    bool m_Showing = false;
    std::string m_text;

private:
    glm::vec2 m_WidgetPosition;
    bool m_Pending;
    bool m_KeepsBackground;
};
