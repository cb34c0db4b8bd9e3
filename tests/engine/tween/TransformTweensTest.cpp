/*
 * Checks tweens that rotate, scale and move a Transform along a path, at points in between as well
 * as at the end. Midway values depend on the ease, so the tweens set one explicitly wherever such
 * a value is compared. Rotations are compared as quaternions, because one rotation can read back
 * as several sets of Euler angles. Parented objects show whether a tween works in local or world
 * space, and the playing total shows that finished tweens are let go.
 */
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "engine/GameObject.h"
#include "engine/tween/DOTween.h"
#include "engine/tween/ShortcutExtensions.h"
#include "support/EngineTest.h"

using namespace engine;

namespace {
class TransformTweensTest : public testing_support::EngineTest {};

glm::quat Yaw(float degrees) {
    return glm::quat(glm::radians(glm::vec3(0, degrees, 0)));
}

// Same rotation, whichever of q and -q each side holds.
void ExpectSameRotation(const glm::quat& actual, const glm::quat& expected, const char* what) {
    // The dot product of two unit quaternions is the cosine of half the angle between them, so a
    // tolerance of 1e-5 lets through about half a degree.
    EXPECT_NEAR(std::abs(glm::dot(actual, expected)), 1.0f, 1e-5f) << what;
}
}  // namespace

TEST_F(TransformTweensTest, LocalRotationsTurnByModeAndEaseAndEndExactly) {
    // The field endYaw is what the tween is given, while yawAtEnd is where the object should
    // finish. They differ for LocalAxisAdd, where the given angle is added to the start.
    struct Case {
        const char* name;
        float startYaw;
        float endYaw;
        RotateMode mode;
        Ease ease;
        float yawAtHalf;
        float yawAtEnd;
    };
    // From 170 to -170 the short way is 20 degrees through 180, not 340 back through 0.
    // FastBeyond360 keeps a full turn that would otherwise be no turn at all, so half of it is
    // 180. LocalAxisAdd goes from 90 to 90 + 90, passing 135. InCubic at half time has done 0.5
    // cubed, or 0.125, of 80 degrees.
    const Case cases[] = {
        {"quarter turn", 0, -90, RotateMode::Fast, Ease::Linear, -45, -90},
        // A yaw past 90 reads back as other Euler angles; the turn still goes the short way.
        {"from a turned door", 135, 45, RotateMode::Fast, Ease::Linear, 90, 45},
        {"short way round", 170, -170, RotateMode::Fast, Ease::Linear, 180, -170},
        {"whole turn", 0, 360, RotateMode::FastBeyond360, Ease::Linear, 180, 360},
        {"by its own axis", 90, 90, RotateMode::LocalAxisAdd, Ease::Linear, 135, 180},
        {"cubic in", 0, 80, RotateMode::Fast, Ease::InCubic, 10, 80},
    };
    for (const Case& c : cases) {
        GameObject& go = GameObject::Create(c.name);
        go.transform().setLocalRotation(Yaw(c.startYaw));
        int completed = 0;
        ShortcutExtensions::DOLocalRotate(go.transform(), {0, c.endYaw, 0}, 1.0f, c.mode)
            ->SetEase(c.ease)
            .OnComplete([&] { ++completed; });
        // Four exact steps of 0.125 s stop at half of the 1 s turn. The second four land on its
        // end, where the completion must have fired once.
        Frames(4, 0.125f);
        ExpectSameRotation(go.transform().localRotation(), Yaw(c.yawAtHalf), c.name);
        Frames(4, 0.125f);
        ExpectSameRotation(go.transform().localRotation(), Yaw(c.yawAtEnd), c.name);
        EXPECT_EQ(completed, 1) << c.name;
        Destroy(go);
        Frames(1);
    }
}

TEST_F(TransformTweensTest, BackEasesSwingPastTheEndAndSettleOnIt) {
    GameObject& parent = GameObject::Create("frame");
    parent.transform().setEulerAngles({0, 30, 0});
    GameObject& door = GameObject::Create("door", &parent.transform());
    // DORotate takes a world rotation. The door starts at the parent's 30 degrees and turns 90 to
    // reach 120, so its local yaw must end at 120 - 30 = 90.
    ShortcutExtensions::DORotate(door.transform(), {0, 120, 0}, 0.3f)->SetEase(Ease::OutBack);
    float furthest = 0.0f;
    for (int i = 0; i < 6; ++i) {
        Frames(1, 0.05f);
        // Taking the inverse of the starting world yaw off the current rotation leaves the angle
        // turned so far. A plain ease would stop at 90, so more than 90.5 proves the overshoot.
        furthest =
            std::max(furthest, glm::degrees(glm::angle(door.transform().rotation() * glm::inverse(Yaw(30)))));
    }
    EXPECT_GT(furthest, 90.5f);
    ExpectSameRotation(door.transform().rotation(), Yaw(120), "world end");
    ExpectSameRotation(door.transform().localRotation(), Yaw(90), "local end");
}

TEST_F(TransformTweensTest, ScalesEaseEachAxisOrAll) {
    GameObject& go = GameObject::Create("number");
    go.transform().setLocalScale(glm::vec3(0.0f));
    ShortcutExtensions::DOScale(go.transform(), 1.0f, 0.5f)->SetEase(Ease::InCubic);
    ShortcutExtensions::DOScaleY(GameObject::Create("bar").transform(), 3.0f, 0.5f)->SetEase(Ease::Linear);
    // Five frames of 0.05 s are half of the 0.5 s scale, where InCubic gives 0.5 cubed = 0.125 on
    // every axis. The sums of 0.05 are not exact, hence the tolerance here, but the end value is
    // compared exactly because the tween has to land on it.
    Frames(5, 0.05f);
    EXPECT_NEAR(go.transform().localScale().x, 0.125f, 1e-4f);
    EXPECT_NEAR(go.transform().localScale().z, 0.125f, 1e-4f);
    Frames(5, 0.05f);
    EXPECT_EQ(go.transform().localScale(), glm::vec3(1.0f));
    EXPECT_EQ(DOTween::TotalPlayingTweens(), 0);
}

TEST_F(TransformTweensTest, PathsMoveAtAnEvenSpeedOverTheirLength) {
    GameObject& map = GameObject::Create("map");
    map.transform().setLocalPosition({100, 0, 0});
    GameObject& marker = GameObject::Create("marker", &map.transform());
    marker.transform().setLocalPosition({0, 15, 0});
    int completed = 0;
    // The first way point is where the marker stands: a leg of no length takes no time.
    auto path =
        ShortcutExtensions::DOLocalPath(marker.transform(), {{0, 15, 0}, {30, 15, 0}, {30, 15, 10}}, 4.0f);
    path->SetEase(Ease::Linear).OnComplete([&] { ++completed; });
    struct Check {
        float seconds;
        glm::vec3 local;
    };
    // The legs are 30 and 10 long, so 40 units in 4 s make 10 units a second whichever leg the
    // marker is on. It turns the corner at 3 s. Time split evenly between way points would put it
    // elsewhere at 1 s.
    const Check checks[] = {
        {1, {10, 15, 0}}, {2, {20, 15, 0}}, {3, {30, 15, 0}}, {3.5f, {30, 15, 5}}, {4, {30, 15, 10}}};
    float now = 0.0f;
    for (const Check& c : checks) {
        // Turns the gap since the last check into whole frames of 0.25 s. Adding 0.5 rounds to the
        // nearest count, since the cast alone would cut a quotient such as 1.9999 down to 1.
        Frames(static_cast<int>((c.seconds - now) / 0.25f + 0.5f), 0.25f);
        now = c.seconds;
        const glm::vec3 p = marker.transform().localPosition();
        EXPECT_NEAR(glm::distance(p, c.local), 0.0f, 1e-3f) << c.seconds << "s";
    }
    EXPECT_FLOAT_EQ(path->length(), 40.0f);
    EXPECT_EQ(completed, 1);
    // The path was given in local space, so the parent's offset of 100 shows up only in the world
    // position.
    EXPECT_NEAR(glm::distance(marker.transform().position(), glm::vec3(130, 15, 10)), 0.0f, 1e-3f);
}

TEST_F(TransformTweensTest, PathsOfOnePointOrOvershootingEasesStayOnTheirLegs) {
    GameObject& still = GameObject::Create("still");
    still.transform().setPosition({1, 2, 3});
    // A path with no points leaves the object where it stands, and it must still not stay in the
    // playing total.
    ShortcutExtensions::DOPath(still.transform(), {}, 1.0f);
    GameObject& swung = GameObject::Create("swung");
    // The repeated last point makes a closing leg of no length, which has no direction to
    // overshoot along. The swing has to carry on along the line of the leg before it, so x passes
    // 10 while y and z stay 0. A division by the zero length would give NaN and fail those checks.
    ShortcutExtensions::DOPath(swung.transform(), {{0, 0, 0}, {10, 0, 0}, {10, 0, 0}}, 1.0f)
        ->SetEase(Ease::OutBack);
    float furthest = 0.0f;
    for (int i = 0; i < 10; ++i) {
        Frames(1, 0.1f);
        const glm::vec3 p = swung.transform().position();
        EXPECT_FLOAT_EQ(p.y, 0.0f);
        EXPECT_FLOAT_EQ(p.z, 0.0f);
        furthest = std::max(furthest, p.x);
    }
    EXPECT_GT(furthest, 10.5f);
    EXPECT_FLOAT_EQ(swung.transform().position().x, 10.0f);
    EXPECT_EQ(still.transform().position(), glm::vec3(1, 2, 3));
    EXPECT_EQ(DOTween::TotalPlayingTweens(), 0);
}
