/*
 * Checks that JSON layouts build working canvas objects and that bad data is turned away. Text
 * goes through the fixture's Parse and then Instantiate, after which the tests read the finished
 * components. A wrong property does not stop the build: it is logged as a warning and the default
 * stays. Materials are stricter, as a wrong value makes Decode return null and fill in the error
 * text.
 */
#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Material.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/Layout.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasTypes.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "support/LayoutTypesTest.h"

using namespace engine;
using namespace engine::ui;

namespace {
class CanvasLayoutTest : public testing_support::LayoutTypesTest {};

// Covers stretched, top-anchored and default anchors, plus a reference between objects. The
// slider's fillRect is a path that starts at the slider's own object, and it names a grandchild
// listed after the component, so it can be resolved only when the children exist.
constexpr const char* kPanel = R"({
  "name": "Panel",
  "transform": {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [-20, -20]},
  "components": [{"type": "Canvas", "properties": {"sortingOrder": 3, "overrideSorting": true}},
                 {"type": "CanvasGroup", "properties": {"alpha": 0.5, "interactable": false}}],
  "children": [
    {"name": "title", "transform": {"type": "RectTransform", "anchorMin": [0, 1], "anchorMax": [1, 1],
                                    "pivot": [0.5, 1], "sizeDelta": [0, 40], "anchoredPosition": [0, -5]},
     "components": [{"type": "Text", "properties": {"text": "Hello", "fontSize": 20, "alignment": 4,
                                                    "color": [1, 0, 0, 1], "raycastTarget": false}}]},
    {"name": "ok", "transform": {"type": "RectTransform", "sizeDelta": [120, 40], "anchoredPosition": [0, -50]},
     "components": [{"type": "Image", "properties": {"fillAmount": 0.25}},
                    {"type": "Button", "properties": {"interactable": false}}]},
    {"name": "volume", "transform": {"type": "RectTransform", "sizeDelta": [200, 20]},
     "components": [{"type": "Slider", "properties": {"minValue": 0, "maxValue": 10, "value": 4,
                                                      "wholeNumbers": true, "fillRect": "Fill Area/Fill"}}],
     "children": [{"name": "Fill Area", "transform": {"type": "RectTransform", "anchorMin": [0, 0],
                                                      "anchorMax": [1, 1], "sizeDelta": [0, 0]},
                   "children": [{"name": "Fill", "transform": {"type": "RectTransform"}}]}]}
  ]
})";
}  // namespace

TEST_F(CanvasLayoutTest, LayoutsBuildCanvasObjectsWithTheirPropertiesAndReferences) {
    GameObject& parent = GameObject::CreateWith<RectTransform>("parent");
    // The panel's anchors stretch over its parent, so the parent needs a known size first. The
    // panel then measures 400 - 20 by 300 - 20.
    static_cast<RectTransform&>(parent.transform()).setSizeDelta({400, 300});
    GameObject& panel = Parse(kPanel)->Instantiate(&parent.transform());
    auto* rt = dynamic_cast<RectTransform*>(&panel.transform());
    ASSERT_NE(rt, nullptr);
    EXPECT_EQ(rt->rect().size(), glm::vec2(380, 280));
    EXPECT_EQ(panel.GetComponent<Canvas>()->sortingOrder(), 3);
    EXPECT_FLOAT_EQ(panel.GetComponent<CanvasGroup>()->alpha(), 0.5f);

    auto* titleRt = static_cast<RectTransform*>(panel.transform().Find("title"));
    EXPECT_EQ(titleRt->anchoredPosition(), glm::vec2(0, -5)) << "laid out against its parent once parented";
    // The panel is 280 high around its centre, so its top edge is at 140. The title is anchored
    // there with its pivot on its own top edge and moved down by 5.
    EXPECT_FLOAT_EQ(titleRt->position().y, 140.0f - 5.0f);
    Text* text = titleRt->gameObject().GetComponent<Text>();
    EXPECT_EQ(text->text(), "Hello");
    EXPECT_EQ(text->alignment(), TextAnchor::MiddleCenter);
    EXPECT_EQ(text->color(), glm::vec4(1, 0, 0, 1));
    EXPECT_FALSE(text->raycastTarget());

    GameObject& ok = panel.transform().Find("ok")->gameObject();
    EXPECT_FALSE(ok.GetComponent<Button>()->interactable());
    EXPECT_FLOAT_EQ(ok.GetComponent<Image>()->fillAmount(), 0.25f);

    auto* slider = panel.transform().Find("volume")->gameObject().GetComponent<Slider>();
    EXPECT_EQ(slider->value(), 4.0f);
    ASSERT_EQ(slider->fillRect(), panel.transform().Find("volume/Fill Area/Fill"));
    // The slider drives its fill through the anchors: 4 in a range of 0 to 10 is 0.4 of the width.
    // The layout gives Fill no anchors, so this value must have come from the slider.
    EXPECT_FLOAT_EQ(slider->fillRect()->anchorMax().x, 0.4f);
}

TEST_F(CanvasLayoutTest, WrongPropertyTypesAreLoggedAndLeftAtTheirDefaults) {
    // The capture has to exist before the layout is parsed and built, or the warnings would be
    // missed.
    Log::Capture capture;
    GameObject& go = Parse(R"({"name": "t", "transform": {"type": "RectTransform", "sizeDelta": "big"},
        "components": [{"type": "Text", "properties": {"fontSize": "huge", "alignment": 42, "text": 5}},
                       {"type": "Slider", "properties": {"fillRect": "nowhere"}}]})")
                         ->Instantiate();
    Text* text = go.GetComponent<Text>();
    EXPECT_EQ(text->fontSize(), 14);
    EXPECT_EQ(text->alignment(), TextAnchor::UpperLeft);
    EXPECT_EQ(text->text(), "");
    EXPECT_EQ(static_cast<RectTransform&>(go.transform()).sizeDelta(), glm::vec2(100, 100));
    EXPECT_EQ(go.GetComponent<Slider>()->fillRect(), nullptr);
    // One warning for each wrong value: sizeDelta, fontSize, alignment, text and the fillRect that
    // names no object. The 42 has the right type but matches no alignment, so it is refused as
    // well.
    EXPECT_EQ(capture.Count(LogLevel::Warning), 5u);
}

// Integers that do not fit an int are wrong values: they must not wrap into a plausible one (4294967316
// would read as 20).
TEST_F(CanvasLayoutTest, IntegersOutsideTheRangeOfIntAreLoggedAndLeftAtTheirDefaults) {
    // Cut to 32 bits, the first two would both read as 20, being 2^32 + 20 and -2^32 + 20. The
    // third is 2^64 - 1 and would read as -1. The last is one more than the largest int.
    for (const char* size : {"4294967316", "-4294967276", "18446744073709551615", "2147483648"}) {
        // A new capture for each number keeps an earlier warning from satisfying the check below.
        Log::Capture capture;
        // The number is pasted in as text so that the JSON reader meets it in full, with no C++
        // integer type narrowing it first.
        const std::string text =
            std::string(R"({"name": "t", "components": [{"type": "Text", "properties":)") +
            R"( {"fontSize": )" + size + "}}]}";
        GameObject& go = Parse(text.c_str())->Instantiate();
        EXPECT_EQ(go.GetComponent<Text>()->fontSize(), 14) << size;
        EXPECT_TRUE(capture.Contains(LogLevel::Warning, "\"fontSize\" of t is not an integer")) << size;
    }
}

TEST_F(CanvasLayoutTest, MaterialsDecodeFromTheirFilesAndRefuseBadOnes) {
    std::string error;
    auto grey = Material::Decode("UIGrey", R"({"shader": "UI/Grey", "color": [0.5, 0.5, 0.5, 1],
                                               "floats": {"_Saturation": 0}, "colors": {"_Tint": [1, 0, 0, 1]}})",
                                 error);
    ASSERT_TRUE(grey) << error;
    EXPECT_EQ(grey->shader(), "UI/Grey");
    EXPECT_EQ(grey->color(), glm::vec4(0.5f, 0.5f, 0.5f, 1.0f));
    // Presence is asked for because the stored value is 0, which could not be told from a default
    // if it were only read back.
    EXPECT_TRUE(grey->HasProperty("_Saturation"));
    EXPECT_EQ(grey->GetColor("_Tint"), glm::vec4(1, 0, 0, 1));
    Material copy("copy", *grey);
    copy.setColor(glm::vec4(1.0f));
    EXPECT_EQ(grey->color(), glm::vec4(0.5f, 0.5f, 0.5f, 1.0f)) << "copies are independent";
    // In order: text that is not JSON, a root that is not an object, a shader that is not a
    // string, a colour with too few numbers, and a float given as a string.
    for (const char* bad :
         {"not json", "[1]", R"({"shader": 3})", R"({"color": [1, 2]})", R"({"floats": {"a": "b"}})"}) {
        // Emptied before each try, so text found afterwards must come from this call and not from
        // the one before.
        error.clear();
        EXPECT_EQ(Material::Decode("bad", bad, error), nullptr) << bad;
        EXPECT_FALSE(error.empty()) << bad;
    }
}
