#include "app/game.h"

#include <fmt/format.h>

#include "content/catalog.h"
#include "engine/audio/audio.h"
#include "engine/host/host.h"
#include "engine/render/render_system.h"
#include "engine/scenes/scenes.h"
#include "engine/store/world_prefs.h"
#include "game/autopilot/command.h"
#include "game/host/host_callbacks.h"
#include "game/settings/settings.h"
#if JIAKAO_HAS_ENGINE_PHYSICS
#include "engine/physics/physics_world.h"
#endif
#if JIAKAO_HAS_ENGINE_UI
#include "engine/ui/ui_system.h"
#include "game/scenery/show_skin.h"
#endif
#if JIAKAO_HAS_ENGINE_INSPECTOR && JIAKAO_HAS_ENGINE_UI
#include "engine/inspector/panel.h"
#endif

namespace jiakao {

void apply_quality(engine::World& w, const std::string& asked) {
    using game::settings::Setting;
    // Medium unless the player chose: shadows without multisampling keep a software
    // renderer above 50 frames a second (the settings' table says so).
    engine::render::Quality q{};
    if (!asked.empty() && engine::render::parse_quality(asked, q)) {
        game::settings::set(w, Setting::Quality, static_cast<int>(q));
        return;
    }
    game::settings::apply(w, Setting::Quality);
}

bool set_up_world(engine::World& w, const Options& o, std::string& error) {
    w.random().seed(o.seed);
    engine::store::install_prefs(w, o.prefs.empty() ? engine::store::default_path() : o.prefs);
    engine::audio(w);
    // The player's settings (a damaged one is a warning and its default), again at every
    // scene, since a scene's own controls may have changed the store.
    game::settings::apply_all(w);
    apply_quality(w, o.quality);
    game::install_host(w);
#if JIAKAO_HAS_ENGINE_UI
    // Headless, nothing shows the canvases: their draw list is built only when asked for,
    // and the immediate-mode GUI (which only draws in this game) does not run.
    auto& ui = engine::ui::install_ui(w);
    ui.draw_every_frame = ui.run_gui = !o.headless || !o.screenshot.empty();
    // Scripts lay the canvases out for the size asked for, as a window of that size would.
    ui.set_screen_size({o.width, o.height});
#endif
#if JIAKAO_HAS_ENGINE_INSPECTOR && JIAKAO_HAS_ENGINE_UI
    engine::inspector::add_panel_tool({"UI skins", game::toggle_skin_viewer});
#endif
#if JIAKAO_HAS_ENGINE_PHYSICS
    engine::install_physics(w);
#endif
    auto* scenes = w.add_system<engine::SceneManager>(content::scene_catalog());
    scenes->on_loaded([&w](const std::string&) { game::settings::apply_all(w); });
    content::register_resources(w);
    if (o.autopilot) game::autopilot::install_seat(w);
    if (!o.scene.empty() && !scenes->catalog().by_name(o.scene)) {
        error = fmt::format("no scene named \"{}\"", o.scene);
        return false;
    }
    if (o.scene.empty()) return scenes->load(w, 0);
    return scenes->load(w, o.scene);
}

bool load_scene(engine::World& w, const std::string& name) {
    auto* scenes = engine::scenes(w);
    return scenes && scenes->catalog().by_name(name) && scenes->load(w, name);
}

}  // namespace jiakao
