/*
 * Runs small scene components through engine frames on objects built in code, then compares the
 * meshes, materials, active flags and clip planes they leave behind. The fixtures share a base
 * that makes quads and materials, and add a crow with a trigger, a body with tagged parts, or a
 * camera and a character with a shadow. Components do their work on frames, so fields are set
 * first, then frames are stepped, and the result is read last.
 */
#include <gtest/gtest.h>

#include <glm/gtc/epsilon.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <vector>

#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Material.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/Projector.h"
#include "engine/render/Renderer.h"
#include "framework/Layers.h"
#include "scene/CombineMesh.h"
#include "scene/CrowAnimController.h"
#include "scene/DisapearObject.h"
#include "scene/ShadowManager.h"
#include "scene/ShadowProjectorAdvance.h"
#include "support/EngineTest.h"

namespace {

using engine::GameObject;

class DecorationsTest : public testing_support::EngineTest {
protected:
    // Makes a new material on each call, so parts given the same name don't share one alpha while
    // they fade.
    static std::shared_ptr<engine::Material> Tinted(const char* name, float alpha = 1.0f) {
        auto material = std::make_shared<engine::Material>(name, "Mobile/Diffuse");
        material->setColor({1, 1, 1, alpha});
        return material;
    }
    // A child with a quad and a material, at a local position.
    static GameObject& Piece(GameObject& parent, const char* name, const glm::vec3& at,
                             std::shared_ptr<engine::Mesh> mesh) {
        GameObject& piece = GameObject::Create(name, &parent.transform());
        piece.transform().setLocalPosition(at);
        piece.AddComponent<engine::MeshFilter>().setSharedMesh(std::move(mesh));
        piece.AddComponent<engine::MeshRenderer>().setSharedMaterial(Tinted(name));
        return piece;
    }
};

// The root stands at x = 100 with scale 2 so that a mix-up of local and world space shows. Corner
// 0 of the left quad is -0.5 + 1 = 0.5 in local x, but would be 100 + 2 * 0.5 = 101 in the world.
// Child order fixes the order of sub-meshes and materials.
TEST_F(DecorationsTest, CombineMeshMergesThePiecesInItsOwnSpaceOneSubMeshEach) {
    GameObject& root = GameObject::Create("Fence");
    root.transform().setPosition({100, 0, 0});
    root.transform().setLocalScale({2, 2, 2});
    GameObject& left = Piece(root, "left", {1, 0, 0}, engine::Mesh::Quad());
    GameObject& right = Piece(root, "right", {0, 0, 3}, engine::Mesh::Quad());
    // A filter without a mesh adds no piece and stays on; its material adds nothing.
    GameObject& empty = GameObject::Create("empty", &root.transform());
    empty.AddComponent<engine::MeshFilter>();
    empty.AddComponent<engine::MeshRenderer>();
    root.AddComponent<CombineMesh>();

    Frames(1);
    auto* filter = root.GetComponent<engine::MeshFilter>();
    auto* renderer = root.GetComponent<engine::MeshRenderer>();
    ASSERT_NE(filter, nullptr);
    ASSERT_NE(renderer, nullptr);
    const auto& mesh = filter->sharedMesh();
    ASSERT_TRUE(mesh);
    EXPECT_EQ(mesh->vertexCount(), 8u);
    EXPECT_EQ(mesh->subMeshCount(), 2u);
    // These are the quad's own indices {0, 2, 1, 2, 3, 1} raised by 4, the vertex count of the
    // piece before it; unshifted, they would draw the left quad again.
    EXPECT_EQ(mesh->GetTriangles(1), (std::vector<int32_t>{4, 6, 5, 6, 7, 5}));
    // In the root's own space the pieces sit at their local offsets, whatever the root's place and scale.
    EXPECT_TRUE(glm::all(glm::epsilonEqual(mesh->vertices()[0], glm::vec3(0.5f, -0.5f, 0), 1e-4f)));
    EXPECT_TRUE(glm::all(glm::epsilonEqual(mesh->vertices()[4], glm::vec3(-0.5f, -0.5f, 3), 1e-4f)));
    const auto materials = renderer->sharedMaterials();
    ASSERT_EQ(materials.size(), 2u);
    EXPECT_EQ(materials[0]->name(), "left");
    EXPECT_EQ(materials[1]->name(), "right");
    EXPECT_TRUE(root.activeSelf());
    EXPECT_FALSE(left.activeSelf());
    EXPECT_FALSE(right.activeSelf());
    EXPECT_TRUE(empty.activeSelf());
}

// The root's filter is both a source and the target, so its plane has to be read before the merged
// mesh replaces it. Plane and quad bring 4 vertices each, hence 8, and material 0 belongs to
// sub-mesh 0.
TEST_F(DecorationsTest, CombineMeshKeepsTheRootsOwnMeshFirst) {
    GameObject& root = GameObject::Create("Rock");
    root.AddComponent<engine::MeshFilter>().setSharedMesh(engine::Mesh::Plane(2.0f, 1));
    root.AddComponent<engine::MeshRenderer>().setSharedMaterial(Tinted("rock"));
    Piece(root, "moss", {0, 1, 0}, engine::Mesh::Quad());
    root.AddComponent<CombineMesh>();

    Frames(1);
    const auto& mesh = root.GetComponent<engine::MeshFilter>()->sharedMesh();
    EXPECT_EQ(mesh->subMeshCount(), 2u);
    EXPECT_EQ(mesh->vertexCount(), 8u);
    const auto materials = root.GetComponent<engine::MeshRenderer>()->sharedMaterials();
    ASSERT_EQ(materials.size(), 2u);
    EXPECT_EQ(materials[0]->name(), "rock");
    EXPECT_TRUE(root.activeSelf()) << "switched off with its pieces, then on again";
}

// A crow on a trigger with its animator; a mover that walks through it on a layer.
class CrowTest : public DecorationsTest {
protected:
    void SetUp() override {
        DecorationsTest::SetUp();
        auto controller = std::make_shared<engine::AnimatorController>(
            "crow",
            std::vector<engine::AnimatorState>{{"idle", 1.0f, true, 1.0f, {}},
                                               {"run", 1.0f, false, 1.0f, {}}},
            "idle");
        GameObject& crow = GameObject::Create("Crow");
        crow.AddComponent<engine::SphereCollider>().setIsTrigger(true);
        auto& animator = crow.AddComponent<engine::Animator>();
        animator.setRuntimeAnimatorController(controller);
        crowAnimator = &animator;
        crow.AddComponent<CrowAnimController>();
        Frames(1);
    }
    // Brings a walker on the given layer to the crow and removes it again. It spends two frames
    // five units away first, so that the jump to the origin is an arrival, and it is destroyed at
    // the end so that the next pass begins with nobody near.
    void Pass(int layer) {
        GameObject& walker = GameObject::Create("walker");
        walker.setLayer(layer);
        walker.transform().setPosition({0, 0, 5});
        walker.AddComponent<engine::BoxCollider>();
        walker.AddComponent<engine::Rigidbody>();
        Frames(2, 0.02f);
        walker.transform().setPosition({0, 0, 0});
        Frames(2, 0.02f);
        engine::Destroy(walker);
        Frames(1, 0.02f);
    }
    engine::Animator* crowAnimator = nullptr;
};

TEST_F(CrowTest, OnlyACharacterComingNearMakesTheCrowFly) {
    ASSERT_TRUE(crowAnimator->GetCurrentAnimatorStateInfo(0).IsName("idle"));
    // The layer to be ignored goes first: once the crow runs, a wrong reaction to it could no
    // longer be told apart.
    Pass(Layers::Resource);
    EXPECT_TRUE(crowAnimator->GetCurrentAnimatorStateInfo(0).IsName("idle"));
    Pass(Layers::Creature);
    EXPECT_TRUE(crowAnimator->GetCurrentAnimatorStateInfo(0).IsName("run"));
}

// A dead body: a root with a box collider, its model under it with tagged parts.
class DisapearTest : public DecorationsTest {
protected:
    // Builds a body and runs one frame, after which the component has its list of parts. The
    // component sits on the model while the tagged parts are the model's siblings, so a search
    // below the model alone would find none. New parts are appended to `parts`, so a second call
    // in one test needs it cleared first.
    DisapearObject& Body(bool isImmediate, float timeToFade, int renderedParts, int bareParts = 0) {
        GameObject& body = GameObject::Create("Body");
        body.AddComponent<engine::BoxCollider>();
        // The Ref reads as null once the collider is destroyed, so it can still be asked
        // afterwards; a plain pointer would dangle.
        collider = body.GetComponent<engine::BoxCollider>()->ref<engine::BoxCollider>();
        GameObject& model = GameObject::Create("model", &body.transform());
        for (int i = 0; i < renderedParts; ++i) {
            GameObject& part = GameObject::Create("part", &body.transform());
            part.setTag(DisapearObject::kPartTag);
            part.AddComponent<engine::MeshRenderer>().setSharedMaterial(Tinted("skin"));
            parts.push_back(&part);
        }
        for (int i = 0; i < bareParts; ++i) {
            GameObject& part = GameObject::Create("bone", &body.transform());
            part.setTag(DisapearObject::kPartTag);
            parts.push_back(&part);
        }
        // Has a renderer but no tag, so it must stay out of the list: two tagged parts still give
        // a size of 2.
        GameObject::Create("untagged", &body.transform()).AddComponent<engine::MeshRenderer>();
        auto& fade = model.AddComponent<DisapearObject>();
        fade.isImmediate = isImmediate;
        fade.timeToFade = timeToFade;
        Frames(1);
        return fade;
    }
    static float Alpha(const GameObject& part) {
        return part.GetComponent<engine::MeshRenderer>()->sharedMaterial()->color().a;
    }
    std::vector<GameObject*> parts;
    engine::Ref<engine::BoxCollider> collider;
};

// With a fade time of 2 seconds at 30 frames a second, alpha drops by 1/60 per frame: 30 frames
// leave 0.5 and 60 reach zero. The checks after 59 and 61 frames lie on either side of the end, so
// rounding in the summed time can't tip them.
TEST_F(DisapearTest, PartsFadeOverTheFadeTimeAndTheColliderGoesWithTheLast) {
    DisapearObject& fade = Body(false, 2.0f, 2);
    ASSERT_EQ(fade.disappearList().size(), 2u);
    Frames(5, 1.0f / 30.0f);
    EXPECT_EQ(Alpha(*parts[0]), 1.0f) << "nothing before the animation calls the fade";

    fade.OnAnimationEvent("StartFadeOut");
    Frames(30, 1.0f / 30.0f);
    EXPECT_NEAR(Alpha(*parts[0]), 0.5f, 1e-3f);
    EXPECT_TRUE(collider.get());
    Frames(29, 1.0f / 30.0f);
    EXPECT_EQ(fade.disappearList().size(), 2u);
    EXPECT_TRUE(collider.get());
    Frames(2, 1.0f / 30.0f);
    EXPECT_TRUE(fade.disappearList().empty());
    EXPECT_FALSE(fade.startEvent);
    EXPECT_FALSE(collider.get());
    for (GameObject* part : parts) {
        EXPECT_TRUE(part->activeSelf()) << "a faded part stays on, fully transparent";
        EXPECT_EQ(Alpha(*part), 0.0f);
    }
}

// Here the parts are switched off instead of staying on at zero alpha. One frame is enough
// although the fade time is a second, and an immediate body hides its parts with and without
// renderers alike.
TEST_F(DisapearTest, ImmediateOrBarePartsAreHiddenInTheFirstFrame) {
    struct Case {
        const char* why;
        bool isImmediate;
        int rendered;
        int bare;
    };
    for (const Case& c : {Case{"immediate", true, 2, 1}, Case{"parts without renderer", false, 0, 2}}) {
        SCOPED_TRACE(c.why);
        parts.clear();
        DisapearObject& fade = Body(c.isImmediate, 1.0f, c.rendered, c.bare);
        fade.StartFadeOut();
        Frames(1);
        for (GameObject* part : parts) EXPECT_FALSE(part->activeSelf());
        EXPECT_TRUE(fade.disappearList().empty());
        EXPECT_FALSE(collider.get());
    }
}

// An empty list alone doesn't end the fade: when it is empty from the start, the flag and the
// collider stay, whereas other bodies lose their collider once their last part is dealt with.
TEST_F(DisapearTest, ABodyWithoutTaggedPartsKeepsItsColliderAndStaysStarted) {
    DisapearObject& fade = Body(false, 1.0f, 0);
    fade.StartFadeOut();
    Frames(3);
    EXPECT_TRUE(fade.startEvent);
    EXPECT_TRUE(collider.get());
}

// A main camera at the origin looking down +z, and a character with its shadow child.
class ShadowTest : public DecorationsTest {
protected:
    void SetUp() override {
        DecorationsTest::SetUp();
        GameObject& eye = GameObject::Create("Main Camera");
        eye.setTag("MainCamera");
        eye.AddComponent<engine::Camera>();
        character = &GameObject::Create("Character");
        shadow = &GameObject::Create("shadow", &character->transform());
        // The manager sits on the character and not on the shadow child, so hiding the shadow
        // doesn't switch off the object that has to show it again.
        manager = &character->AddComponent<ShadowManager>();
    }
    GameObject* character = nullptr;
    GameObject* shadow = nullptr;
    ShadowManager* manager = nullptr;
};

// One character goes through the cases in order, so the last one proves that a hidden shadow comes
// back. The point at z = -10 needs a depth check of its own, because dividing by a negative depth
// still puts it in the middle of the viewport. {50, 0, 10} lies about 79 degrees off the view
// axis.
TEST_F(ShadowTest, TheShadowShowsOnlyWhileItsCharacterIsInFrontAndInView) {
    struct Case {
        const char* why;
        glm::vec3 at;
        bool father;
        bool shown;
    };
    const std::vector<Case> cases{
        {"ahead, in view", {0, 0, 10}, true, true},
        {"ahead, off to the side", {50, 0, 10}, true, false},
        {"behind the camera, projecting into the viewport", {0, 0, -10}, true, false},
        {"no character set", {0, 0, 10}, false, false},
        {"back in view", {1, 0, 8}, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        character->transform().setPosition(c.at);
        manager->fatherView = c.father ? &character->transform() : nullptr;
        Frames(1);
        EXPECT_EQ(shadow->activeSelf(), c.shown);
    }
}

// The planes the projector came with, 0.5 and 50, have to be recorded before they are overwritten
// with 0 and the tolerance.
TEST_F(ShadowTest, TheProjectorKeepsItsNearAndFarPlanesToTheTolerance) {
    auto& projector = shadow->AddComponent<engine::Projector>();
    projector.nearClipPlane = 0.5f;
    projector.farClipPlane = 50.0f;
    auto& advance = character->AddComponent<ShadowProjectorAdvance>();
    advance.shadowDistanceTolerance = 6.0f;
    Frames(1);
    EXPECT_EQ(advance.projector.get(), &projector);
    EXPECT_EQ(advance.origNearClipPlane(), 0.5f);
    EXPECT_EQ(advance.origFarClipPlane(), 50.0f);
    // A change from outside doesn't last: the next frame puts 80 back to 6, so the planes are
    // driven again after the first frame.
    projector.farClipPlane = 80.0f;
    Frames(1);
    EXPECT_EQ(projector.nearClipPlane, 0.0f);
    EXPECT_EQ(projector.farClipPlane, 6.0f);
    // Nothing to drive: nothing happens.
    GameObject::Create("bare").AddComponent<ShadowProjectorAdvance>();
    Frames(2);
}

}  // namespace
