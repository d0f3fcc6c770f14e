#pragma once
// A car with its cockpit on flat ground, built the way the driving scenes build them.
#include "content/car/car_rig.h"
#include "content/cockpit/cockpit_kit.h"
#include "content/kit/scenery.h"
#include "game/cockpit/gear_swich.h"
#include "game/vehicle/car_controle_script_android.h"
#include "game/vehicle/steering_wheel.h"
#include "game/vehicle/virtualjoystick.h"
#include "tests/game/game_world.h"

namespace test {

struct CarFixture : GameWorld {
    game::GearSwich* g = nullptr;
    game::CarControleScriptAndroid* car = nullptr;
    game::CarLooks* looks = nullptr;
    game::virtualjoystick* stick = nullptr;
    game::SteeringWheel* wheel = nullptr;

    /// Car `car_number`, with the preferences `prefs` stored before the scene is built.
    explicit CarFixture(int car_number = 0,
                        std::initializer_list<std::pair<const char*, int>> prefs = {}) {
        engine::store::prefs(w).set_int("carnum", car_number);
        for (const auto& [key, value] : prefs) engine::store::prefs(w).set_int(key, value);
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
        looks = car->looks.get();
        stick = car->imt6.get();
        wheel = car->imt3.get();
        frames(30);  // settle on the suspension
    }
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
