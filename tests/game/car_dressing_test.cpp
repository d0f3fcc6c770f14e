// The car's start step: the player car carries every body and wheel family and is dressed as
// the chosen car.
#include <gtest/gtest.h>

#include <string>

#include "engine/physics/colliders.h"
#include "engine/render/mesh_renderer.h"
#include "game/vehicle/car_measures.h"
#include "game/vehicle/car_paint.h"
#include "tests/game/fixture.h"

namespace {

using game::CarControleScriptAndroid;

/// The wheel elements on the car that take part in the simulation.
std::vector<const engine::WheelCollider*> live_wheels(engine::Object& car) {
    // Looks at direct children only. A wheel counts when its collider is enabled and its object
    // and all that object's parents are active, so switching off either one takes it out.
    std::vector<const engine::WheelCollider*> out;
    for (engine::Object* ch : car.children())
        if (auto* wc = ch->get<engine::WheelCollider>())
            if (wc->enabled() && ch->active_in_hierarchy()) out.push_back(wc);
    return out;
}

// Nothing is checked for null on the way, so the path must lead to a child with a MeshRenderer,
// and the slot must hold a material.
engine::Color paint_of(engine::Object* body, const char* path, size_t slot) {
    auto* r = body->find_child(path)->get<engine::render::MeshRenderer>();
    return r->material(slot)->color();
}

TEST(CarDressing, EveryCarRollsOnOneWheelFamilyWithTheMeasuresOfItsRow) {
    // The wheel family of each car number, by the suffix of its wheel elements.
    const char* const families[game::kCarCount] = {
        "AccentCar", "Cars", "Bus",   "BugattiCar", "SmCars",       "Cars", "New1Car",
        "New2Car",   "Cars", "K9Car", "FerrariCar", "LaFerrariCar", "Cars"};
    // Each number gets a fixture of its own, so nothing left on by one car can hide a mistake in
    // the next.
    for (int car = 0; car < game::kCarCount; ++car) {
        SCOPED_TRACE(car);
        test::CarFixture f(car);
        CarControleScriptAndroid& c = *f.car;
        engine::Object& root = c.object();
        const auto wheels = live_wheels(root);
        // An assertion rather than an expectation: a wrong count ends the whole test, later cars
        // included.
        ASSERT_EQ(wheels.size(), 4u);
        for (const auto* wc : wheels)
            EXPECT_TRUE(wc->object().name().ends_with(std::string("_") + families[car]))
                << wc->object().name();
        // The script's own references must point into the live family. One left on a switched-off
        // family would send torque and brake to a wheel that takes no part in the simulation.
        for (const game::WheelRef* w : {&c.wheelFL, &c.wheelFR, &c.wheelRL, &c.wheelRR})
            EXPECT_TRUE(std::find(wheels.begin(), wheels.end(), w->get()) != wheels.end());
        // Live colliders alone don't show that the other families are hidden, so the active wheel
        // groups and contact objects are counted too: one group out of ten, and four contacts.
        int groups = 0, contacts = 0;
        for (const char* g :
             {"CarWheels", "SmCarWheels", "BusWheels", "AccentWheels", "BugattiWheels",
              "New1Wheels", "New2Wheels", "K9Wheels", "FerrariWheels", "LaFerrariWheels"})
            groups += root.find_child(g)->active_self() ? 1 : 0;
        for (engine::Object* ch : root.children())
            if (ch->name().find("WheelsColl_") != std::string::npos && ch->active_self())
                ++contacts;
        EXPECT_EQ(groups, 1);
        EXPECT_EQ(contacts, 4);

        // One body shown, none for the motorbike.
        int shown = 0;
        // Car 12 has no body in carnum, hence the count of 0 for it and the guard before carnum is
        // indexed by car number.
        for (const auto& body : c.carnum) shown += body->active_self() ? 1 : 0;
        EXPECT_EQ(shown, car == 12 ? 0 : 1);
        if (car < 12) {
            EXPECT_TRUE(c.carnum[car]->active_self());
        }

        // The box, the driver's camera, the mirrors and the flares of the car's row (the
        // motorbike's car object takes car 8's).
        const game::CarMeasures& m = game::car_measures(car == 12 ? 8 : car);
        // The row's heights are measured without the frame height, so the same lift is added to y
        // for the box, the camera and the flare.
        const float lift = m.frame_height_m();
        auto* box = root.get<engine::BoxCollider>();
        EXPECT_FLOAT_EQ(box->center.x, 0);
        // box_centre_m has two parts: its x is the height and its y the place along the car, which
        // is why its y is compared with the box's z.
        EXPECT_FLOAT_EQ(box->center.y, m.box_centre_m.x + lift);
        EXPECT_FLOAT_EQ(box->center.z, m.box_centre_m.y);
        EXPECT_EQ(box->size, m.box_size_m);
        EXPECT_EQ(c.DownCamera->local_position(), m.down_camera_m + engine::Vec3(0, lift, 0));
        EXPECT_EQ(c.BackMirror->local_position().x, 0);
        EXPECT_EQ(c.Lens_flare_RR->local_position(), m.flare_rr_m + engine::Vec3(0, lift, 0));
        // The sprite name is built from the enumerator's number, so reordering the handle enum
        // changes which sprite is expected.
        EXPECT_EQ(c.HandleObj->sprite->name,
                  "Handle_" + std::to_string(static_cast<int>(m.handle)));
        // Only rows marked Loop have a clip on this source; for the others it must stay null.
        EXPECT_EQ(c.AudioAcces->clip != nullptr, m.engine_clip == game::EngineClip::Loop);
        EXPECT_FLOAT_EQ(c.maxTorque, c.car().drive_torque_nm);
        EXPECT_FLOAT_EQ(c.brakePower, c.car().manual() ? 0.0f : 300.0f);
    }
}

TEST(CarDressing, TheGrandTourerTakesItsFinishFromTheColourAndThePreference) {
    const engine::Color red = {0.75f, 0.02f, 0.03f, 1}, white = {0.95f, 0.95f, 0.93f, 1};
    // Red needs both colour 9 and a FerrariCol of 1. Each of the other cases drops one of the two
    // and gets white.
    struct Case {
        int colour, ferrari_col;
        engine::Color finish;
    } cases[] = {{9, 1, red}, {9, 0, white}, {3, 1, white}};
    for (const Case& k : cases) {
        // Packs both inputs into one number for the failure message: colour 9 with preference 1
        // reads as 91.
        SCOPED_TRACE(k.colour * 10 + k.ferrari_col);
        // The values go in through the fixture because the car reads them in its start step;
        // setting them afterwards would be too late.
        test::CarFixture f(10, {{"carcolnum", k.colour}, {"FerrariCol", k.ferrari_col}});
        CarControleScriptAndroid& c = *f.car;
        EXPECT_EQ(c.FerrariCol, k.ferrari_col);
        for (auto* r : {c.FerrariMat.get(), c.FerrariMat1.get(), c.FerrariMat2.get()})
            EXPECT_EQ(r->shared_material()->color(), k.finish);
        // The body and doors follow the swatch of the chosen colour in all three cases, whichever
        // finish the other three renderers get.
        const engine::Color paint = game::kPaintSwatches[static_cast<size_t>(k.colour)];
        for (const char* part : {"body", "Door_L", "Door_R"})
            EXPECT_EQ(paint_of(c.carnum[10].get(), part, 0), paint) << part;
    }
}

TEST(CarDressing, PaintGoesWhereEachCarTakesIt) {
    {
        test::CarFixture f(11, {{"carcolnum", 6}});
        const engine::Color paint = game::kPaintSwatches[6];
        engine::Object* body = f.car->carnum[11].get();
        EXPECT_EQ(paint_of(body, "body", 0), paint);
        // The doors of car 11 take the paint in slot 1, while its body and spoiler take it in slot
        // 0.
        EXPECT_EQ(paint_of(body, "LaFeDoorL/Door_L", 1), paint);
        EXPECT_EQ(paint_of(body, "LaFeDoorR/Door_R", 1), paint);
        EXPECT_EQ(paint_of(body, "Laferrari_Spoiler", 0), paint);
    }
    for (int car : {0, 4, 5, 8}) {
        test::CarFixture f(car, {{"carcolnum", 3}});
        EXPECT_EQ(paint_of(f.car->carnum[car].get(), "body", 0), game::kPaintSwatches[3]) << car;
    }
    // The bus keeps its own livery whatever the colour.
    test::CarFixture bus(2, {{"carcolnum", 3}});
    EXPECT_NE(paint_of(bus.car->carnum[2].get(), "body", 0), game::kPaintSwatches[3]);
}

TEST(CarDressing, EveryBodysRearLightMaterialIsTaken) {
    // The motorbike shows none of the bodies, so this also proves that the materials are taken
    // from hidden ones.
    test::CarFixture f(12);
    game::CarLooks& l = *f.looks;
    for (auto field : {&game::CarLooks::CarMaterial_0, &game::CarLooks::CarMaterial_1,
                       &game::CarLooks::CarMaterial_2, &game::CarLooks::CarMaterial_4,
                       &game::CarLooks::CarMaterial_5, &game::CarLooks::CarMaterial_6,
                       &game::CarLooks::CarMaterial_7, &game::CarLooks::CarMaterial_8,
                       &game::CarLooks::CarMaterial_9})
        EXPECT_TRUE(l.*field);
    // Car 8's is the second material of its shell, as the brake shows it.
    auto* shell = f.car->carnum[8]->find_child("body")->get<engine::render::MeshRenderer>();
    // Both must be the same material object: a change made through the looks' field then shows on
    // the shell.
    EXPECT_EQ(shell->material(1), l.CarMaterial_8);
}

TEST(CarDressing, ANumberOutOfRangeIsSaidAndReadsAsCarAndColourZero) {
    // One number is above its range and the other below, so a single start covers both ends.
    test::CarFixture f(20, {{"carcolnum", -3}});
    int said = 0;
    for (const engine::LogEvent& e : f.w.log().recent())
        said += e.text == "\"carnum\" = 20 is not between 0 and 12; using 0" ||
                e.text == "\"carcolnum\" = -3 is not between 0 and 9; using 0";
    // Exactly two means one line for each bad value; a repeated message would fail here as well.
    EXPECT_EQ(said, 2);
    // The car keeps the replacement zeros, not the 20 and -3 it was given.
    EXPECT_EQ(f.car->SaveData, 0);
    EXPECT_EQ(f.car->SaveData2, 0);
    EXPECT_TRUE(f.car->carnum[0]->active_self());
    EXPECT_EQ(paint_of(f.car->carnum[0].get(), "body", 0), game::kPaintSwatches[0]);
}

}  // namespace
