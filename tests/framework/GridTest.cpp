/*
 * Checks the small value types for grid cells and box sides, the ground-plane vector helpers and
 * the money icon lookup. The tests share no state and compare results with numbers worked out by
 * hand. Conversions to and from the network records are covered along with the arithmetic.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <unordered_set>

#include "framework/GridBox.h"
#include "framework/Int2.h"
#include "framework/MoneyUtil.h"
#include "framework/Vector3Ex.h"
#include "net/proto/Data.pb.h"

namespace {

TEST(Int2, ArithmeticTextIndexAndRecords) {
    const Int2 d = Int2(3, 4) - Int2(1, 6);
    EXPECT_EQ(d, Int2(2, -2));
    EXPECT_EQ(d.ToString(), "[2, -2]");
    EXPECT_EQ(-d, Int2(-2, 2));
    EXPECT_EQ(d + Int2(1, 1), Int2(3, -1));
    EXPECT_NE(d, Int2(2, 2));
    EXPECT_EQ(d[0], 2);
    EXPECT_EQ(d[1], -2);
    EXPECT_THROW(d[2], std::out_of_range);
    // The hash is x ^ (y << 2), here 1 ^ 8 = 9; the order of the two numbers matters, since (2, 1)
    // gives 2 ^ 4 = 6.
    EXPECT_EQ(Int2(1, 2).GetHashCode(), 1 ^ (2 << 2));

    const proto::Int2Proto record = Int2(7, -3).ToProto();
    EXPECT_EQ(record.x(), 7);
    EXPECT_EQ(record.y(), -3);
    EXPECT_EQ(Int2::ConvertProto(record), Int2(7, -3));
    EXPECT_EQ(Int2::ConvertProto(nullptr), Int2::zero());

    // The set needs both the hash and equality: the repeated (1, 2) is dropped, while (2, 1) stays
    // a cell of its own.
    std::unordered_set<Int2> cells = {Int2(1, 2), Int2(1, 2), Int2(2, 1)};
    EXPECT_EQ(cells.size(), 2u);
}

TEST(GridBox, OrderEqualityAndText) {
    GridBox box(1, 2, 3, 4);
    EXPECT_EQ(box.front, 3);
    EXPECT_EQ(box[2], 3);
    // The index gives a reference to the named field, so writing to 3 changes right. The order is
    // back, left, front, right.
    box[3] = 9;
    EXPECT_EQ(box.right, 9);
    EXPECT_THROW(box[4], std::out_of_range);
    EXPECT_NE(GridBox(1, 2, 3, 4), GridBox(1, 2, 3, 5));
    EXPECT_EQ(GridBox(1, 2, 3, 4), GridBox(1, 2, 3, 4));
    EXPECT_EQ(GridBox::zero(), GridBox());
    EXPECT_EQ(GridBox(1, 2, 3, 4).ToString(), "[back:1, left:2, front:3, right:4]");
    // 1 ^ 8 ^ 48 ^ 1024 = 1081.
    EXPECT_EQ(GridBox(1, 2, 3, 4).GetHashCode(), 1 ^ (2 << 2) ^ (3 << 4) ^ (4 << 8));
}

TEST(Vector3Ex, GroundPlaneHelpers) {
    EXPECT_EQ(Vector3Ex::YZero({1, 2, 3}), glm::vec3(1, 0, 3));
    // The height 9 is dropped, and z goes into the record's y.
    const proto::Vector2Proto p = Vector3Ex::ConvertToProto({1.5f, 9, -2});
    EXPECT_FLOAT_EQ(p.x(), 1.5f);
    EXPECT_FLOAT_EQ(p.y(), -2.0f);
    // Yaw is measured from +z towards +x and ignores height, so the 5 in y does not matter.
    EXPECT_NEAR(Vector3Ex::Yaw({1, 5, 0}), 90.0f, 1e-4);
    EXPECT_NEAR(Vector3Ex::Yaw({-1, 0, 0}), -90.0f, 1e-4);
    EXPECT_NEAR(Vector3Ex::Yaw({0, 0, 2}), 0.0f, 1e-4);
    // The cross product of +x and +z is (0, -1, 0), which points against the axis and makes the
    // angle negative.
    EXPECT_NEAR(Vector3Ex::Sign({1, 0, 0}, {0, 0, 1}, {0, 1, 0}), -90.0f, 1e-4);
    EXPECT_NEAR(Vector3Ex::Sign({1, 0, 0}, {0, 1, 0}, {0, 1, 0}), 90.0f, 1e-4)
        << "a cross product at right angles to the axis counts as positive";
    // A zero vector has no direction; the result is exactly 0 and not NaN.
    EXPECT_EQ(Vector3Ex::Sign({0, 0, 0}, {1, 0, 0}, {0, 1, 0}), 0.0f);
}

TEST(MoneyUtil, IconOfEachMoney) {
    EXPECT_EQ(MoneyUtil::GetIcon(MoneyType::Gold), "icon/prop/money_gold");
    EXPECT_EQ(MoneyUtil::GetIcon(static_cast<MoneyType>(3)), "");
}

}  // namespace
