/*
 * Checks what rendering components store and compute by reading values back, with no look at drawn
 * pixels. The tests cover mesh geometry, a collider built from mesh bounds, per-renderer
 * materials, particle clocks and a JSON layout that creates a whole character. Objects are built
 * straight through GameObject and AddComponent, except in the layout test, where registered type
 * names stand in for the C++ types. Time moves through the fixture's Frames(count, seconds), so
 * expected times can be worked out by hand.
 */
#include <gtest/gtest.h>

#include <glm/gtc/epsilon.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/animation/AnimationTypes.h"
#include "engine/animation/Animator.h"
#include "engine/assets/Layout.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/navigation/NavigationTypes.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/render/GlobalFog.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Projector.h"
#include "engine/render/RenderTypes.h"
#include "engine/render/Renderer.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "support/EngineTest.h"

using namespace engine;

namespace {
// Compares axis by axis with an absolute tolerance of 1e-4, which absorbs rounding from matrix
// products but is far smaller than any distance these tests tell apart.
bool Near(const glm::vec3& a, const glm::vec3& b) {
    return glm::all(glm::epsilonEqual(a, b, 1e-4f));
}
}  // namespace

class RenderDataTest : public testing_support::EngineTest {};

TEST_F(RenderDataTest, PrimitivesAndMergedMeshesKeepTheirVerticesTrianglesAndBounds) {
    const auto plane = Mesh::Plane(10.0f, 10);
    // Ten cells a side need 11 x 11 = 121 vertices when neighbours share them, and 10 x 10 cells
    // of two triangles give 600 indices. Unshared corners would give 400 vertices instead.
    EXPECT_EQ(plane->vertexCount(), 121u);
    EXPECT_EQ(plane->triangles().size(), 600u);
    EXPECT_TRUE(Near(plane->boundsMin(), {-5, 0, -5}));
    EXPECT_TRUE(Near(plane->boundsMax(), {5, 0, 5}));
    const auto quad = Mesh::Quad();
    EXPECT_EQ(quad->vertexCount(), 4u);
    EXPECT_EQ(quad->triangles().size(), 6u);

    Mesh merged("path");
    // The null piece in the middle must be skipped without leaving a gap: two quads of 4 vertices
    // and 6 indices leave 8 and 12, and the piece after the null still counts its indices from 4.
    merged.CombineMeshes({{quad, glm::translate(glm::mat4(1.0f), {10, 0, 0})},
                          {nullptr, glm::mat4(1.0f)},
                          {quad, glm::scale(glm::mat4(1.0f), {2, 2, 2})}});
    EXPECT_EQ(merged.vertexCount(), 8u);
    EXPECT_EQ(merged.uv().size(), 8u);
    ASSERT_EQ(merged.triangles().size(), 12u);
    EXPECT_EQ(merged.triangles()[6], 4) << "the second piece's indices follow the first's vertices";
    // A quad spans -0.5 to 0.5. Moved by 10 it covers x 9.5 to 10.5, and doubled it covers -1 to 1
    // on both axes, so the union runs from (-1, -1) to (10.5, 1). This shows that bounds are taken
    // after each piece's matrix is applied.
    EXPECT_TRUE(Near(merged.boundsMin(), {-1, -1, 0}));
    EXPECT_TRUE(Near(merged.boundsMax(), {10.5f, 1, 0}));

    // A refused list returns false and leaves the old triangles in place, which the count of 12
    // below confirms. With 8 vertices the last valid index is 7, so 8 is the first one out of
    // range.
    EXPECT_FALSE(merged.setTriangles({0, 1})) << "not whole triangles";
    EXPECT_FALSE(merged.setTriangles({0, 1, 8})) << "past the vertices";
    EXPECT_EQ(merged.triangles().size(), 12u);
}

TEST_F(RenderDataTest, AMeshColliderIsTheBoxOfItsMeshBounds) {
    GameObject& ground = GameObject::Create("ground");
    // The plane has no height, so its box is flat and a ray must still hit it. Raised to y = 1, it
    // meets a ray from y = 10 after 9 units. It reaches 5 units from the centre, so x = 2 hits and
    // x = 6 misses.
    ground.AddComponent<MeshFilter>().setSharedMesh(Mesh::Plane(10.0f, 2));
    ground.transform().setPosition({0, 1, 0});
    ground.AddComponent<MeshCollider>();
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({2, 10, 3}, {0, -1, 0}, hit));
    EXPECT_NEAR(hit.distance, 9.0f, 1e-4f);
    EXPECT_FALSE(Physics::Raycast({6, 10, 3}, {0, -1, 0}, hit)) << "outside the plane";
}

TEST_F(RenderDataTest, ARenderersOwnMaterialIsACopyTheSharedOneNeverChanges) {
    auto shared = std::make_shared<Material>("Skin", "Mobile/Diffuse");
    GameObject& a = GameObject::Create("a");
    auto& renderer = a.AddComponent<MeshRenderer>();
    renderer.setSharedMaterial(shared);
    // The first call to material() makes the renderer's private copy and later calls return the
    // same one. Edits through it therefore stay on this renderer and are not lost between calls.
    const auto& own = renderer.material();
    ASSERT_NE(own, shared);
    EXPECT_EQ(own->name(), "Skin (Instance)");
    EXPECT_EQ(renderer.material(), own) << "made once";
    own->SetColor("_MaskColor", {1, 0, 0, 1});
    own->SetFloat("_Cutoff", 0.5f);
    own->setRenderQueue(2500);
    // Nothing here gave the shared material a _MaskColor, so white is what it reads without one.
    // Red here would mean that the copy still shares its property table.
    EXPECT_EQ(shared->GetColor("_MaskColor"), glm::vec4(1.0f));
    EXPECT_EQ(shared->renderQueue(), 2000);
    EXPECT_EQ(own->renderQueue(), 2500);

    // The copy has to start from the first renderer's edited instance: its queue is 2500, while
    // the shared material still says 2000. It must also be a separate object, or two renderers
    // would edit one material.
    auto& copy = GameObject::Create("b").AddComponent<MeshRenderer>(renderer);
    EXPECT_NE(copy.material(), own) << "a copied renderer gets its own copy";
    EXPECT_EQ(copy.material()->renderQueue(), 2500);
}

TEST_F(RenderDataTest, ParticleSystemsPlayTheirDurationAndReachTheirChildren) {
    GameObject& fire = GameObject::Create("fire");
    auto& flames = fire.AddComponent<ParticleSystem>();
    flames.playOnAwake = false;
    flames.duration = 1.0f;
    flames.loop = false;
    GameObject& smoke = GameObject::Create("smoke", &fire.transform());
    GameObject& ash = GameObject::Create("ash", &smoke.transform());
    auto& ashes = ash.AddComponent<ParticleSystem>();
    ashes.loop = true;
    ashes.duration = 0.4f;

    EXPECT_TRUE(ashes.isPlaying()) << "plays on awake by default";
    ashes.Stop();
    // Play(false) leaves the children alone. The plain Play() then has to reach ashes although
    // flames is already playing, and to pass through smoke, which has no system of its own.
    flames.Play(false);
    EXPECT_FALSE(ashes.isPlaying());
    flames.Play();
    EXPECT_TRUE(ashes.isPlaying()) << "through a child without a system";
    // Three frames reach 0.9 s of the 1 s duration and the fourth reaches 1.2 s. That is also
    // three whole cycles of the 0.4 s loop, where rounding may fall on either side of the wrap, so
    // the loop's time is checked as a range.
    Frames(3, 0.3f);
    EXPECT_TRUE(flames.isPlaying());
    Frames(1, 0.3f);
    EXPECT_FALSE(flames.isPlaying()) << "ended after its duration";
    EXPECT_TRUE(ashes.isPlaying());
    EXPECT_GE(ashes.time(), 0.0f);
    EXPECT_LT(ashes.time(), 0.4f) << "a loop stays within its cycle";
    // flames has already ended by itself, yet Pause and Stop on it still reach the looping child.
    flames.Pause();
    EXPECT_TRUE(ashes.isPaused());
    flames.Stop();
    EXPECT_TRUE(ashes.isStopped());
}

TEST_F(RenderDataTest, LayoutsCarryTheRenderingPhysicsAnimationAndNavigationComponents) {
    // The layout names its components by string, so the types are registered before the text is
    // parsed and instantiated.
    PhysicsTypes::Register();
    RenderTypes::Register();
    AnimationTypes::Register();
    NavigationTypes::Register();
    std::string error;
    const auto layout = Layout::Parse("zombie", R"({"name": "Zombie", "components": [
        {"type": "Animator", "properties": {"speed": 1.5, "controller": {"states": [{"name": "walk", "loop": true}]}}},
        {"type": "NavMeshAgent", "properties": {"speed": 4, "stoppingDistance": 0.5}},
        {"type": "MeshCollider", "properties": {"isTrigger": true}},
        {"type": "Projector", "properties": {"farClipPlane": 40, "material": {"shader": "Shadow", "renderQueue": 3000}}},
        {"type": "GlobalFog", "properties": {"height": 3}}],
      "children": [
        {"name": "Body", "components": [
          {"type": "SkinnedMeshRenderer", "properties": {"bones": ["Hips", "Hips/Head", "Tail"], "rootBone": "Hips",
                                                        "material": {"shader": "Skin", "color": [1, 0, 0, 1]}}},
          {"type": "MeshFilter", "properties": {"mesh": "Quad"}}]},
        {"name": "Hips", "children": [{"name": "Head"}]},
        {"name": "Sparks", "components": [{"type": "ParticleSystem", "properties": {"duration": 2, "loop": false}}]}]})",
                                      error);
    ASSERT_TRUE(layout) << error;
    GameObject& zombie = layout->Instantiate();
    const auto* animator = zombie.GetComponent<Animator>();
    ASSERT_NE(animator, nullptr);
    EXPECT_FLOAT_EQ(animator->speed, 1.5f);
    // No frame has run yet, so the controller's single state must be current as soon as the layout
    // is instantiated.
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("walk"));
    ASSERT_NE(zombie.GetComponent<NavMeshAgent>(), nullptr);
    EXPECT_FLOAT_EQ(zombie.GetComponent<NavMeshAgent>()->stoppingDistance, 0.5f);
    ASSERT_NE(zombie.GetComponent<MeshCollider>(), nullptr);
    EXPECT_TRUE(zombie.GetComponent<MeshCollider>()->isTrigger());
    ASSERT_NE(zombie.GetComponent<Projector>(), nullptr);
    ASSERT_TRUE(zombie.GetComponent<Projector>()->material);
    EXPECT_EQ(zombie.GetComponent<Projector>()->material->renderQueue(), 3000);
    ASSERT_NE(zombie.GetComponent<GlobalFog>(), nullptr);

    const auto* skin = zombie.transform().Find("Body")->gameObject().GetComponent<SkinnedMeshRenderer>();
    ASSERT_NE(skin, nullptr);
    ASSERT_EQ(skin->bones().size(), 3u);
    // Body comes before Hips in the layout, so bone paths can be resolved only once the whole tree
    // exists. A path that finds nothing keeps its slot as null: dropping it would shift later
    // bones away from the indices that skin weights refer to.
    EXPECT_EQ(skin->bones()[1].get(), zombie.transform().Find("Hips/Head"));
    EXPECT_EQ(skin->bones()[2].get(), nullptr) << "a missing bone stays a hole";
    EXPECT_EQ(skin->rootBone(), zombie.transform().Find("Hips"));
    EXPECT_EQ(skin->sharedMaterial()->color(), glm::vec4(1, 0, 0, 1));
    const auto* sparks = zombie.transform().Find("Sparks")->gameObject().GetComponent<ParticleSystem>();
    ASSERT_NE(sparks, nullptr);
    EXPECT_FALSE(sparks->loop);
    // The layout leaves playOnAwake out, so the system starts by its default even though it does
    // not loop.
    EXPECT_TRUE(sparks->isPlaying());
}
