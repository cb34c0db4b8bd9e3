/*
 * Supplies window classes whose lifecycle hooks do nothing but write to a shared journal, so a
 * test can compare the order of events across several windows. A template fixes the layer, life
 * mode and lifetime of a window at compile time, and a macro turns each combination into a
 * distinct class whose runtime type gives the name in the journal. Callbacks can be set to run
 * further code inside opening and closing. A sample layout provides the object tree for such
 * windows.
 */
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "framework/Args.h"
#include "ui/framework/UIWindow.h"
#include "ui/framework/UIWindowType.h"

// Test windows named after rows of the window path table, so the manager finds their layouts by the real
// table. Each writes its hooks to one journal as "Type.Hook", refreshes with their arguments as
// "Type.Refresh[a,b]".
namespace uitest {

// The static of an inline function is one object for the whole program, so all including files
// share it. Nothing here empties it; entries stay until a test clears them.
inline std::vector<std::string>& Journal() {
    static std::vector<std::string> journal;
    return journal;
}

// The comma goes before each element but the first: no arguments give [], two give [a,b].
inline std::string Describe(const Args& args) {
    std::string s = "[";
    for (size_t i = 0; i < args.size(); ++i) s += (i ? "," : "") + args[i].ToString();
    return s + "]";
}

// The lifetime is passed as whole milliseconds because a floating-point template argument needs
// C++20; 50 becomes 0.05 s.
template <UILayer Layer, UIWindowLife Life, int LifeMilliseconds = 0>
class Recorded : public UIWindow {
public:
    explicit Recorded(std::string path) : UIWindow(std::move(path)) {}
    UILayer layer() const override { return Layer; }
    UIWindowLife lifeMode() const override { return Life; }
    float lifeTime() const override { return static_cast<float>(LifeMilliseconds) / 1000.0f; }

    // Test hooks run inside OnOpen and OnClose.
    std::function<void()> whenOpened;
    std::function<void()> whenClosed;

protected:
    void OnInit() override { Note("Init"); }
    void OnAddEvent() override { Note("AddEvent"); }
    void OnRemoveEvent() override { Note("RemoveEvent"); }
    void OnPrevShow() override { Note("PrevShow"); }
    void OnShow() override { Note("Show"); }
    void OnHide() override { Note("Hide"); }
    void OnRefresh(const Args& args) override { Note("Refresh" + Describe(args)); }
    void OnDestroy() override { Note("Destroy"); }
    void OnOpen() override {
        Note("Open" + Describe(m_Data));
        // Runs a copy, so the callback may replace or clear whenOpened without destroying the
        // function being executed. It comes after the note, so hooks it triggers appear later in
        // the journal.
        if (auto f = whenOpened) f();
    }
    void OnClose() override {
        Note("Close");
        if (auto f = whenClosed) f();
    }

private:
    void Note(const std::string& hook) {
        // typeid of the object yields the concrete class even though this code sits in the
        // template, so UIScene logs as UIScene.Init.
        Journal().push_back(UIWindowType::NameOf(typeid(*this)) + "." + hook);
    }
};

// The ## drops the comma when no lifetime is given, which leaves the default of 0. The using line
// inherits the constructor that takes the path.
#define UITEST_WINDOW(Name, Layer, Life, ...)                  \
    class Name : public Recorded<Layer, Life, ##__VA_ARGS__> { \
    public:                                                    \
        using Recorded::Recorded;                              \
    };

UITEST_WINDOW(UIScene, UILayer::Main, UIWindowLife::Immediately)
UITEST_WINDOW(UIBluePrints, UILayer::Main, UIWindowLife::Immediately)
UITEST_WINDOW(UIBuild, UILayer::Main, UIWindowLife::Immediately)
UITEST_WINDOW(UIInventory, UILayer::Main, UIWindowLife::Always)
UITEST_WINDOW(UISettings, UILayer::Sub, UIWindowLife::Immediately)
UITEST_WINDOW(UIFieldInfo, UILayer::Sub, UIWindowLife::Immediately)
UITEST_WINDOW(UIReviveTip, UILayer::Tip, UIWindowLife::Immediately)
UITEST_WINDOW(UILoading, UILayer::Loading, UIWindowLife::Later, 50)
#undef UITEST_WINDOW

// A window layout: a stretched root with a close button and a panel holding an item.
inline const char* kWindowLayout = R"({
  "name": "Window", "layer": 5,
  "transform": {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [-20, -40],
                "anchoredPosition": [0, 0]},
  "children": [
    {"name": "UIBackground", "transform": {"type": "RectTransform"}, "children": [
      {"name": "bar", "transform": {"type": "RectTransform"}, "children": [
        {"name": "btn_close", "transform": {"type": "RectTransform", "sizeDelta": [40, 40]},
         "components": [{"type": "Image"}, {"type": "Button"}]}]}]},
    {"name": "panel", "transform": {"type": "RectTransform"}, "children": [
      {"name": "item", "transform": {"type": "RectTransform"}, "children": [
        {"name": "icon", "transform": {"type": "RectTransform"}}]}]}
  ]
})";

}  // namespace uitest
