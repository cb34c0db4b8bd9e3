/*
 * Checks how pointer input finds its target and which events follow, in which order. Injected
 * pointer input is handled when a frame runs: graphics under the point are sorted front to back,
 * and the event goes to a handler on the hit object or on an ancestor of it. PointerRecorder
 * components write what they receive to a shared journal, which the tests compare with the
 * expected sequence. Later tests change the scene during a frame or under a resting pointer, to
 * make sure that hits do not come from outdated state.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "support/CanvasTest.h"
#include "support/FrameDriver.h"

using namespace engine;
using namespace engine::ui;

namespace {
// Shared by the recorders and set by the fixture. It points at the log of the running test, so it
// must be set before any recorder receives an event.
std::vector<std::string>* journal = nullptr;

// Writes every pointer event it receives as "name.event".
class PointerRecorder : public Component,
                        public IPointerDownHandler,
                        public IPointerUpHandler,
                        public IPointerClickHandler,
                        public IBeginDragHandler,
                        public IDragHandler,
                        public IEndDragHandler,
                        public IPointerEnterHandler,
                        public IPointerExitHandler {
public:
    void OnPointerDown(PointerEventData&) override { Note("down"); }
    void OnPointerUp(PointerEventData&) override { Note("up"); }
    void OnPointerClick(PointerEventData&) override { Note("click"); }
    void OnBeginDrag(PointerEventData&) override { Note("beginDrag"); }
    // Adds the horizontal movement since the last event, cut to a whole number, so a step from 405
    // to 425 is noted as "drag20".
    void OnDrag(PointerEventData& d) override { Note("drag" + std::to_string(static_cast<int>(d.delta.x))); }
    void OnEndDrag(PointerEventData&) override { Note("endDrag"); }
    void OnPointerEnter(PointerEventData&) override { Note("enter"); }
    void OnPointerExit(PointerEventData&) override { Note("exit"); }

private:
    // The object's name comes first, which lets one log show the order of events across several
    // objects.
    void Note(const std::string& e) { journal->push_back(gameObject().name() + "." + e); }
};

class EventSystemTest : public testing_support::CanvasTest {
protected:
    void SetUp() override {
        CanvasTest::SetUp();
        // Aims the recorders at this test's own log.
        journal = &log;
    }
    std::vector<std::string> log;
};
}  // namespace

TEST_F(EventSystemTest, TopMostGraphicTakesThePressAndTheClick) {
    Canvas::ForceUpdateCanvases();
    Box("below", {400, 300}, {200, 200}).AddComponent<PointerRecorder>();
    Box("above", {450, 300}, {100, 100}).AddComponent<PointerRecorder>();
    // Lets the new boxes be processed in a frame before the log is cleared and the click is made.
    Runtime::Step(0.016f);
    log.clear();
    Click({460, 300});
    // Both boxes contain x 460, as they span 300 to 500 and 400 to 500, but only the upper one
    // gets events. The press is reported before the enter of the same frame.
    EXPECT_EQ(log, (std::vector<std::string>{"above.down", "above.enter", "above.up", "above.click"}));
    log.clear();
    Click({320, 300});  // only the lower box is there
    // The old object is left before the new one is entered, and again both come after the press.
    EXPECT_EQ(log, (std::vector<std::string>{"below.down", "above.exit", "below.enter", "below.up",
                                             "below.click"}));
}

TEST_F(EventSystemTest, ReleaseElsewhereGivesNoClickAndHandlersAreFoundAboveTheHit) {
    GameObject& panel = Box("panel", {400, 300}, {400, 400});
    panel.AddComponent<PointerRecorder>();
    GameObject& label = Box("label", {400, 300}, {50, 50}, &panel.transform());
    // Shows no part in the hits: the label is neither a raycast target nor under the pressed
    // point.
    label.GetComponent<Image>()->setRaycastTarget(false);
    GameObject& icon = Box("icon", {300, 300}, {50, 50}, &panel.transform());
    Runtime::Step(0.016f);
    log.clear();
    // The icon has no handler: its parent panel takes the press.
    Input::InjectPointerDown({300, 300});
    // Press and release are handled in separate frames, so that the pointer counts as moved in
    // between.
    Runtime::Step(0.016f);
    Input::InjectPointerUp({790, 590});  // off the panel
    Runtime::Step(0.016f);
    // The panel gets the release although the pointer has left it, because it took the press.
    // There is no click, since nothing of the panel is under the pointer at release.
    EXPECT_EQ(log, (std::vector<std::string>{"panel.down", "panel.enter", "panel.exit", "panel.up"}));
    EXPECT_FALSE(EventSystem::current()->IsPointerOverGameObject());
    (void)icon;
}

TEST_F(EventSystemTest, ButtonsClickOnlyWhileInteractableAndCanvasGroupsGate) {
    GameObject& go = Box("button", {400, 300}, {100, 40});
    Button& button = go.AddComponent<Button>();
    int clicks = 0;
    button.onClick().AddListener([&] { ++clicks; });
    Click({400, 300});
    EXPECT_EQ(clicks, 1);
    button.setInteractable(false);
    Click({400, 300});
    EXPECT_EQ(clicks, 1);
    // The tint shows that the button knows it is disabled, and not just that the click was lost.
    EXPECT_EQ(button.currentTint(), button.disabledColor());
    button.setInteractable(true);
    // The group sits on the canvas object above the button, so its settings must reach down the
    // tree.
    CanvasGroup& group = canvasObject->AddComponent<CanvasGroup>();
    group.setInteractable(false);
    Click({400, 300});
    EXPECT_EQ(clicks, 1) << "a group above that is not interactable disables the button";
    group.setInteractable(true);
    // The button is interactable again here, and this time the click fails because the graphic is
    // not hit at all.
    group.setBlocksRaycasts(false);
    Click({400, 300});
    EXPECT_EQ(clicks, 1) << "the pointer passes through";
    // With both settings restored the count rises to 2, so neither of them leaves a lasting
    // effect.
    group.setBlocksRaycasts(true);
    Click({400, 300});
    EXPECT_EQ(clicks, 2);
}

TEST_F(EventSystemTest, NestedCanvasesNeedTheirOwnRaycasterAndSortByOverride) {
    GameObject& window = GameObject::CreateWith<RectTransform>("window", &canvasObject->transform());
    // A nested canvas without a raycaster offers nothing to hit, so the press can only go to the
    // box outside it.
    Canvas& nested = window.AddComponent<Canvas>();
    Box("inWindow", {400, 300}, {100, 100}, &window.transform()).AddComponent<PointerRecorder>();
    Box("later", {400, 300}, {100, 100}).AddComponent<PointerRecorder>();
    Runtime::Step(0.016f);
    log.clear();
    Click({400, 300});
    // Only the first entry is compared, as enter and exit events may follow it.
    EXPECT_EQ(log.front(), "later.down");
    // Now both boxes can be hit, and the order in which they are drawn decides.
    window.AddComponent<GraphicRaycaster>();
    log.clear();
    Click({400, 300});
    EXPECT_EQ(log.front(), "later.down") << "drawn later, so on top";
    // A sorting order of its own lifts the whole window above the canvas around it, despite its
    // earlier place among the siblings.
    nested.setOverrideSorting(true);
    nested.setSortingOrder(5);
    log.clear();
    Click({400, 300});
    EXPECT_EQ(log.front(), "inWindow.down");
}

TEST_F(EventSystemTest, DragBeyondTheThresholdStartsADragAndCancelsAnotherObjectsClick) {
    GameObject& list = Box("list", {400, 300}, {300, 300});
    // The recorder is on the list and the button on the cell inside it. The button takes the
    // press, so the list logs no "down", while the drag goes up to the list.
    list.AddComponent<PointerRecorder>();
    GameObject& cell = Box("cell", {400, 300}, {100, 100}, &list.transform());
    Button& button = cell.AddComponent<Button>();
    int clicks = 0;
    button.onClick().AddListener([&] { ++clicks; });
    Runtime::Step(0.016f);
    log.clear();
    Input::InjectPointerDown({400, 300});
    Runtime::Step(0.016f);
    // A move of 5 must not start a drag; the next one, 25 from the press, does.
    Input::InjectPointerMove({405, 300});  // below the threshold
    Runtime::Step(0.016f);
    Input::InjectPointerMove({425, 300});
    Runtime::Step(0.016f);
    Input::InjectPointerUp({425, 300});
    Runtime::Step(0.016f);
    // The pointer is still over the button at release, yet the click is dropped because the drag
    // went to another object.
    EXPECT_EQ(clicks, 0);
    // The first drag event carries the movement since the previous frame, 425 - 405 = 20, not the
    // distance from the press.
    EXPECT_EQ(log, (std::vector<std::string>{"list.enter", "list.beginDrag", "list.drag20", "list.endDrag"}));
}

TEST_F(EventSystemTest, CameraCanvasConvertsScreenPointsThroughItsCamera) {
    GameObject& camObject = GameObject::Create("UICamera");
    Camera& cam = camObject.AddComponent<Camera>();
    cam.setOrthographic(true);
    // Half the height of the view in world units: 6 units for 600 pixels, so the canvas is scaled
    // by 0.01.
    cam.setOrthographicSize(3.0f);
    camObject.transform().setPosition({10, 0, -50});
    canvas->setRenderMode(RenderMode::ScreenSpaceCamera);
    canvas->setWorldCamera(&cam);
    canvas->setPlaneDistance(20);
    Canvas::ForceUpdateCanvases();
    auto& root = static_cast<RectTransform&>(canvasObject->transform());
    EXPECT_EQ(root.rect().size(), glm::vec2(800, 600));
    // The canvas lies 20 in front of the camera: -50 + 20 = -30.
    EXPECT_NEAR(root.position().z, -30.0f, 1e-4f);
    EXPECT_NEAR(root.localScale().x, 6.0f / 600.0f, 1e-6f);

    GameObject& go = GameObject::CreateWith<RectTransform>("btn", &canvasObject->transform());
    auto& rt = static_cast<RectTransform&>(go.transform());
    rt.setSizeDelta({100, 100});
    rt.setAnchoredPosition({-200, 0});  // the centre of the left half
    // The button's centre is at x 400 - 200 = 200 and y 300 on the screen. A point 30 to the right
    // and 20 below it must come back as (30, -20) in canvas units, although the world is a hundred
    // times smaller and the camera stands at x 10.
    const auto local =
        RectTransformUtility::ScreenPointToLocalPointInRectangle(rt, {200 + 30, 300 - 20}, &cam);
    ASSERT_TRUE(local.has_value());
    EXPECT_NEAR(local->x, 30.0f, 1e-3f);
    EXPECT_NEAR(local->y, -20.0f, 1e-3f);
    // The way back: the world position of the centre has to give the same screen point.
    const glm::vec2 screen = RectTransformUtility::WorldToScreenPoint(&cam, rt.position());
    EXPECT_NEAR(screen.x, 200.0f, 1e-3f);
    EXPECT_NEAR(screen.y, 300.0f, 1e-3f);

    Button& b = go.AddComponent<Button>();
    go.AddComponent<Image>();
    int clicks = 0;
    b.onClick().AddListener([&] { ++clicks; });
    // Lies within 50 of the centre and counts; the click at x 600 is far outside the button.
    Click({210, 310});
    Click({600, 300});
    EXPECT_EQ(clicks, 1);
}

namespace {
// Asks for the hits at a point directly, without moving the pointer, and returns their names from
// front to back. A hit without an object becomes an empty name.
std::vector<std::string> HitNames(glm::vec2 at) {
    PointerEventData data;
    data.position = at;
    std::vector<RaycastResult> hits;
    EventSystem::current()->RaycastAll(data, hits);
    std::vector<std::string> names;
    for (const auto& hit : hits) names.push_back(hit.gameObject ? hit.gameObject->name() : "");
    return names;
}
}  // namespace

TEST_F(EventSystemTest, HitsFollowObjectsCreatedDestroyedAndReparentedInTheSameFrame) {
    GameObject& back = Box("back", {400, 300}, {300, 300});
    GameObject& mid = Box("mid", {400, 300}, {200, 200});
    GameObject& top = Box("top", {400, 300}, {100, 100});
    GameObject& side = Box("side", {600, 300}, {50, 50});
    // Runs the change in the middle of a frame, so the raycast in it has to see the scene as it
    // stands at that moment.
    auto& driver = GameObject::Create("driver").AddComponent<testing_support::FrameDriver>();
    Runtime::Step(0.016f);
    EXPECT_EQ(HitNames({400, 300}), (std::vector<std::string>{"top", "mid", "back"}));

    std::vector<std::string> seen;
    driver.change = [&] {
        Destroy(top);
        Box("late", {400, 300}, {120, 120});
        back.transform().SetParent(&mid.transform());  // now drawn after its new parent
        // Brings the box at x 600 under the tested point; it was out of reach before.
        side.transform().setPosition({400, 300, 0});
        // Created and destroyed within the same callback, so it must not show up in the hits.
        GameObject& gone = Box("gone", {400, 300}, {10, 10});
        Destroy(gone);
        seen = HitNames({400, 300});
    };
    Runtime::Step(0.016f);
    // Drawing runs through mid, its new child back, then side and late, and hits are listed in
    // reverse. The destroyed top is already missing.
    EXPECT_EQ(seen, (std::vector<std::string>{"late", "side", "back", "mid"}));
    // The end of the frame must not alter the result found within it.
    EXPECT_EQ(HitNames({400, 300}), seen);
    Input::InjectPointerMove({400, 300});
    Runtime::Step(0.016f);
    // The pointer's own hit, found by the regular update, has to agree with the direct query.
    EXPECT_EQ(EventSystem::current()->pointer().pointerCurrentRaycast.gameObject->name(), "late");
}

// With the pointer still, a frame may reuse the last raycast only while nothing it depends on changed.
struct StillPointerCase {
    // Also becomes the end of the test's name, so it has to be unique and made of letters and
    // digits.
    const char* name;
    // Gets the object under the pointer and its parent, so a case can act on the hit itself or
    // from above it.
    std::function<void(GameObject& top, GameObject& holder)> change;
    const char* hit;  // what the pointer is over afterwards ("" for nothing)
};

// Takes the canvas set-up from the fixture above and adds the case as a parameter.
class StillPointerTest : public EventSystemTest, public testing::WithParamInterface<StillPointerCase> {};

TEST_P(StillPointerTest, TheHitFollowsEveryChangeUnderAStillPointer) {
    Box("back", {400, 300}, {300, 300});
    GameObject& holder = GameObject::CreateWith<RectTransform>("holder", &canvasObject->transform());
    holder.transform().setPosition({400, 300, 0});
    GameObject& top = Box("top", {400, 300}, {100, 100}, &holder.transform());
    // The pointer rests 30 to the right of the centre: inside top, which reaches 50 each way, but
    // outside it once it has shrunk to 20 wide.
    Input::InjectPointerMove({430, 300});
    Runtime::Step(0.016f);
    // A second frame without movement gives the event system the chance to reuse its last result
    // before the change is made.
    Runtime::Step(0.016f);
    // If top were not hit to begin with, the cases that expect "back" would prove nothing.
    ASSERT_EQ(EventSystem::current()->pointer().pointerCurrentRaycast.gameObject->name(), "top");

    GetParam().change(top, holder);
    Runtime::Step(0.016f);
    const auto& hit = EventSystem::current()->pointer().pointerCurrentRaycast.gameObject;
    // The object may be null when nothing is under the pointer, which is compared as an empty
    // name.
    EXPECT_EQ(hit ? hit->name() : "", GetParam().hit);
}

// Each case spoils the hit on top in another way: through its place, size, activity, raycast
// settings, drawing order or lifetime, on itself or on its parent. The pointer then falls to the
// back box behind it. Two cases end otherwise: a new graphic in front takes the hit, and a larger
// screen leaves nothing under the unchanged point.
INSTANTIATE_TEST_SUITE_P(
    Cases, StillPointerTest,
    testing::Values(
        StillPointerCase{"Moved",
                         [](GameObject& t, GameObject&) {
                             t.transform().setPosition({700, 500, 0});
                         },
                         "back"},
        StillPointerCase{"ParentMoved",
                         [](GameObject&, GameObject& h) {
                             // Only the parent moves; top's own local values stay as they are, so
                             // a check of the hit object alone would miss it.
                             h.transform().setLocalPosition({300, 0, 0});
                         },
                         "back"},
        StillPointerCase{"Shrunk",
                         [](GameObject& t, GameObject&) {
                             static_cast<RectTransform&>(t.transform()).setSizeDelta({20, 20});
                         },
                         "back"},
        StillPointerCase{"Deactivated", [](GameObject& t, GameObject&) { t.SetActive(false); }, "back"},
        StillPointerCase{"ParentDeactivated", [](GameObject&, GameObject& h) { h.SetActive(false); }, "back"},
        StillPointerCase{"NoRaycastTarget",
                         [](GameObject& t, GameObject&) { t.GetComponent<Image>()->setRaycastTarget(false); },
                         "back"},
        StillPointerCase{"GraphicDisabled",
                         [](GameObject& t, GameObject&) { t.GetComponent<Image>()->setEnabled(false); },
                         "back"},
        StillPointerCase{
            "GroupLetsThrough",
            [](GameObject&, GameObject& h) { h.AddComponent<CanvasGroup>().setBlocksRaycasts(false); },
            "back"},
        StillPointerCase{"DrawnFirst", [](GameObject&, GameObject& h) { h.transform().SetAsFirstSibling(); },
                         "back"},
        StillPointerCase{"Destroyed", [](GameObject& t, GameObject&) { Destroy(t); }, "back"},
        StillPointerCase{"CoveredByANewGraphic",
                         [](GameObject&, GameObject& h) {
                             // A child of the canvas that comes after holder and is therefore
                             // drawn over it. Nothing about top changes here, only what lies in
                             // front of it.
                             GameObject& cover =
                                 GameObject::CreateWith<RectTransform>("cover", h.transform().parent());
                             static_cast<RectTransform&>(cover.transform()).setSizeDelta({500, 500});
                             cover.AddComponent<Image>();
                         },
                         "cover"},
        StillPointerCase{"ScreenResized", [](GameObject&, GameObject&) { Screen::SetResolution(1600, 1200); },
                         ""}),
    [](const testing::TestParamInfo<StillPointerCase>& info) { return std::string(info.param.name); });
