/*
 * Teaches the layout loader how to fill the game's UI components from layout properties. Each
 * registration pairs a type name with a reader that receives the component, its properties and the
 * loading context. Plain values are written at once, and only when the layout supplies them, so a
 * missing one leaves the component's own default. References to other objects go to Defer with a
 * path and a callback that assigns the object once it is delivered.
 */
#include "ui/framework/UIControlTypes.h"

#include "engine/assets/LayoutProps.h"
#include "engine/ui/ControlTypes.h"
#include "ui/framework/EventTriggerListener.h"
#include "ui/framework/LoopScrollerView.h"
#include "ui/framework/SmartAudio.h"
#include "ui/framework/SmartButton.h"
#include "ui/framework/SmartDrag.h"
#include "ui/framework/SmartDropdown.h"
#include "ui/framework/SmartToggle.h"
#include "ui/framework/SmartToggleGroup.h"
#include "ui/framework/UIItemBaseScript.h"

using engine::LayoutContext;
using engine::LayoutProps;
using engine::ui::Graphic;
using engine::ui::Text;

using engine::ui::ControlTypes;

void UIControlTypes::Register() {
    LayoutProps::Register<SmartButton>(
        "SmartButton", [](SmartButton& b, const LayoutProps& p, LayoutContext& c) {
            // The common selectable properties come from one helper, shared by button, toggle and
            // dropdown.
            ControlTypes::ReadSelectable(b, p, c);
            // The callback uses the component handed to it instead of capturing b, so it does not
            // depend on the reader's reference still being valid later.
            LayoutProps::Defer<Text>(c, b, p.String("textComponent"), [](SmartButton& live, Text* t) {
                live.textComponent = engine::Ref<Text>(t);
            });
        });
    LayoutProps::Register<SmartAudio>("SmartAudio", [](SmartAudio& a, const LayoutProps& p, LayoutContext&) {
        if (auto v = p.Enum<SmartAudio::UIAudioType>("audio", 1)) a.audio = *v;
    });
    LayoutProps::Register<SmartToggle>(
        "SmartToggle", [](SmartToggle& t, const LayoutProps& p, LayoutContext& c) {
            ControlTypes::ReadSelectable(t, p, c);
            if (auto v = p.Int("index")) t.index = *v;
            // The 2 matches the number of ToggleTransition members, None and Fade, so the two have
            // to change together.
            if (auto v = p.Enum<SmartToggle::ToggleTransition>("toggleTransition", 2))
                t.toggleTransition = *v;
            // Set is called without the value callback, so loading does not look like a user's
            // change. The pictures and the group are assigned by the callbacks below; PlayEffect
            // shows the stored state again from setGroup, OnEnable and Start.
            if (auto v = p.Bool("isOn")) t.Set(*v, false);
            if (auto v = p.Bool("textColorChange")) t.textColorChange = *v;
            if (auto v = p.Vec4("textOnColor")) t.textOnColor = *v;
            if (auto v = p.Vec4("textOffColor")) t.textOffColor = *v;
            LayoutProps::Defer<Graphic>(c, t, p.String("onGraphic"), [](SmartToggle& live, Graphic* g) {
                live.onGraphic = engine::Ref<Graphic>(g);
            });
            LayoutProps::Defer<Graphic>(c, t, p.String("offGraphic"), [](SmartToggle& live, Graphic* g) {
                live.offGraphic = engine::Ref<Graphic>(g);
            });
            LayoutProps::Defer<Text>(c, t, p.String("textComponent"), [](SmartToggle& live, Text* x) {
                live.textComponent = engine::Ref<Text>(x);
            });
            // Going through setGroup registers an active toggle at once. If two active toggles of
            // one group are both marked on, the second to be assigned notifies the group and
            // switches the first off, this time with callbacks.
            LayoutProps::Defer<SmartToggleGroup>(
                c, t, p.String("group"), [](SmartToggle& live, SmartToggleGroup* g) { live.setGroup(g); });
        });
    LayoutProps::Register<SmartToggleGroup>("SmartToggleGroup",
                                            [](SmartToggleGroup& g, const LayoutProps& p, LayoutContext&) {
                                                if (auto v = p.Bool("allowSwitchOff"))
                                                    g.setAllowSwitchOff(*v);
                                            });
    LayoutProps::Register<SmartDropdown>(
        "SmartDropdown", [](SmartDropdown& d, const LayoutProps& p, LayoutContext& c) {
            ControlTypes::ReadSelectable(d, p, c);
            // Read ahead of the arrow callbacks, whose RefreshGraphics takes its duration from
            // this setting.
            if (auto v = p.Enum<SmartDropdown::DropdownTransition>("dropdownTransition", 2))
                d.setDropdownTransition(*v);
            LayoutProps::Defer<engine::ui::RectTransform>(
                c, d, p.String("template"),
                [](SmartDropdown& live, engine::ui::RectTransform* rt) { live.setTemplate(rt); });
            LayoutProps::Defer<Text>(c, d, p.String("captionText"),
                                     [](SmartDropdown& live, Text* t) { live.setCaptionText(t); });
            LayoutProps::Defer<Graphic>(c, d, p.String("downGraphic"), [](SmartDropdown& live, Graphic* g) {
                live.setDownGraphic(g);
                // An arrow may arrive after Awake has applied the closed look, so each arrival
                // applies it again. The call covers both arrows and skips one that is still unset.
                live.RefreshGraphics(false);
            });
            LayoutProps::Defer<Graphic>(c, d, p.String("upGraphic"), [](SmartDropdown& live, Graphic* g) {
                live.setUpGraphic(g);
                live.RefreshGraphics(false);
            });
        });
    LayoutProps::Register<SmartDrag>("SmartDrag", [](SmartDrag& d, const LayoutProps& p, LayoutContext& c) {
        LayoutProps::Defer<Graphic>(c, d, p.String("target"), [](SmartDrag& live, Graphic* g) {
            live.target = engine::Ref<Graphic>(g);
        });
    });
    LayoutProps::Register<EventTriggerListener>(
        "EventTriggerListener", [](EventTriggerListener& l, const LayoutProps& p, LayoutContext&) {
            if (auto v = p.Float("longDownDeltaTime")) l.longDownDeltaTime = *v;
        });
    LayoutProps::Register<LoopScrollerView>(
        "LoopScrollerView", [](LoopScrollerView& v, const LayoutProps& p, LayoutContext& c) {
            if (auto x = p.Enum<LoopScrollerView::Arrangement>("arrangement", 2)) v.arrangement = *x;
            // Zero and negative counts become 1, so 0 and -3 both give one cell per line; the line
            // count below has the same floor. Paddings and cell sizes are taken as given.
            if (auto x = p.Int("maxPerLine")) v.maxPerLine = *x > 0 ? *x : 1;
            if (auto x = p.Int("viewLineCount")) v.viewLineCount = *x > 0 ? *x : 1;
            if (auto x = p.Int("cellPadding")) v.cellPadding = *x;
            if (auto x = p.Int("gridPadding")) v.gridPadding = *x;
            if (auto x = p.Int("cellWidth")) v.cellWidth = *x;
            if (auto x = p.Int("cellHeight")) v.cellHeight = *x;
            if (auto x = p.Enum<engine::ui::ScrollRect::MovementType>("movementType", 3)) v.movementType = *x;
            if (auto x = p.Enum<LoopScrollerView::MaskType>("maskType", 2)) v.maskType = *x;
            // The path is resolved to a Transform, and the game object it belongs to is what gets
            // stored.
            LayoutProps::Defer<engine::Transform>(
                c, v, p.String("itemPrefab"), [](LoopScrollerView& live, engine::Transform* t) {
                    live.itemPrefab = engine::Ref<engine::GameObject>(&t->gameObject());
                });
        });
    // There is nothing to read, but the name must be registered for layouts to use the component;
    // the same goes for the next entry.
    LayoutProps::Register<LoopScrollItem>("LoopScrollItem",
                                          [](LoopScrollItem&, const LayoutProps&, LayoutContext&) {});
    LayoutProps::Register<UIItemBaseScript>("UIItemBaseScript",
                                            [](UIItemBaseScript&, const LayoutProps&, LayoutContext&) {});
}
