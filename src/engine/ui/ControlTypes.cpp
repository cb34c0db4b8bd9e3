/*
 * Fills the canvas's controls from layout properties. Controls built on Selectable first pass
 * through ReadSelectable for the shared state and colours, then read their own values; ScrollRect,
 * ToggleGroup, Joystick and EventTrigger skip that step. Plain values are set straight away, in an
 * order that puts limits before the value they bear on. References to other objects are given as
 * paths and handed to LayoutProps::Defer with a setter. Starting values use the WithoutNotify
 * setters where a control has one, so loading a layout does not look like user input.
 */
#include "engine/ui/ControlTypes.h"

#include "engine/assets/LayoutProps.h"
#include "engine/ui/Button.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"

namespace engine::ui {

// Call this first when registering another control built on Selectable, so that its own reads come
// after the shared ones. It needs the layout context because the target graphic is a reference.
void ControlTypes::ReadSelectable(Selectable& s, const LayoutProps& p, LayoutContext& context) {
    if (auto v = p.Bool("interactable")) s.setInteractable(*v);
    if (auto v = p.Enum<Selectable::Transition>("transition", 2)) s.setTransition(*v);
    // The colours are changed in a copy and set once. Starting from the current block keeps each
    // colour the layout leaves out: with only "pressedColor" given, the normal, highlighted and
    // disabled colours stay as they were.
    ColorBlock colors = s.colors();
    if (auto v = p.Vec4("normalColor")) colors.normalColor = *v;
    if (auto v = p.Vec4("highlightedColor")) colors.highlightedColor = *v;
    if (auto v = p.Vec4("pressedColor")) colors.pressedColor = *v;
    if (auto v = p.Vec4("disabledColor")) colors.disabledColor = *v;
    if (auto v = p.Float("colorMultiplier")) colors.colorMultiplier = *v;
    if (auto v = p.Float("fadeDuration")) colors.fadeDuration = *v;
    s.setColors(colors);
    // The setter receives the control as its `live` argument and captures nothing, so it does not
    // depend on the reference `s` of this call. The type given to Defer is the component wanted at
    // the path: a Graphic here, a RectTransform or a Text elsewhere.
    LayoutProps::Defer<Graphic>(context, s, p.String("targetGraphic"),
                                [](Selectable& live, Graphic* g) { live.setTargetGraphic(g); });
}

void ControlTypes::Register() {
    LayoutProps::Register<Button>("Button", [](Button& b, const LayoutProps& p, LayoutContext& context) {
        ReadSelectable(b, p, context);
    });
    LayoutProps::Register<Slider>("Slider", [](Slider& s, const LayoutProps& p, LayoutContext& context) {
        ReadSelectable(s, p, context);
        // The range, whole-number rule and direction go in before the value, so that the value
        // meets the layout's own range and not the default one. Keep "value" the last of the plain
        // reads.
        if (auto v = p.Float("minValue")) s.setMinValue(*v);
        if (auto v = p.Float("maxValue")) s.setMaxValue(*v);
        if (auto v = p.Bool("wholeNumbers")) s.setWholeNumbers(*v);
        if (auto v = p.Enum<Slider::Direction>("direction", 4)) s.setDirection(*v);
        if (auto v = p.Float("value")) s.SetValueWithoutNotify(*v);
        LayoutProps::Defer<RectTransform>(context, s, p.String("fillRect"),
                                          [](Slider& live, RectTransform* rt) { live.setFillRect(rt); });
        LayoutProps::Defer<RectTransform>(context, s, p.String("handleRect"),
                                          [](Slider& live, RectTransform* rt) { live.setHandleRect(rt); });
    });
    LayoutProps::Register<Toggle>("Toggle", [](Toggle& t, const LayoutProps& p, LayoutContext& context) {
        ReadSelectable(t, p, context);
        if (auto v = p.Enum<Toggle::ToggleTransition>("toggleTransition", 2)) t.setToggleTransition(*v);
        // Set without notifying, and before the group is connected by its deferred setter below. A
        // layout that starts a toggle on therefore does not announce a change.
        if (auto v = p.Bool("isOn")) t.SetIsOnWithoutNotify(*v);
        LayoutProps::Defer<Graphic>(context, t, p.String("graphic"),
                                    [](Toggle& live, Graphic* g) { live.setGraphic(g); });
        LayoutProps::Defer<ToggleGroup>(context, t, p.String("group"),
                                        [](Toggle& live, ToggleGroup* g) { live.setGroup(g); });
    });
    // Toggles name their group by path, so the group itself reads no list of members.
    LayoutProps::Register<ToggleGroup>("ToggleGroup",
                                       [](ToggleGroup& g, const LayoutProps& p, LayoutContext&) {
                                           if (auto v = p.Bool("allowSwitchOff")) g.setAllowSwitchOff(*v);
                                       });
    LayoutProps::Register<Scrollbar>("Scrollbar", [](Scrollbar& s, const LayoutProps& p,
                                                     LayoutContext& context) {
        ReadSelectable(s, p, context);
        // Direction, size and step count are in place before the value is set, in the same order
        // of rules first as for the slider.
        if (auto v = p.Enum<Scrollbar::Direction>("direction", 4)) s.setDirection(*v);
        if (auto v = p.Float("size")) s.setSize(*v);
        if (auto v = p.Int("numberOfSteps")) s.setNumberOfSteps(*v);
        if (auto v = p.Float("value")) s.SetValueWithoutNotify(*v);
        LayoutProps::Defer<RectTransform>(context, s, p.String("handleRect"),
                                          [](Scrollbar& live, RectTransform* rt) { live.setHandleRect(rt); });
    });
    // Not read as a selectable: "interactable", "transition" and the state colours have no effect
    // in this entry. The content, viewport and both scrollbars are separate objects, so all four
    // are deferred.
    LayoutProps::Register<ScrollRect>("ScrollRect", [](ScrollRect& s, const LayoutProps& p,
                                                       LayoutContext& context) {
        if (auto v = p.Bool("horizontal")) s.setHorizontal(*v);
        if (auto v = p.Bool("vertical")) s.setVertical(*v);
        if (auto v = p.Enum<ScrollRect::MovementType>("movementType", 3)) s.setMovementType(*v);
        if (auto v = p.Float("elasticity")) s.setElasticity(*v);
        if (auto v = p.Bool("inertia")) s.setInertia(*v);
        if (auto v = p.Float("decelerationRate")) s.setDecelerationRate(*v);
        if (auto v = p.Float("scrollSensitivity")) s.setScrollSensitivity(*v);
        LayoutProps::Defer<RectTransform>(context, s, p.String("content"),
                                          [](ScrollRect& live, RectTransform* rt) { live.setContent(rt); });
        LayoutProps::Defer<RectTransform>(context, s, p.String("viewport"),
                                          [](ScrollRect& live, RectTransform* rt) { live.setViewport(rt); });
        LayoutProps::Defer<Scrollbar>(context, s, p.String("horizontalScrollbar"),
                                      [](ScrollRect& live, Scrollbar* b) { live.setHorizontalScrollbar(b); });
        LayoutProps::Defer<Scrollbar>(context, s, p.String("verticalScrollbar"),
                                      [](ScrollRect& live, Scrollbar* b) { live.setVerticalScrollbar(b); });
    });
    LayoutProps::Register<Dropdown>("Dropdown", [](Dropdown& d, const LayoutProps& p,
                                                   LayoutContext& context) {
        ReadSelectable(d, p, context);
        // The options are one string split at each '|'. "Low|High" finds the bar at 3, adds "Low",
        // goes on from 4, finds no further bar and adds "High". Empty pieces are kept: "A||B"
        // gives three options with a blank one in the middle, and an empty string gives a single
        // blank option. There is no escape, so an option's text cannot contain a bar.
        if (auto v = p.String("options")) {
            std::vector<std::string> texts;
            for (size_t start = 0;;) {
                const size_t bar = v->find('|', start);
                texts.push_back(v->substr(start, bar == std::string::npos ? std::string::npos : bar - start));
                if (bar == std::string::npos) break;
                start = bar + 1;
            }
            d.AddOptions(texts);
        }
        // Must follow the options, because Dropdown::Set clamps to the options present: a value of
        // 2 set on an empty list would become 0.
        if (auto v = p.Int("value")) d.SetValueWithoutNotify(*v);
        LayoutProps::Defer<RectTransform>(context, d, p.String("template"),
                                          [](Dropdown& live, RectTransform* rt) { live.setTemplate(rt); });
        LayoutProps::Defer<Text>(context, d, p.String("captionText"),
                                 [](Dropdown& live, Text* t) { live.setCaptionText(t); });
        LayoutProps::Defer<Image>(context, d, p.String("captionImage"),
                                  [](Dropdown& live, Image* i) { live.setCaptionImage(i); });
    });
    LayoutProps::Register<InputField>(
        "InputField", [](InputField& f, const LayoutProps& p, LayoutContext& context) {
            ReadSelectable(f, p, context);
            // The character limit and content type are set before the text, so the starting text
            // arrives with the layout's rules in place.
            if (auto v = p.Int("characterLimit")) f.setCharacterLimit(*v);
            if (auto v = p.Enum<InputField::ContentType>("contentType", 10)) f.setContentType(*v);
            if (auto v = p.String("text")) f.SetTextWithoutNotify(*v);
            LayoutProps::Defer<Text>(context, f, p.String("textComponent"),
                                     [](InputField& live, Text* t) { live.setTextComponent(t); });
            LayoutProps::Defer<Graphic>(context, f, p.String("placeholder"),
                                        [](InputField& live, Graphic* g) { live.setPlaceholder(g); });
        });
    // Built without the shared selectable reads; the thumb is the one reference it needs.
    LayoutProps::Register<Joystick>(
        "Joystick", [](Joystick& j, const LayoutProps& p, LayoutContext& context) {
            if (auto v = p.Float("radius")) j.setRadius(*v);
            if (auto v = p.Float("deadZone")) j.setDeadZone(*v);
            LayoutProps::Defer<RectTransform>(context, j, p.String("thumb"),
                                              [](Joystick& live, RectTransform* rt) { live.setThumb(rt); });
        });
    // Registered by name only, with nothing to read from the layout.
    LayoutProps::Register<EventTrigger>("EventTrigger",
                                        [](EventTrigger&, const LayoutProps&, LayoutContext&) {});
}

}  // namespace engine::ui
