/*
 * Checks what depends on the car number: which wheel meshes turn and follow the colliders, which
 * nitro flame and spoiler react, and what a held pedal does to the controls. Each table row builds
 * its own CarFixture, so nothing carries over from one car to the next. A row puts fresh objects
 * into the fields under test, drives the car through its public methods, then reads those same
 * objects back. Wheel meshes are named by pointers to members, and their order in a row must match
 * the order of the expected values.
 */
#include <gtest/gtest.h>

#include <array>

#include "engine/ui/selectable.h"
#include "tests/game/fixture.h"

namespace {

using game::CarLooks;
using Meshes =
    std::array<game::ObjRef CarLooks::*, 4>;  // front-left, front-right, rear-left, rear-right

// A quaternion and its negative are the same rotation, so the sign of the dot product is dropped.
// For unit quaternions the dot is the cosine of half the angle between them, so 0.9999 lets the
// two differ by about 1.6 degrees.
bool same_turn(engine::Quat a, engine::Quat b) {
    return std::fabs(glm::dot(a, b)) > 0.9999f;
}

// One row checks one set of four meshes, which is why car 2 has two rows. A single spin_wheels
// call has to turn all four by the spin angle and add the steering to just two of them.
TEST(CarLooks, EachWheelSetSpinsItsMeshesAndSteersTheRightPair) {
    struct Case {
        int car;
        Meshes meshes;
        // True where the meshes in the FL and FR fields only spin and the steering lands on those
        // in the RL and RR fields. Cars 6 and 11 work this way, so swapping the pairs to suit the
        // names would break them.
        bool front_named_spin_only;
    } cases[] = {
        {0,
         {&CarLooks::AccentwheelFLTrans, &CarLooks::AccentwheelFRTrans,
          &CarLooks::AccentwheelRLTrans, &CarLooks::AccentwheelRRTrans},
         false},
        {4,
         {&CarLooks::SmwheelFLTrans, &CarLooks::SmwheelFRTrans, &CarLooks::SmwheelRLTrans,
          &CarLooks::SmwheelRRTrans},
         false},
        {2,  // the bus turns its own meshes and the standard ones
         {&CarLooks::wheelFLTrans_Bus, &CarLooks::wheelFRTrans_Bus, &CarLooks::wheelRLTrans_Bus,
          &CarLooks::wheelRRTrans_Bus},
         false},
        {2,
         {&CarLooks::wheelFLTrans, &CarLooks::wheelFRTrans, &CarLooks::wheelRLTrans,
          &CarLooks::wheelRRTrans},
         false},
        {6,
         {&CarLooks::New1wheelFLTrans, &CarLooks::New1wheelFRTrans, &CarLooks::New1wheelRLTrans,
          &CarLooks::New1wheelRRTrans},
         true},
        {11,
         {&CarLooks::LaFerrariwheelFLTrans, &CarLooks::LaFerrariwheelFRTrans,
          &CarLooks::LaFerrariwheelRLTrans, &CarLooks::LaFerrariwheelRRTrans},
         true},
    };
    for (const Case& c : cases) {
        test::CarFixture f(c.car);
        CarLooks& looks = *f.looks;
        for (auto field : c.meshes) looks.*field = f.w.create("mesh");
        game::CarWheels wheels = f.car->drive_wheels();
        // Left and right get different angles with opposite signs, so a mesh that took its
        // steering from the wrong side would fail.
        wheels.front_left->steer_angle = 10;
        wheels.front_right->steer_angle = -5;
        wheels.rear_left = nullptr;  // no spin this frame: the angle stays
        looks.spinAngle = 30;
        looks.spin_wheels(f.car->car(), wheels);

        const engine::Quat spin = engine::angle_axis(30.0f, engine::kRight);
        // The right-hand factor acts first: the mesh rolls about its own axle, then the rolled
        // wheel is turned about the vertical. In the other order the roll would be about an axle
        // that had not been steered.
        const engine::Quat left = engine::angle_axis(10.0f, engine::kUp) * spin;
        const engine::Quat right = engine::angle_axis(-5.0f, engine::kUp) * spin;
        const std::array<engine::Quat, 4> expected = c.front_named_spin_only
                                                         ? std::array{spin, spin, left, right}
                                                         : std::array{left, right, spin, spin};
        for (int i = 0; i < 4; ++i)
            EXPECT_TRUE(same_turn((looks.*c.meshes[i])->local_rotation(), expected[i]))
                << "car " << c.car << " mesh " << i;
    }
}

// Placing and spinning do not pick the same meshes for every car: car 6 is checked here on the
// standard meshes, while the spin test above checks it on the New1 set.
TEST(CarLooks, TheSmallCarAndTheBusPlaceTheirOwnMeshes) {
    const std::pair<int, Meshes> cases[] = {
        {4,
         {&CarLooks::SmwheelFLTrans, &CarLooks::SmwheelFRTrans, &CarLooks::SmwheelRLTrans,
          &CarLooks::SmwheelRRTrans}},
        {2,
         {&CarLooks::wheelFLTrans_Bus, &CarLooks::wheelFRTrans_Bus, &CarLooks::wheelRLTrans_Bus,
          &CarLooks::wheelRRTrans_Bus}},
        {6,
         {&CarLooks::wheelFLTrans, &CarLooks::wheelFRTrans, &CarLooks::wheelRLTrans,
          &CarLooks::wheelRRTrans}},
    };
    for (const auto& [car, meshes] : cases) {
        test::CarFixture f(car);
        for (auto field : meshes) f.looks->*field = f.w.create("mesh");
        const game::CarWheels w = f.car->drive_wheels();
        f.looks->place_wheels(f.car->car(), w);
        // Listed in the same order as Meshes, since the loop pairs collider i with mesh i.
        const engine::WheelCollider* wheels[] = {w.front_left, w.front_right, w.rear_left,
                                                 w.rear_right};
        for (int i = 0; i < 4; ++i) {
            engine::Vec3 centre;
            engine::Quat turned;
            // Fills both arguments; the rotation is needed only to make the call, as this test
            // compares positions.
            wheels[i]->world_pose(centre, turned);
            EXPECT_LT(glm::length((f.looks->*meshes[i])->position() - centre), 1e-4f)
                << "car " << car << " mesh " << i;
        }
    }
}

// Car 11 lights NitroLafe and the others light Nitro, never both at once. Of the three cars only
// car 3 raises its spoiler under hard braking.
TEST(CarLooks, NitroFlameAndAirBrakeSpoilerAreThoseOfTheCar) {
    struct Case {
        int car;
        bool lafe_flame, air_brake;
    } cases[] = {{0, false, false}, {3, false, true}, {11, true, false}};
    for (const Case& c : cases) {
        test::CarFixture f(c.car);
        CarLooks& looks = *f.looks;
        looks.Nitro = f.w.create("Nitro");
        looks.NitroLafe = f.w.create("NitroLafe");
        // Both flames start switched off, so one found active later was lit by the pedal.
        looks.Nitro->set_active(false);
        looks.NitroLafe->set_active(false);
        f.start_engine();
        f.shift(game::kLeverD);
        // Must be set before the press, because the flame is checked straight after accelenter
        // with no frame run in between. It is still 1 for the braking part below.
        f.car->NitroChk = 1;
        f.car->accelenter();
        EXPECT_EQ(looks.NitroLafe->active_self(), c.lafe_flame) << c.car;
        EXPECT_EQ(looks.Nitro->active_self(), !c.lafe_flame) << c.car;
        f.car->accelexit();
        EXPECT_FALSE(looks.Nitro->active_self() || looks.NitroLafe->active_self()) << c.car;

        f.car->currentSpeed = 60;  // a hard stop from 60 with the nitro on
        f.car->brakeenter();
        EXPECT_EQ(looks.SpoilerUp, c.air_brake ? 1 : 0) << c.car;
        f.car->brakeexit();
        EXPECT_EQ(looks.SpoilerUp, 0) << c.car;
    }
}

}  // namespace

namespace {

// Follows one press and release per pedal. The picture darkens to 0.3 while held and returns to 1;
// the brake also locks the selectable, and the clutch uncovers the stick.
TEST(CarInput, AHeldPedalShowsAndLocksWhatItShould) {
    using P = game::CarInput::Pedal;
    struct Case {
        int car;
        P pedal;
        void (game::CarControleScriptAndroid::*press)();
        void (game::CarControleScriptAndroid::*release)();
    } cases[] = {
        {0, P::Accelerator, &game::CarControleScriptAndroid::accelenter,
         &game::CarControleScriptAndroid::accelexit},
        {0, P::Brake, &game::CarControleScriptAndroid::brakeenter,
         &game::CarControleScriptAndroid::brakeexit},
        {1, P::Clutch, &game::CarControleScriptAndroid::cluchienter,
         &game::CarControleScriptAndroid::cluchiexit},
    };
    for (const Case& c : cases) {
        test::CarFixture f(c.car);
        auto& car = *f.car;
        engine::Object* cover = car.SliderTBack2.get();
        EXPECT_EQ(cover->active_self(), c.car == 1) << "the stick is covered on a manual car";
        auto& button = *f.w.create("BTN");
        auto* selectable = button.add<engine::ui::Selectable>();
        // The button has to be in place before the press, since the lock is looked for on its
        // Selectable.
        car.input->BTN = &button;
        game::ui::Graphic* picture = c.pedal == P::Accelerator ? car.AccelBTn.get()
                                     : c.pedal == P::Brake     ? car.BrakeBTn.get()
                                                               : car.CluchiBTn.get();
        (car.*c.press)();
        EXPECT_FLOAT_EQ(picture->color.r, 0.3f);
        EXPECT_EQ(selectable->interactable, c.pedal != P::Brake);
        // The cover goes away only while the clutch of the manual car is held. On car 0 it is off
        // from the start and the pedals leave it off.
        EXPECT_EQ(cover->active_self(), c.car == 1 && c.pedal != P::Clutch);
        (car.*c.release)();
        EXPECT_FLOAT_EQ(picture->color.r, 1);
        EXPECT_TRUE(selectable->interactable);
        EXPECT_EQ(cover->active_self(), c.car == 1);
    }
}

}  // namespace
