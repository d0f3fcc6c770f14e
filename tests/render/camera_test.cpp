/*
 * Holds a camera to its mapping between world points and window pixels, in both directions. The
 * fixture puts a camera on a new object in its own world; the tests then project points with
 * world_to_screen, turn pixels back into rays with screen_ray, and read the matrices and pixel
 * rectangle that shape the picture. Expected values assume a 1280x720 window, so a point straight
 * ahead belongs at (640, 360) unless the viewport moves the picture.
 */
#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "engine/render/camera.h"

namespace {

using engine::Vec2;
using engine::Vec3;
using engine::Vec4;
using namespace engine::render;

const Vec2 kScreen{1280, 720};

class CameraTest : public ::testing::Test {
  protected:
    Camera* camera(Vec3 at) {
        engine::Object* o = world.create("cam");
        o->set_position(at);
        return o->add<Camera>();
    }
    engine::World world;
};

TEST_F(CameraTest, LooksAlongForwardWithRightAndUpOnScreen) {
    Camera* cam = camera({0, 0, 0});
    struct Case {
        Vec3 world;
        bool right, above;
    };
    const Case cases[] = {
        {{1, 0, 10}, true, false},
        {{-1, 0, 10}, false, false},
        {{0, 1, 10}, false, true},
        {{2, 3, 20}, true, true},
    };
    for (const Case& c : cases) {
        const Vec3 s = cam->world_to_screen(c.world, kScreen);
        SCOPED_TRACE(testing::Message() << c.world.x << "," << c.world.y << "," << c.world.z);
        EXPECT_EQ(s.x > kScreen.x / 2, c.right);
        EXPECT_EQ(s.y < kScreen.y / 2, c.above) << "window y grows downwards";
        // The third value is the distance along the view in world units, not a depth squeezed into
        // a fixed range.
        EXPECT_FLOAT_EQ(s.z, c.world.z);
    }
    const Vec3 centre = cam->world_to_screen({0, 0, 5}, kScreen);
    EXPECT_NEAR(centre.x, 640, 1e-3);
    EXPECT_NEAR(centre.y, 360, 1e-3);
}

TEST_F(CameraTest, FieldOfViewSpansTheHeight) {
    Camera* cam = camera({0, 0, 0});
    cam->field_of_view = 90;
    // At 90 degrees, a point as high as it is far sits on the top edge.
    EXPECT_NEAR(cam->world_to_screen({0, 10, 10}, kScreen).y, 0, 1e-2);
    // At 60 degrees the view reaches only 10 * tan(30) = 5.77 up at distance 10, so a point 10 up
    // lands near y = -263.
    cam->field_of_view = 60;
    EXPECT_LT(cam->world_to_screen({0, 10, 10}, kScreen).y, 0) << "narrower: off the top";
}

TEST_F(CameraTest, DepthRunsFromNearToFar) {
    Camera* cam = camera({0, 0, 0});
    cam->near = 0.5f;
    cam->far = 200;
    const engine::Mat4 clip = cam->projection_matrix(16.0f / 9) * cam->view_matrix();
    auto ndc_z = [&](float z) {
        const Vec4 p = clip * Vec4(0, 0, z, 1);
        return p.z / p.w;
    };
    // Normalised depth follows OpenGL's convention, with -1 at the near plane and 1 at the far
    // one.
    EXPECT_NEAR(ndc_z(0.5f), -1, 1e-4);
    EXPECT_NEAR(ndc_z(200), 1, 1e-4);
    EXPECT_LT(ndc_z(10), ndc_z(11));
    const Vec4 behind = clip * Vec4(0, 0, -5, 1);
    EXPECT_LT(behind.w, 0) << "points behind the camera are clipped";
}

TEST_F(CameraTest, TurnedCameraKeepsItsTargetCentredAndRaysRoundTrip) {
    Camera* cam = camera({10, 5, -3});
    const Vec3 target{-4, 1, 12};
    cam->object().look_at(target);
    const Vec3 s = cam->world_to_screen(target, kScreen);
    EXPECT_NEAR(s.x, 640, 1e-2);
    EXPECT_NEAR(s.y, 360, 1e-2);

    // The distance of 30 is arbitrary: whatever point of the ray is projected, it must return to
    // the pixel the ray came from.
    for (Vec2 px : {Vec2(640, 360), Vec2(100, 50), Vec2(1200, 700)}) {
        const Ray r = cam->screen_ray(px, kScreen);
        const Vec3 back = cam->world_to_screen(r.origin + r.direction * 30.0f, kScreen);
        EXPECT_NEAR(back.x, px.x, 1e-2);
        EXPECT_NEAR(back.y, px.y, 1e-2);
    }
    EXPECT_NEAR(glm::dot(cam->screen_ray({640, 360}, kScreen).direction, cam->object().forward()),
                1, 1e-5);
}

TEST_F(CameraTest, ViewportAndTargetShapeThePicture) {
    Camera* cam = camera({0, 0, 0});
    EXPECT_FLOAT_EQ(cam->aspect(kScreen), 1280.0f / 720);
    cam->viewport = {0.5f, 0, 0.5f, 0.5f};
    EXPECT_EQ(cam->pixel_rect(kScreen), Vec4(640, 0, 640, 360));
    EXPECT_FLOAT_EQ(cam->aspect(kScreen), 1280.0f / 720);
    // The picture of a right-half viewport lands in the right half of the window.
    EXPECT_NEAR(cam->world_to_screen({0, 0, 5}, kScreen).x, 960, 1e-3);
    // The viewport's y counts from the bottom while window y counts from the top: a lower half 360
    // high has its centre at 720 - 180 = 540.
    EXPECT_NEAR(cam->world_to_screen({0, 0, 5}, kScreen).y, 540, 1e-3);

    cam->viewport = {0, 0, 1, 1};
    cam->target = render_target("mirror", 256, 128);
    // With a target set, its own 256x128 decides the shape and the window size passed in is
    // ignored.
    EXPECT_FLOAT_EQ(cam->aspect(kScreen), 2);

    cam->viewport = {0.8f, 0.8f, 0.5f, 0.5f};  // clipped to the target
    // 0.8 + 0.5 runs past the edge at 1, so only 0.2 of each side is left: 20 pixels of 100.
    const Vec4 clipped = cam->pixel_rect({100, 100});
    for (int i = 0; i < 4; ++i) EXPECT_NEAR(clipped[i], (Vec4(80, 80, 20, 20))[i], 1e-3);
}

}  // namespace
