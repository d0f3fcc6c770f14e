/*
 * Builds the road-test examiner's part of the cockpit and hands back pointers to what the scene
 * must wire up later. `add_road_examiner` creates the `SceneJuhang` object, links it both ways
 * with the cockpit controller, fills its sound fields from two tables, then hangs the score,
 * navigation picture, prompt and penalty panel on the cockpit's upper canvas. The examiner reaches
 * its widgets and sounds through its own fields, while the prompt's parts go into the returned
 * `RoadExaminer`. The sounds come before the canvas check, so they are in place even when the
 * canvas is missing and the result holds only `examiner`.
 */
#include "content/cockpit/road_examiner_kit.h"

#include <memory>
#include <string>

#include "content/art/cockpit_art.h"
#include "content/art/navi_art.h"
#include "content/kit/ui_parts.h"
#include "engine/audio/clip_library.h"
#include "engine/ui/canvas.h"
#include "engine/ui/focus.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"

namespace content {

using engine::Color;
using engine::Object;
using engine::Vec2;
using engine::Vec4;
using SoundRef = engine::Ref<engine::AudioSource>;
namespace ui = engine::ui;

namespace {

const Color kShade{0.05f, 0.07f, 0.1f, 0.72f};

// Each source gets a child object of its own, so several sounds under one parent keep separate
// clips and can be found by name.
engine::AudioSource* sound(engine::World& w, Object& parent, const char* name, const char* clip) {
    auto* s = w.create(name, &parent)->add<engine::AudioSource>();
    s->clip = engine::clips(w).get(clip);
    return s;
}

// The handler is bound by its name as a string, so the compiler will not catch a misspelt or
// renamed `op`.
ui::Button& button(Object& o, engine::Component& target, const char* op) {
    auto* b = o.add<ui::Button>();
    b->on_click.bind(target, op);
    return *b;
}

/// The prompt panel's animator: "Open" fades it in, its end fades it out.
engine::AnimatorControllerRef navi_fade() {
    // Built on the first call and shared by later ones, so a change made to it through one
    // animator's reference would reach every other user.
    static const engine::AnimatorControllerRef made = [] {
        auto fade = [](const char* name, float from, float to, float seconds) {
            auto clip = std::make_shared<engine::AnimationClip>();
            clip->name = name;
            clip->tracks.push_back(
                {"", engine::AnimProperty::Alpha, {{0, Vec4(from)}, {seconds, Vec4(to)}}});
            return clip;
        };
        auto c = std::make_shared<engine::AnimatorController>();
        // Closed holds alpha 0 from the start; Open rises from 0 to 1 in 0.3 seconds and Close
        // falls from 1 to 0 in 0.5.
        c->states = {{"Closed", fade("Closed", 0, 0, 0), 1},
                     {"Open", fade("Open", 0, 1, 0.3f), 1},
                     {"Close", fade("Close", 1, 0, 0.5f), 1}};
        // The one bool drives everything: true leads from Closed or Close to Open, false from Open
        // to Close. Nothing leads back to Closed, so after the first showing the panel rests at
        // the end of Close, whose last key is also alpha 0.
        c->transitions = {{"Closed", "Open", {{"Open", true}}},
                          {"Close", "Open", {{"Open", true}}},
                          {"Open", "Close", {{"Open", false}}}};
        c->parameters = {{"Open", false}};
        return c;
    }();
    return made;
}

/// The examiner's voices, by field and clip.
struct Voice {
    // A pointer to the examiner's member, so one loop can fill all the fields as `e.*v.field`;
    // adding a sound takes a field and a table row.
    SoundRef game::SceneJuhang::*field;
    const char* name;
    const char* clip;
};
constexpr Voice kNaviVoices[] = {
    {&game::SceneJuhang::Left_300, "Left_300", "voice_navi_left_300"},
    {&game::SceneJuhang::Left_100, "Left_100", "voice_navi_left_100"},
    {&game::SceneJuhang::Left_10, "Left_10", "voice_navi_left_10"},
    {&game::SceneJuhang::Right_300, "Right_300", "voice_navi_right_300"},
    {&game::SceneJuhang::Right_100, "Right_100", "voice_navi_right_100"},
    {&game::SceneJuhang::Right_10, "Right_10", "voice_navi_right_10"},
    {&game::SceneJuhang::Str_300, "Str_300", "voice_navi_straight_300"},
    {&game::SceneJuhang::Str_100, "Str_100", "voice_navi_straight_100"},
    {&game::SceneJuhang::Str_10, "Str_10", "voice_navi_straight_10"},
    {&game::SceneJuhang::Uturn_300, "Uturn_300", "voice_navi_uturn_300"},
    {&game::SceneJuhang::Uturn_100, "Uturn_100", "voice_navi_uturn_100"},
    {&game::SceneJuhang::Uturn_10, "Uturn_10", "voice_navi_uturn_10"},
};
constexpr Voice kSounds[] = {
    {&game::SceneJuhang::gamjum, "gamjum", "penalty_tone"},
    {&game::SceneJuhang::silkyuck, "silkyuck", "disqualify_tone"},
    {&game::SceneJuhang::endment2, "endment2", "voice_pass"},
    {&game::SceneJuhang::endment3, "endment3", "voice_fail"},
    {&game::SceneJuhang::Button1, "Button1", "switch_click"},
    {&game::SceneJuhang::Button2, "Button2", "switch_click"},
};

/// The road-test score, in the cockpit's score box in place of the skills-test score.
ui::Text* road_score(engine::World& w, Object& canvas, int score) {
    // The box belongs to the cockpit, so the cockpit has to be built first. Without the box the
    // error is logged and null is returned, which then ends up in the examiner's `scoretext`.
    Object* box = canvas.find_child("ScoreBox");
    if (!box) {
        w.log().event("error", "the road examiner needs the cockpit's ScoreBox");
        return nullptr;
    }
    // Both scores share the one box, so the skills-test text is hidden or the two would be drawn
    // over each other.
    if (Object* skills = box->find_child("scoretext")) skills->set_active(false);
    ui::Text& t = kit::label(*box, "RoadScore", std::to_string(score), 32, {1, 1, 1, 1},
                             ui::TextAnchor::MiddleRight);
    ui::rect_of(t.object()).set_size_delta({-24, 0});  // off the corners, as the box's own
    return &t;
}

/// The road test's penalty panel: message, points, confirm, restart and leave.
Object& penalty_panel(game::SceneJuhang& e, game::GearSwich* cockpit, Object& canvas) {
    Object& panel = kit::placed(canvas, "RoadPanelAnim", {0.5f, 0.5f}, {0, 0}, {660, 360});
    kit::image(panel, art::panel({0.08f, 0.1f, 0.14f, 0.95f}));
    Object& message = kit::placed(panel, "gamjumtxt", {0.5f, 1}, {0, -30}, {600, 150});
    e.gamjumtxt = &kit::text(message, "", 30);
    Object& points = kit::placed(panel, "gamjumtxt2", {0.5f, 1}, {0, -180}, {600, 60});
    e.gamjumtxt2 = &kit::text(points, "", 40, {1, 0.35f, 0.3f, 1});
    struct Way {
        game::ObjRef game::SceneJuhang::*field;
        const char* name;
        const char* caption;
        engine::Component* target;
        const char* op;
    };
    // Confirm goes to the examiner itself, while restart and home go to the cockpit controller,
    // which may be null.
    const Way ways[] = {
        {&game::SceneJuhang::ButtonCh, "ButtonCh", "确认", &e, "gamjumokwin"},
        {&game::SceneJuhang::ButtonCh2, "ButtonCh2", "重新开始", cockpit, "playagainbtn"},
        {&game::SceneJuhang::ButtonCh3, "ButtonCh3", "返回首页", cockpit, "homebtn"},
    };
    // The centres fall at -200, 0 and 200; with buttons 180 wide that leaves gaps of 20 and a row
    // of 580 inside the panel's 660.
    float x = -200;
    for (const Way& way : ways) {
        Object& b = kit::placed(panel, way.name, {0.5f, 0}, {x, 24}, {180, 70});
        x += 200;
        kit::image(b, art::panel({0.2f, 0.45f, 0.85f, 1}));
        kit::caption(b, way.caption, 28);
        // Without a cockpit controller the restart and home buttons are still made and stored, but
        // a press does nothing.
        if (way.target) button(b, *way.target, way.op);
        e.*way.field = &b;
    }
    // The panel owns the keys while it is up; the back key pauses (content/cockpit/pause_menu).
    panel.add<ui::FocusScope>();
    // Hidden last, once its children exist and the examiner's fields point at them.
    panel.set_active(false);
    return panel;
}

}  // namespace

RoadExaminer add_road_examiner(engine::World& w, const Cockpit& cockpit, Object* main_car) {
    RoadExaminer r;
    Object& o = *w.create("SceneJuhang");
    auto& e = *o.add<game::SceneJuhang>();
    r.examiner = &e;
    e.imt3 = cockpit.controller;
    e.MainCar = main_car;
    // The controller's side of the link made by `imt3` above; the two must name each other.
    if (cockpit.controller) cockpit.controller->imt4 = &e;

    // Sounds: the navigation voices beside the cockpit's, so their words show as subtitles.
    for (const Voice& v : kSounds) e.*v.field = sound(w, o, v.name, v.clip);
    // If there is no controller, or it has no "Voices" child, the navigation voices fall back to
    // the examiner's own object.
    Object* voices =
        cockpit.controller ? cockpit.controller->object().find_child("Voices") : nullptr;
    for (const Voice& v : kNaviVoices) e.*v.field = sound(w, voices ? *voices : o, v.name, v.clip);

    Object* canvas = cockpit.canvas_up;
    if (!canvas) {
        w.log().event("error", "the road examiner needs the cockpit's canvas");
        return r;
    }
    e.scoretext = road_score(w, *canvas, e.score);

    // The navigation picture, right of the view below the signal switches.
    Object& picture = kit::placed(*canvas, "navi2", {1, 1}, {-270, -222}, {160, 120});
    auto* raw = picture.add<ui::RawImage>();
    raw->texture = art::navi_strip();
    // Display only: it must not catch touches meant for the controls around it.
    raw->raycast_target = false;
    picture.set_active(false);
    e.navi2 = &picture;
    e.Navi2RawImg = raw;

    // The navigation prompt: the arrow and the distance, faded in and out by the volumes.
    Object& prompt = kit::placed(*canvas, "NaviObject2", {0, 1}, {16, -222}, {230, 120});
    kit::image(prompt, art::panel(kShade)).raycast_target = false;
    // The group lets touches through the whole prompt and gives its parts a common alpha to fade
    // by.
    prompt.add<ui::CanvasGroup>()->blocks_raycasts = false;
    Object& arrow = kit::placed(prompt, "NaviObject", {0, 0.5f}, {12, 0}, {96, 96});
    r.NaviObject = &kit::image(arrow, art::navi_arrow(art::NaviTurn::Straight));
    r.NaviObject->raycast_target = false;
    Object& distance = kit::placed(prompt, "Mtext", {1, 0.5f}, {-50, 0}, {80, 70});
    r.Mtext = &kit::text(distance, "", 40, {1, 0.85f, 0.3f, 1}, ui::TextAnchor::MiddleRight);
    Object& unit = kit::placed(prompt, "MtextUnit", {1, 0.5f}, {-12, -8}, {36, 40});
    kit::text(unit, "米", 24, {0.85f, 0.88f, 0.92f, 1}, ui::TextAnchor::MiddleLeft);
    r.NaviAnim = prompt.add<engine::Animator>();
    r.NaviAnim->controller = navi_fade();
    prompt.set_active(false);
    r.NaviObject2 = &prompt;
    // The penalty panel last: it covers the navigation while it is up.
    e.PanelAnim = &penalty_panel(e, cockpit.controller, *canvas);
    // The index is cast straight to `NaviTurn`, so that enum's first four values must keep the
    // order left, right, straight on, U-turn promised by `NaviSprite`.
    for (int k = 0; k < 4; ++k) r.NaviSprite[k] = art::navi_arrow(static_cast<art::NaviTurn>(k));
    return r;
}

}  // namespace content
