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

void apply_quality(engine::World& w, engine::store::Prefs& prefs, const std::string& asked) {
    namespace render = engine::render;
    if (!asked.empty()) prefs.set_text(kQualityPref, asked);
    // Medium unless the player chose: shadows without multisampling keep a software
    // renderer above 50 frames a second.
    const std::string kept = prefs.get_text(kQualityPref, "medium");
    render::Quality q = render::Quality::Medium;
    if (!render::parse_quality(kept, q))
        w.log().warning(fmt::format("preference {} is \"{}\", not low, medium or high; medium used",
                                    kQualityPref, kept));
    render::set_quality(render::render_settings(w), q);
}

bool set_up_world(engine::World& w, const Options& o, std::string& error) {
    w.random().seed(o.seed);
    auto& prefs =
        engine::store::install_prefs(w, o.prefs.empty() ? engine::store::default_path() : o.prefs);
    apply_quality(w, prefs, o.quality);
    engine::audio(w);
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
