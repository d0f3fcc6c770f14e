// Records what a super car's engine sounds like through the sound device's file writer
// (OpenAL Soft's wave driver): the car on flat ground, engine started, pulled away with the
// accelerator held and then braked to a stop, in real time. For listening to the engine
// loops and their cross-fades as the game plays them, and for measuring them.
//
//   record_engine_sweep OUT.wav [CAR] [SECONDS]     (car 3, 16 s of accelerator)
//
// Prints the speed figure, engine speed and virtual gear every half second.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "content/car/car_rig.h"
#include "content/cockpit/cockpit_kit.h"
#include "content/kit/scenery.h"
#include "engine/audio_openal/openal_backend.h"
#include "engine/physics/physics_world.h"
#include "engine/store/world_prefs.h"
#include "engine/ui/ui_system.h"
#include "game/sound/engine_sound.h"

int main(int argc, char** argv) {
    if (argc < 2 || argc > 4) {
        std::fprintf(stderr, "usage: %s OUT.wav [CAR] [SECONDS]\n", argv[0]);
        return 2;
    }
    const std::filesystem::path out = std::filesystem::absolute(argv[1]);
    const int car_number = argc > 2 ? std::atoi(argv[2]) : 3;
    const double pull = argc > 3 ? std::atof(argv[3]) : 16;
    if (!(pull > 0 && pull < 600)) {
        std::fprintf(stderr, "record_engine_sweep: SECONDS must be between 0 and 600\n");
        return 2;
    }
    // The device writes every sample it mixes to the file, 22050 Hz mono 16-bit.
    const std::filesystem::path conf = out.string() + ".alsoft.conf";
    std::ofstream(conf) << "[general]\nsample-type=int16\nchannels=mono\nfrequency=22050\n"
                        << "[wave]\nfile=" << out.string() << "\n";
    ::setenv("ALSOFT_CONF", conf.c_str(), 1);
    ::setenv("ALSOFT_DRIVERS", "wave", 1);

    engine::World w;
    engine::store::install_prefs(w, ":memory:");
    engine::ui::install_ui(w);
    engine::install_physics(w);
    engine::store::prefs(w).set_int("carnum", car_number);
    w.begin_batch();
    content::kit::ground(w, "Ground", {0, 0, 0}, {2000, 2000},
                         engine::render::make_material({0.3f, 0.3f, 0.3f, 1}));
    content::CarRig rig = content::build_car(w, content::kSaloon, {0, 0.05f, -900}, 0, "MainCar");
    content::Cockpit cockpit = content::build_cockpit(w, rig);
    cockpit.controller->checkScene = 2;
    cockpit.controller->keyready = 1;
    w.end_batch();
    if (!engine::use_best_audio(w)) {
        std::fprintf(stderr, "record_engine_sweep: no sound device (OpenAL's wave writer)\n");
        return 1;
    }
    game::GearSwich& g = *cockpit.controller;
    game::CarControleScriptAndroid& car = *rig.controller;

    const auto start = std::chrono::steady_clock::now();
    int frame = 0;
    auto run = [&](double seconds) {
        for (int i = 0; i < seconds * 60; ++i, ++frame) {
            w.frame(1.0 / 60);
            std::this_thread::sleep_until(start + std::chrono::microseconds(frame * 16667));
            if (frame % 30 == 0)
                for (auto* e : w.find_components<game::EngineSound>())
                    std::printf("%6.2f s  speed %3d  engine %6.1f  gear %d\n", frame / 60.0,
                                car.currentSpeed, e->engineRPM, e->currentGear);
        }
    };
    run(0.5);
    g.safebeltswf();
    g.keysw();
    g.sidegearsw();
    run(3.5);  // the layered sound comes 3 s after the key
    car.brakeenter();
    g.set_lever(3);
    car.brakeexit();
    car.accelenter();
    run(pull);
    car.accelexit();
    car.brakeenter();
    run(8);
    std::filesystem::remove(conf);
    return 0;  // closing the device finishes the file
}
