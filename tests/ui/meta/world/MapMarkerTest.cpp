/*
 * Checks how UIMapMoving walks a path of points using the account's move kind and reach time. The
 * fixture logs in, creates one marker and lets it start empty; Trip() then fills in the account
 * and the points, and a frame or a broadcast makes the marker act on them. The tests read back its
 * position, its remaining points and the log. The last test needs no fixture, as onSegment() is
 * called without a marker.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "framework/BroadcastEvent.h"
#include "framework/EventConst.h"
#include "game/Account.h"
#include "scene/WalkType.h"
#include "support/ui/WorldScreensTest.h"
#include "ui/meta/UIMapMoving.h"

namespace {

using world_screens_test::WorldScreensTest;

// Searched for as part of a log message, so it has to match the text the marker logs character by
// character.
constexpr const char* kNoTrip = "当前移动路径里面没有点或者没在移动！";

// The marker alone, on a straight path of ten points four units apart along x (0 ... 36): a walk of it
// takes ceil(36 × 19.557) = 705 s.
class MapMarkerTest : public WorldScreensTest {
protected:
    // A failed ASSERT in the base SetUp only leaves that function, so the failure is checked here
    // before logging in.
    void SetUp() override {
        WorldScreensTest::SetUp();
        if (HasFatalFailure()) return;
        LogIn();
        engine::GameObject& go = engine::GameObject::Create("MapMovingFigure");
        marker = &go.AddComponent<UIMapMoving>();
        Frame();  // started, still without points
    }
    static std::vector<glm::vec3> Path() {
        std::vector<glm::vec3> points;
        for (int i = 0; i < 10; ++i) points.emplace_back(4.0f * i, 0.0f, 0.0f);
        return points;
    }
    // The reach time is a point on the clock, so a negative secondsLeft gives a trip that should
    // already have ended. The points are built anew each time because the marker removes those it
    // has passed.
    void Trip(WalkType type, int secondsLeft) {
        Account& account = Account::Instance();
        account.moveType = type;
        account.reachTime = Now() + secondsLeft;
        marker->points = Path();
    }
    static size_t Count(const engine::Log::Capture& log, const std::string& line) {
        return static_cast<size_t>(
            std::count_if(log.entries().begin(), log.entries().end(),
                          [&](const auto& e) { return e.message.find(line) != std::string::npos; }));
    }
    glm::vec3 At() const { return marker->transform().localPosition(); }

    UIMapMoving* marker = nullptr;
};

TEST_F(MapMarkerTest, HalfWayTheMarkerDropsThePassedPointsAndMovesOverTheSecondsLeft) {
    EXPECT_EQ(marker->transform().localEulerAngles().x, 40.0f) << "tilted over the map";
    Trip(WalkType::WALK, 352);  // (1 - 352/705) × 10 = 5.007: five points passed
    EXPECT_EQ(marker->GetTotalTime(), 705);
    Frame();
    ASSERT_TRUE(marker->isMoving());
    EXPECT_EQ(marker->currentNumberOfPoint(), 5);
    ASSERT_EQ(marker->points.size(), 5u);
    EXPECT_EQ(marker->points.front(), glm::vec3(20, 0, 0)) << "a marker never placed starts on its point";
    ASSERT_EQ(marker->path().size(), 5u);
    // The walked path lies at kHeight while the points keep the y they were given, here 0.
    EXPECT_EQ(marker->path().back(), glm::vec3(36, UIMapMoving::kHeight, 0));
    const float x = At().x;
    EXPECT_NEAR(x, 20.0f, 0.1f);
    EXPECT_FLOAT_EQ(At().y, UIMapMoving::kHeight);
    // 16 units in 352 s.
    Frame(160);
    // The 160 frames count as ten seconds: 16 × 10 / 352 = 0.45, so the marker should be near x =
    // 20.45.
    EXPECT_NEAR(At().x, 20.0f + 16.0f * 10.0f / 352.0f, 0.05f);
}

// A trip of no length, or one past its reach time, ends on the final point at once; one not yet begun keeps
// every point.
TEST_F(MapMarkerTest, TheMarkerEndsOnTheFinalPointWhenNoTimeIsLeft) {
    struct Case {
        const char* what;
        WalkType type;
        int secondsLeft;
        bool moving;
        float x;
    };
    const std::vector<Case> cases{
        {"no move kind: no total time", WalkType::STAY, 100, false, 36.0f},
        {"past the reach time", WalkType::RUN, -5, false, 36.0f},
        {"at the reach time", WalkType::WALK, 0, false, 36.0f},
        {"more time left than the trip takes", WalkType::WALK, 2000, true, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Ends the walk of the case before and puts the marker back at the origin, so that x = 36
        // can only come from this case.
        marker->MoveFinished();
        marker->transform().setLocalPosition(glm::vec3(0.0f));
        Trip(c.type, c.secondsLeft);
        // No frame runs between this event and the checks, so the marker has to settle its place
        // while handling the event.
        BroadcastEvent::Dispatch(EventConst::REFRESH_MAP_MOVING_FIGURE, Args{});
        EXPECT_EQ(marker->isMoving(), c.moving);
        EXPECT_NEAR(At().x, c.x, 0.01f);
        EXPECT_FLOAT_EQ(At().y, UIMapMoving::kHeight);
        EXPECT_EQ(marker->points.empty(), !c.moving);
        for (float v : {At().x, At().y, At().z}) EXPECT_TRUE(std::isfinite(v));
    }
}

TEST_F(MapMarkerTest, WithoutATripTheLineIsWrittenOncePerTripAndOnePointIsWhereItStands) {
    engine::Log::Capture log;
    Account::Instance().reachTime = 0;
    marker->points = Path();
    Frame(20);
    EXPECT_EQ(Count(log, kNoTrip), 1u) << "not at every physics step";
    EXPECT_FALSE(marker->isMoving());
    EXPECT_EQ(marker->points.size(), 10u) << "the marker stays where it is";

    // A real trip in between lets the line be written again. The capture spans the whole test, so
    // the second count includes the first line.
    Trip(WalkType::WALK, 352);
    Frame();
    EXPECT_TRUE(marker->isMoving());
    Account::Instance().reachTime = 0;
    marker->MoveFinished();
    marker->points = Path();
    Frame(20);
    EXPECT_EQ(Count(log, kNoTrip), 2u) << "again after the next trip";

    // The reach time is still 0 here: a single point places the marker without any trip and is
    // then used up.
    marker->points = {glm::vec3(7, UIMapMoving::kHeight, 9)};
    Frame();
    EXPECT_EQ(At(), glm::vec3(7, UIMapMoving::kHeight, 9));
    EXPECT_TRUE(marker->points.empty());
}

// The height plays no part: the point at y = 50 counts although the ends lie at 0 and 9. In x the
// box reaches from -0.1 to 4.1, so 4.1 is on and 4.2 is off.
TEST(MapMarkerSegmentTest, APointIsOnASegmentWithinItsBoxAndATenthToSpare) {
    struct Case {
        glm::vec3 q;
        bool on;
    };
    const glm::vec3 a(0, 0, 0), b(4, 9, 2);
    for (const Case& c : std::vector<Case>{{{2, 0, 1}, true},
                                           {{4.1f, 0, 2.1f}, true},
                                           {{-0.05f, 50, 0}, true},
                                           {{4.2f, 0, 1}, false},
                                           {{2, 0, -0.2f}, false}}) {
        SCOPED_TRACE(c.q.x);
        EXPECT_EQ(UIMapMoving::onSegment(a, b, c.q), c.on);
        // With the ends swapped the answer must stay the same, whichever end has the smaller
        // coordinates.
        EXPECT_EQ(UIMapMoving::onSegment(b, a, c.q), c.on);
    }
}

}  // namespace
