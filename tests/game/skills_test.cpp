/*
 * Checks penalties, verdicts and examiner steps of the skills course on freshly built yard scenes,
 * driven through the cockpit's own calls. A fault goes to gamjumwin, which fills one shared panel
 * and stops the clock until gamjumokwin hides the panel and lets time run again. EndInvoke turns
 * the score into a verdict shown in the same panel texts and stores progress after a pass. The
 * drills wait for audiovar to reach a step within a time limit.
 */
#include <gtest/gtest.h>

#include "engine/physics/colliders.h"
#include "game/cockpit/scene_juhang.h"
#include "game/vehicle/steering_wheel.h"
#include "tests/game/skills_fixture.h"

namespace {

TEST(Penalty, PanelButtonsFollowTheKindOfFault) {
    test::SkillsFixture f;
    auto& g = *f.g;
    struct Case {
        int code;
        int score_after;
        bool confirm, restart, leave;
        const char* points;
    } cases[] = {
        {14, 85, true, false, false, "-15分"},  // a deduction
        {48, 85, true, true, true, ""},         // a disqualification keeps the score
        {15, 85, true, false, false, ""},       // disqualification text, confirm only
        {17, 82, true, false, false, "-3分"},  {77, 82, true, false, false, ""},  // a notice
        {45, 82, false, false, true, "合格"},  // the end of the test
    };
    // The cases share one scene, so score_after accumulates and their order matters: 100 − 15 = 85
    // after code 14, then 85 − 3 = 82 after code 17. The other codes leave the score alone.
    for (const auto& c : cases) {
        g.gamjumwin(c.code);
        EXPECT_EQ(g.score, c.score_after) << c.code;
        EXPECT_EQ(g.scoretext->text, std::to_string(g.score));
        EXPECT_EQ(g.gamjumtxt2->text, c.points) << c.code;
        EXPECT_TRUE(g.PanelAnim->active_self());
        EXPECT_EQ(g.ButtonCh1->active_self(), c.confirm) << c.code;
        EXPECT_EQ(g.ButtonCh2->active_self(), c.restart) << c.code;
        EXPECT_EQ(g.ButtonCh3->active_self(), c.leave) << c.code;
        EXPECT_EQ(f.w.clock().scale(), 0);
        g.gamjumokwin();
        EXPECT_FALSE(g.PanelAnim->active_self());
        EXPECT_EQ(f.w.clock().scale(), 1);
    }
    // An unknown code keeps the last texts and only shows the panel.
    g.gamjumwin(16);
    g.gamjumwin(33);
    EXPECT_EQ(g.gamjumtxt->text, "对于超过20 km/h的行驶，这是一种扣除。");
    EXPECT_EQ(g.score, 79);
    EXPECT_FALSE(g.ButtonCh2->active_self());
}

TEST(Penalty, ToneEndsThenSoundWaitsForConfirmation) {
    test::SkillsFixture f;
    auto& g = *f.g;
    auto& audio = engine::audio(f.w);
    g.gamjum->play();
    g.gamjumwin(14);
    f.frames(3);
    EXPECT_EQ(g.gamjumkey, 1);
    EXPECT_FALSE(audio.listener_paused());  // the tone plays on while time stands still
    ASSERT_TRUE(f.until([&] { return !g.gamjum->is_playing(); }, 5));
    // The pause comes after the tone has ended, so one more frame runs before the listener is
    // checked.
    f.frames(1);
    EXPECT_TRUE(audio.listener_paused());
    EXPECT_EQ(g.gamjumkey, 0);
    g.gamjumokwin();
    EXPECT_FALSE(audio.listener_paused());
    EXPECT_EQ(f.w.clock().scale(), 1);
}

TEST(Verdict, EightyPassesAndStoresProgress) {
    struct Case {
        int score, stored_btnnum, item, endbox;
        // The code only picks the verdict text to expect, 45 for a pass; it is not handed to the
        // game.
        int code, btnnum_after, licence_after;
    } cases[] = {
        {80, 0, 100, 1, 45, 101, 1},
        {79, 0, 100, 1, 46, 0, 0},
        {90, 5, 3, 0, 45, 5, 0},
        {90, 3, 3, 0, 45, 4, 0},
    };
    // A pass raises btnnum to item + 1 but does not lower a higher value: item 3 turns a stored 3
    // into 4 and leaves 5 as it is. The full test, item 100, gives 101 and the licence.
    for (const auto& c : cases) {
        test::SkillsFixture f;
        auto& prefs = engine::store::prefs(f.w);
        prefs.set_int("btnnum", c.stored_btnnum);
        f.g->score = c.score;
        f.g->Buttoncheck = c.item;
        f.g->endboxc = c.endbox;
        f.g->EndInvoke();
        EXPECT_EQ(f.g->gamjumtxt2->text, c.code == 45 ? "合格" : "不合格") << c.score;
        EXPECT_EQ(prefs.get_int("btnnum"), c.btnnum_after) << c.score << " item " << c.item;
        EXPECT_EQ(prefs.get_int("FreeJuhang1"), c.licence_after);
    }
}

TEST(Verdict, RoadTestPassStoresTheSecondLicenceOnlyInTheRoadTest) {
    for (int scene_check : {2, 4}) {
        test::SkillsFixture f;
        auto& prefs = engine::store::prefs(f.w);
        prefs.set_int("SceneCheck", scene_check);
        auto* road = f.w.create("SceneJuhang")->add<game::SceneJuhang>();
        road->score = 70;
        // The verdict now comes from the road scene's score, with a pass mark of 70 instead of the
        // yard's 80.
        f.g->imt4 = road;
        f.g->checkScene = 0;
        f.g->EndInvoke();
        EXPECT_EQ(f.g->gamjumtxt2->text, "合格");
        EXPECT_EQ(prefs.get_int("FreeJuhang2"), scene_check == 2 ? 1 : 0);
        road->score = 69;
        f.g->EndInvoke();
        EXPECT_EQ(f.g->gamjumtxt2->text, "不合格");
    }
}

TEST(Skills, EquipmentOnlyPracticePassedOpensTheFirstEntry) {
    test::SkillsFixture f;
    f.choose(0);
    f.equipment_check();
    // Practice item 0 ends with the equipment check, so the step goes to 999 and the verdict panel
    // follows without another call.
    EXPECT_TRUE(f.step_reaches(999, 1));
    ASSERT_TRUE(f.until([&] { return f.g->PanelAnim->active_self(); }, 1));
    EXPECT_EQ(f.g->score, 100);
    EXPECT_EQ(f.g->gamjumtxt2->text, "合格");
    EXPECT_EQ(engine::store::prefs(f.w).get_int("btnnum"), 1);
}

/// Practice item 6 puts the car at the emergency station at step 24 with the engine on.
void at_emergency_station(test::SkillsFixture& f) {
    f.choose(6);
    ASSERT_TRUE(f.step_reaches(24, 2));
    ASSERT_EQ(f.g->keyswnum, 1);
    f.frames(60);
}

TEST(Skills, EmergencyDrillTimesOutTwice) {
    {  // no brake within 2 seconds
        test::SkillsFixture f;
        at_emergency_station(f);
        f.g->DolBalVar = 1;
        ASSERT_TRUE(f.step_reaches(25, 1));
        // Step 25 waits 2 seconds for the brake; the limit of 2.5 leaves some slack. The timeout
        // costs 10 points, 100 − 10 = 90.
        ASSERT_TRUE(f.step_reaches(26, 2.5));
        EXPECT_EQ(f.g->gamjumtxt->text, "因不遵守紧急指示而被扣分");
        EXPECT_EQ(f.g->score, 90);
    }
    {  // braked in time, hazard lights never switched on
        test::SkillsFixture f;
        at_emergency_station(f);
        f.g->DolBalVar = 1;
        ASSERT_TRUE(f.step_reaches(25, 1));
        f.car->brakeenter();
        ASSERT_TRUE(f.step_reaches(255, 1));
        EXPECT_EQ(f.g->helptext->text, "打开紧急闪光灯。");
        // Step 255 has a time limit of its own for the hazard lights. Missing it leads to the same
        // step 26 and costs the 10 points once.
        ASSERT_TRUE(f.step_reaches(26, 3.5));
        EXPECT_EQ(f.g->score, 90);
    }
    {  // both done in time: no penalty, the drill goes on to its end
        test::SkillsFixture f;
        at_emergency_station(f);
        f.g->DolBalVar = 1;
        ASSERT_TRUE(f.step_reaches(25, 1));
        f.car->brakeenter();
        // These frames let the brake bring on step 255 before the hazard button answers it.
        f.frames(5);
        f.g->dangerSW();
        ASSERT_TRUE(f.step_reaches(27, 5));
        f.g->dangerSW();
        f.car->brakeexit();
        ASSERT_TRUE(f.step_reaches(28, 10));
        EXPECT_EQ(f.g->score, 100);
    }
}

TEST(Skills, EngineStallCostsOncePerTenSeconds) {
    test::SkillsFixture f;
    at_emergency_station(f);
    f.g->keysw();  // off
    f.frames(1);
    EXPECT_EQ(f.g->score, 97);
    // The penalty stopped the clock; confirming it lets game time run on.
    f.g->gamjumokwin();
    f.g->keysw();  // on again
    f.frames(60);
    f.g->keysw();  // off again within ten seconds
    f.frames(1);
    EXPECT_EQ(f.g->score, 97);
    f.g->keysw();
    // AniImsi2 returns to 0 when the ten seconds are over. The engine was switched on again just
    // before, so the next keysw() is another switch-off and costs 97 − 3 = 94.
    ASSERT_TRUE(f.until([&] { return f.g->AniImsi2 == 0; }, 10));
    f.g->keysw();
    f.frames(1);
    EXPECT_EQ(f.g->score, 94);
}

TEST(Skills, FollowingDistanceSensorNeedsAStraightWheelSpeedAndNoBrake) {
    struct Case {
        float wheel_angle;
        int speed_figure;  // held by velocity
        bool brake;
        bool penalised;
    } cases[] = {{0, 12, false, true}, {12, 12, false, false}, {0, 12, true, false}};
    for (const auto& c : cases) {
        test::SkillsFixture f;
        auto& car = *f.car;
        car.TagVar = 1;
        engine::Object* ai = f.w.create("AICar");
        ai->set_tag("AI");
        ai->set_position(car.object().position() + car.object().forward() * 6.0f +
                         engine::Vec3(0, 0.6f, 0));
        ai->add<engine::BoxCollider>()->size = {1.8f, 1.5f, 4};
        car.imt3->wheelAngle = c.wheel_angle;
        // A released wheel turns back towards 0, which would spoil the 12° case; a held one keeps
        // its angle.
        car.imt3->wheelBeingHeld = true;
        if (c.brake) car.brakeenter();
        // The speed figure is three times metres per second, so 12 means 4 m/s.
        car.rb->set_velocity(car.object().forward() * (c.speed_figure / 3.0f));
        f.frames(2);
        EXPECT_EQ(f.g->gamjumtxt->text == "我因无法确保安全距离而被取消比赛资格。", c.penalised)
            << c.wheel_angle << " " << c.brake;
    }
}

TEST(Skills, HittingATrafficCarDisqualifiesOnlyInTheTest) {
    for (const char* tag : {"MainCar", "FreeJuhang"}) {
        test::SkillsFixture f;
        auto& car = *f.car;
        car.object().set_tag(tag);
        engine::Object* ai = f.w.create("AICar");
        ai->set_tag("AI");
        ai->set_position(car.object().position() + car.object().forward() * 5.0f +
                         engine::Vec3(0, 0.75f, 0));
        ai->add<engine::BoxCollider>()->size = {3, 1.5f, 1};
        car.rb->set_velocity(car.object().forward() * 6.0f);
        // The crash sound proves the hit in both runs, so a missing disqualification under
        // "FreeJuhang" cannot be a car that missed.
        ASSERT_TRUE(f.until([&] { return car.CarCrash->is_playing(); }, 2)) << tag;
        EXPECT_EQ(f.g->gamjumtxt->text == "因车祸而被取消比赛资格。", std::string(tag) == "MainCar")
            << tag;
    }
}

}  // namespace
