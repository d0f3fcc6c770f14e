/*
 * Builds a canvas's loading screen in code and hands its parts to a `LoadingScreen` component. The
 * component sits on the canvas itself, while the visuals hang under one child that starts
 * inactive, so the component stays live while the screen is hidden. The fade animation is built
 * once and shared between screens.
 */
#include "content/kit/loading_screen_kit.h"

#include "content/art/cockpit_art.h"
#include "content/kit/ui_parts.h"
#include "engine/audio/clip_library.h"
#include "engine/ui/canvas.h"

namespace content::kit {

namespace ui = engine::ui;

namespace {

/// The curtain's fade to black once the load is well on (seconds of real time).
engine::AnimatorControllerRef curtain_fade() {
    // Built on the first call and shared by later ones. The track names its target, so the element
    // called "Curtain" below must keep that name for the fade to reach it.
    static const engine::AnimatorControllerRef fade = [] {
        auto clip = std::make_shared<engine::AnimationClip>();
        clip->name = "FadeToBlack";
        clip->tracks.push_back({"Curtain",
                                engine::AnimProperty::Alpha,
                                {{0, engine::Vec4(0)}, {0.3f, engine::Vec4(1)}}});
        auto c = std::make_shared<engine::AnimatorController>();
        c->states.push_back({"FadeToBlack", clip, 1});
        return c;
    }();
    return fade;
}

}  // namespace

game::LoadingScreen& add_loading_screen(engine::World& w, engine::Object& canvas) {
    auto* screen = canvas.add<game::LoadingScreen>();

    engine::Object& fade = ui::add_element(canvas, "FadeScreen");
    ui::rect_of(fade).stretch();
    kit::image(fade, {}, {0.03f, 0.04f, 0.07f, 0.88f});  // takes every pointer while shown

    engine::Object& caption = placed(fade, "LoadingText", {0.5f, 0.5f}, {0, 40}, {600, 60});
    kit::text(caption, "加载中…", 36);
    engine::Object& track = placed(fade, "LoadingTrack", {0.5f, 0.5f}, {0, -30}, {640, 26});
    kit::image(track, art::panel({0.12f, 0.13f, 0.16f, 1})).raycast_target = false;
    engine::Object& bar = ui::add_element(track, "loadingBar2");
    ui::rect_of(bar).stretch();
    // Stretched to the track, then 8 less each way: 632 by 18 within 640 by 26, so a rim of the
    // track shows round the bar.
    ui::rect_of(bar).set_size_delta({-8, -8});
    auto& fill = kit::image(bar, {}, {0.25f, 0.7f, 0.35f, 1});
    fill.type = ui::ImageType::Filled;
    fill.fill_method = ui::FillMethod::Horizontal;
    fill.fill_amount = 0;
    fill.raycast_target = false;

    // Made after the caption and the track, so it covers both as its alpha rises.
    engine::Object& curtain = ui::add_element(fade, "Curtain");
    ui::rect_of(curtain).stretch();
    kit::image(curtain, {}, {0, 0, 0, 0}).raycast_target = false;
    auto* ani = fade.add<engine::Animator>();
    ani->controller = curtain_fade();
    ani->unscaled_time = true;  // a load from a frozen panel fades too
    // Off until the fade is wanted; left on, it would start as soon as the screen is shown.
    ani->set_enabled(false);

    // Hangs from the canvas and not from the fade, since a source under an inactive object cannot
    // play.
    auto* click = w.create("LoadingClick", &canvas)->add<engine::AudioSource>();
    click->clip = engine::clips(w).get("switch_click");

    screen->ButtonSound = click;
    screen->loadingBar2 = &fill;
    screen->FadeScreen = &fade;
    screen->FadeScreenAni = ani;
    fade.set_active(false);
    return *screen;
}

}  // namespace content::kit
