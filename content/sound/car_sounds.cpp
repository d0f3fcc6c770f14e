#include "content/sound/car_sounds.h"

#include <fmt/format.h>

#include <cmath>

#include "engine/audio/clip_library.h"
#include "engine/render/shader.h"
#include "game/scenery/destroy_timer_script.h"
#include "game/sound/engine_sound.h"
#include "game/sound/skidmarks.h"
#include "game/vehicle/car_catalogue.h"

namespace content {

using engine::Object;
namespace render = engine::render;
using C = game::CarControleScriptAndroid;
using WheelField = game::WheelRef C::*;

namespace {

/// Each engine-sound object of the cockpit: which recording it plays and its clips' prefix.
struct EngineSoundRow {
    game::EngineRecording recording;
    game::ObjRef game::GearSwich::*field;
    const char* name;
    const char* clips;
};
const EngineSoundRow kEngineSounds[] = {
    {game::EngineRecording::Bugatti, &game::GearSwich::EngineSound_Bugatti, "EngineSound_Bugatti",
     "bugatti"},
    {game::EngineRecording::Lambor, &game::GearSwich::EngineSound_Lambor, "EngineSound_Lambor",
     "lambor"},
    {game::EngineRecording::Ferrari, &game::GearSwich::EngineSound_Ferrari, "EngineSound_Ferrari",
     "ferrari"},
    {game::EngineRecording::LaFerrari, &game::GearSwich::EngineSound_LaFerrari,
     "EngineSound_LaFerrari", "laferrari"},
};

/// The controller's four wheels of each wheel family (by WheelSet): FL, FR, RL, RR.
#define JIAKAO_WHEELS(wheels, group, contacts) \
    {&C::wheelFL_##wheels, &C::wheelFR_##wheels, &C::wheelRL_##wheels, &C::wheelRR_##wheels},
const WheelField kFamilyWheels[][4] = {JIAKAO_WHEEL_FAMILIES(JIAKAO_WHEELS)};
#undef JIAKAO_WHEELS

// The virtual gearbox: each gear reaches the up-shift speed at one of these road speeds.
constexpr float kShiftKmh[] = {30, 50, 75, 105, 140, 185, 240};
constexpr float kGearUp = 650;    ///< engine units (about a tenth of real rpm)
constexpr float kGearDown = 300;  ///< low enough that no shift hunts

float wheel_rpm_at(float kmh, float radius_m) {
    return kmh / 3.6f / (2 * 3.14159265f * radius_m) * 60;
}

void engine_sounds(engine::World& w, game::GearSwich& g, CarRig& rig) {
    auto& clips = engine::clips(w);
    for (const EngineSoundRow& row : kEngineSounds) {
        int car = -1;
        for (int n = 0; n < game::kCarCount && car < 0; ++n)
            if (game::car_info(n).engine_recording == row.recording) car = n;
        if (car < 0) continue;
        const game::CarInfo& info = game::car_info(car);
        Object* o = w.create(row.name, rig.car);
        auto* e = o->add<game::EngineSound>();
        // The engine turns with a driven rear wheel of the car's own wheel set.
        e->Fly = rig.controller->*kFamilyWheels[static_cast<size_t>(info.wheels)][2];
        const float radius = e->Fly.get() ? e->Fly.get()->radius : info.wheel_radius_m;
        for (float kmh : kShiftKmh) e->gearRatio.push_back(kGearUp * 3 / wheel_rpm_at(kmh, radius));
        e->gearUpRPM = kGearUp;
        e->gearDownRPM = kGearDown;
        for (int layer = 0; layer < game::kEngineLayers; ++layer) {
            auto* s = o->add<engine::AudioSource>();
            s->clip = clips.get(fmt::format("{}_{:02}", row.clips, layer));
            s->loop = true;
            s->volume = 0;
            e->Audio.push_back(s);
        }
        o->set_active(false);
        g.*row.field = o;
    }
}

/// Marks are dark and see-through, seen from either side.
render::MaterialRef skid_material() {
    if (!render::find_shader("Skidmark"))
        render::add_shader({"Skidmark", false, render::Blend::Alpha, true});
    return render::make_material({1, 1, 1, 0.85f}, nullptr, "Skidmark", "skidmark");
}

void skid_marks(engine::World& w, CarRig& rig) {
    auto material = skid_material();
    Object* strip = w.create("Skidmarks");
    strip->add<game::Skidmarks>()->material = material;
    // One squeal a copy: the watchers copy this where the tyre slides.
    Object* squeal = w.create("SkidSound", rig.car);
    auto* s = squeal->add<engine::AudioSource>();
    s->clip = engine::clips(w).get("tyre_squeal");
    s->play_on_awake = true;
    s->volume = 0.3f;  // four wheels may squeal at once
    squeal->add<game::DestroyTimerScript>()->destroyAfter = 1;
    squeal->set_active(false);
    for (const auto& family : kFamilyWheels)
        for (int k = 0; k < 4; ++k) {
            engine::WheelCollider* wheel = (rig.controller->*family[k]).get();
            if (!wheel) continue;
            Object& o = wheel->object();
            o.add<game::WheelSkidmarks>();
            // The front wheels watch for the skid penalty, the rear ones only squeal.
            game::SlipWatcher* watcher =
                k < 2 ? static_cast<game::SlipWatcher*>(o.add<game::SkiddingScript2>())
                      : o.add<game::SkiddingScript>();
            watcher->skidSound = squeal;
            watcher->skidMaterial = material;
        }
}

}  // namespace

void add_car_sounds(engine::World& w, game::GearSwich& g, CarRig& rig) {
    engine_sounds(w, g, rig);
    skid_marks(w, rig);
}

}  // namespace content
