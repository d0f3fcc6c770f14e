/*
 * Adds the menu's fixed controls and its fades to a canvas. Each function appends its elements
 * after those already there, so the order of the calls decides what lies on top. The buttons call
 * operations of the `MenuKeys` passed in, bound by name. The fades are covers whose animator runs
 * when the object is shown, so their users need only switch objects on and off. Whatever waits for
 * an event is built inactive; the opening fade alone among the covers starts shown.
 */
#include "content/menu/menu_panels.h"

#include "content/art/cockpit_art.h"
#include "content/art/menu_art.h"
#include "content/kit/ui_parts.h"
#include "engine/anim/animator.h"
#include "engine/ui/focus.h"
#include "engine/ui/selectable.h"

namespace content::menu {

namespace ui = engine::ui;
using engine::Color;
using engine::Vec2;
using engine::Vec4;

namespace {

const Color kInk{1, 1, 1, 1};
const Color kSoft{0.78f, 0.83f, 0.9f, 1};

/// An animator that plays `keys` (seconds, alpha) once on its object's colour each time
/// the object is shown.
engine::Animator& alpha_animation(engine::Object& o, const char* name,
                                  std::vector<engine::AnimationClip::Key> keys) {
    // Each call makes its own clip and controller, so changing the keys of one fade leaves the
    // others alone.
    auto clip = std::make_shared<engine::AnimationClip>();
    clip->name = name;
    clip->tracks.push_back({"", engine::AnimProperty::Alpha, std::move(keys)});
    auto c = std::make_shared<engine::AnimatorController>();
    c->states = {{name, clip, 1}};
    auto* a = o.add<engine::Animator>();
    a->controller = c;
    return *a;
}

/// A black cover over the whole canvas that pointers pass through.
engine::Object& cover(engine::Object& canvas, const char* name, Color c) {
    engine::Object& o = ui::add_element(canvas, name);
    ui::rect_of(o).stretch();
    ui::Image& i = kit::image(o, nullptr, c);
    // A cover still spans the canvas when its alpha is 0; as a pointer target it would keep
    // presses from the controls below it.
    i.raycast_target = false;
    return o;
}

// A captioned panel placed from the middle of `parent`; the caller binds the click on the button
// returned.
ui::Button& text_button(engine::Object& parent, const char* name, const char* words, Vec2 at,
                        Vec2 size, Color fill) {
    engine::Object& o = kit::placed(parent, name, {0.5f, 0.5f}, at, size);
    kit::image(o, art::panel(fill));
    kit::caption(o, words, 28);
    return *o.add<ui::Button>();
}

}  // namespace

engine::Object& add_waypoint_fade(engine::Object& canvas) {
    engine::Object& o = cover(canvas, "FadeShowAni", {0.02f, 0.03f, 0.06f, 0});
    // Clear at 0 s, 0.4 at 1 s and clear again at 2 s: the view dims but never goes black.
    alpha_animation(o, "Dip", {{0, Vec4(0)}, {1, Vec4(0.4f)}, {2, Vec4(0)}});
    o.set_active(false);
    return o;
}

void add_launch_fades(engine::Object& canvas, MenuFades& fades) {
    fades.launch = &cover(canvas, "FadeInEnd", {0, 0, 0, 0});
    alpha_animation(*fades.launch, "ToBlack", {{0, Vec4(0)}, {1, Vec4(1)}});
    fades.launch->set_active(false);
    // Starts opaque, matching its first key, and is left active, so the menu opens on black and
    // clears within 0.8 s.
    fades.opening = &cover(canvas, "FadeOut", {0, 0, 0, 1});
    alpha_animation(*fades.opening, "FromBlack", {{0, Vec4(1)}, {0.8f, Vec4(0)}});
}

void add_menu_frame(engine::Object& canvas) {
    engine::Object& band = kit::placed(canvas, "Shade", {0.5f, 0}, {0, 0}, {1280, 300});
    auto& r = ui::rect_of(band);
    r.set_anchors({0, 0}, {1, 0});
    // The anchors now span the canvas, so the width becomes an addition to it: 0 fits any screen,
    // and 300 stays the height.
    r.set_size_delta({0, 300});
    kit::image(band, art::shade_band()).raycast_target = false;

    // Made before the title and subtitle so that it lies behind them: it reaches from 30 to 162
    // below the top edge, and they fill 40 to 150.
    engine::Object& top = kit::placed(canvas, "TitleShade", {0, 1}, {36, -30}, {560, 132});
    kit::image(top, art::panel({0.03f, 0.05f, 0.09f, 0.62f})).raycast_target = false;
    engine::Object& title = kit::placed(canvas, "Title", {0, 1}, {64, -40}, {500, 76});
    kit::text(title, "驾考模拟器", 58, kInk, ui::TextAnchor::MiddleLeft);
    engine::Object& sub = kit::placed(canvas, "Subtitle", {0, 1}, {66, -114}, {500, 36});
    kit::text(sub, "选择模式，通过考试开放更多内容", 22, kSoft, ui::TextAnchor::MiddleLeft);

    engine::Object& hint = kit::placed(canvas, "KeysHint", {0.5f, 0}, {0, 26}, {900, 34});
    kit::text(hint, "← → 选择模式    Enter 开始    拖动或点击卡片    Esc 退出", 20,
              {0.85f, 0.88f, 0.93f, 0.9f});
}

void add_carousel_arrows(engine::Object& canvas, game::MenuKeys& keys) {
    struct Arrow {
        const char* name;
        const char* glyph;
        engine::Vec2 edge;  // anchor on the canvas
        float x;
        const char* op;
    };
    // The two rows mirror each other: opposite bottom corners, and 28 units inwards from each
    // edge. The last field must name an operation of `MenuKeys`, which the compiler can't check in
    // a string.
    for (const Arrow& a : {Arrow{"PreviousMode", "‹", {0, 0}, 28, "Previous"},
                           Arrow{"NextMode", "›", {1, 0}, -28, "Next"}}) {
        engine::Object& o = kit::placed(canvas, a.name, a.edge, {a.x, 254}, {60, 100});
        kit::image(o, art::panel({0.05f, 0.07f, 0.12f, 0.78f}));
        kit::label(o, "glyph", a.glyph, 64, kInk);
        o.add<ui::Button>()->on_click.bind(keys, a.op);
    }
}

LicenceCards add_licence_cards(engine::Object& canvas) {
    // Side by side at the top, left of the garage's button (200 wide, 36 from the corner).
    constexpr Vec2 kCard{176, 110};
    // Offsets of right edges from the canvas's right side. The second card ends at -252 and begins
    // at -428; the first ends 12 further left, at -252 - 176 - 12 = -440.
    constexpr float kRight = -36 - 200 - 16, kGap = 12;
    struct Card {
        const char* name;
        const char* kind;
        float x;
    };
    const Card cards[] = {{"Driverlicense1", "场地驾驶技能 合格", kRight - kCard.x - kGap},
                          {"Driverlicense2", "道路驾驶技能 合格", kRight}};
    // Both pointers start null, which is how the loop tells its turns apart: the first card fills
    // `first`, the next `second`. A third row would overwrite `second`.
    LicenceCards out;
    for (const Card& c : cards) {
        engine::Object& o = kit::placed(canvas, c.name, {1, 1}, {c.x, -36}, kCard);
        kit::image(o, art::licence_card()).raycast_target = false;
        engine::Object& head = kit::placed(o, "Head", {0.5f, 1}, {0, -2}, {168, 26});
        kit::text(head, "机动车驾驶证", 16, kInk);
        engine::Object& kind = kit::placed(o, "Kind", {0, 0.5f}, {62, 4}, {110, 22});
        kit::text(kind, c.kind, 12, {0.1f, 0.2f, 0.35f, 1}, ui::TextAnchor::MiddleLeft);
        o.set_active(false);
        (out.first ? out.second : out.first) = &o;
    }
    return out;
}

engine::Object& add_quit_panel(engine::Object& canvas, game::MenuKeys& keys) {
    engine::Object& dim = ui::add_element(canvas, "QuitPanel");
    ui::rect_of(dim).stretch();
    // Left as a pointer target, unlike the fades, so that presses beside the box stop here and
    // don't reach the menu behind.
    kit::image(dim, nullptr, {0, 0, 0, 0.65f});
    engine::Object& box = kit::placed(dim, "Box", {0.5f, 0.5f}, {0, 0}, {520, 250});
    kit::image(box, art::panel({0.09f, 0.11f, 0.16f, 0.97f}));
    engine::Object& ask = kit::placed(box, "Ask", {0.5f, 1}, {0, -40}, {460, 60});
    kit::text(ask, "退出游戏？", 38, kInk);
    // The buttons sit 110 either side of the middle and are 190 wide, which leaves a gap of 30
    // between them.
    ui::Button& quit =
        text_button(box, "QuitButton", "退出", {-110, -50}, {190, 70}, {0.78f, 0.2f, 0.18f, 1});
    quit.on_click.bind(keys, "Quit");
    ui::Button& stay =
        text_button(box, "StayButton", "取消", {110, -50}, {190, 70}, {0.2f, 0.45f, 0.85f, 1});
    stay.on_click.bind(keys, "StayInGame");
    auto* focus = dim.add<ui::FocusScope>();
    focus->first = &quit;  // Escape, then Enter: out; Escape twice: back in the menu
    focus->back = &stay;
    // Hidden last, once the box, the bindings and the focus are complete.
    dim.set_active(false);
    return dim;
}

}  // namespace content::menu
