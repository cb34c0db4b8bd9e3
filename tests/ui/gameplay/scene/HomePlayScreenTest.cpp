/*
 * Plays through the play screen in a running home scene: walking with the joystick, interacting,
 * attacking, entering build mode, the minimap and what remains after closing. The fixture logs in
 * during SetUp, and each test then enters the home, takes the screen it gets back and presses on
 * the positions of its named children. Results are read from the live player and scene as well as
 * from the screen's own objects, so input is checked all the way from the press to its effect.
 * Scene changes and visits take several frames, which is why the tests wait for them with Until.
 */
#include <gtest/gtest.h>

#include <glm/geometric.hpp>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "config/FieldConfig.h"
#include "config/ResourceConfig.h"
#include "engine/Log.h"
#include "engine/render/RenderTexture.h"
#include "entity/action/ActionManager.h"
#include "entity/build/BuildManager.h"
#include "entity/build/BuildState.h"
#include "framework/BroadcastEvent.h"
#include "framework/EventConst.h"
#include "game/PlayerVO.h"
#include "scene/MiniMapCameraManager.h"
#include "social/ChatEvent.h"
#include "social/ChatManager.h"
#include "support/ui/PlayScreenTest.h"

namespace {

using play_screen_test::PlayScreenTest;
using proto::Message;

// The pine, boulder, crate and bed come with the sample home. The shouting rock and the corpse
// exist only in the icon test, which adds them itself.
constexpr int64_t kPine = 3001;      // tile (6, 8)
constexpr int64_t kBoulder = 3006;   // tile (18, 30)
constexpr int64_t kCrate = 3007;     // tile (22, 14)
constexpr int64_t kBed = 2001;       // furniture on tile (12, 13)
constexpr int64_t kShouting = 3100;  // a rock whose row writes its type in capitals
constexpr int64_t kBody = 3200;      // a monster's corpse
constexpr int kShoutingRow = 39999;
constexpr int kSurvivor = 10000;  // the body a corpse wears

class HomePlayScreenTest : public PlayScreenTest {
protected:
    void SetUp() override {
        PlayScreenTest::SetUp();
        // A failed ASSERT in the base SetUp only leaves that function, so without this check the
        // login would run on a half-built fixture.
        if (HasFatalFailure()) return;
        LogIn();
    }
    // Where an entity of the scene stands.
    static glm::vec3 PlaceOf(int64_t uuid) {
        // Nothing is checked on the way, so the scene must be loaded and hold an entity with this
        // uuid and a view.
        return SceneManager::Instance().scene()->FindEntity(uuid)->view()->transform()->position();
    }
    static glm::vec3 PlayerAt() { return Self()->view()->transform()->position(); }
    static ActionType Current() { return Self()->actionManager()->currentType(); }
    static int Shown(const UIScene& screen) {
        // States are numbered from 1 to 4 and compared by pointer. A result of 0 means that the
        // current state is none of them.
        for (int k = 1; k <= 4; ++k)
            if (screen.currentInteractIconState() == screen.interactIconState(k)) return k;
        return 0;
    }
};

TEST_F(HomePlayScreenTest, TheJoystickWalksThePlayerWhileHeldAndStopsItOnRelease) {
    const auto screen = EnterHome();
    ASSERT_TRUE(screen);
    ASSERT_TRUE(Self());
    const glm::vec2 stick = At(*screen, "joystick");
    const glm::vec3 start = PlayerAt();

    Down(stick);
    Move(stick + glm::vec2(60, 0));
    Frame(16);
    EXPECT_TRUE(screen->joystick()->moving());
    EXPECT_EQ(Current(), ActionType::Move);
    const glm::vec3 walked = PlayerAt();
    // Only x and z are compared, so a change in height on uneven ground does not count as walking.
    EXPECT_GT(glm::distance(glm::vec2(start.x, start.z), glm::vec2(walked.x, walked.z)), 0.5f);

    Up(stick + glm::vec2(60, 0));
    // The player gets a few frames to leave the move action. Only then is the resting place taken
    // and compared with the one eight frames later.
    Frame(4);
    EXPECT_NE(Current(), ActionType::Move);
    const glm::vec3 stopped = PlayerAt();
    Frame(8);
    EXPECT_LT(glm::distance(stopped, PlayerAt()), 1e-4f) << "released, the player stands";
}

TEST_F(HomePlayScreenTest, TheInteractIconFollowsWhatThePlayerStandsAt) {
    // The sample rows plus a rock whose type is written in capitals.
    auto rows = nlohmann::json::parse(testing_support::ReadSourceFile("content/conf/resource.json"));
    // The list is the table's first member, whatever its key. It is a reference, so adding a row
    // changes the table that is dumped below.
    auto& list = rows.begin().value();
    // This is a copy, filled in the end from the last "bourock" row. Being a copy, it stays valid
    // when the list grows in push_back.
    auto shouting = list[0];
    for (const auto& row : list)
        if (row["type"] == "bourock") shouting = row;
    shouting["id"] = kShoutingRow;
    shouting["type"] = "BOUROCK";
    list.push_back(shouting);
    // The changed table and the two extra records must be in place before EnterHome, because the
    // scene is built from them.
    ResourceConfig::Instance().Initialize(rows.dump());
    proto::ResourceProto* rock = records.add_resources();
    rock->set_uuid(kShouting);
    rock->set_id(kShoutingRow);
    rock->mutable_position()->set_x(30);
    rock->mutable_position()->set_y(30);
    proto::CorpseProto* body = records.add_corpses();
    body->set_uuid(kBody);
    body->set_modelid(kSurvivor);
    body->mutable_pos()->set_x(10);
    body->mutable_pos()->set_y(60);

    const auto screen = EnterHome();
    ASSERT_TRUE(screen);
    auto* circle = screen->Find("btn_interact/Image");
    ASSERT_NE(circle, nullptr);
    struct Case {
        const char* why;
        int64_t target;
        int state;
    };
    // Type names must match regardless of case, as the capital rock shows. The corpse shares state
    // 1 with "standing at nothing", so those two differ only in whether the circle is visible.
    const std::vector<Case> cases{
        {"a tree", kPine, 2}, {"a rock", kBoulder, 3},           {"a rock in capitals", kShouting, 3},
        {"a box", kCrate, 4}, {"a piece of furniture", kBed, 4}, {"a monster's corpse", kBody, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        // The player is set down 0.8 units beside the target, close enough to count as visiting
        // it. The visit is noticed in a later frame, hence the wait.
        Self()->view()->transform()->setPosition(PlaceOf(c.target) + glm::vec3(0.8f, 0.0f, 0.0f));
        ASSERT_TRUE(Until([&] { return Self()->visitId() == c.target; })) << "visiting " << Self()->visitId();
        EXPECT_EQ(Shown(*screen), c.state);
        EXPECT_TRUE(circle->gameObject().activeSelf());
        // The icon of the expected state must be active and the other three hidden, which catches
        // an old icon left on when the target changes.
        for (int k = 1; k <= 4; ++k)
            EXPECT_EQ(screen->interactIconState(k)->icon()->activeSelf(), k == c.state)
                << "only one state shows";
    }
    // This spot is away from the targets. A visit id of 0 or less means that the player stands at
    // nothing.
    Self()->view()->transform()->setPosition({60, 0, 40});
    ASSERT_TRUE(Until([] { return Self()->visitId() <= 0; }));
    EXPECT_EQ(Shown(*screen), 1) << "standing at nothing";
    EXPECT_FALSE(circle->gameObject().activeSelf());
}

TEST_F(HomePlayScreenTest, HoldingTheInteractButtonGathersAndShowsItsPressedLook) {
    const auto screen = EnterHome();
    ASSERT_TRUE(screen);
    Self()->view()->transform()->setPosition(PlaceOf(kPine) + glm::vec3(0.8f, 0.0f, 0.0f));
    ASSERT_TRUE(Until([] { return Self()->visitId() == kPine; }));
    // State 2 is the tree state. The assertion that it is current matters because the pressed look
    // is read from this very object.
    const InteractIconState* tree = screen->interactIconState(2);
    ASSERT_EQ(screen->currentInteractIconState(), tree);
    const glm::vec2 interact = At(*screen, "btn_interact");
    // The flag and the picture are checked right after Down and again right after Up, so gathering
    // lasts exactly as long as the press.
    Down(interact);
    EXPECT_TRUE(Self()->collecting);
    EXPECT_TRUE(tree->downIcon()->activeSelf());
    Up(interact);
    EXPECT_FALSE(Self()->collecting);
    EXPECT_FALSE(tree->downIcon()->activeSelf());
}

TEST_F(HomePlayScreenTest, TheAttackButtonSwingsWhileHeldAndSwapsTheBareHandPictures) {
    const auto screen = EnterHome();
    ASSERT_TRUE(screen);
    const glm::vec2 attack = At(*screen, "btn_main");
    auto shown = [&](const char* path) { return screen->Find(path)->gameObject().activeSelf(); };
    // The swap between "default" and "down" is expected for bare hands; a held weapon shows its
    // icon instead.
    ASSERT_FALSE(shown("btn_main/icon")) << "bare handed";

    Down(attack);
    EXPECT_TRUE(Self()->attacking());
    EXPECT_FALSE(shown("btn_main/default"));
    EXPECT_TRUE(shown("btn_main/down"));
    Up(attack);
    EXPECT_FALSE(Self()->attacking());
    EXPECT_TRUE(shown("btn_main/default"));
    EXPECT_FALSE(shown("btn_main/down"));
}

TEST_F(HomePlayScreenTest, TheBuildButtonEntersBuildModeAndClosesTheScreen) {
    const auto screen = EnterHome();
    ASSERT_TRUE(screen);
    ASSERT_TRUE(screen->Find("btn_build")->gameObject().activeSelf()) << "the own home";
    std::vector<Args> raised;
    {
        game_test::EventRecorder build(EventConst::HOME_ENTER_BUILD);
        Tap(At(*screen, "btn_build"));
        // The recorded calls are copied out, because the recorder ends with this block.
        raised = build.calls();
    }
    ASSERT_EQ(raised.size(), 1u);
    ASSERT_EQ(raised[0].size(), 1u);
    EXPECT_EQ(raised[0][0].GetInt(), 0) << "the first tab of the build bar";
    EXPECT_NE(BuildManager::Instance().state(), BuildState::Disable);
    EXPECT_FALSE(UIManager::Instance().isUIShow<UIScene>());
    // The shared pointer keeps the closed screen object alive, so its state can still be asked.
    EXPECT_TRUE(screen->destroyed());
}

TEST_F(HomePlayScreenTest, OutsideTheOwnHomeTheBuildButtonIsHiddenAndDoesNothing) {
    ASSERT_TRUE(EnterHome());
    // The answer has to be registered before the request goes out, or the change of scene would
    // find no reply.
    server.Answer<Message::CS_EnterScene>(Message::SC_EnterScene());
    SceneManager::Instance().EnterScene(FieldConfig::Instance().GetItem(102));
    ASSERT_TRUE(Until([] { return SceneManager::Instance().m_CurrentMapId == 102; }));
    // The screen is fetched again after the change, so that the one checked belongs to map 102 and
    // not to the home.
    const auto screen = Screen();
    ASSERT_TRUE(screen);
    EXPECT_EQ(screen->sceneType(), SceneType::Normal);
    EXPECT_FALSE(screen->Find("btn_build")->gameObject().activeSelf());
    EXPECT_TRUE(screen->Find("btn_interact")->gameObject().activeSelf());
    EXPECT_FALSE(screen->Find("img_friendexit")->gameObject().activeSelf());
    game_test::EventRecorder build(EventConst::HOME_ENTER_BUILD);
    // A hidden button cannot be tapped, so the handler is called directly to prove that it checks
    // the scene itself.
    screen->OnBuildClick();
    EXPECT_EQ(build.count(), 0u);
}

TEST_F(HomePlayScreenTest, TheMinimapShowsTheMinimapCamerasTexture) {
    const auto screen = EnterHome();
    ASSERT_TRUE(screen);
    engine::GameObject* cam = engine::GameObject::Find("MiniCam");
    ASSERT_NE(cam, nullptr) << "the sample home has its minimap camera";
    const auto* manager = cam->GetComponent<MiniMapCameraManager>();
    ASSERT_NE(manager, nullptr);
    ASSERT_NE(screen->miniMap(), nullptr);
    // Both sides must be the same texture object, so that what the camera renders is what the
    // screen shows.
    EXPECT_EQ(screen->miniMap()->renderTexture(), manager->m_renderTexture());
    EXPECT_TRUE(screen->miniMap()->hasTexture());
}

TEST_F(HomePlayScreenTest, AClosedScreenLeavesNoHandlerThatALaterEventOrPressReaches) {
    const auto screen = EnterHome();
    ASSERT_TRUE(screen);
    // Positions are taken while the screen is open, since its children cannot be looked up after
    // it is closed.
    const glm::vec2 stick = At(*screen, "joystick");
    const glm::vec2 attack = At(*screen, "btn_main");
    const glm::vec2 interact = At(*screen, "btn_interact");
    const std::vector<const char*> events{ChatManager::WORLD_CHANNEL,      EventConst::VISIT_ENTER,
                                          EventConst::VISIT_EXIT,          EventConst::ENEMY_VISIT_ENTER,
                                          EventConst::ENEMY_VISIT_EXIT,    EventConst::UPDATE_CHAR_HEALTH,
                                          EventConst::PLAYER_EXP_CHANGE,   EventConst::PLAYER_LEVEL_CHANGE,
                                          EventConst::PLAYER_CHANGE_SNEAK, ChatEvent::START_CHAT_SERVICE};
    std::vector<size_t> open;
    // Other listeners may be registered for the same events, so the counts are remembered and each
    // must fall by exactly one. A count that stays the same is a forgotten handler, and a larger
    // drop means that someone else's was removed.
    for (const char* name : events) open.push_back(BroadcastEvent::HandlerCount(name));
    const size_t equipOpen = Account::self()->onEquipChange.size();

    UIManager::Instance().Do<UIScene>(UICmd::Close);
    EXPECT_TRUE(screen->destroyed());
    for (size_t i = 0; i < events.size(); ++i)
        EXPECT_EQ(BroadcastEvent::HandlerCount(events[i]), open[i] - 1) << events[i];
    EXPECT_EQ(Account::self()->onEquipChange.size(), equipOpen - 1);
    // The layout is still there until the frame ends: a press on it reaches nothing.
    engine::Input::InjectPointerMove(attack);
    engine::Input::InjectPointerDown(attack);
    Frame();
    // By now a frame has passed and the layout is gone. The events and the presses that follow
    // must not start an attack or a walk.
    for (const char* name : events) BroadcastEvent::Dispatch(name, Args{});
    Up(attack);
    Down(stick);
    Move(stick + glm::vec2(60, 0));
    Up(stick + glm::vec2(60, 0));
    Tap(interact);
    EXPECT_FALSE(Self()->attacking());
    EXPECT_NE(Current(), ActionType::Move);
}

}  // namespace
