#pragma once
// A world with what every driving scene runs on: an in-memory store, the UI and physics,
// stepped in frames of 1/60 s.
#include <functional>

#include "engine/physics/physics_world.h"
#include "engine/store/world_prefs.h"
#include "engine/ui/ui_system.h"

namespace test {

struct GameWorld {
    engine::World w;
    GameWorld() {
        engine::store::install_prefs(w, ":memory:");
        engine::ui::install_ui(w);
        engine::install_physics(w);
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) w.frame(1.0 / 60);
    }
    void seconds(double s) { frames(static_cast<int>(s * 60 + 0.5)); }
    /// Runs frames until `done` holds; false after `seconds`.
    bool until(const std::function<bool()>& done, double limit_seconds) {
        for (int i = 0; i < limit_seconds * 60; ++i) {
            if (done()) return true;
            frames(1);
        }
        return done();
    }
};

}  // namespace test
