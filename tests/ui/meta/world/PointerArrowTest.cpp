/*
 * Checks where UIPointerItem places its arrow and how far it turns it for a target around the
 * camera. The fixture takes the camera's transform, an empty object as the target and half the
 * size of the world-view layer. Each test moves the target with Put(), runs a frame and compares
 * the arrow's anchored position and turn with the expected edge.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <glm/gtc/quaternion.hpp>
#include <memory>
#include <vector>

#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "framework/Ticker.h"
#include "scene/CameraManager.h"
#include "support/ui/WorldScreensTest.h"
#include "ui/meta/UIPointerItem.h"

namespace {

using world_screens_test::WorldScreensTest;

// Degrees about z in (-180, 180].
float TurnOf(const engine::Transform& t) {
    // Turns the x axis by the rotation and reads its angle: a quarter turn takes (1, 0) to (0, 1),
    // which gives 90.
    const glm::vec3 axis = t.localRotation() * glm::vec3(1, 0, 0);
    return glm::degrees(std::atan2(axis.y, axis.x));
}

// The arrow of a guided field, seen from the game camera of the first scene, on the world-view layer.
class PointerArrowTest : public WorldScreensTest {
protected:
    void SetUp() override {
        WorldScreensTest::SetUp();
        if (HasFatalFailure()) return;
        engine::Camera* camera = CameraManager::Instance().camera();
        ASSERT_TRUE(camera);
        lens = &camera->transform();
        field = &engine::GameObject::Create("Field").transform();
        pointer = UIWidget::Create<UIPointerItem>(UIPointerItem::kPath);
        // The widget loads over several frames, so the target is set only once it is ready.
        ASSERT_TRUE(Until([this] { return pointer->ready(); }));
        pointer->target = engine::Ref<engine::Transform>(field);
        const auto* layer = dynamic_cast<const engine::ui::RectTransform*>(
            UIManager::Instance().GetLayerRoot(UILayer::WorldView));
        ASSERT_TRUE(layer);
        halfWidth = layer->rect().width / 2;
        halfHeight = layer->rect().height / 2;
    }
    void TearDown() override {
        // SetUp can stop before the arrow exists, hence the check; the arrow goes before the base
        // class takes down its world.
        if (pointer) pointer->Destroy();
        WorldScreensTest::TearDown();
    }
    // A point seen `ahead` units in front of the camera and moved along its right and up axes.
    void Put(float ahead, float right, float up) {
        field->setPosition(lens->position() + lens->forward() * ahead + lens->right() * right +
                           lens->up() * up);
    }
    glm::vec2 Where() const { return pointer->rectTransform()->anchoredPosition(); }

    engine::Transform* lens = nullptr;
    engine::Transform* field = nullptr;
    std::shared_ptr<UIPointerItem> pointer;
    float halfWidth = 0, halfHeight = 0;
};

TEST_F(PointerArrowTest, TheArrowSitsInsideTheEdgeTowardTheFieldAndTurnsToIt) {
    struct Case {
        const char* what;
        float ahead, right, up;
        glm::vec2 at;  // in half sizes of the layer, the inset added below
        float turn;
    };
    // At 10 units ahead, 1000 to the side is far out of view. The last case lies behind the
    // camera, where a plain projection would mirror it to the left; the arrow must still point
    // right.
    const std::vector<Case> cases{
        {"straight right", 10, 1000, 0, {1, 0}, 90},     {"straight left", 10, -1000, 0, {-1, 0}, -90},
        {"straight up", 10, 0, 1000, {0, 1}, 180},       {"straight down", 10, 0, -1000, {0, -1}, 0},
        {"behind, to the right", -10, 5, 0, {1, 0}, 90},
    };
    pointer->Show();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Put(c.ahead, c.right, c.up);
        Frame();
        const glm::vec2 edge(c.at.x * (halfWidth - UIPointerItem::kInset),
                             c.at.y * (halfHeight - UIPointerItem::kInset));
        EXPECT_NEAR(Where().x, edge.x, 0.5f);
        EXPECT_NEAR(Where().y, edge.y, 0.5f);
        // 180 and -180 are the same turn and rounding can give either, so the sizes are compared.
        EXPECT_NEAR(std::abs(TurnOf(*pointer->transform())), std::abs(c.turn), 0.5f);
        const auto* icon = pointer->TryFind("icon");
        ASSERT_TRUE(icon);
        EXPECT_NEAR(TurnOf(*icon), -TurnOf(*pointer->transform()), 0.5f) << "the icon stays upright";
    }
}

TEST_F(PointerArrowTest, AFieldAtTheCentreLeavesTheArrowAndAHiddenArrowRests) {
    pointer->Show();
    // First moves the arrow to the right edge, so that staying there differs from resting at the
    // centre.
    Put(10, 1000, 0);
    Frame();
    const glm::vec2 before = Where();
    Put(10, 0, 0);
    Frame();
    EXPECT_TRUE(std::isfinite(Where().x) && std::isfinite(Where().y));
    EXPECT_EQ(Where(), before) << "no direction to point in";

    pointer->Hide();
    EXPECT_EQ(Where(), glm::vec2(0.0f));
    Put(10, -1000, 0);
    Frame();
    EXPECT_FALSE(Ticker::IsLive(pointer.get()));
    EXPECT_EQ(Where(), glm::vec2(0.0f)) << "a hidden arrow does not follow";
    pointer->Show();
    // No frame runs after Show(), so Show() itself must have placed the arrow toward the field,
    // now on the left.
    EXPECT_LT(Where().x, 0.0f) << "placed before it shows";
}

}  // namespace
