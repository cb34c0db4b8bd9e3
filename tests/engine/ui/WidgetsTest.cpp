/*
 * Builds small object trees in code and checks four parts of the UI: text measuring, event
 * listener lists, a slider moved by calls and by pointer input, and what Instantiate carries into
 * a copy. Injected pointer input is acted on by Runtime::Step, so the slider test goes inject,
 * step, check. Copies are checked by looking their children up by path below the copied root,
 * which shows that references inside the copy point at the copy's own objects and not at the
 * original's.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIEvent.h"
#include "support/EngineTest.h"

using namespace engine;
using namespace engine::ui;

namespace {
class WidgetsTest : public testing_support::EngineTest {};

// The two methods add different amounts so that one total tells which of them ran and how often:
// 102 is two calls of Hit and one of Other.
struct Counter {
    int hits = 0;
    void Hit() { ++hits; }
    void Other() { hits += 100; }
};
}  // namespace

TEST_F(WidgetsTest, TextPreferredSizeIsDeterministic) {
    struct Case {
        const char* text;
        float width;  // of the rect; 0 leaves it unwrapped
        bool rich;
        float preferredWidth;
        float preferredHeight;
    };
    // Font size 20: narrow glyphs advance 10, wide ones 20; a line is 25 high.
    const Case cases[] = {
        {"", 100, true, 0, 0},
        {"hello", 100, true, 50, 25},
        {"hello world", 100, true, 110, 50},   // "hello " fits, "world" goes on
        {"hello world", 0, true, 110, 25},     // no width, no wrap
        {"abcdefghijkl", 100, true, 120, 50},  // a long word breaks between glyphs
        {"one\ntwo\n", 100, true, 30, 75},     // a final newline opens an empty line
        {"<color=#ff0000>red</color> <b>x</b>", 100, true, 50, 25},
        {"<color=#ff0000>red</color>", 100, false, 260, 75},
        {"\xe4\xbd\xa0\xe5\xa5\xbd", 100, true, 40, 25},  // two wide glyphs
        {"\xe0\x80\xb0", 100, true, 30, 25},              // an overlong "0": three broken bytes
        {"\xed\xa0\x80", 100, true, 30, 25},              // a surrogate: three broken bytes
        {"<quad size=20 name=coin/>x", 100, true, 30, 25},
    };
    // With rich text off the tags are measured as glyphs: the 26 characters of the colour case are
    // 260 wide, and at ten glyphs to a 100 wide line they need three lines, 75 high.
    for (const Case& c : cases) {
        GameObject& go = GameObject::CreateWith<RectTransform>("text");
        static_cast<RectTransform&>(go.transform()).setSizeDelta({c.width, 30});
        Text& t = go.AddComponent<Text>();
        t.setFontSize(20);
        t.setSupportRichText(c.rich);
        t.setText(c.text);
        // The preferred width does not depend on wrapping while the height does: "hello world" in
        // a 100 wide rect is still 110 wide, yet its two lines make it 50 high.
        EXPECT_FLOAT_EQ(t.preferredWidth(), c.preferredWidth) << c.text;
        EXPECT_FLOAT_EQ(t.preferredHeight(), c.preferredHeight) << c.text;
    }
}

TEST_F(WidgetsTest, ListenersRunInOrderAndRemovalsTakeEffectAtOnce) {
    UIEvent<> event;
    Counter a, b;
    event.AddListener(&a, &Counter::Hit);
    event.AddListener(&a, &Counter::Hit);  // twice: runs twice
    event.AddListener(&a, &Counter::Other);
    // Stands ahead of b's listener in the list, so removing that one from inside the run still
    // keeps it from being called. A lambda has no object and method to be found by later, hence
    // the id is kept for its removal.
    const auto id = event.AddListener([&] { event.RemoveListener(&b, &Counter::Hit); });
    event.AddListener(&b, &Counter::Hit);
    event.Invoke();
    // Two Hits and one Other: 1 + 1 + 100.
    EXPECT_EQ(a.hits, 102);
    EXPECT_EQ(b.hits, 0) << "removed by an earlier listener of the same run";
    event.RemoveListener(&a, &Counter::Hit);  // the first of the two
    event.RemoveListener(id);
    // Five were added. The run removed b's, and the two calls above took one Hit and the lambda,
    // which leaves one Hit and Other. The next run therefore adds 101 to 102, giving 203; had both
    // Hits been removed, it would be 202.
    EXPECT_EQ(event.GetListenerCount(), 2);
    event.Invoke();
    EXPECT_EQ(a.hits, 203);
    event.RemoveAllListeners();
    event.Invoke();
    EXPECT_EQ(a.hits, 203);
}

TEST_F(WidgetsTest, SliderClampsRoundsAndFollowsThePointer) {
    Screen::SetResolution(800, 600);
    GameObject::Create("EventSystem").AddComponent<EventSystem>();
    GameObject& canvas = GameObject::CreateWith<RectTransform>("UICanvas");
    canvas.AddComponent<Canvas>();
    canvas.AddComponent<GraphicRaycaster>();
    Canvas::ForceUpdateCanvases();
    GameObject& go = GameObject::CreateWith<RectTransform>("slider", &canvas.transform());
    static_cast<RectTransform&>(go.transform()).setSizeDelta({200, 20});  // x 300..500 on screen
    go.AddComponent<Image>();
    GameObject& fillArea = GameObject::CreateWith<RectTransform>("Fill Area", &go.transform());
    auto& areaRt = static_cast<RectTransform&>(fillArea.transform());
    // Anchors from corner to corner with a zero size delta make the area exactly as large as the
    // slider, so the fill's anchorMax.x can be read as the slider's share of its range.
    areaRt.setAnchorMin({0, 0});
    areaRt.setAnchorMax({1, 1});
    areaRt.setSizeDelta({0, 0});
    GameObject& fill = GameObject::CreateWith<RectTransform>("Fill", &fillArea.transform());
    Slider& slider = go.AddComponent<Slider>();
    slider.setFillRect(static_cast<RectTransform*>(&fill.transform()));
    std::vector<float> seen;
    slider.onValueChanged().AddListener([&](float v) { seen.push_back(v); });

    // The range is still 0 to 1 here, so 3 is clamped to 1 and the listener hears the clamped
    // value.
    slider.setValue(3.0f);
    EXPECT_EQ(slider.value(), 1.0f);
    slider.setValue(1.0f);  // unchanged: no call
    // Moves the fill without telling the listener, which is why seen still holds just the 1 from
    // the first call.
    slider.SetValueWithoutNotify(0.5f);
    EXPECT_EQ(static_cast<RectTransform&>(fill.transform()).anchorMax().x, 0.5f);
    EXPECT_EQ(seen, (std::vector<float>{1.0f}));

    // The slider spans x 300 to 500, so 450 is (450 - 300) / 200 = 0.75 and the later 350 is 0.25.
    // Each injected event gets a step of its own, so the press is handled before the drag and the
    // drag before the release.
    Input::InjectPointerDown({450, 300});
    Runtime::Step(0.016f);
    EXPECT_FLOAT_EQ(slider.value(), 0.75f);
    Input::InjectPointerMove({350, 300});
    Runtime::Step(0.016f);
    Input::InjectPointerUp({350, 300});
    Runtime::Step(0.016f);
    EXPECT_FLOAT_EQ(slider.value(), 0.25f);

    // The maximum has to be raised before the value is set; under the old maximum 6.6 would be
    // clamped to 1 instead of rounding to 7.
    slider.setMaxValue(10.0f);
    slider.setWholeNumbers(true);
    slider.setValue(6.6f);
    EXPECT_EQ(slider.value(), 7.0f);

    GameObject& copy = Instantiate(go, &canvas.transform());
    // Gives the copy a frame to come up before its fill is read; 7 out of 10 puts the anchor at
    // 0.7.
    Runtime::Step(0.016f);
    auto* copiedFill = static_cast<RectTransform*>(copy.transform().Find("Fill Area/Fill"));
    EXPECT_EQ(copy.GetComponent<Slider>()->fillRect(), copiedFill) << "a copy drives its own fill";
    EXPECT_FLOAT_EQ(copiedFill->anchorMax().x, 0.7f);
}

TEST_F(WidgetsTest, CopiesTakeEverySettingButNotListenersPressesOrTheOriginalsGraphics) {
    GameObject& canvas = GameObject::CreateWith<RectTransform>("UICanvas");
    canvas.AddComponent<Canvas>().setSortingOrder(4);
    canvas.AddComponent<GraphicRaycaster>().setIgnoreReversedGraphics(false);
    GameObject& go = GameObject::CreateWith<RectTransform>("button", &canvas.transform());
    Image& image = go.AddComponent<Image>();
    image.setColor({1, 0, 0, 1});
    image.setFillAmount(0.25f);
    image.setRaycastTarget(false);
    Button& button = go.AddComponent<Button>();
    button.setNormalColor({0, 1, 0, 1});
    int clicks = 0;
    button.onClick().AddListener([&] { ++clicks; });
    PointerEventData press;
    // Calls the handler directly, so no pointer or event system is needed to hold the button down
    // while it is copied.
    button.OnPointerDown(press);
    ASSERT_TRUE(button.isPressed());
    Text& label = GameObject::CreateWith<RectTransform>("label", &go.transform()).AddComponent<Text>();
    label.setText("Go");
    label.setFontSize(30);
    label.setAlignment(TextAnchor::MiddleCenter);

    // Copies the whole tree from its root. The button and its label are then reached by path from
    // the copy, since the references above still name the originals.
    GameObject& copy = Instantiate(canvas);
    EXPECT_EQ(copy.GetComponent<Canvas>()->sortingOrder(), 4);
    EXPECT_FALSE(copy.GetComponent<GraphicRaycaster>()->ignoreReversedGraphics());
    GameObject& copiedButton = copy.transform().Find("button")->gameObject();
    const Image& copiedImage = *copiedButton.GetComponent<Image>();
    EXPECT_EQ(copiedImage.color(), glm::vec4(1, 0, 0, 1));
    EXPECT_EQ(copiedImage.fillAmount(), 0.25f);
    EXPECT_FALSE(copiedImage.raycastTarget());
    Button& copiedClick = *copiedButton.GetComponent<Button>();
    EXPECT_EQ(copiedClick.normalColor(), glm::vec4(0, 1, 0, 1));
    EXPECT_EQ(copiedClick.onClick().GetListenerCount(), 0) << "listeners belong to the code that added them";
    EXPECT_FALSE(copiedClick.isPressed());
    // Compares addresses: a pointer copied as it stands would name the original's image, and
    // hovering or pressing the copy would then tint the wrong button.
    EXPECT_EQ(copiedClick.targetGraphic(), &copiedImage) << "a copy tints its own graphic";
    const Text& copiedLabel = *copy.transform().Find("button/label")->gameObject().GetComponent<Text>();
    EXPECT_EQ(copiedLabel.text(), "Go");
    EXPECT_EQ(copiedLabel.fontSize(), 30);
    EXPECT_EQ(copiedLabel.alignment(), TextAnchor::MiddleCenter);
    EXPECT_EQ(copiedLabel.font(), label.font());
    // Clicks the copy while clicks is still wired to the original button, so the count must stay
    // at zero.
    copiedClick.Press();
    EXPECT_EQ(clicks, 0);
}
