// The hill start, the T-parking into the garage and the acceleration section, driven the
// way a learner drives them.
#include "tests/course/course_fixture.h"

namespace course_test {
namespace {

using namespace content::kit;

struct Hill {
    Yard& y;
    HillStation h = hill_start(y.w, nullptr, y.links(), {});
    Object* incline = h.root->find_child("Incline");

    /// Drives until the car's front bumper is `front` metres up the incline from the foot.
    void drive_front_to(float front, float speed) {
        y.drive(incline->transform_point({0, 0, front - 4.25f / 2}), incline->rotation(), speed);
    }
};

TEST(HillStart, DrivingPastTheStopDisqualifiesOnce) {
    Yard y;
    Hill hill{y};
    y.place(hill.incline->transform_point({0, 0, -5}), hill.incline->rotation());
    hill.drive_front_to(20, 4);
    EXPECT_EQ(y.penalties(), std::vector<int>{10});
    hill.drive_front_to(-5, 4);
    hill.drive_front_to(20, 4);
    EXPECT_EQ(y.count(10), 1);
}

TEST(HillStart, HoldOnTheBrakeThenRollingBackCostsTenPoints) {
    Yard y;
    Hill hill{y};
    y.place(hill.incline->transform_point({0, 0, -5}), hill.incline->rotation());
    hill.drive_front_to(8, 3);  // the target line
    EXPECT_EQ(y.g->helptext->text, "请在坡道停车。");
    EXPECT_TRUE(y.g->pointer9->active_self());
    y.car->breakon = 1;
    y.wait(2);
    y.car->breakon = 0;  // released early: the hold starts again
    y.frames(1);
    EXPECT_FLOAT_EQ(hill.h.stop7->mytimer10, 3);
    y.car->breakon = 1;
    y.wait(2.9);
    EXPECT_NE(y.g->Uvar, 77);
    y.wait(0.2);
    EXPECT_EQ(y.g->Uvar, 77);
    EXPECT_EQ(y.g->timertext->text, "开始");
    EXPECT_FALSE(y.g->pointer9->active_self());
    y.car->breakon = 0;
    hill.drive_front_to(7.25f, 1);  // 0.75 m back: over line 5, short of line 6
    EXPECT_EQ(y.penalties(), std::vector<int>{11});
    EXPECT_EQ(y.g->score, 90);
}

// The garage lies at -Z of the lane; the car comes from +X, passes it, backs in.
void back_into_the_garage(Yard& y, float yaw_in_bay) {
    y.place({16, 0, 3.25f}, heading(270));
    y.drive({-8, 0, 3.25f}, 270, 4);
    y.drive({0, 0, 3.25f}, 270, 2);
    y.drive({0, 0, 3}, yaw_in_bay, 1);
    y.drive({0, 0, -2.5f}, yaw_in_bay, 1.5f);
    y.wait(0.5);
}

TEST(TParking, TheParkingBrakeMustBeOnBeforeLeaving) {
    struct Case {
        const char* name;
        float yaw_in_bay;
        bool brake;
        const char* help;
        std::vector<int> penalties;
    };
    const Case cases[] = {
        {"backed in, brake applied", 0, true, "踩下驻车制动器。", {77}},
        {"backed in, no brake", 0, false, "踩下驻车制动器。", {202}},
        {"nose first", 180, false, "反向进入车库。", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Yard y;
        t_parking(y.w, nullptr, y.links(), {});
        back_into_the_garage(y, c.yaw_in_bay);
        EXPECT_EQ(y.g->Tvar, 4);
        EXPECT_EQ(y.g->helptext->text, c.help);
        if (c.brake) {
            y.g->sidegearswnum = 0;
            y.frames(2);
            y.g->sidegearswnum = 1;
        }
        y.drive({0, 0, 8}, c.yaw_in_bay, 2);
        EXPECT_EQ(y.penalties(), c.penalties);
    }
}

TEST(TParking, SkippingTheTurningPointCostsFivePoints) {
    Yard y;
    t_parking(y.w, nullptr, y.links(), {});
    y.place({16, 0, 3.25f}, heading(270));
    y.drive({3, 0, 3.25f}, 270, 4);  // not on past the garage
    y.drive({0, 0, 3}, 0, 1);
    y.drive({0, 0, -2.5f}, 0, 1.5f);
    EXPECT_EQ(y.penalties(), std::vector<int>{8});
    EXPECT_EQ(y.g->Tvar, 1);  // the volumes count only in their order
}

TEST(TParking, TheTimeLimitRepeatsUntilParked) {
    Yard y;
    t_parking(y.w, nullptr, y.links(), {});
    y.place({16, 0, 3.25f}, heading(270));
    y.drive({8, 0, 3.25f}, 270, 4);
    y.wait(118);
    EXPECT_TRUE(y.penalties().empty());
    y.wait(123);
    EXPECT_EQ(y.penalties(), (std::vector<int>{20, 20}));
}

TEST(Acceleration, TwentyMustBeHeldForTwoSeconds) {
    for (auto [speed, penalties] : {std::pair{5.0f, std::vector<int>{13}},   // figure 15
                                    std::pair{8.0f, std::vector<int>{}}}) {  // figure 24
        SCOPED_TRACE(speed);
        Yard y;
        acceleration_strip(y.w, nullptr, y.links(), {});
        y.place({0, 0, -10}, heading(0));
        y.drive({0, 0, 25}, 0, speed);
        EXPECT_EQ(y.g->SpeedVar2, 1);  // no speeding fine inside
        y.drive({0, 0, 65}, 0, speed);
        EXPECT_EQ(y.g->SpeedVar2, 0);
        EXPECT_EQ(y.penalties(), penalties);
    }
}

}  // namespace
}  // namespace course_test
