// The ways out of a test that the penalty panel offers: take it again, or go home.
#include "engine/scenes/scenes.h"
#include "game/cockpit/gear_swich.h"
#include "game/host/host_calls.h"

namespace game {

void GearSwich::playagainbtn() {
    call_host(world(), "ShowADOnPlay");
    click();
    LoadSceneIn2();
    engine::audio(world()).set_listener_paused(false);
}

void GearSwich::LoadSceneIn2() {
    // Any other mode returns with the clock untouched and nothing loaded. Mode 1 loads scene 2,
    // mode 0 scene 3.
    if (checkScene != 0 && checkScene != 1) return;
    // The penalty panel may have stopped the clock, so time is set running again before the load.
    world().clock().set_scale(1);
    if (auto* scenes = engine::scenes(world())) scenes->load(world(), checkScene == 1 ? 2 : 3);
}

void GearSwich::homebtn() {
    call_host(world(), "ShowADOnPlay");
    click();
    show(FadeInEnd, true);
    LoadSceneIn();
    world().clock().set_scale(1);
    engine::audio(world()).set_listener_paused(false);
}

void GearSwich::LoadSceneIn() {
    auto* scenes = engine::scenes(world());
    if (!scenes) return;
    // Matters for the skills test alone: with the continue button active it leads to
    // New_first_Scene, otherwise to Car_Drive_Ginung.
    const bool menu_open = CONTINUEButton && CONTINUEButton->active_self();
    if (checkScene == 1) {
        scenes->load(world(), menu_open ? "New_first_Scene" : "Car_Drive_Ginung");
    } else if (checkScene == 0) {
        scenes->load(world(), "New_first_Scene");
    }
}

}  // namespace game
