#include "game/flow/intro_movie.h"

#include "engine/render/render_system.h"
#include "engine/scenes/scenes.h"
#include "engine/video/full_screen.h"

namespace game {

namespace {

/// Marks a world whose intro movie has started; scenes come and go, the world stays.
struct IntroPlayed : engine::System {};

}  // namespace

bool intro_played(engine::World& w) {
    return w.system<IntroPlayed>() != nullptr;
}

void IntroMovie::describe(engine::TypeBuilder<IntroMovie>& t) {
    t.field("selectedVideo", &IntroMovie::selectedVideo)
        .field("BeforeIntro", &IntroMovie::BeforeIntro)
        .op("BeforIntro", &IntroMovie::BeforIntro);
}

void IntroMovie::BeforIntro() {
    if (auto* o = BeforeIntro.get()) o->set_active(false);
}

bool IntroMovie::playing() const {
    const auto* s = screen_.get();
    return s && s->active_in_hierarchy();
}

void IntroMovie::on_start() {
    invoke("BeforIntro", 0.1f);
    engine::render::render_system(world()).set_orientation(
        engine::render::Orientation::LandscapeLeft);
    // The run's way in comes behind a loading bar; a scene loaded at once (a developer's
    // --scene, a script's `scene`) opens ready to use.
    const auto* scenes = engine::scenes(world());
    if (intro_played(world()) || !scenes || !scenes->active_loaded_async()) {
        BeforIntro();  // no movie to wait for
        return;
    }
    world().add_system<IntroPlayed>();
    auto& movie = engine::video::play_full_screen(world(), selectedVideo, {0, 0, 0, 1},
                                                  engine::video::MovieCancel::OnInput);
    screen_ = &movie.object();
}

void ButtonInvoke_Intro::describe(engine::TypeBuilder<ButtonInvoke_Intro>& t) {
    t.field("ButtonOK", &ButtonInvoke_Intro::ButtonOK)
        .field("ButtonOK2", &ButtonInvoke_Intro::ButtonOK2)
        .field("FirstFade", &ButtonInvoke_Intro::FirstFade)
        .field("God1", &ButtonInvoke_Intro::God1);
}

void ButtonInvoke_Intro::on_start() {
    for (auto* ref : {&FirstFade, &God1})
        if (auto* o = ref->get()) o->set_active(true);
}

}  // namespace game
