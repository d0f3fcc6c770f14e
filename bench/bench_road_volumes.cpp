// What a road junction volume costs per physics step: the notifications a car inside one
// brings (its shell and four wheels each report), delivered straight to the volume.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/physics/physics.h"
#include "game/cockpit/gear_swich.h"
#include "game/course/road_junction_interior.h"
#include "game/course/road_stop_lines.h"
#include "game/course/road_waiting.h"

namespace {

using engine::Object;

struct Scene {
    engine::World w;
    game::SceneJuhang* road = nullptr;
    game::GearSwich* g = nullptr;
    game::CarControleScriptAndroid* car = nullptr;
    std::vector<Object*> parts;  ///< the car's shell and wheels, as the physics reports them

    Scene() {
        engine::install_physics(w);
        Object* body = w.create("Car");
        body->set_tag("MainCar");
        body->add<engine::RigidBody>()->use_gravity = false;
        body->add<engine::BoxCollider>();
        parts.push_back(body);
        for (const char* name : {"WheelFL", "WheelFR", "WheelRL", "WheelRR"}) {
            Object* wheel = w.create(name, body);
            wheel->add<engine::BoxCollider>();
            parts.push_back(wheel);
        }
        car = body->add<game::CarControleScriptAndroid>();
        g = w.create("Cockpit")->add<game::GearSwich>();
        road = w.create("Examiner")->add<game::SceneJuhang>();
    }
    template <class V>
    V* volume() {
        V* v = w.create("Volume")->add<V>();
        v->imt4 = road;
        if constexpr (requires { v->imt3 = g; }) v->imt3 = g;
        if constexpr (requires { v->imt3 = car; }) v->imt3 = car;
        if constexpr (requires { v->imt = car; }) v->imt = car;
        return v;
    }
};

/// One physics step of a car standing in a volume of type `V`: the step's start and a stay
/// from each of its five colliders.
template <class V>
void BM_StayStep(benchmark::State& state) {
    Scene s;
    V* v = s.volume<V>();
    if constexpr (requires { v->CollName; }) v->CollName = game::code(game::RoadLine::WaitingPlace);
    for (Object* p : s.parts) v->on_trigger_enter(*p);
    for (auto _ : state) {
        v->fixed_update();
        for (Object* p : s.parts) v->on_trigger_stay(*p);
    }
}
BENCHMARK(BM_StayStep<game::StopLinecollider1>);
BENCHMARK(BM_StayStep<game::GamjumLinecolliderNChk1>);

/// A car passing a stop line: five colliders enter, then five leave, judged against the head.
void BM_StopLinePass(benchmark::State& state) {
    Scene s;
    auto* v = s.volume<game::StopLinecolliderIlban>();
    v->imtS = s.w.create("Head")->add<game::SignLightAniILBAN>();
    v->imtS->vPos = 0.21f;
    v->InColl = game::code(game::RoadLane::Arm1Straight);
    v->OutColl = game::code(game::RoadExit::Arm1Lane2);
    for (auto _ : state) {
        for (Object* p : s.parts) v->on_trigger_enter(*p);
        for (Object* p : s.parts) v->on_trigger_leave(*p);
    }
}
BENCHMARK(BM_StopLinePass);

}  // namespace
