/*
 * Builds a car showroom and its picking screen: a lit corner with a turntable, the display cars,
 * an orbit camera and a canvas of buttons. add_garage makes the pieces and hands them to one
 * DemoManager, whose methods the menu buttons call by name; a tour, if there is one, gets the
 * confirm click too. GarageFade drives a black cover's opacity from its own age, and PartSwing
 * opens and shuts parts of a car. The building order matters: the camera's direction turns the
 * stage, the stage's turntable carries the cars, and the door and spoiler buttons need the
 * finished car list.
 */
#include "content/menu/garage_kit.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <tuple>

#include <fmt/format.h>

#include "content/art/cockpit_art.h"
#include "content/car/car_bodies.h"
#include "content/kit/ui_parts.h"
#include "engine/audio/clip_library.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/mesh_builders.h"
#include "engine/render/mesh_renderer.h"
#include "engine/ui/canvas.h"
#include "engine/ui/focus.h"
#include "engine/ui/selectable.h"
#include "game/vehicle/car_number.h"
#include "game/vehicle/car_paint.h"

namespace content {

namespace ui = engine::ui;
namespace render = engine::render;
using engine::Vec2;
using engine::Vec3;

void GarageFade::describe(engine::TypeBuilder<GarageFade>& t) {
    t.field("rise", &GarageFade::rise)
        .field("hold", &GarageFade::hold)
        .field("fall", &GarageFade::fall)
        .field("age", &GarageFade::age);
}

// Restarts the fade and sets its first alpha at once, so a cover shown again does not begin with
// the value its last run ended on.
void GarageFade::on_enable() {
    age = 0;
    update();
}

// Alpha comes from the age before this step is added, so the first call works with exactly 0. With
// rise 0 the first branch is never taken, which keeps the division clear of zero, and the cover
// starts black. For rise 0, hold 0.3, fall 0.9, alpha is 1 up to 0.3 s, 0.5 at 0.75 s and 0 from
// 1.2 s. With fall 0 it drops straight to 0 after the hold. Without a CanvasGroup on the same
// object the age stands still too.
void GarageFade::update() {
    auto* group = object().get<ui::CanvasGroup>();
    if (!group) return;
    const float t = age;
    age += world().clock().delta();
    float a = 0;
    if (t < rise)
        a = t / rise;
    else if (t < rise + hold)
        a = 1;
    else if (fall > 0)
        a = 1 - std::min(1.0f, (t - rise - hold) / fall);
    group->alpha = a;
}

// The name "Toggle" given here is the one swing() binds to the button's click, so the two strings
// must stay the same.
void PartSwing::describe(engine::TypeBuilder<PartSwing>& t) {
    t.field("vehicle", &PartSwing::vehicle)
        .field("parts", &PartSwing::parts)
        .field("turns", &PartSwing::turns)
        .field("lifts", &PartSwing::lifts)
        .field("open", &PartSwing::open)
        .op("Toggle", &PartSwing::Toggle);
}

// Moves the parts by steps relative to their present pose, so no rest pose is stored: a door at
// yaw 0 goes to 55 on the first call and back to 0 on the second. This holds only while `open`
// matches the real pose; setting it without moving the parts would make the next call step the
// wrong way. The sign is read before `open` flips. If the vehicle is gone, nothing changes.
void PartSwing::Toggle() {
    engine::Object* v = vehicle.get();
    if (!v) return;
    const float sign = open ? -1.0f : 1.0f;
    open = !open;
    for (size_t i = 0; i < parts.size(); ++i) {
        // A part the model lacks is skipped, and `open` has flipped all the same. The three lists
        // run in parallel by index, and a shorter `turns` or `lifts` just leaves the remaining
        // parts without that motion.
        engine::Object* p = v->find_child(parts[i]);
        if (!p) continue;
        if (i < turns.size()) p->set_local_euler_angles(p->local_euler_angles() + sign * turns[i]);
        if (i < lifts.size()) p->set_local_position(p->local_position() + sign * lifts[i]);
    }
}

namespace {

constexpr float kPodiumRadius = 2.7f;  // metres
constexpr float kPodiumHeight = 0.3f;  // metres
constexpr float kRoom = 7.5f;          // metres from the turntable to each showroom wall
// The vehicles stand on the turntable as display models, small enough that the orbit
// camera's distances (4.5 m for most) show a whole car.
constexpr float kShowScale = 0.72f;

// `at` is the middle of the mesh in the parent's axes, which is why the callers lift each piece by
// half its height to stand it on the floor.
engine::Object* solid(engine::World& w, engine::Object* parent, const char* name, Vec3 at,
                      render::MeshRef mesh, engine::Color c) {
    engine::Object* o = w.create(name, parent);
    o->set_local_position(at);
    o->add<render::MeshRenderer>(std::move(mesh), render::make_material(c));
    return o;
}

engine::Object* lamp(engine::World& w, engine::Object* parent, Vec3 at, float intensity,
                     float range) {
    engine::Object* o = w.create("GarageLamp", parent);
    o->set_local_position(at);
    auto* l = o->add<render::Light>();
    l->type = render::LightType::Point;
    l->color = {1, 0.96f, 0.9f, 1};
    l->intensity = intensity;
    l->range = range;
    return o;
}

/// The showroom corner: a tiled floor, two walls behind the turntable (seen from where the
/// menu's camera looks), a lit podium with a bright ring. Returns the turntable's top.
engine::Object* stage(engine::World& w, Vec3 at, float yaw) {
    engine::Object* root = w.create("GarageStage");
    root->set_position(at);
    root->set_euler_angles({0, yaw, 0});
    solid(w, root, "ShowroomFloor", {0, 0.01f, 0}, render::box_mesh({2 * kRoom, 0.02f, 2 * kRoom}),
          {0.16f, 0.17f, 0.19f, 1});
    solid(w, root, "ShowroomBackWall", {0, 2.5f, kRoom}, render::box_mesh({2 * kRoom, 5, 0.3f}),
          {0.36f, 0.39f, 0.45f, 1});
    solid(w, root, "ShowroomSideWall", {kRoom, 2.5f, 0}, render::box_mesh({0.3f, 5, 2 * kRoom}),
          {0.3f, 0.33f, 0.38f, 1});
    // The wall is 0.3 m thick, so its inner face lies at 7.5 - 0.15 = 7.35 m. This 0.1 m deep
    // strip, centred at 7.3 m, ends exactly there and stays in front of the wall; the stripe on
    // the side wall is placed by the same sum.
    solid(w, root, "ShowroomLightStrip", {0, 4.2f, kRoom - 0.2f},
          render::box_mesh({2 * kRoom - 1, 0.25f, 0.1f}), {1, 0.97f, 0.88f, 1});
    solid(w, root, "ShowroomStripe", {kRoom - 0.2f, 0.9f, 0},
          render::box_mesh({0.1f, 0.18f, 2 * kRoom - 1}), {0.95f, 0.45f, 0.08f, 1});
    // Being 0.1 m wider in radius than the podium and only 0.08 m tall, the ring shows as a narrow
    // rim round its foot.
    solid(w, root, "PodiumRing", {0, 0.04f, 0},
          render::cylinder_mesh(kPodiumRadius + 0.1f, 0.08f, 48), {0.7f, 0.6f, 0.38f, 1});
    solid(w, root, "Podium", {0, kPodiumHeight / 2, 0},
          render::cylinder_mesh(kPodiumRadius, kPodiumHeight, 48), {0.24f, 0.25f, 0.28f, 1});
    lamp(w, root, {-3.5f, 4.5f, -2.5f}, 1.6f, 14);
    lamp(w, root, {3.5f, 4.5f, 2.5f}, 1.2f, 14);
    lamp(w, root, {0, 3, -5}, 0.8f, 10);
    engine::Object* top = w.create("Turntable", root);
    top->set_local_position({0, kPodiumHeight, 0});
    // The scale passes to everything parented to the turntable, so positions given under it shrink
    // too: a length of 1 m shows as 0.72 m.
    top->set_local_scale(Vec3(kShowScale));
    return top;
}

// An empty caption leaves a plain panel, for callers that put their own arrow, label or words on
// the button. The component is returned so that the caller can bind its click; the element itself
// is reached through object().
ui::Button& button(engine::Object& parent, const char* name, Vec2 anchor, Vec2 pos, Vec2 size,
                   const std::string& caption, engine::Color fill, int font = 28) {
    engine::Object& b = kit::placed(parent, name, anchor, pos, size);
    kit::image(b, art::panel(fill));
    if (!caption.empty()) kit::caption(b, caption, font);
    return *b.add<ui::Button>();
}

// Makes a full-screen black image whose CanvasGroup GarageFade drives. Both raycast switches are
// off because the element stays in place after it has faded out, and would otherwise take the
// clicks meant for the buttons.
engine::Object& cover(engine::Object& canvas, const char* name, float rise, float hold,
                      float fall) {
    engine::Object& o = ui::add_element(canvas, name);
    ui::rect_of(o).stretch();
    kit::image(o, nullptr, {0, 0, 0, 1}).raycast_target = false;
    o.add<ui::CanvasGroup>()->blocks_raycasts = false;
    auto* fade = o.add<GarageFade>();
    fade->rise = rise;
    fade->hold = hold;
    fade->fall = fall;
    return o;
}

// Puts a PartSwing on the button's own object and binds the click to it. The object must already
// carry a ui::Button, since the lookup is used unchecked, and `turns` and `lifts` must follow the
// order of `parts`.
PartSwing& swing(engine::Object& button_obj, engine::Object* vehicle,
                 std::vector<std::string> parts, std::vector<Vec3> turns,
                 std::vector<Vec3> lifts = {}) {
    auto* s = button_obj.add<PartSwing>();
    s->vehicle = vehicle;
    s->parts = std::move(parts);
    s->turns = std::move(turns);
    s->lifts = std::move(lifts);
    button_obj.get<ui::Button>()->on_click.bind(*s, "Toggle");
    return *s;
}

}  // namespace

// Tour, camera and main menu may each be missing, and each has a fallback below; the other hooks
// are passed to the manager as they come. A tour not given in the hooks is looked up in the world,
// so it has to exist before this call. The returned manager belongs to the object created here.
game::DemoManager& add_garage(engine::World& w, const GarageHooks& hooks) {
    engine::Object* manager_obj = w.create("Demo manager");
    auto* d = manager_obj->add<game::DemoManager>();
    auto* click = w.create("GarageClick", manager_obj)->add<engine::AudioSource>();
    click->clip = engine::clips(w).get("switch_click");
    d->ButtonSound = click;

    // The stage faces the menu's camera: its walls stand behind the turntable from there.
    game::cameraMoveTest* tour = hooks.tour ? hooks.tour : w.find_component<game::cameraMoveTest>();
    // The given camera wins, then the object the tour sits on; only when there is neither is a
    // camera made. Whichever it is also receives the orbit component further down.
    engine::Object* cam = hooks.camera ? hooks.camera : tour ? &tour->object() : nullptr;
    if (!cam) {
        cam = w.create("GarageCamera");
        cam->set_position(hooks.stage + Vec3(-4.5f, 2.4f, -5.5f));
        cam->look_at(hooks.stage + Vec3(0, 0.8f, 0));
        cam->add<render::Camera>()->field_of_view = 50;
    }
    const Vec3 look = cam->forward();
    // Only the horizontal part of the view direction counts, so the stage's +Z points away from
    // the camera while the floor stays level. For the camera made above, look is along (4.5, -1.6,
    // 5.5) and the yaw comes to about 39 degrees.
    const float yaw = std::atan2(look.x, look.z) * 180.0f / 3.14159265f;
    engine::Object* top = stage(w, hooks.stage, yaw);
    engine::Object* target = w.create("GarageTarget", top);
    target->set_local_position(
        {0, 0.35f, 0});  // below the car's middle: it shows above the colours

    // A car's place in the list is its car number. Entries 3, 10 and 11 are fetched by index below
    // without a check, so there must be at least twelve cars and their order must be kept.
    for (int i = 0; i < game::kCarCount; ++i) {
        engine::Object* car = build_vehicle_model(w, i, top);
        // Seen from the camera, a yaw of 180 would turn a model's +Z straight back at the viewer;
        // 215 is 35 degrees past that, for a three-quarter view.
        car->set_local_euler_angles({0, 215, 0});
        d->sportsCars.emplace_back(car);
    }
    engine::Object* car10 = d->sportsCars[10].get();
    engine::Object* car11 = d->sportsCars[11].get();
    // Gives null when the model has no such child or the child has no renderer, so the three trim
    // fields set from it can be null.
    auto part = [](engine::Object* car, const char* path) -> render::MeshRenderer* {
        engine::Object* o = car->find_child(path);
        return o ? o->get<render::MeshRenderer>() : nullptr;
    };
    // Car 10's two finishes on its trim, as the player car wears them.
    d->FerrariMat = part(car10, "FerrariTrim");
    d->FerrariMat1 = part(car10, "FerrariTrim1");
    d->FerrariMat2 = part(car10, "FerrariTrim2");
    d->FerrariRed =
        render::make_material({0.75f, 0.02f, 0.03f, 1}, nullptr, "Standard", "FerrariRed");
    d->FerrariWhite =
        render::make_material({0.95f, 0.95f, 0.93f, 1}, nullptr, "Standard", "FerrariWhite");

    auto* orbit = cam->add<game::MouseOrbit>();
    orbit->target = target;
    orbit->distance = 4.5f;
    orbit->yMinLimit = 12;  // degrees: the garage is seen from above the podium's rim
    // The orbit starts disabled, so the camera keeps its pose until the component is switched on.
    // The manager's two orbit fields below hold this same component.
    orbit->set_enabled(false);
    d->maincamera = cam;
    d->MouseOrbit = orbit;
    d->mouseorbit = orbit;
    d->cameramovetest = tour;
    d->GameName = hooks.title;
    d->DriverLicense1 = hooks.licence1;
    d->DriverLicense2 = hooks.licence2;
    d->Ginung = hooks.ginung;
    d->Juhang = hooks.juhang;

    // ---- the garage canvas
    engine::Object& canvas = ui::add_canvas(w, "GarageCanvas", 5);
    d->FirstFade = &cover(canvas, "FirstFade", 0, 0.3f, 0.9f);

    engine::Object& carok = ui::add_element(canvas, "Carok");
    ui::rect_of(carok).stretch();
    d->Carok = &carok;

    engine::Object& head = kit::placed(carok, "GarageTitle", {0, 1}, {36, -32}, {330, 96});
    kit::image(head, art::panel({0.04f, 0.06f, 0.1f, 0.7f})).raycast_target = false;
    engine::Object& head_text = kit::placed(head, "Caption", {0, 1}, {24, -10}, {290, 50});
    kit::text(head_text, "车库", 40, {1, 1, 1, 1}, ui::TextAnchor::MiddleLeft);
    engine::Object& head_sub = kit::placed(head, "Hint", {0, 0}, {24, 8}, {290, 32});
    kit::text(head_sub, "选择车辆和车身颜色", 22, {0.8f, 0.84f, 0.9f, 1},
              ui::TextAnchor::MiddleLeft);

    ui::Button& back = button(carok, "BackButton", {1, 1}, {-36, -36}, {170, 64}, "返回",
                              {0.3f, 0.32f, 0.36f, 0.92f});
    back.on_click.bind(*d, "CarSelectBack");

    engine::Object& plate = kit::placed(carok, "CarName", {0.5f, 1}, {0, -36}, {380, 64});
    kit::image(plate, art::panel({0.08f, 0.08f, 0.1f, 0.85f})).raycast_target = false;
    kit::label(plate, "caption", "限量版 · 经典掀背车", 28, {1, 0.85f, 0.4f, 1});
    d->CarName = &plate;

    engine::Object& change = ui::add_element(carok, "changebutton");
    ui::rect_of(change).stretch();
    d->changebutton = &change;
    ui::Button& previous = button(change, "PreviousCar", {0, 0.5f}, {36, 0}, {150, 150}, "",
                                  {0.1f, 0.12f, 0.16f, 0.75f});
    previous.on_click.bind(*d, "showPreviousCar");
    ui::Button& next =
        button(change, "NextCar", {1, 0.5f}, {-36, 0}, {150, 150}, "", {0.1f, 0.12f, 0.16f, 0.75f});
    next.on_click.bind(*d, "showNextCar");
    // Both buttons were made without a caption; each gets an arrow at the top and its words at the
    // bottom instead. The arrow ignores raycasts, leaving the click to the button's panel.
    for (auto [b, left, words] :
         {std::tuple{&previous, true, "上一辆"}, std::tuple{&next, false, "下一辆"}}) {
        engine::Object& arrow = kit::placed(b->object(), "Arrow", {0.5f, 1}, {0, -14}, {86, 86});
        kit::image(arrow, art::signal_arrow(left, true)).raycast_target = false;
        engine::Object& words_obj =
            kit::placed(b->object(), "Words", {0.5f, 0}, {0, 10}, {140, 36});
        kit::text(words_obj, words, 24);
    }

    constexpr int kColours = static_cast<int>(game::kPaintSwatches.size());
    constexpr float kSwatch = 52, kGap = 14;
    // The width leaves one gap before each swatch and one after the last. Swatch c starts at 14 +
    // 66 * c, so swatch 2 starts at 146; with eight colours the last would end at 528 in a row 542
    // wide.
    engine::Object& row = kit::placed(carok, "colormenu", {0.5f, 0}, {0, 122},
                                      {kColours * (kSwatch + kGap) + kGap, kSwatch + 2 * kGap});
    kit::image(row, art::panel({0.04f, 0.06f, 0.1f, 0.7f}));
    d->colormenu = &row;
    for (int c = 0; c < kColours; ++c) {
        const std::string name = fmt::format("Color{}", c);
        engine::Object& b = kit::placed(row, name.c_str(), {0, 0.5f},
                                        {kGap + c * (kSwatch + kGap), 0}, {kSwatch, kSwatch});
        auto& swatch = kit::image(b, art::panel({1, 1, 1, 1}), game::kPaintSwatches[c]);
        // The swatch number travels with the click, so one method serves the whole row. The loop
        // keeps button c, paint c and colorButtons entry c in step.
        b.add<ui::Button>()->on_click.bind(*d, "changeColor", engine::Value(c));
        d->colorButtons.emplace_back(&swatch);
    }

    ui::Button& ok =
        button(carok, "CarSelectOkBtn", {0.5f, 0}, {0, 30}, {300, 76}, "", {0.16f, 0.62f, 0.3f, 1});
    ok.on_click.bind(*d, "CarSelectok");
    if (tour) ok.on_click.bind(*tour, "startCouR");
    d->CarSelectOkBtn = &ok.object();
    d->SelectCarText = &kit::label(ok.object(), "SelectCarText", "选择", 34);
    if (tour) tour->ButtonText = d->SelectCarText;  // the tour restarts on a real choice
    engine::Object& badge_owner = ui::add_element(ok.object(), "VideoIcon", {1, 1});
    engine::Object& badge = kit::placed(badge_owner, "VideoBadge", {0.5f, 0.5f}, {0, 0}, {84, 34});
    kit::image(badge, art::panel({0.9f, 0.2f, 0.15f, 1})).raycast_target = false;
    kit::label(badge, "caption", "▶ 视频", 22);
    // The owner is pinned to the confirm button's top right corner, 50 left and 18 down; the badge
    // is centred on it and moves along.
    ui::rect_of(badge_owner).set_anchors({1, 1}, {1, 1});
    ui::rect_of(badge_owner).set_anchored_position({-50, -18});
    badge_owner.add<game::PlayVideoIcon>();

    // This notice spans heights 36 to 100 at the bottom centre, inside the confirm button's 30 to
    // 106, so the two would overlap if shown together.
    engine::Object& gift = kit::placed(carok, "GiftCarText", {0.5f, 0}, {0, 36}, {700, 64});
    kit::image(gift, art::panel({0.08f, 0.08f, 0.1f, 0.85f})).raycast_target = false;
    kit::label(gift, "caption", "在城市中找到摩托车礼物后即可选择", 28, {1, 0.85f, 0.4f, 1});
    d->GiftCarText = &gift;

    const engine::Color extra_fill{0.2f, 0.45f, 0.85f, 0.95f};
    ui::Button& door =
        button(carok, "OpenDoorBtn", {1, 0.5f}, {-36, -110}, {170, 60}, "开关车门", extra_fill, 26);
    // The doors turn about Y by opposite angles so that they open as a mirrored pair; car 11's
    // pair below turns about X by the same angle on both sides. The two door buttons share one
    // place on the screen, as do the two spoiler buttons, so only the current car's should be
    // active.
    swing(door.object(), car10, {"Door_L", "Door_R"}, {{0, 55, 0}, {0, -55, 0}});
    d->OpenDoorBtn = &door.object();
    ui::Button& door_lafe = button(carok, "OpenDoorBtnLafe", {1, 0.5f}, {-36, -110}, {170, 60},
                                   "开关车门", extra_fill, 26);
    swing(door_lafe.object(), car11, {"LaFeDoorL", "LaFeDoorR"}, {{55, 0, 0}, {55, 0, 0}});
    d->OpenDoorBtnLafe = &door_lafe.object();
    ui::Button& spoiler =
        button(carok, "SpoilerBtn", {1, 0.5f}, {-36, -185}, {170, 60}, "升降尾翼", extra_fill, 26);
    swing(spoiler.object(), d->sportsCars[3].get(), {"Bugatti_Spoiler"}, {{-20, 0, 0}},
          {{0, 0.15f, 0}});
    d->SpoilerBtn = &spoiler.object();
    ui::Button& spoiler_lafe = button(carok, "LaferrariSpoilerBtn", {1, 0.5f}, {-36, -185},
                                      {170, 60}, "升降尾翼", extra_fill, 26);
    swing(spoiler_lafe.object(), car11, {"Laferrari_Spoiler"}, {{-20, 0, 0}}, {{0, 0.15f, 0}});
    d->LaferrariSpoilerBtn = &spoiler_lafe.object();

    // The keyboard: Enter presses the confirm button, Escape the way back; the arrows browse.
    auto* scope = carok.add<ui::FocusScope>();
    scope->first = &ok;
    scope->back = &back;
    // The key handler sits on the manager's object, outside Carok, so hiding the garage screen
    // does not deactivate it.
    auto* keys = manager_obj->add<game::GarageKeys>();
    keys->garage = d;
    keys->scope = scope;
    keys->confirm = &ok;
    keys->next = &next;

    // Each piece is switched off on its own as well as through Carok. Activating Carok alone
    // therefore shows just the title and the back button; the rest must be activated one by one.
    for (auto* o : {&carok, &change, &row, &ok.object(), &gift, &plate, &door.object(),
                    &door_lafe.object(), &spoiler.object(), &spoiler_lafe.object()})
        o->set_active(false);
    carok.set_active(false);

    // Clear at first, black from 0.8 s to 1.2 s, clear again at 2.0 s. Unlike the first cover this
    // one takes clicks, which needs both switches turned back on. It goes on taking them once it
    // is clear, because GarageFade never deactivates its object, so it has to be deactivated after
    // use. Activating it again replays the fade from the start.
    engine::Object& fade = cover(canvas, "FadeShowAni", 0.8f, 0.4f, 0.8f);
    fade.get<ui::CanvasGroup>()->blocks_raycasts = true;
    fade.get<ui::Image>()->raycast_target = true;
    fade.set_active(false);
    d->FadeShowAni = &fade;

    // The main menu's way in; without a menu panel the button itself goes while open.
    engine::Object* menu = hooks.main_menu ? hooks.main_menu : &canvas;
    // Without a menu panel the button hangs on the canvas itself and not under Carok, which starts
    // hidden and would hide the way in with it.
    ui::Button& open = button(*menu, "GarageButton", {1, 1}, {-36, -36}, {200, 72}, "车库",
                              {0.92f, 0.55f, 0.1f, 1}, 32);
    open.on_click.bind(*d, "CarSelect");
    // The fallback is the button and not the canvas that holds it: hiding the canvas as the "menu"
    // would hide the whole garage screen. The button also shares its corner with the back button,
    // so it must be gone while the garage is open.
    d->mainmenu = hooks.main_menu ? hooks.main_menu : &open.object();
    return *d;
}

}  // namespace content
