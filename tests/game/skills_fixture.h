#pragma once
// The skills-course scene, built as the game builds it, with a driver that answers the
// examiner's instructions through the cockpit's own operations.

#include <gtest/gtest.h>

#include "content/yard/yard_scene.h"
#include "game/cockpit/gear_swich.h"
#include "game/vehicle/car_controle_script_android.h"
#include "tests/game/game_world.h"

namespace test {

struct SkillsFixture : GameWorld {
    game::GearSwich* g = nullptr;
    game::CarControleScriptAndroid* car = nullptr;

    SkillsFixture() {
        w.begin_batch();
        content::build_yard_scene(w);
        w.end_batch();
        g = w.find_component<game::GearSwich>();
        car = w.find_component<game::CarControleScriptAndroid>();
        frames(2);
    }
    bool step_reaches(int step, double seconds) {
        return until([&] { return g->audiovar == step; }, seconds);
    }
    bool shown(const game::ObjRef& o) { return o && o->active_self(); }
    /// Picks a practice item on the introduction panel (100: the full test).
    void choose(int item) {
        g->scrollp->set_active(false);
        g->ButtoncheckFun(item);
    }
    /// Belt, key and gear check done right; the examiner then asks for the headlights.
    void to_headlights() {
        g->randomvar = 0;
        g->safebeltswf();
        ASSERT_TRUE(until([&] { return g->keyready == 1; }, 12));
        g->keysw();
        ASSERT_TRUE(step_reaches(4, 15));
        car->brakeenter();
        g->set_lever(game::kLeverD);
        ASSERT_TRUE(step_reaches(5, 1));
        g->set_lever(game::kLeverP);
        ASSERT_TRUE(step_reaches(8, 1));
        car->brakeexit();
    }
    /// Belt, key and the whole equipment check done right, each after its instruction.
    void equipment_check() {
        to_headlights();
        if (::testing::Test::HasFatalFailure()) return;
        ASSERT_TRUE(step_reaches(9, 10));
        g->lightSW();
        ASSERT_TRUE(until([&] { return shown(g->pointer5); }, 10));
        g->lightupSW();
        ASSERT_TRUE(until([&] { return shown(g->pointer4); }, 10));
        g->lightSW();
        ASSERT_TRUE(step_reaches(12, 1));
        g->lightSW();
        ASSERT_TRUE(until([&] { return shown(g->pointer11); }, 15));
        g->allowlightSW();
        ASSERT_TRUE(step_reaches(16, 5));
        ASSERT_TRUE(until([&] { return shown(g->pointer11); }, 10));
        g->allowlightSW();
        ASSERT_TRUE(until([&] { return shown(g->pointer6); }, 15));
        g->wiperSW();
        ASSERT_TRUE(step_reaches(20, 5));
        ASSERT_TRUE(until([&] { return shown(g->pointer6); }, 10));
        g->wiperSW();
        // Step 21 passes on in the frame it begins.
        ASSERT_TRUE(until([&] { return g->audiovar >= 21; }, 10));
    }
};

}  // namespace test
