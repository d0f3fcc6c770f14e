/*
 * Turns the two on-screen steering wheels with simulated mouse and touch input, then lets one
 * steer a flying object. Input is queued first and takes effect in the next frame, so each step
 * sets the input, runs a frame and then reads the wheel. Positions are given from the wheel's
 * centre, which is known only after a first frame.
 */
#include <gtest/gtest.h>

#include "engine/ui/ui_system.h"
#include "game/vehicle/direksiyon.h"

namespace {

struct WheelWorld {
    engine::World w;
    WheelWorld() { engine::ui::install_ui(w); }
    void frame() { w.frame(1.0 / 60); }
    /// Window pixels (y down) of a point given from the wheel's centre with y up.
    static engine::Vec2 at(const game::Direksiyon& d, engine::Vec2 from_centre, float height) {
        // The wheel's centre is measured from the bottom of the window and the pointer from the
        // top. With the centre at y 138, a point 100 above it in a 720 px window lands at 720 -
        // 238 = 482.
        return {d.direksiyonMerkez.x + from_centre.x,
                height - (d.direksiyonMerkez.y + from_centre.y)};
    }
};

TEST(OlderWheels, MouseWheelTurnsLeftPositiveAndReturns) {
    WheelWorld f;
    engine::Object* o = f.w.create("WheelControler");
    auto* d = o->add<game::Direksiyon>();
    f.frame();
    // The wheel sits 900 px left of the right edge, 10 px above the bottom.
    EXPECT_FLOAT_EQ(d->direksiyonKonum.x, 1280 - 256 - 900);
    EXPECT_FLOAT_EQ(d->direksiyonMerkez.y, 10 + 128);
    auto& in = f.w.input();
    in.set_mouse(WheelWorld::at(*d, {0, 100}, 720));
    in.mouse_down(0);
    f.frame();
    EXPECT_TRUE(d->direksiyonTutuluyor);
    in.set_mouse(WheelWorld::at(*d, {-100, 0}, 720));  // a quarter turn to the left
    f.frame();
    EXPECT_NEAR(d->EgimiAl(), 90, 1e-3);
    in.mouse_up(0);
    f.frame();
    EXPECT_FALSE(d->direksiyonTutuluyor);
    // At 200 degrees a second the 90 degrees take 0.45 s, or 27 frames, so 40 leave a margin.
    for (int i = 0; i < 40; ++i) f.frame();
    EXPECT_EQ(d->EgimiAl(), 0);  // back at 200° a second
}

TEST(OlderWheels, TouchWheelIsHeldByTheLastFingerThatBegins) {
    WheelWorld f;
    engine::Object* o = f.w.create("WheelControler");
    auto* d = o->add<game::DireksiyonAndroid>();
    f.frame();
    auto& in = f.w.input();
    in.touch(3, WheelWorld::at(*d, {0, 60}, 720), engine::TouchPhase::Began);
    in.touch(7, WheelWorld::at(*d, {0, 100}, 720), engine::TouchPhase::Began);
    f.frame();
    EXPECT_TRUE(d->direksiyonTutuluyor);
    EXPECT_EQ(d->parmakId, 7);
    // Only about 7 px from the centre, where a tiny movement would swing the angle widely.
    in.touch(7, WheelWorld::at(*d, {5, 5}, 720), engine::TouchPhase::Moved);  // dead zone
    f.frame();
    EXPECT_EQ(d->EgimiAl(), 0);
    in.touch(7, WheelWorld::at(*d, {100, 0}, 720), engine::TouchPhase::Ended);
    f.frame();
    EXPECT_FALSE(d->direksiyonTutuluyor);
}

TEST(OlderWheels, TestObjectFliesAlongSteeredByTheWheel) {
    WheelWorld f;
    engine::Object* o = f.w.create("WheelControler");
    auto* d = o->add<game::Direksiyon>();
    engine::Object* bird = f.w.create("Kus");
    auto* k = bird->add<game::KusHareket>();
    f.frame();
    EXPECT_EQ(k->direksiyon.get(), d);
    // Held by hand with no pointer involved, so that the wheel does not swing back during the
    // flight.
    d->direksiyonTutuluyor = true;
    d->direksiyonEgim = 100;
    for (int i = 0; i < 60; ++i) f.frame();
    EXPECT_NEAR(bird->position().y, 0, 1e-5);
    // The path is 5 m long but curved, so the straight distance from the start comes out a little
    // shorter.
    EXPECT_GT(glm::length(bird->position()), 4.5f);  // 5 m a second
    EXPECT_LT(bird->forward().x, 0);                 // turned left
}

}  // namespace
