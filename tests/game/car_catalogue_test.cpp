/*
 * Checks the table of vehicles that car_info and car_facts read by car number, 0 to kCarCount - 1.
 * Some tests compare rows with values written out here, while another runs over each number with
 * loose bounds. Row 0 is also tied to content::kSaloon, so the two have to change together. The
 * last test asks for numbers outside the table and expects row 0 back, with an error only where a
 * log was passed in.
 */
#include <gtest/gtest.h>

#include "content/car/car_tuning.h"
#include "game/vehicle/car_catalogue.h"
#include "tests/game/game_world.h"

namespace {

using game::car_info;
using game::CarKind;
using game::Gearbox;
using game::WheelSet;

// In these rows the released brake goes with the gearbox: 300 for the automatic ones, 0 for the
// manual ones.
TEST(CarCatalogue, RowsHoldWhatTheDriveTrainAndTheLooksRunOn) {
    struct Row {
        int car;
        CarKind kind;
        Gearbox gearbox;
        WheelSet wheels;
        float drive_nm, released_brake_nm;
    } rows[] = {
        {0, CarKind::Car, Gearbox::Automatic, WheelSet::Accent, 150, 300},
        {1, CarKind::Truck, Gearbox::Manual, WheelSet::Standard, 150, 0},
        {2, CarKind::Bus, Gearbox::Manual, WheelSet::Bus, 350, 0},
        {4, CarKind::Car, Gearbox::Automatic, WheelSet::Small, 150, 300},
        {10, CarKind::SuperCar, Gearbox::Automatic, WheelSet::Ferrari, 600, 300},
        {12, CarKind::Motorbike, Gearbox::Automatic, WheelSet::Standard, 200, 300},
    };
    for (const Row& r : rows) {
        const game::CarInfo& s = car_info(r.car);
        EXPECT_EQ(s.kind, r.kind) << r.car;
        EXPECT_EQ(s.gearbox, r.gearbox) << r.car;
        EXPECT_EQ(s.wheels, r.wheels) << r.car;
        EXPECT_FLOAT_EQ(s.drive_torque_nm, r.drive_nm) << r.car;
        EXPECT_FLOAT_EQ(s.released_brake_nm, r.released_brake_nm) << r.car;
    }
}

TEST(CarCatalogue, SuperCarsStartTheirOwnEngineRecordings) {
    using R = game::EngineRecording;
    // The index is the car number: 3, 7, 10 and 11 have a recording. If kCarCount grows, the
    // compiler fills the new entries with the enumerator of value zero instead of complaining, so
    // extend the list by hand.
    const R by_car[game::kCarCount] = {R::None,    R::None,      R::None,   R::Bugatti, R::None,
                                       R::None,    R::None,      R::Lambor, R::None,    R::None,
                                       R::Ferrari, R::LaFerrari, R::None};
    for (int car = 0; car < game::kCarCount; ++car)
        EXPECT_EQ(game::car_facts(car).engine_recording, by_car[car]) << car;
}

TEST(CarCatalogue, EveryRowIsAPlausibleVehicle) {
    for (int car = 0; car < game::kCarCount; ++car) {
        const game::CarInfo& s = car_info(car);
        EXPECT_GT(s.mass_kg, 100) << car;
        EXPECT_GT(s.engine.redline_rpm, s.engine.peak_power_rpm) << car;
        EXPECT_GT(s.gear_ratios[0], s.gear_ratios[1]) << car;  // first gear is the lowest
        EXPECT_GT(s.top_speed_kmh, 50) << car;
        EXPECT_GT(s.wheelbase_m, 1) << car;
        EXPECT_GT(s.wheel_radius_m, 0.2f) << car;
        EXPECT_GT(s.suspension.spring_n_per_m, 0) << car;
    }
}

TEST(CarCatalogue, TheSaloonRowMatchesTheBodyTheScenesBuild) {
    const game::CarInfo& s = car_info(0);
    EXPECT_FLOAT_EQ(s.mass_kg, content::kSaloon.mass);
    EXPECT_FLOAT_EQ(s.wheel_radius_m, content::kSaloon.wheel_radius);
    EXPECT_FLOAT_EQ(s.track_m, content::kSaloon.track);
    EXPECT_FLOAT_EQ(s.wheelbase_m, content::kSaloon.wheelbase);
    EXPECT_FLOAT_EQ(s.suspension.travel_m, content::kSaloon.suspension_distance);
    EXPECT_FLOAT_EQ(s.suspension.spring_n_per_m, content::kSaloon.spring);
    EXPECT_FLOAT_EQ(s.suspension.damper_ns_per_m, content::kSaloon.damper);
}

TEST(CarCatalogue, AnOutOfRangeNumberLogsAnErrorAndGivesCarZero) {
    test::GameWorld g;
    // -1 and 13 lie just outside the valid 0 to 12; 1000 is far outside.
    for (int car : {-1, 13, 1000}) {
        // Comparing addresses demands the very row of car 0, not a copy with equal values.
        EXPECT_EQ(&car_info(car, &g.w.log()), &car_info(0)) << car;
        const engine::LogEvent& e = g.w.log().recent().back();
        EXPECT_EQ(e.kind, "error");
        EXPECT_NE(e.text.find("car number " + std::to_string(car)), std::string::npos) << e.text;
    }
    EXPECT_EQ(&car_info(99), &car_info(0));  // quiet without a log
}

}  // namespace
