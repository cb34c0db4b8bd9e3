/*
 * Takes a corpse from its record to its teardown: Entity::Create, then Init with the record from
 * Body, then checks on the view, actor and action manager, then Destroy. The player table loaded
 * in SetUp decides how the corpse looks: model 10000 has a row and gets a dressed, animated body,
 * while 12345 has none and gets a bare root. Body parts are separate objects that hang under the
 * view while worn and return to the pool container on Destroy.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "config/PlayerConfig.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Transform.h"
#include "engine/animation/Animator.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "entity/Corpse.h"
#include "entity/CorpseView.h"
#include "entity/EntityActor.h"
#include "entity/action/ActionManager.h"
#include "game/CorpseVO.h"
#include "support/entity/EntityTest.h"

namespace {

// A body dressed in a body and a head; its hair's model is missing.
class CorpseTest : public entity_test::EntityTest {
protected:
    void SetUp() override {
        EntityTest::SetUp();
        // Of the five parts in the row, body and head name models that can be loaded, hair names
        // one that cannot, and leg and foot are empty. That is why two skins are expected below.
        PlayerConfig::Instance().Initialize(R"({"players":[
            {"id":10000,"name":"Survivor","model":"entity/corpse.model","body":"entity/corpse_body.model",
             "head":"entity/corpse_head.model","hair":"entity/no_hair.model","leg":"","foot":""}]})");
        AddSample({"model/entity", "effect"}).Install();
    }
    // The record's position is flat: its y becomes the world's z, so Body(3, -2) lies at (3, 0,
    // -2).
    static std::shared_ptr<CorpseVO> Body(float x, float z, int model = 10000) {
        auto record = std::make_shared<proto::CorpseProto>();
        record->set_uuid(77);
        record->set_modelid(model);
        record->mutable_pos()->set_x(x);
        record->mutable_pos()->set_y(z);
        return std::make_shared<CorpseVO>(record);
    }
};

TEST_F(CorpseTest, ANewBodyLiesAtItsDeathPositionLootableAndFallsOnce) {
    auto corpse = Entity::Create<Corpse>();
    corpse->Init(Body(3.0f, -2.0f));
    const auto& root = *corpse->view()->transform();
    EXPECT_EQ(root.gameObject().name(), "CorpseView_" + std::to_string(corpse->id()));
    EXPECT_EQ(root.position(), glm::vec3(3.0f, 0.0f, -2.0f));
    EXPECT_TRUE(corpse->interactive());
    EXPECT_EQ(corpse->vo()->uuid(), 77);
    ASSERT_NE(corpse->actor(), nullptr);
    const engine::Animator* animator = corpse->actor()->animator();
    ASSERT_NE(animator, nullptr);
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("die"));
    EXPECT_EQ(corpse->actionManager()->actions(), std::vector<ActionType>{ActionType::Die});

    // Lets the fall reach its end before the default action is asked for again. If that restarted
    // the animation, normalizedTime would drop back from 1 towards 0.
    Frames(90);
    corpse->DoDefaultAction();
    EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 1.0f)
        << "it does not fall again";
    corpse->Destroy();
}

TEST_F(CorpseTest, BodyPartsAreWornOnTheBodysBonesAndGoBackWithIt) {
    engine::Log::Capture log;
    auto corpse = Entity::Create<Corpse>();
    corpse->Init(Body(0.0f, 0.0f));
    auto* view = dynamic_cast<CorpseView*>(corpse->view());
    ASSERT_EQ(view->skins().size(), 2u) << "the hair that cannot be had is skipped";
    engine::GameObject* head = view->skins().at(EquipPart::Head).gameObject();
    ASSERT_NE(head, nullptr);
    EXPECT_EQ(head->transform().parent(), view->transform());
    const auto* skin = head->GetComponentInChildren<engine::SkinnedMeshRenderer>();
    ASSERT_EQ(skin->bones().size(), 5u);
    // The head comes as an object with its own mesh, but it must follow the body's animation. So
    // each of its bones has to lie in the hierarchy of the body's instance; bones of its own would
    // leave the head standing still while the body falls.
    const engine::Transform* body = &view->instance()->transform();
    for (const auto& bone : skin->bones()) {
        ASSERT_NE(bone.get(), nullptr);
        EXPECT_TRUE(bone->IsChildOf(*body)) << bone->gameObject().name() << " is the body's";
    }
    // A null root is accepted and answered with null.
    EXPECT_EQ(CorpseView::FindBoneByName(nullptr, "Bip001"), nullptr);
    EXPECT_EQ(CorpseView::FindBoneByName(&view->instance()->transform(), "Bip001 Head")
                  ->parent()
                  ->gameObject()
                  .name(),
              "Bip001 Spine1");

    // Taken before Destroy because a Ref reads null once its object is gone, which a plain pointer
    // cannot tell. The frame that follows gives a destroyed object time to disappear before the
    // check.
    const engine::Ref<engine::GameObject> worn(head);
    corpse->Destroy();
    EXPECT_TRUE(view == nullptr || corpse->view() == nullptr);
    Frames(1);
    ASSERT_NE(worn.get(), nullptr) << "back in its pool";
    EXPECT_EQ(worn->transform().parent(), &PoolManager::poolContainer().transform());
}

TEST_F(CorpseTest, ABodyWithoutAPlayerRowLiesThereUndressedAndStill) {
    auto corpse = Entity::Create<Corpse>();
    // Id 12345 is not in the table, so there is no model and no actor to animate. The root, the
    // position, looting and the die action do not depend on the model and must still work.
    corpse->Init(Body(1.0f, 1.0f, 12345));
    EXPECT_FALSE(corpse->view()->ready());
    EXPECT_EQ(corpse->actor(), nullptr);
    EXPECT_TRUE(corpse->interactive());
    EXPECT_EQ(corpse->view()->transform()->position(), glm::vec3(1.0f, 0.0f, 1.0f));
    EXPECT_EQ(corpse->actionManager()->currentType(), ActionType::Die);
    corpse->Destroy();
    EXPECT_EQ(corpse->actionManager(), nullptr);
}

}  // namespace
