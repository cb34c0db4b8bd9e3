/*
 * Checks the camera's conversions between world, viewport and screen space in both projections.
 * Expected values are worked out from a 1280 x 720 screen, with screen y growing upward and z
 * holding the distance in front of the camera. Because z keeps that distance, a screen point can
 * be turned back into the world point it came from. The projection and view matrices are compared
 * with the conversion functions so that the two cannot drift apart.
 */
#include <gtest/gtest.h>

#include <glm/gtc/epsilon.hpp>

#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Screen.h"
#include "support/EngineTest.h"

using namespace engine;

namespace {
class CameraTest : public testing_support::EngineTest {
protected:
    // The resolution is set here because the pixel values and the 16:9 aspect in the tests depend
    // on it. The MainCamera tag is there for Camera::main() to find this camera.
    Camera& MakeCamera() {
        Screen::SetResolution(1280, 720);
        GameObject& go = GameObject::Create("Main Camera");
        go.setTag("MainCamera");
        return go.AddComponent<Camera>();
    }
};

void ExpectNear(const glm::vec3& a, const glm::vec3& b, const char* what) {
    EXPECT_TRUE(glm::all(glm::epsilonEqual(a, b, 1e-3f)))
        << what << ": (" << a.x << ", " << a.y << ", " << a.z << ") vs (" << b.x << ", " << b.y << ", " << b.z
        << ")";
}
}  // namespace

TEST_F(CameraTest, PerspectiveProjectionMapsFrustumToScreen) {
    Camera& cam = MakeCamera();
    // The angle is the vertical one: half of 90 degrees has a tangent of 1, so half the view's
    // height equals the distance.
    cam.setFieldOfView(90.0f);
    EXPECT_EQ(Camera::main(), &cam);
    // At distance 10 a 90-degree view is 20 high and 20 * 16/9 wide.
    ExpectNear(cam.WorldToScreenPoint({0, 0, 10}), {640, 360, 10}, "centre");
    ExpectNear(cam.WorldToScreenPoint({0, 10, 10}), {640, 720, 10}, "top edge");
    // Ten units out of a half width of 17.78 is 0.5625 of the way to the edge, so 360 pixels right
    // of the centre at 640, or 1000.
    ExpectNear(cam.WorldToScreenPoint({10, 0, 10}), {640 + 640 * 10 / (10 * 16.0f / 9.0f), 360, 10}, "right");
    ExpectNear(cam.WorldToViewportPoint({0, -5, 5}), {0.5f, 0.0f, 5}, "bottom edge, nearer");
    ExpectNear(cam.ScreenToWorldPoint({1280, 720, 10}), {10 * 16.0f / 9.0f, 10, 10}, "corner back to world");

    const Ray ray = cam.ScreenPointToRay({640, 360, 0});
    ExpectNear(ray.direction, {0, 0, 1}, "centre ray");
    ExpectNear(ray.origin, {0, 0, cam.nearClipPlane()}, "ray starts on the near plane");
}

TEST_F(CameraTest, MovedAndTurnedCamerasRoundTripWorldPoints) {
    Camera& cam = MakeCamera();
    cam.transform().setPosition({3, 4, -20});
    cam.transform().setLocalEulerAngles({10, 35, 0});
    for (bool ortho : {false, true}) {
        cam.setOrthographic(ortho);
        cam.setOrthographicSize(7.0f);
        for (const glm::vec3 world : {glm::vec3(1, 2, 3), glm::vec3(-4, 0.5f, 9), glm::vec3(0, 0, 0)}) {
            // The depth in screen.z goes back in unchanged. Without it, a perspective screen point
            // would stand for a whole line of world points.
            const glm::vec3 screen = cam.WorldToScreenPoint(world);
            ExpectNear(cam.ScreenToWorldPoint(screen), world, ortho ? "orthographic" : "perspective");
        }
    }
    // The projection matrix agrees with the conversion functions.
    cam.setOrthographic(false);
    const glm::vec3 world(2, 1, 5);
    const glm::vec4 clip = cam.projectionMatrix() * cam.worldToCameraMatrix() * glm::vec4(world, 1.0f);
    const glm::vec3 vp = cam.WorldToViewportPoint(world);
    // Dividing by w gives coordinates from -1 to 1, and adding 1 and halving moves them to the
    // viewport's 0 to 1.
    EXPECT_NEAR((clip.x / clip.w + 1) * 0.5f, vp.x, 1e-4f);
    EXPECT_NEAR((clip.y / clip.w + 1) * 0.5f, vp.y, 1e-4f);
}

TEST_F(CameraTest, OrthographicCameraAndViewportRect) {
    Camera& cam = MakeCamera();
    cam.setOrthographic(true);
    // The orthographic size is half the view's height, so y = 5 lands on the top edge at any
    // distance.
    cam.setOrthographicSize(5.0f);
    ExpectNear(cam.WorldToScreenPoint({0, 5, 1}), {640, 720, 1}, "top edge");
    ExpectNear(cam.ScreenPointToRay({0, 0, 0}).direction, {0, 0, 1}, "parallel rays");
    // A camera drawing into the right half of the screen.
    cam.setRect({0.5f, 0.0f, 0.5f, 1.0f});
    // Half of 1280 is 640 pixels wide, starting at x = 640, so the centre lies at 640 + 320 = 960.
    // Screen points stay relative to the whole screen, not to the camera's rectangle.
    EXPECT_EQ(cam.pixelWidth(), 640);
    ExpectNear(cam.WorldToScreenPoint({0, 0, 1}), {960, 360, 1}, "centre of the right half");
    // An inactive camera no longer counts as the main one, even though it keeps its tag.
    cam.gameObject().SetActive(false);
    EXPECT_EQ(Camera::main(), nullptr);
}
