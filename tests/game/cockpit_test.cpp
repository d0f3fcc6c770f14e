/*
 * Drives the cockpit controls through the fixture's GearSwich and checks the lever, key, belt,
 * signals, wipers, lamps and countdown. Most tests start the engine first, because switches such
 * as the lamps do nothing with the key off. Some effects show at once after a call, while others
 * need frames or seconds to pass, so the waits between the checks are part of what is tested.
 */
#include <gtest/gtest.h>

#include "tests/game/fixture.h"

namespace {

using game::kLeverD;
using game::kLeverN;
using game::kLeverP;
using game::kLeverR;

// A refused P or R does not leave the lever where it was but drops it to N. The first pass
// therefore starts from D and the second already from N.
TEST(Cockpit, AutomaticLeverNeedsTheBrakeForPAndR) {
    test::CarFixture f;
    f.start_engine();
    f.g->set_lever(kLeverD);  // D and N go without the brake
    EXPECT_EQ(f.g->lever(), kLeverD);
    for (int lever : {kLeverP, kLeverR}) {
        f.g->set_lever(lever);
        EXPECT_EQ(f.g->lever(), kLeverN) << lever;
        EXPECT_EQ(f.g->helptext->text, "踩下刹车并换档。");
    }
    f.car->brakeenter();
    f.g->set_lever(kLeverR);
    EXPECT_EQ(f.g->lever(), kLeverR);
    f.car->brakeexit();
    // Letting the brake go in R starts the car creeping backwards, hence the small negative motor
    // input with no accelerator pressed.
    EXPECT_EQ(f.car->gearRwork, 1);
    EXPECT_FLOAT_EQ(f.car->MotorInputTouch, -0.07f);
    EXPECT_FALSE(f.g->slider->interactable);  // released in R: locked until the next press
    EXPECT_TRUE(f.g->GearMessage->active_self());
}

// Stick gear 0 means neutral, 6 means reverse, and the forward gears 1 and 5 both read as D. The
// lever is updated during a frame, so one must run after the stick moves.
TEST(Cockpit, ManualLeverFollowsTheStick) {
    test::CarFixture f(1);
    f.start_engine();
    const std::pair<int, int> cases[] = {{1, kLeverD}, {0, kLeverN}, {5, kLeverD},
                                         {0, kLeverN}, {6, kLeverR}, {0, kLeverN}};
    for (auto [gear, lever] : cases) {
        f.stick->GearNum = gear;
        f.frames(1);
        EXPECT_EQ(f.g->lever(), lever) << "gear " << gear;
        EXPECT_EQ(f.g->StickGear, gear);
    }
}

TEST(Cockpit, KeyOffFallsBackToTheSafeState) {
    test::CarFixture f;
    f.start_engine();
    f.g->lightSW();
    f.g->wiperSW();
    f.g->allowlightSW();
    // Adding the switches up relies on each being 0 or 1: 3 means all three are on, and the 0
    // further down means all are off.
    EXPECT_EQ(f.g->lightsw + f.g->wipersw2 + f.g->arrowlight1, 3);
    f.g->keysw();  // off
    EXPECT_EQ(f.g->keyswnum, 0);
    EXPECT_EQ(f.g->sidegearswnum, 0);
    EXPECT_EQ(f.g->lightsw + f.g->lightupsw + f.g->wipersw2 + f.g->arrowlight1 + f.g->arrowlight2 +
                  f.g->dangerlight,
              0);
    EXPECT_FLOAT_EQ(f.car->brakePower, 400);
    EXPECT_FALSE(f.g->headlightL->enabled());
    // Unbelted, the key runs the same path and the engine stays off.
    f.g->safebeltswf();
    f.g->keysw();
    EXPECT_EQ(f.g->keyswnum, 0);
}

// The belt drops calls that are still waiting, found by their name strings, and queues its own
// SafebeltOff. Renaming one of these methods means changing the strings too.
TEST(Cockpit, BeltCancelsPendingCallsByName) {
    test::CarFixture f;
    f.g->invoke("EndInvoke", 3);
    f.g->SpeedMessage();
    EXPECT_TRUE(f.g->is_invoking("SpeedMessage2"));
    f.g->safebeltswf();
    EXPECT_FALSE(f.g->is_invoking("EndInvoke"));
    EXPECT_FALSE(f.g->is_invoking("SpeedMessage2"));
    EXPECT_TRUE(f.g->is_invoking("SafebeltOff"));
    EXPECT_TRUE(f.g->safebeltL->active_self());
    f.seconds(6.1);
    EXPECT_FALSE(f.g->safebeltL->active_self());
}

TEST(Cockpit, SignalsBlinkOneAtATimeAndHazardBlocksThem) {
    test::CarFixture f;
    f.start_engine();
    f.g->allowlightSW2();
    f.seconds(0.25);
    EXPECT_TRUE(f.g->LensFR->enabled());
    // The change of side restarts the blink: the left lamp is lit 0.25 s later and dark at 0.75 s.
    f.g->allowlightSW();  // the left one on turns the right one off
    EXPECT_EQ(f.g->arrowlight2, 0);
    EXPECT_EQ(f.g->arrowlight1, 1);
    EXPECT_FALSE(f.g->LensFR->enabled());
    f.seconds(0.25);
    EXPECT_TRUE(f.g->LensFL->enabled());
    f.seconds(0.5);
    EXPECT_FALSE(f.g->LensFL->enabled());  // one blink a second, half on
    f.g->dangerSW();
    EXPECT_EQ(f.g->dangerlight, 1);
    EXPECT_EQ(f.g->arrowlight1, 0);
    f.g->allowlightSW();
    f.g->allowlightSW2();
    EXPECT_EQ(f.g->arrowlight1 + f.g->arrowlight2, 0);
    f.seconds(0.2);
    EXPECT_TRUE(f.g->LensFL->enabled() && f.g->LensFR->enabled() && f.g->LensRL->enabled());
    f.g->dangerSW();
    EXPECT_EQ(f.g->dangerlight, 0);
    EXPECT_FALSE(f.g->LensFL->enabled());
}

TEST(Cockpit, WipersSweepOutAndBack) {
    test::CarFixture f;
    f.start_engine();
    f.g->wiperSW();
    EXPECT_TRUE(f.g->wiper1->active_self());
    float highest = 0;
    bool came_back = false;
    for (int i = 0; i < 240; ++i) {
        f.frames(1);
        const float z = f.g->wiper1->local_rotation().z;
        // This is a quaternion component, not an angle. For a turn about z alone it is the sine of
        // half the angle, so 0.85 stands for roughly 116 degrees.
        highest = std::max(highest, z);
        // Counts as a return only once the far end was reached; otherwise the low z at the start
        // would pass.
        if (highest > 0.85f && z < 0.2f) came_back = true;
    }
    EXPECT_GT(highest, 0.85f);
    EXPECT_TRUE(came_back);
    f.g->wiperSW();
    EXPECT_FALSE(f.g->wiper1->active_self());
}

TEST(Cockpit, LampsSwitchBetweenLowAndHighBeam) {
    test::CarFixture f;
    f.g->lightSW();  // key off: nothing
    EXPECT_EQ(f.g->lightsw, 0);
    f.start_engine();
    f.g->lightSW();
    EXPECT_EQ(f.g->lightsw, 1);
    EXPECT_FLOAT_EQ(f.g->headlightL->range, 15);
    f.g->lightupSW();
    EXPECT_EQ(f.g->lightsw, 0);
    EXPECT_EQ(f.g->lightupsw, 1);
    EXPECT_FLOAT_EQ(f.g->headlightL->range, 20);
    f.g->lightSW();  // back to the low beam
    EXPECT_EQ(f.g->lightsw, 1);
    EXPECT_EQ(f.g->lightupsw, 0);
}

// The part after the colon is padded to two digits and keeps its own sign, so -0.5 gives 0 and
// -50. The 8 in the last row is what 2^127 leaves when divided by 60.
TEST(Cockpit, CountDownShowsSecondsAndHundredths) {
    test::CarFixture f;
    const std::pair<float, const char*> cases[] = {
        {4.57f, "4:57"},
        {10, "10:00"},
        {0.05f, "0:05"},
        {-0.5f, "0:-50"},
        {0x1p127f, "8:00"}};  // 2^127 s: its hundredths overflow a float
    for (auto [t, shown] : cases) {
        f.g->show_countdown(t);
        EXPECT_EQ(f.g->timertext->text, shown) << t;
    }
}

}  // namespace
