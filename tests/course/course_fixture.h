#pragma once
// A bare yard: a gravity-free car body (shell plus four wheels that feel lines) driven by
// setting its velocity, a cockpit controller with only the texts, markers and tones the
// stations use, the skills marker and the crossroads head. Stations are added per test
// from the yard kit.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/kit/signal_heads.h"
#include "content/kit/yard_stations.h"
#include "engine/audio/audio.h"
#include "engine/physics/physics.h"
#include "engine/store/world_prefs.h"
#include "engine/ui/build.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_system.h"
#include "game/cockpit/scene_juhang.h"

namespace course_test {

using engine::Object;
using engine::Quat;
using engine::Vec3;

inline constexpr double kFrame = 1.0 / 50;  // one physics step per frame

inline Quat heading(float yaw) {
    return engine::quat_from_euler({0, yaw, 0});
}

struct Yard {
    engine::World w;
    game::GearSwich* g = nullptr;
    game::SceneGinung* marker = nullptr;
    game::CarControleScriptAndroid* car = nullptr;
    game::SignLightAniDONGSI_Ginung* signal = nullptr;
    Object* body = nullptr;
    engine::RigidBody* rb = nullptr;
    game::SceneJuhang* road = nullptr;  ///< a road-test examiner, when a test adds one

    Yard() {
        engine::store::install_prefs(w, ":memory:");
        engine::ui::install_ui(w);
        engine::install_physics(w);
        w.begin_batch();
        build_car();
        build_cockpit();
        Object* head = w.create("CrossSign");
        head->add<engine::render::MeshRenderer>(nullptr,
                                                engine::render::make_material({1, 1, 1, 1}));
        signal = head->add<game::SignLightAniDONGSI_Ginung>();
        w.end_batch();
        g->checkScene = 2;  // no examiner sequence: the stations alone are judged
        set_phase(0.345f);
        frames(1);
    }

    content::kit::StationLinks links() const { return {g, marker, car, signal}; }
    /// Holds the crossroads head in one phase.
    void set_phase(float code) { content::kit::set_phase(*signal, code, 1e6f); }

    /// Runs frames, confirming every penalty panel (the road examiner's too, when there is
    /// one) so that the world runs on.
    void frames(int n) {
        for (int i = 0; i < n; ++i) {
            w.frame(kFrame);
            if (w.clock().scale() != 0) continue;
            g->gamjumokwin();
            if (auto* r = road ? road : g->imt4.get()) r->gamjumokwin();
        }
    }
    void wait(double seconds) { frames(static_cast<int>(seconds / kFrame + 0.5)); }

    /// Puts the car (its origin, on the road under its centre) at `at` facing `facing`.
    void place(Vec3 at, Quat facing) {
        rb->teleport(at, facing);
        rb->set_velocity(Vec3(0));
        frames(1);
    }
    /// Moves the car straight to `to` at `speed` m/s facing `facing` (forwards or backwards,
    /// as the way to `to` says), then stops it there.
    void drive(Vec3 to, Quat facing, float speed) {
        body->set_rotation(facing);
        const Vec3 from = body->position();
        const float length = glm::length(to - from);
        if (length <= 0) return;
        const Vec3 dir = (to - from) / length;
        rb->set_velocity(dir * speed);
        for (int i = 0; i < 100000; ++i) {
            const float left = glm::dot(to - body->position(), dir);
            if (left <= speed * kFrame * 0.5f) break;
            if (left < speed * kFrame) rb->set_velocity(dir * (left / static_cast<float>(kFrame)));
            frames(1);
        }
        rb->set_velocity(Vec3(0));
        frames(1);
    }
    void drive(Vec3 to, float yaw, float speed) { drive(to, heading(yaw), speed); }

    /// The penalty codes raised so far, in order.
    std::vector<int> penalties() {
        std::vector<int> out;
        for (const auto& e : w.log().recent())
            if (e.kind == "penalty") out.push_back(std::stoi(e.text));
        return out;
    }
    int count(int code) {
        int n = 0;
        for (int c : penalties()) n += c == code;
        return n;
    }
    std::vector<std::string> errors() {
        std::vector<std::string> out;
        for (const auto& e : w.log().recent())
            if (e.kind == "error") out.push_back(e.text);
        return out;
    }

  private:
    void build_car() {
        body = w.create("Car");
        body->set_tag("MainCar");
        rb = body->add<engine::RigidBody>();
        rb->mass = 1500;
        rb->use_gravity = false;
        auto* shell = body->add<engine::BoxCollider>();
        shell->center = {0, 0.8f, 0};
        shell->size = {1.72f, 0.9f, 4.25f};  // underside 0.35 m above the road
        for (auto [name, x, z] : {std::tuple{"WheelFL", -0.75f, 1.35f},
                                  {"WheelFR", 0.75f, 1.35f},
                                  {"WheelRL", -0.75f, -1.35f},
                                  {"WheelRR", 0.75f, -1.35f}}) {
            Object* wheel = w.create(name, body);
            wheel->set_local_position({x, 0.5f, z});
            wheel->add<engine::WheelCollider>()->radius = 0.32f;
        }
        content::kit::add_wheel_feelers(*body);
        car = body->add<game::CarControleScriptAndroid>();
        car->rb = rb;
    }

    void build_cockpit() {
        Object* o = w.create("Cockpit");
        g = o->add<game::GearSwich>();
        marker = o->add<game::SceneGinung>();
        g->imt = car;
        car->imt2 = g;
        Object& canvas = engine::ui::add_canvas(w, "CanvasUP");
        g->helptext = engine::ui::add_element(canvas, "helptext").add<engine::ui::Text>();
        g->timertext = engine::ui::add_element(canvas, "timertext").add<engine::ui::Text>();
        for (auto [field, name] : {std::pair{&g->pointer3, "pointer3"},
                                   {&g->pointer8, "pointer8"},
                                   {&g->pointer9, "pointer9"},
                                   {&g->pointer11, "pointer11"}}) {
            Object& p = engine::ui::add_element(canvas, name);
            p.set_active(false);
            *field = &p;
        }
        for (auto [field, name] : {std::pair{&g->gamjum, "gamjum"},
                                   {&g->silkyuck, "silkyuck"},
                                   {&g->Tok, "Tok"},
                                   {&g->bbic, "bbic"}}) {
            auto* s = w.create(name)->add<engine::AudioSource>();
            s->clip = engine::silent_clip(name, 1);
            *field = s;
        }
        g->dangerlight = 0;
        g->keyswnum = 1;       // engine running, so the signals switch
        g->sidegearswnum = 1;  // parking brake released
    }
};

}  // namespace course_test
