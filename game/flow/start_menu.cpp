/*
 * Handles the start menu's buttons and sound controls. The Load methods end in go(), which plays
 * the click and requests the scene; the city ones store the mode first, so it is in place when
 * that scene starts.
 */
#include "game/flow/start_menu.h"

#include "engine/scenes/scenes.h"
#include "engine/store/world_prefs.h"

namespace game {

void StartMenu::describe(engine::TypeBuilder<StartMenu>& t) {
    t.field("click", &StartMenu::click)
        .op("LoadSkills", &StartMenu::LoadSkills, engine::FromOutside)
        .op("LoadParking", &StartMenu::LoadParking, engine::FromOutside)
        .op("LoadRoad", &StartMenu::LoadRoad, engine::FromOutside)
        .op("LoadFreeDrive", &StartMenu::LoadFreeDrive, engine::FromOutside)
        .op("SetVolume", &StartMenu::SetVolume)
        .op("SetSound", &StartMenu::SetSound);
}

void StartMenu::go(const char* scene) {
    if (auto* c = click.get()) c->play();
    if (auto* scenes = engine::scenes(world())) scenes->load(world(), scene);
}

void StartMenu::go_city(int scene_check) {
    engine::store::prefs(world()).set_int("SceneCheck", scene_check);
    go("Car_Drive_Juhang");
}

void StartMenu::SetVolume(float v) {
    volume_ = v;
    // A level chosen while muted is only remembered: 0.3 with sound off applies 0, and SetSound(1)
    // then applies 0.3.
    engine::audio(world()).set_listener_volume(sound_ ? volume_ : 0.0f);
}

void StartMenu::SetSound(int on) {
    sound_ = on != 0;
    if (auto* c = click.get()) c->play();
    engine::audio(world()).set_listener_volume(sound_ ? volume_ : 0.0f);
}

}  // namespace game
