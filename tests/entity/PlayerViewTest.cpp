/*
 * Checks that a player's figure on screen follows the account's equipment record. Most tests log
 * in with some items, make a player through the fixture, change the record through
 * Account::self()->equips() and then read the objects, bones, materials and events that result.
 * LogIn() comes before MakePlayer() so that the figure is built from a filled record, and config
 * tables that a test replaces are loaded before both. Each test destroys the players it makes.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Transform.h"
#include "engine/render/DrawTarget.h"
#include "engine/render/Projector.h"
#include "engine/render/Renderer.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "entity/CharacterView.h"
#include "entity/Monster.h"
#include "entity/PlayerView.h"
#include "framework/EventConst.h"
#include "framework/Layers.h"
#include "game/PlayerVO.h"
#include "support/entity/SampleCharacterTest.h"

namespace {

using engine::GameObject;
using engine::Transform;
using game_test::EventRecorder;
using game_test::Item;

constexpr int kAxe = 100011;       // tool, one-hand set
constexpr int kBat = 100013;       // weapon, one-hand set
constexpr int kBackpack = 100015;  // worn on the back
constexpr int kJacket = 100017;    // a skin for the body
constexpr int kBeans = 100021;     // food

// Slots are plain ints in the equipment record and in event arguments, so the enum values are cast
// once here.
constexpr int kBody = static_cast<int>(EquipPart::Body);
constexpr int kMain = static_cast<int>(EquipPart::Main);
constexpr int kBack = static_cast<int>(EquipPart::Back);
constexpr int kAssist = static_cast<int>(EquipPart::Assist);

class PlayerViewTest : public entity_test::SampleCharacterTest {
protected:
    // Visits the object itself and then each subtree below it, so a check passed in reaches nested
    // children as well as the top object.
    static void EachObject(Transform& t, const std::function<void(GameObject&)>& visit) {
        visit(t.gameObject());
        for (Transform* child : t.children()) EachObject(*child, visit);
    }
    // Every bone of the part's skinned mesh is the body's bone of the same name.
    static void ExpectBoundToBody(GameObject* part, const GameObject& body) {
        // A failed ASSERT here leaves only this helper, not the calling test, so the caller goes
        // on to its next part.
        ASSERT_NE(part, nullptr);
        auto* mesh = part->GetComponentInChildren<engine::SkinnedMeshRenderer>();
        ASSERT_NE(mesh, nullptr);
        // With no bones the loop below would run zero times and the check would pass without
        // having looked at anything.
        ASSERT_FALSE(mesh->bones().empty());
        for (const auto& bone : mesh->bones()) {
            ASSERT_NE(bone.get(), nullptr);
            // What is tested is descent from the body's transform: a bone still hanging in the
            // part's own skeleton fails, and its name is printed.
            EXPECT_TRUE(bone->IsChildOf(body.transform())) << bone->gameObject().name();
        }
    }
};

TEST_F(PlayerViewTest, AViewRootIsNamedAfterItsOwnClassAndTheEntityId) {
    // The counter is shared by all entities and is set here to make the ids predictable: the
    // player takes 3 and the monster made after it takes 4, which gives the two name suffixes
    // below.
    Entity::ID_NUMBER = 3;
    auto player = Entity::Create<Player>();
    auto monster = Entity::Create<Monster>();
    EXPECT_EQ(player->id(), 3);
    EXPECT_EQ(player->view()->gameObject()->name(), "PlayerView_3");
    EXPECT_EQ(monster->view()->gameObject()->name(), "CharacterView_4");
    EXPECT_NE(dynamic_cast<PlayerView*>(player->view()), nullptr);
    EXPECT_EQ(player->view()->gameObject()->layer(), Layers::Creature) << "the root before any model";
    player->Destroy();
    monster->Destroy();
}

TEST_F(PlayerViewTest, TheBodyWearsSkinsAndEquipmentOnItsOwnBones) {
    LogIn({{kBody, kJacket, 30}, {kMain, kAxe, 60}, {kBack, kBackpack, 1}});
    auto player = MakePlayer();
    PlayerView* view = player->playerView();
    // instance() is dereferenced on the next line, so the test has to stop here if no model was
    // loaded.
    ASSERT_TRUE(view->ready());
    const GameObject& body = *view->instance();
    for (EquipPart part :
         {EquipPart::Hair, EquipPart::Body, EquipPart::Leg, EquipPart::Foot, EquipPart::Head}) {
        // Failures inside the helper do not say which part was being checked; the trace adds the
        // slot number to them.
        SCOPED_TRACE(static_cast<int>(part));
        ExpectBoundToBody(view->GetSkinGO(part), body);
    }
    // rfind with start position 0 can match only at the front, so this means "starts with": a name
    // such as "Jacket_1" gives 0, while "OldJacket" gives npos.
    EXPECT_EQ(view->GetSkinGO(EquipPart::Body)->name().rfind("Jacket", 0), 0u)
        << "the jacket is the body skin";
    GameObject* axe = view->GetEquipGO(EquipPart::Main);
    ASSERT_NE(axe, nullptr);
    EXPECT_EQ(axe->transform().parent()->gameObject().name(), "Bip001 Prop1");
    // With no offset of its own, the axe is placed by the hand bone alone.
    EXPECT_EQ(axe->transform().localPosition(), glm::vec3(0.0f));
    GameObject* pack = view->GetEquipGO(EquipPart::Back);
    ASSERT_NE(pack, nullptr);
    EXPECT_EQ(pack->transform().parent(), view->transform()) << "the back hangs from the root";
    // Parent and skinning are separate matters for the pack: its object hangs from the view's
    // root, yet its mesh is deformed by the body's bones.
    ExpectBoundToBody(pack, body);
    // Used on whole subtrees, so a single child left on another layer fails and is named.
    const auto onCreatureLayer = [](GameObject& o) { EXPECT_EQ(o.layer(), Layers::Creature) << o.name(); };
    EachObject(view->instance()->transform(), onCreatureLayer);
    EachObject(view->GetSkinGO(EquipPart::Body)->transform(), onCreatureLayer);
    EachObject(pack->transform(), onCreatureLayer);
    EXPECT_EQ(view->gameObject()->layer(), Layers::Creature);
    EXPECT_EQ(player->GetEquipGO(EquipPart::Main), axe);
    player->Destroy();
}

TEST_F(PlayerViewTest, ChangingTheMainWeaponReplacesTheHandAndTheAssistSlotRaisesNothing) {
    LogIn({{kMain, kAxe, 60}});
    auto player = MakePlayer();
    // Created after the player, so the counts below start from the changes this test makes and not
    // from the building of the figure.
    EventRecorder changes(EventConst::PLAYER_CHANGE_EQUIP);
    auto* shadow = player->characterView()->drawTarget();
    ASSERT_NE(shadow, nullptr);
    // The figure may have been drawn already while it was built, so the count is compared with
    // this starting value and not with a fixed number.
    const int rebuilds = shadow->rebuilds();
    const auto& equips = Account::self()->equips();

    equips->Update(kMain, Item(kBat, 80));
    GameObject* bat = player->GetEquipGO(EquipPart::Main);
    ASSERT_NE(bat, nullptr);
    EXPECT_EQ(bat->name().rfind("Bat", 0), 0u);
    EXPECT_EQ(bat->transform().parent()->gameObject().name(), "Bip001 Prop1");
    // Must hold before calls()[0] is read; with no event recorded the index would be out of range.
    ASSERT_EQ(changes.count(), 1u);
    EXPECT_EQ(changes.calls()[0], (Args{player->id(), kMain}));
    EXPECT_EQ(player->defaultAnim(), "std_danshou") << "idles with the bat's set";
    EXPECT_GT(shadow->rebuilds(), rebuilds) << "the shadow draws the new hand";

    equips->Update(kAssist, Item(kBeans, 2));
    EXPECT_EQ(changes.count(), 1u);

    // Emptying the slot is a change too: the event count goes from 1 to 2, the hand object is gone
    // and the idle falls back to the bare "std_kongshou".
    equips->Delete(kMain);
    EXPECT_EQ(player->GetEquipGO(EquipPart::Main), nullptr);
    EXPECT_EQ(player->defaultAnim(), "std_kongshou");
    EXPECT_EQ(changes.count(), 2u);

    player->Destroy();
    // Putting the bat in the main slot raised an event at the start of the test, so the same
    // update staying silent shows that the destroyed player no longer reacts.
    equips->Update(kMain, Item(kBat, 80));
    EXPECT_EQ(changes.count(), 2u) << "a destroyed player hears no more of its record";
}

TEST_F(PlayerViewTest, ModelsThatDoNotLoadAreLoggedAndTheFigureStandsWithoutThem) {
    // A body with no bones at all, and a jacket whose model is missing.
    PlayerConfig::Instance().Initialize(R"({"players":[{"id":10000,"name":"Stick","health":100,
        "model":"player/equip/bat.model","body":"player/nothing.model","hair":"","head":"","leg":"","foot":""}]})");
    EquipConfig::Instance().Initialize(
        R"({"equips":[{"id":100011,"type":"tool","model":"player/equip/stone_axe.model"},
        {"id":100017,"type":"cloth","model":"player/missing.model"}],"animations":[]})");
    // Opened before the player is made, because the warning is raised while its parts are being
    // loaded.
    engine::Log::Capture log;
    LogIn({{kMain, kAxe, 60}, {kBody, kJacket, 30}});
    auto player = MakePlayer();
    PlayerView* view = player->playerView();
    // A missing part does not hold back ready(): the base model, bat.model, was found. The second
    // half of the test takes the base model away and gets the opposite answer.
    ASSERT_TRUE(view->ready());
    EXPECT_EQ(view->GetSkinGO(EquipPart::Body), nullptr);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "player/missing.model"));
    ASSERT_NE(player->GetEquipGO(EquipPart::Main), nullptr);
    EXPECT_EQ(player->GetEquipGO(EquipPart::Main)->transform().parent(), view->transform())
        << "no hand bone: the root carries it";

    // Replaces the table while the first player is still alive; the player made after it is the
    // one that meets the missing base model. It ends up with no actor, so callers have to expect
    // null from actor() on such a figure.
    PlayerConfig::Instance().Initialize(R"({"players":[{"id":10000,"name":"Ghost","health":100,
        "model":"player/none.model"}]})");
    LogIn();
    auto ghost = MakePlayer();
    EXPECT_FALSE(ghost->view()->ready());
    EXPECT_EQ(ghost->actor(), nullptr);
    player->Destroy();
    ghost->Destroy();
}

TEST_F(PlayerViewTest, AChosenMaskColourTintsPartsAddedLaterAndNoneLeavesMaterialsAlone) {
    LogIn();
    auto plain = MakePlayer();
    Account::self()->equips()->Update(kMain, Item(kBat, 80));
    auto* untouched = plain->GetEquipGO(EquipPart::Main)->GetComponent<engine::Renderer>();
    // Asks for the property itself and not for a neutral colour: a figure without a mask must
    // leave the property unset.
    EXPECT_FALSE(untouched->material()->HasProperty("_MaskColor"));
    plain->Destroy();

    auto enemy = MakePlayer();
    // The order matters. The axe is equipped after the colour is chosen, so it can get the tint
    // only as it is added, while the head was already worn and shows that parts present at the
    // time are tinted too.
    enemy->SetEnemyMaskColor();
    Account::self()->equips()->Update(kMain, Item(kAxe, 60));
    auto* tinted = enemy->GetEquipGO(EquipPart::Main)->GetComponent<engine::Renderer>();
    EXPECT_EQ(tinted->material()->GetColor("_MaskColor"), CharacterView::EnemyMaskColor);
    auto* skin = enemy->playerView()->GetSkinGO(EquipPart::Head)->GetComponentInChildren<engine::Renderer>();
    EXPECT_EQ(skin->material()->GetColor("_MaskColor"), CharacterView::EnemyMaskColor);
    enemy->Destroy();
}

TEST_F(PlayerViewTest, TheShadowFollowsFromTheSceneRootAndGoesWithTheView) {
    LogIn();
    auto player = MakePlayer();
    const std::string name = "creature_shadow_" + std::to_string(player->id());
    // Held as a Ref because it is tested again after the object is destroyed, when a raw pointer
    // would dangle.
    engine::Ref<GameObject> root(GameObject::Find(name));
    ASSERT_TRUE(root);
    EXPECT_EQ(root->transform().parent(), nullptr) << "not under the character";
    Transform* shadow = root->transform().Find("shadow");
    ASSERT_NE(shadow, nullptr);
    const auto* projector = shadow->gameObject().GetComponent<engine::Projector>();
    ASSERT_NE(projector, nullptr);
    EXPECT_TRUE(projector->orthographic);
    EXPECT_FLOAT_EQ(projector->orthographicSize, 2.0f);
    // As bits, 1056768 is 8192 + 1048576, that is 13 and 20. The draw target's layerMask below is
    // 8192, bit 13 alone, so the layer drawn into the shadow texture is among those the projector
    // skips.
    EXPECT_EQ(projector->ignoreLayers, 1056768);
    auto* target = shadow->gameObject().GetComponent<engine::DrawTarget>();
    ASSERT_NE(target, nullptr);
    // The shadow is not a child of the character, so this reference is its link to the figure.
    EXPECT_EQ(target->target.get(), player->view()->transform());
    EXPECT_EQ(target->layerMask, 8192);
    EXPECT_EQ(target->blurLevel, 0);
    EXPECT_EQ(target->texture()->width(), 128);

    player->Destroy();
    // Destruction may be put off until the frame ends, so one frame is run before the Ref is
    // tested.
    StepFrame();
    EXPECT_FALSE(root) << "projector and texture go with the character";
}

}  // namespace
