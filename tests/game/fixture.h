#pragma once
// A car with its cockpit on flat ground, built the way the driving scenes build them.
#include "content/car/car_rig.h"
#include "content/cockpit/cockpit_kit.h"
#include "content/kit/scenery.h"
#include "engine/physics/physics_world.h"
#include "engine/store/world_prefs.h"
#include "engine/ui/ui_system.h"
#include "game/cockpit/gear_swich.h"
#include "game/vehicle/car_controle_script_android.h"
#include "game/vehicle/steering_wheel.h"
#include "game/vehicle/virtualjoystick.h"

namespace test {

struct CarFixture {
    engine::World w;
    game::GearSwich* g = nullptr;
    game::CarControleScriptAndroid* car = nullptr;
    game::virtualjoystick* stick = nullptr;
    game::SteeringWheel* wheel = nullptr;

    explicit CarFixture(int car_number = 0) {
        engine::store::install_prefs(w, ":memory:").set_int("carnum", car_number);
        engine::ui::install_ui(w);
        engine::install_physics(w);
        w.begin_batch();
        content::kit::ground(w, "Ground", {0, 0, 0}, {400, 400},
                             engine::render::make_material({0.3f, 0.3f, 0.3f, 1}));
        content::CarRig rig = content::build_car(w, content::kSaloon, {0, 0.05f, 0}, 0, "MainCar");
        content::Cockpit c = content::build_cockpit(w, rig);
        c.controller->checkScene = 2;
        c.controller->keyready = 1;
        c.controller->dangerlight = 0;
        w.end_batch();
        g = c.controller;
        car = rig.controller;
        stick = g->imt6.get();
        wheel = car->imt3.get();
        frames(30);  // settle on the suspension
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) w.frame(1.0 / 60);
    }
    void seconds(double s) { frames(static_cast<int>(s * 60 + 0.5)); }
    /// Belt, key, parking brake off: the engine runs in P.
    void start_engine() {
        g->safebeltswf();
        g->keysw();
        g->sidegearsw();
        frames(1);
    }
    void shift(int lever) {
        car->brakeenter();
        g->set_lever(lever);
        car->brakeexit();
        frames(1);
    }
};

}  // namespace test
