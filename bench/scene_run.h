#pragma once
// A driving scene made headless as the game makes it, for the benchmarks, and the player's
// way of driving off in it.
#include <string>

#include "app/game.h"
#include "engine/scenes/scenes.h"
#include "engine/store/world_prefs.h"
#include "game/cockpit/gear_swich.h"
#include "game/vehicle/car_controle_script_android.h"

namespace bench {

struct SceneRun {
    engine::World w;
    /// `scene_check`: the "SceneCheck" preference the scene starts with (0: left unset).
    explicit SceneRun(const char* scene, int scene_check = 0) {
        jiakao::Options o;
        o.prefs = ":memory:";
        o.scene = scene;
        o.headless = true;
        std::string error;
        jiakao::set_up_world(w, o, error);
        if (scene_check != 0) {
            engine::store::prefs(w).set_int("SceneCheck", scene_check);
            w.system<engine::SceneManager>()->load(w, scene);
        }
        for (int i = 0; i < 30; ++i) w.frame(1.0 / 60);
    }
    game::GearSwich& cockpit() { return *w.find_component<game::GearSwich>(); }
    /// Belt, key, parking brake released, D: the car creeps (or drives) and the examiner runs.
    void drive_off(bool accelerate) {
        auto& g = cockpit();
        if (g.scrollp) g.scrollp->set_active(false);
        g.safebeltswf();
        g.keyready = 1;
        g.keysw();
        g.sidegearsw();
        auto& car = *w.find_component<game::CarControleScriptAndroid>();
        car.brakeenter();
        g.set_lever(game::kLeverD);
        car.brakeexit();
        if (accelerate) car.accelenter();
    }
};

}  // namespace bench
