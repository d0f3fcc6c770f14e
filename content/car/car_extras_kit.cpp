#include "content/car/car_extras_kit.h"

#include <cmath>

#include "content/art/cockpit_art.h"
#include "content/kit/ui_parts.h"
#include "engine/anim/animator.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_builders.h"
#include "engine/render/mesh_renderer.h"
#include "engine/ui/pointer.h"
#include "engine/ui/selectable.h"
#include "game/link/cockpit_link.h"
#include "game/vehicle/car_catalogue.h"
#include "game/vehicle/car_extras.h"
#include "game/vehicle/car_measures.h"

namespace content {

namespace {

using engine::Object;
using engine::Vec3;
namespace render = engine::render;
namespace ui = engine::ui;
using Clip = engine::AnimationClip;

constexpr float kSwing = 0.8f;  ///< seconds a door or spoiler takes

/// The interior models of the driver's seat.
constexpr engine::Ref<Object> game::GearSwich::*kInteriors[] = {
    &game::GearSwich::InsideView, &game::GearSwich::InsideViewSuperCar,
    &game::GearSwich::InsideViewK9, &game::GearSwich::InsideViewFerrari,
    &game::GearSwich::InsideViewBugatti};

/// A clip turning (and lifting) a part from its rest pose by `turn` degrees and `lift` metres,
/// or back when `back`.
engine::AnimationClipRef move_clip(const char* name, const Object& part, Vec3 turn, Vec3 lift,
                                   bool back) {
    const Vec3 rest_turn = part.local_euler_angles(), rest_at = part.local_position();
    engine::Vec4 a(rest_turn, 0), b(rest_turn + turn, 0);
    engine::Vec4 p(rest_at, 0), q(rest_at + lift, 0);
    if (back) std::swap(a, b), std::swap(p, q);
    auto clip = std::make_shared<Clip>();
    clip->name = name;
    clip->tracks.push_back({"", engine::AnimProperty::LocalRotation, {{0, a}, {kSwing, b}}});
    clip->tracks.push_back({"", engine::AnimProperty::LocalPosition, {{0, p}, {kSwing, q}}});
    return clip;
}

/// One way a part moves: its opening and closing states.
struct Move {
    const char* opening;
    const char* closing;
    Vec3 turn, lift;
};

/// An animator on `part` with an idle first state and each move's two states.
engine::Animator* animate(Object* part, std::initializer_list<Move> moves) {
    if (!part) return nullptr;
    auto c = std::make_shared<engine::AnimatorController>();
    c->states.push_back({"Rest", nullptr, 1});
    for (const Move& m : moves) {
        c->states.push_back({m.opening, move_clip(m.opening, *part, m.turn, m.lift, false), 1});
        c->states.push_back({m.closing, move_clip(m.closing, *part, m.turn, m.lift, true), 1});
    }
    auto* a = part->add<engine::Animator>();
    a->controller = c;
    return a;
}

/// A hidden cockpit button at the top right, below the bar; the car's start step shows it.
ui::Image& extra_button(Object& canvas, const char* name, float x, const char* caption,
                        const ui::SpriteRef& off) {
    Object& o = kit::placed(canvas, name, {0, 1}, {x, -118}, {90, 90});
    ui::Image& img = kit::image(o, off);
    o.add<ui::Button>();
    kit::caption(o, caption, 20);
    o.set_active(false);
    return img;
}

/// A toggle of `part`'s own type on `button`.
game::DoorToggle* add_toggle(Object& button, game::DoorPart part) {
    using P = game::DoorPart;
    switch (part) {
        case P::FerrariDoorL:
            return button.add<game::FerrariDoorL>();
        case P::FerrariDoorR:
            return button.add<game::FerrariDoorR>();
        case P::FerrariDoorL_JU:
            return button.add<game::FerrariDoorL_JU>();
        case P::FerrariDoorR_JU:
            return button.add<game::FerrariDoorR_JU>();
        case P::LaFerrariDoorL:
            return button.add<game::LaFerrariDoorL>();
        case P::LaFerrariDoorR:
            return button.add<game::LaFerrariDoorR>();
        case P::BugattiSpoiler:
            return button.add<game::BugattiSpoiler>();
        case P::LaferrariSpoiler:
            return button.add<game::LaferrariSpoiler>();
    }
    return nullptr;
}

/// A part a button moves: its path under the car's body, its toggle, how far it turns and
/// rises (degrees, metres from its rest pose).
struct PartRow {
    const char* path;
    game::DoorPart part;
    Vec3 turn, lift;
};
/// A button of the cockpit and the parts it moves on one car's body; the first part's
/// toggle changes the button's picture.
struct ButtonRow {
    int car;
    const char* name;
    float x;  ///< canvas units from the left
    const char* caption;
    game::ObjRef game::CarControleScriptAndroid::*field;
    std::vector<PartRow> parts;
};

const std::vector<ButtonRow>& button_rows() {
    using P = game::DoorPart;
    using C = game::CarControleScriptAndroid;
    static const std::vector<ButtonRow> kRows = {
        // Car 10's doors swing out about their front hinges.
        {10,
         "FerrariDoorBtn",
         845,
         "车门",
         &C::FerrariDoorBtn,
         {{"Door_L", P::FerrariDoorL, {0, 55, 0}, {}},
          {"Door_R", P::FerrariDoorR, {0, -55, 0}, {}}}},
        // Car 11's rise about their roof hinges.
        {11,
         "LaFerrariDoorBtn",
         845,
         "车门",
         &C::LaFerrariDoorBtn,
         {{"LaFeDoorL", P::LaFerrariDoorL, {55, 0, 0}, {}},
          {"LaFeDoorR", P::LaFerrariDoorR, {55, 0, 0}, {}}}},
        {11,
         "LaFerrariSpoilerBtn",
         945,
         "尾翼",
         &C::LaFerrariSpoilerBtn,
         {{"Laferrari_Spoiler", P::LaferrariSpoiler, {-20, 0, 0}, {0, 0.15f, 0}}}},
        {3,
         "BugattiSpoilerBtn",
         945,
         "尾翼",
         &C::BugattiSpoilerBtn,
         {{"Bugatti_Spoiler", P::BugattiSpoiler, {-20, 0, 0}, {0, 0.15f, 0}}}},
    };
    return kRows;
}

/// Car 3's spoiler raised steeper as the air brake (the car's looks play it).
constexpr Move kAirBrake{
    "Bugatti_spoiler_UpUp", "Bugatti_spoiler_DownDown", {-50, 0, 0}, {0, 0.2f, 0}};

void doors_and_spoilers(CarRig& rig, Object& canvas) {
    auto& car = *rig.controller;
    const ui::SpriteRef off = art::panel({0.05f, 0.07f, 0.1f, 0.72f});
    const ui::SpriteRef on = art::panel({0.2f, 0.45f, 0.85f, 0.9f});
    for (const ButtonRow& row : button_rows()) {
        Object* body =
            row.car < static_cast<int>(car.carnum.size()) ? car.carnum[row.car].get() : nullptr;
        ui::Image& picture = extra_button(canvas, row.name, row.x, row.caption, off);
        Object& button = picture.object();
        car.*row.field = &button;
        for (const PartRow& p : row.parts) {
            const game::DoorStates& states = game::door_states(p.part);
            Object* part = body ? body->find_child(p.path) : nullptr;
            const bool air_brake = p.part == game::DoorPart::BugattiSpoiler;
            const Move move{states.opening, states.closing, p.turn, p.lift};
            engine::Animator* anim =
                air_brake ? animate(part, {move, kAirBrake}) : animate(part, {move});
            game::DoorToggle* t = add_toggle(button, p.part);
            t->anim = anim;
            if (states.changes_picture) t->Doorobject = &picture;
            t->Dooron = on;
            t->Dooroff = off;
            button.get<ui::Button>()->on_click.bind(*t, "Door");
            if (auto* looks = car.looks.get(); air_brake && looks && !looks->SpoilerAnim)
                looks->SpoilerAnim = anim;
        }
    }
}

/// The super cars' nitro button above the brake pedal, held for nitro.
void nitro(engine::World& w, CarRig& rig, Object& canvas) {
    const int chosen = game::chosen_car(w);
    if (game::car_info(chosen).kind != game::CarKind::SuperCar) return;
    Object& o = kit::placed(canvas, "NitroBtn", {1, 0}, {-148, 180}, {170, 64});
    kit::image(o, art::panel({0.75f, 0.3f, 0.05f, 0.85f}));
    kit::caption(o, "氮气加速", 22);
    game::NitroChk* n = chosen == 11 ? o.add<game::NitroChkLafe>() : o.add<game::NitroChk>();
    n->imt = rig.controller;
    auto* t = o.add<ui::EventTrigger>();
    t->on(ui::PointerEventKind::Down).bind(*n, "NitroChkUp");
    t->on(ui::PointerEventKind::Up).bind(*n, "NitroChkDown");
}

/// The nitro flames behind the chosen car's tail, hidden until the accelerator shows them
/// with nitro on (car 11's are its own object).
void nitro_flames(engine::World& w, CarRig& rig) {
    auto* looks = rig.controller->looks.get();
    if (!looks) return;
    const int chosen = game::chosen_car(w);
    const auto& m = game::car_measures(chosen);
    const Vec3 centre = m.box_centre();
    const float tail = centre.z - m.box_size_m.z / 2, low = centre.y - m.box_size_m.y / 2 + 0.2f;
    auto flame = render::make_material({1, 0.55f, 0.15f, 0.8f}, nullptr, "Additive", "nitro");
    const bool lafe = game::car_info(chosen).nitro_flame == game::NitroFlame::NitroLafe;
    Object* o = w.create(lafe ? "NitroLafe" : "Nitro", rig.car);
    for (float x : {-0.3f, 0.3f}) {
        Object* jet = w.create("flame", o);
        jet->set_local_position({x, low, tail - 0.25f});
        jet->set_local_euler_angles({90, 0, 0});  // along the car, pointing back
        jet->add<render::MeshRenderer>(render::cylinder_mesh(0.07f, 0.5f, 10), flame);
    }
    o->set_active(false);
    (lafe ? looks->NitroLafe : looks->Nitro) = o;
}

/// Each interior's needles: the speedometer's turned by the car's speed, the rev counter's
/// by its engine's revolutions.
void needles(CarRig& rig, game::GearSwich& g) {
    for (auto view : kInteriors) {
        auto needle = [&](const char* gauge) -> std::pair<Object*, Object*> {
            Object* o = (g.*view) ? (g.*view)->find_child(gauge) : nullptr;
            const std::string n = gauge;
            return {o, o ? o->find_child(n + "_frame/" + n + "_needle") : nullptr};
        };
        if (auto [gauge, pointer] = needle("speedometer"); pointer) {
            auto* meter = gauge->add<game::SpeedoMeter>();
            meter->RGBDY = rig.controller->rb;
            meter->rectT = pointer;
        }
        if (auto [gauge, pointer] = needle("revcounter"); pointer) {
            auto* meter = gauge->add<game::RevCounter>();
            meter->car = rig.controller;
            meter->rectT = pointer;
        }
    }
}

/// A soft dark patch: black, its alpha falling off towards an ellipse's edge.
render::TextureRef shadow_blob() {
    static render::TextureRef blob = [] {
        constexpr int kSize = 64;
        std::vector<uint8_t> px(kSize * kSize * 4, 0);
        for (int y = 0; y < kSize; ++y)
            for (int x = 0; x < kSize; ++x) {
                const float u = (x + 0.5f) / kSize * 2 - 1, v = (y + 0.5f) / kSize * 2 - 1;
                const float r = std::sqrt(u * u + v * v);
                px[(y * kSize + x) * 4 + 3] =
                    static_cast<uint8_t>(std::clamp(1.4f - 1.4f * r, 0.0f, 1.0f) * 150);
            }
        auto t = std::make_shared<render::Texture>("car_shadow", kSize, kSize);
        t->set_pixels(kSize, kSize, std::move(px));
        return render::TextureRef(t);
    }();
    return blob;
}

void shadow(engine::World& w, CarRig& rig) {
    Object* o = w.create("CarShadow");
    Object* patch = w.create("patch", o);
    patch->set_local_euler_angles({-90, 0, 0});  // the follower turns it 90° about x: flat
    const auto& m = game::car_measures(game::chosen_car(w));
    patch->add<render::MeshRenderer>(
        render::plane_mesh({m.box_size_m.x + 0.5f, m.box_size_m.z + 0.6f}),
        render::make_material({1, 1, 1, 1}, shadow_blob(), "Unlit/Transparent", "car_shadow"));
    auto* s = o->add<game::CarShadow>();
    s->car = rig.car;
    s->heightS = rig.car->position().y - 0.03f;  // just over the road the car starts on
}

void top_camera(CarRig& rig) {
    if (!rig.top_camera) return;
    Object& cam = rig.top_camera->object();
    cam.set_parent(nullptr);
    auto* t = cam.add<game::TopCamera>();
    t->car = rig.car;
    t->heightS = 28;
}

/// Where a wing mirror hangs from its windscreen pillar (x outwards), metres.
constexpr Vec3 kWingFromPillar{0.1f, -0.04f, 0.2f};

/// A mirror material showing `picture` the way a mirror does (left and right swapped).
render::MaterialRef mirror_material(const render::TextureRef& picture, const char* name) {
    auto m = render::make_material({1, 1, 1, 1}, picture, "Unlit", name);
    m->set_texture_scale({-1, 1});
    m->set_texture_offset({1, 0});
    return m;
}

void mirrors(engine::World& w, CarRig& rig, game::GearSwich& g) {
    auto& car = *rig.controller;
    Object* back = car.BackMirror.get();
    Object* left = car.SideMirrorL.get();
    Object* right = car.SideMirrorR.get();
    if (!back || !left || !right || !rig.inside_camera) return;
    auto rear = render::render_target("MirrorRear", kRearMirrorWidth, kRearMirrorHeight);
    auto side_l = render::render_target("MirrorLeft", kSideMirrorWidth, kSideMirrorHeight);
    auto side_r = render::render_target("MirrorRight", kSideMirrorWidth, kSideMirrorHeight);

    Object* o = w.create("MirrorCamera", rig.car);
    o->set_local_euler_angles({4, 180, 0});  // looking back, a little down
    auto* cam = o->add<render::Camera>();
    cam->field_of_view = 28;
    cam->near = 0.9f;  // past the cabin and its mirror
    cam->far = 120;    // small pictures: the near traffic and road are what a mirror shows
    cam->target = rear;
    auto* mc = o->add<game::MirrorCamera>();
    mc->Camev = cam;
    mc->Texturev1 = rear;
    mc->Texturev2 = side_l;
    mc->Texturev3 = side_r;
    mc->Position1 = back;
    mc->Position2 = left;
    mc->Position3 = right;
    mc->view = rig.inside_camera;

    // The pictures: the rear-view mirror of the car and of each interior, the wing mirrors.
    auto rear_look = mirror_material(rear, "mirror_rear");
    if (auto* r = back->find_child("mirror")
                      ? back->find_child("mirror")->get<render::MeshRenderer>()
                      : nullptr)
        r->set_shared_material(rear_look);
    for (auto view : kInteriors)
        if (Object* glass = (g.*view) ? (g.*view)->find_child("mirror_glass") : nullptr)
            if (auto* r = glass->get<render::MeshRenderer>()) r->set_shared_material(rear_look);
    // The wing mirrors' pictures, seen from the seat just outside the windscreen pillars.
    auto black =
        render::make_material({0.04f, 0.04f, 0.05f, 1}, nullptr, "Standard", "mirror_case");
    auto left_look = mirror_material(side_l, "mirror_left");
    auto right_look = mirror_material(side_r, "mirror_right");
    for (auto view : kInteriors) {
        Object* interior = (g.*view).get();
        if (!interior) continue;
        for (auto [pillar_name, side, look] :
             {std::tuple{"pillarL", -1.0f, left_look}, std::tuple{"pillarR", 1.0f, right_look}}) {
            Object* pillar = interior->find_child(pillar_name);
            if (!pillar) continue;
            Object* wing = w.create(side < 0 ? "WingMirrorL" : "WingMirrorR", interior);
            wing->set_local_position(pillar->local_position() + kWingFromPillar * Vec3(side, 1, 1));
            wing->set_local_euler_angles({0, side * 12, 0});  // turned a little to the driver
            wing->add<render::MeshRenderer>(render::box_mesh({0.2f, 0.13f, 0.05f}), black);
            Object* glass = w.create("mirror", wing);
            glass->set_local_position({0, 0, -0.026f});
            glass->add<render::MeshRenderer>(render::box_mesh({0.18f, 0.11f, 0.002f}), look);
        }
    }
}

}  // namespace

void add_car_extras(engine::World& w, CarRig& rig, game::GearSwich& g, Object& canvas) {
    if (!rig.car || !rig.controller) return;
    doors_and_spoilers(rig, canvas);
    nitro(w, rig, canvas);
    nitro_flames(w, rig);
    needles(rig, g);
    shadow(w, rig);
    top_camera(rig);
    mirrors(w, rig, g);
}

}  // namespace content
