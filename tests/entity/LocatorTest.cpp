/*
 * Checks where a placed piece stands and which way it turns, from the tile, direction and optional
 * offset in its record. The same conversion is tested on Init and on UpdatePosition, which moves
 * the piece while building.
 */
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>
#include <memory>

#include "engine/Transform.h"
#include "entity/Locator.h"
#include "scene/LocatorVO.h"
#include "support/EngineTest.h"

namespace {

// A placed record of two tiles.
class Spot : public LocatorVO {
public:
    Spot(Int2 at, int direction) {
        setPosition(at);
        setDirection(direction);
        setVolume(2);
    }
};

class LocatorTest : public testing_support::EngineTest {};

TEST_F(LocatorTest, APieceStandsOnItsTileAndFacesItsDirection) {
    struct Case {
        int direction;
        float degrees;
    };
    for (const Case& c : {Case{0, 0.0f}, Case{1, 90.0f}, Case{2, 180.0f}, Case{3, 270.0f}}) {
        auto piece = Entity::Create<Locator>();
        piece->Init(std::make_shared<Spot>(Int2(3, 1), c.direction));
        const engine::Transform& root = *piece->view()->transform();
        // A tile is two units wide and, without an offset, this piece stands two units in from the
        // tile's corner: 3 * 2 + 2 = 8 and 1 * 2 + 2 = 4.
        EXPECT_EQ(root.position(), glm::vec3(8.0f, 0.0f, 4.0f)) << c.direction;
        const glm::quat yaw = glm::angleAxis(glm::radians(c.degrees), glm::vec3(0, 1, 0));
        // A quaternion and its negative are the same rotation, so the dot product may be near 1 or
        // near -1; the absolute value accepts both.
        EXPECT_GT(std::abs(glm::dot(root.rotation(), yaw)), 0.9999f) << c.direction;
        EXPECT_FLOAT_EQ(piece->visitEffectRange(), 2.0f);
        piece->Destroy();
    }
}

TEST_F(LocatorTest, AnOffsetPlacesThePieceFromTheTileAndBuildModeMovesIt) {
    auto record = std::make_shared<Spot>(Int2(2, 2), 0);
    proto::Vector2Proto offset;
    offset.set_x(0.5f);
    offset.set_y(1.5f);
    record->setOffset(offset);
    auto piece = Entity::Create<Locator>();
    piece->Init(record);
    const engine::Transform& root = *piece->view()->transform();
    // The offset counts from the tile's corner and takes the place of the two units: 2 * 2 + 0.5 =
    // 4.5 and 2 * 2 + 1.5 = 5.5.
    EXPECT_EQ(root.position(), glm::vec3(4.5f, 0.0f, 5.5f));
    // Moving the piece leaves the record's offset out: tile (0, 1) gives 0 * 2 + 2 = 2 and 1 * 2 +
    // 2 = 4, not 0.5 and 3.5.
    piece->UpdatePosition(0, 1);
    EXPECT_EQ(root.position(), glm::vec3(2.0f, 0.0f, 4.0f));
    piece->Destroy();
}

}  // namespace
