/*
 * Binds layout component names to functions that copy properties onto a component through its
 * setters. Each property is optional: an absent one leaves the component's current value. What the
 * group types share is read by ReadGroup, and ReadLine adds what the horizontal and vertical
 * groups have in common.
 */
#include "engine/ui/LayoutComponentTypes.h"

#include "engine/assets/LayoutProps.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/Mask.h"
#include "engine/ui/VerticalLayoutGroup.h"

namespace engine::ui {

namespace {
// Starts from the current padding, so giving only paddingLeft keeps the other three sides. The
// four sides go in through one setPadding call, which marks the layout once at most, and not at
// all if nothing changed.
void ReadGroup(LayoutGroup& g, const LayoutProps& p) {
    RectOffset pad = g.padding();
    if (auto v = p.Int("paddingLeft")) pad.left = *v;
    if (auto v = p.Int("paddingRight")) pad.right = *v;
    if (auto v = p.Int("paddingTop")) pad.top = *v;
    if (auto v = p.Int("paddingBottom")) pad.bottom = *v;
    g.setPadding(pad);
    // Nine values, matching the three columns by three rows that LayoutGroup::GetAlignmentOnAxis
    // splits the anchor into.
    if (auto v = p.Enum<TextAnchor>("childAlignment", 9)) g.setChildAlignment(*v);
}

// Takes the common base class, so one reader serves both directions. The tests ask whether a
// property is there, not whether it is true: a spacing of 0 or a flag of false is still applied.
void ReadLine(HorizontalOrVerticalLayoutGroup& g, const LayoutProps& p) {
    ReadGroup(g, p);
    if (auto v = p.Float("spacing")) g.setSpacing(*v);
    if (auto v = p.Bool("childForceExpandWidth")) g.setChildForceExpandWidth(*v);
    if (auto v = p.Bool("childForceExpandHeight")) g.setChildForceExpandHeight(*v);
    if (auto v = p.Bool("childControlWidth")) g.setChildControlWidth(*v);
    if (auto v = p.Bool("childControlHeight")) g.setChildControlHeight(*v);
}
}  // namespace

// The context parameter is part of the reader's signature; none of the readers here use it.
void LayoutComponentTypes::Register() {
    LayoutProps::Register<HorizontalLayoutGroup>(
        "HorizontalLayoutGroup",
        [](HorizontalLayoutGroup& g, const LayoutProps& p, LayoutContext&) { ReadLine(g, p); });
    LayoutProps::Register<VerticalLayoutGroup>(
        "VerticalLayoutGroup",
        [](VerticalLayoutGroup& g, const LayoutProps& p, LayoutContext&) { ReadLine(g, p); });
    LayoutProps::Register<GridLayoutGroup>(
        "GridLayoutGroup", [](GridLayoutGroup& g, const LayoutProps& p, LayoutContext&) {
            // Calls ReadGroup and not ReadLine, because a grid's spacing is a pair, one number for
            // each axis, where a line has a single one.
            ReadGroup(g, p);
            if (auto v = p.Enum<GridLayoutGroup::Corner>("startCorner", 4)) g.setStartCorner(*v);
            if (auto v = p.Enum<GridLayoutGroup::Axis>("startAxis", 2)) g.setStartAxis(*v);
            if (auto v = p.Vec2("cellSize")) g.setCellSize(*v);
            if (auto v = p.Vec2("spacing")) g.setSpacing(*v);
            if (auto v = p.Enum<GridLayoutGroup::Constraint>("constraint", 3)) g.setConstraint(*v);
            if (auto v = p.Int("constraintCount")) g.setConstraintCount(*v);
        });
    LayoutProps::Register<LayoutElement>("LayoutElement",
                                         [](LayoutElement& e, const LayoutProps& p, LayoutContext&) {
                                             // Sizes that are not given stay at the element's -1,
                                             // which means unset. A given 0 is a real override, so
                                             // a minWidth of 0 differs from no minWidth.
                                             if (auto v = p.Bool("ignoreLayout")) e.setIgnoreLayout(*v);
                                             if (auto v = p.Float("minWidth")) e.setMinWidth(*v);
                                             if (auto v = p.Float("minHeight")) e.setMinHeight(*v);
                                             if (auto v = p.Float("preferredWidth")) e.setPreferredWidth(*v);
                                             if (auto v = p.Float("preferredHeight"))
                                                 e.setPreferredHeight(*v);
                                             if (auto v = p.Float("flexibleWidth")) e.setFlexibleWidth(*v);
                                             if (auto v = p.Float("flexibleHeight")) e.setFlexibleHeight(*v);
                                         });
    LayoutProps::Register<ContentSizeFitter>(
        "ContentSizeFitter", [](ContentSizeFitter& f, const LayoutProps& p, LayoutContext&) {
            // The two axes are read apart, so a fitter can be set on one and keep its default on
            // the other.
            if (auto v = p.Enum<ContentSizeFitter::FitMode>("horizontalFit", 3)) f.setHorizontalFit(*v);
            if (auto v = p.Enum<ContentSizeFitter::FitMode>("verticalFit", 3)) f.setVerticalFit(*v);
        });
    LayoutProps::Register<Mask>("Mask", [](Mask& m, const LayoutProps& p, LayoutContext&) {
        if (auto v = p.Bool("showMaskGraphic")) m.setShowMaskGraphic(*v);
    });
    // There are no properties to read, but the type still needs a reader to be registered under
    // its name.
    LayoutProps::Register<RectMask2D>("RectMask2D", [](RectMask2D&, const LayoutProps&, LayoutContext&) {});
}

}  // namespace engine::ui
