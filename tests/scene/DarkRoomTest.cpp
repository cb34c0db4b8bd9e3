/*
 * Sends fade-out broadcasts to dark overlays and checks that the room with the matching id, and no
 * other, turns transparent and switches off. An overlay begins its work on the frame after it is
 * built, so a frame passes before its shade is read or an event is sent. Whether a room shows at
 * all also depends on the shared FortressManager, which has to know the open gears before that
 * first frame.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Material.h"
#include "engine/render/Renderer.h"
#include "framework/BroadcastEvent.h"
#include "framework/EventConst.h"
#include "scene/DarkRoom.h"
#include "scene/FortressManager.h"
#include "support/game/GameTestSupport.h"
#include "support/scene/SceneTables.h"

namespace {

using namespace game_test;
using engine::GameObject;

class DarkRoomTest : public GameTest {
protected:
    // An overlay of room `id` with its own material; it starts on the next frame.
    static DarkRoom& Room(int id) {
        GameObject& overlay = GameObject::Create("Overlay");
        overlay.AddComponent<engine::MeshRenderer>().setSharedMaterial(
            std::make_shared<engine::Material>("overlay"));
        auto& room = overlay.AddComponent<DarkRoom>();
        room.id = id;
        return room;
    }
    static float Alpha(const DarkRoom& room) {
        return room.gameObject().GetComponent<engine::MeshRenderer>()->material()->color().a;
    }
    static void FadeOut(Arg room) { BroadcastEvent::Dispatch(EventConst::DARK_ROOM_FADEOUT, Args{room}); }
};

TEST_F(DarkRoomTest, ARoomFadesFromItsShadeInAboutFourFifthsOfASecondOnItsOwnId) {
    DarkRoom& room = Room(12);
    DarkRoom& other = Room(13);
    Frames(1);
    const glm::vec4 shade = room.gameObject().GetComponent<engine::MeshRenderer>()->material()->color();
    EXPECT_FLOAT_EQ(shade.r, 231.0f / 255.0f);
    EXPECT_FLOAT_EQ(shade.a, 0.8f);

    FadeOut("12");  // a text id works as well as a number
    // Alpha falls by about one per second: 30 frames take 0.8 down to 0.3, and the rest needs 18
    // more, so the room is off before frame 50.
    Frames(30);
    EXPECT_TRUE(room.gameObject().activeSelf());
    EXPECT_NEAR(Alpha(room), 0.3f, 0.02f);
    Frames(20);
    EXPECT_FALSE(room.gameObject().activeSelf());
    EXPECT_TRUE(room.isFinishedFadeOut);
    EXPECT_FALSE(room.startFadeOut);
    EXPECT_TRUE(other.gameObject().activeSelf());
    EXPECT_FLOAT_EQ(Alpha(other), 0.8f);
}

TEST_F(DarkRoomTest, ARoomRevealedBeforeTheFloorBeganNeverShows) {
    scene_test::LoadSceneTables();
    FortressManager::Instance().RefreshGearDictInfo({scene_test::GearRecord(1, 40002, 1)});
    FortressManager::Instance().InitGearProtoInfo(scene_test::GearRecord(1, 40002, 1));
    // Gear 40002 is open and lights rooms 12 and 13, so 13 starts out revealed while 14 stays
    // dark.
    DarkRoom& revealed = Room(13);
    DarkRoom& dark = Room(14);
    Frames(1);
    EXPECT_FALSE(revealed.gameObject().activeSelf());
    EXPECT_TRUE(revealed.isFinishedFadeOut);
    EXPECT_TRUE(dark.gameObject().activeSelf());
}

TEST_F(DarkRoomTest, AFadeOutWithoutAUsableIdIsLoggedAndDropped) {
    DarkRoom& room = Room(12);
    Frames(1);
    engine::Log::Capture log;
    // Reading "12a" leniently would give 12, the id of this very room, and fade it.
    const std::vector<Args> bad{Args{}, Args{"twelve"}, Args{"12a"}, Args{Arg()}};
    for (const Args& args : bad) BroadcastEvent::Dispatch(EventConst::DARK_ROOM_FADEOUT, args);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "DarkRoom"));
    // 60 frames outlast the 48 of a full fade, so one started by mistake would have switched the
    // room off by now.
    Frames(60);
    EXPECT_TRUE(room.gameObject().activeSelf());

    engine::Destroy(room.gameObject());
    Frames(1);
    FadeOut(12);  // nobody listens any more
}

}  // namespace
