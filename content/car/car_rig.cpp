/*
 * Builds the player's car as one object tree in the world and hands back a rig of pointers to the
 * parts other code has to drive. Bodies, wheel families and paint swatches are all created up
 * front from tables and stored in the controller and its looks, with the bodies hidden, so that a
 * later step can choose among them by index. Lamps, wipers, belts, interior, physics, sounds and
 * cameras are then hung on the same car object. The order matters where one step reads what
 * another stored: the lenses need the flares, the default wheels need the families, and the
 * interior moves under the driver's camera last.
 */
#include "content/car/car_rig.h"

#include <fmt/format.h>

#include "content/car/car_bodies.h"
#include "engine/ui/build.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "game/vehicle/car_measures.h"
#include "game/vehicle/car_paint.h"

#include "engine/anim/animator.h"
#include "engine/audio/clip_library.h"
#include "engine/physics/colliders.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/mesh_builders.h"
#include "engine/render/mesh_renderer.h"
#include "game/vehicle/rolling_resistance.h"

namespace content {

using engine::Object;
using engine::Vec3;
namespace render = engine::render;
namespace ui = engine::ui;
using game::ObjRef;
using game::WheelRef;

namespace {

// `at` is in the parent's frame and no rotation is set, so callers that need a tilt set it on the
// returned object.
Object* part(engine::World& w, Object* parent, const char* name, Vec3 at) {
    Object* o = w.create(name, parent);
    o->set_local_position(at);
    return o;
}

// The renderer is returned rather than the object, so a caller can switch off the drawing alone or
// reach the object through it.
render::MeshRenderer* box(engine::World& w, Object* parent, const char* name, Vec3 at, Vec3 size,
                          const render::MaterialRef& m) {
    Object* o = part(w, parent, name, at);
    return o->add<render::MeshRenderer>(render::box_mesh(size), m);
}

/// A belt that slides from the shoulder (`from`) to across the chest (`to`) in 0.6 s.
engine::Animator* belt(engine::World& w, Object* parent, const char* name, Vec3 from, Vec3 to,
                       const render::MaterialRef& m) {
    // The object starts at `from`, the same value as the clip's key at time 0, so the first frame
    // of the animation makes no jump.
    Object* o = part(w, parent, name, from);
    // The 35 degree tilt is on the child strap, which keeps it apart from the belt object's
    // position that the clip is written for.
    box(w, o, "strap", {0, 0, 0}, {0.06f, 0.55f, 0.02f}, m)
        ->object()
        .set_local_euler_angles({0, 0, 35});
    auto clip = std::make_shared<engine::AnimationClip>();
    clip->name = name;
    clip->tracks.push_back({"",
                            engine::AnimProperty::LocalPosition,
                            {{0, engine::Vec4(from, 0)}, {0.6f, engine::Vec4(to, 0)}}});
    auto controller = std::make_shared<engine::AnimatorController>();
    controller->states.push_back({"fasten", clip, 1});
    auto* a = o->add<engine::Animator>();
    a->controller = controller;
    return a;
}

// Fills a 16 by 4 texture with `lamp`, then repaints columns 6 to 9 with `centre`, which leaves
// six columns of `lamp` on each side. Passing the same colour twice gives an even lamp.
render::TextureRef rear_look(const char* name, engine::Color lamp, engine::Color centre) {
    auto t = render::solid_texture(name, 16, 4, lamp);
    for (int x = 6; x < 10; ++x)
        for (int y = 0; y < 4; ++y) t->set_pixel(x, y, centre);
    return t;
}

}  // namespace

// Takes only the radius and suspension from the family; tyre width, rim and spokes matter to the
// meshes alone. `mount` is the collider's own position, not the wheel centre at rest, so the
// caller has to allow for the suspension travel.
engine::WheelCollider* add_wheel(engine::World& w, engine::Object* car, const WheelFamily& f,
                                 const std::string& name, engine::Vec3 mount) {
    Object* o = w.create(name, car);
    o->set_local_position(mount);
    auto* wc = o->add<engine::WheelCollider>();
    wc->radius = f.radius;
    wc->suspension_distance = f.suspension_distance;
    wc->spring = f.spring;
    wc->damper = f.damper;
    return wc;
}

/// The looks of each rear-light family: its idle, braking and reversing textures.
struct RearLightLooks {
    // Pointers to members let one loop fill the fields of any `CarLooks`, with no block of
    // assignments per family.
    render::TextureRef game::CarLooks::*idle;
    render::TextureRef game::CarLooks::*brake;
    render::TextureRef game::CarLooks::*reverse;
    const char* name;
};
using L = game::CarLooks;
// The rows are only walked from first to last, never indexed, so their order is free, unlike that
// of the wheel tables below.
const RearLightLooks kRearLightLooks[] = {
    {&L::AccentidleLig, &L::AccentbrakeLig, &L::AccentreverseLig, "Accent"},
    {&L::TruckidleLig, &L::TruckbrakeLig, &L::TruckreverseLig, "Truck"},
    {&L::BusidleLig, &L::BusbrakeLig, &L::BusreverseLig, "Bus"},
    {&L::SparkidleLig, &L::SparkbrakeLig, &L::SparkreverseLig, "Spark"},
    {&L::LamboridleLig, &L::LamborbrakeLig, &L::LamborreverseLig, "Lambor"},
    {&L::NewCar_1_idleLig, &L::NewCar_1_brakeLig, &L::NewCar_1_reverseLig, "NewCar_1_"},
    {&L::NewCar_2_idleLig, &L::NewCar_2_brakeLig, &L::NewCar_2_reverseLig, "NewCar_2_"},
    {&L::idleLig, &L::brakeLig, &L::reverseLig, ""},
    {&L::K9_idleLig, &L::K9_brakeLig, &L::K9_reverseLig, "K9_"},
};

/// A wheel family's meshes as the car's looks turn them: front-left, front-right, rear-left,
/// rear-right (by WheelSet).
struct MeshFields {
    ObjRef L::*fl;
    ObjRef L::*fr;
    ObjRef L::*rl;
    ObjRef L::*rr;
};
// Pastes the corner names between a prefix and a suffix, either of which may be left out:
// `MESHES(Sm, Trans)` gives `SmwheelFLTrans` and its three siblings, `MESHES(, Trans_Bus)` gives
// `wheelFLTrans_Bus`.
#define MESHES(pre, post)                                                       \
    MeshFields {                                                                \
        &L::pre##wheelFL##post, &L::pre##wheelFR##post, &L::pre##wheelRL##post, \
            &L::pre##wheelRR##post                                              \
    }
// Row i is read together with `kWheelFamilies[i]` and the `WheelSet` of value i, so a new family
// must be put at the same place in all of them.
const MeshFields kMeshFields[] = {
    MESHES(, Trans),        MESHES(Sm, Trans),       MESHES(, Trans_Bus), MESHES(Accent, Trans),
    MESHES(Bugatti, Trans), MESHES(New1, Trans),     MESHES(New2, Trans), MESHES(K9, Trans),
    MESHES(Ferrari, Trans), MESHES(LaFerrari, Trans)};
#undef MESHES

/// The controller's fields of each wheel family (by WheelSet) and the names they go by.
struct FamilyFields {
    // The four entries run front-left, front-right, rear-left, rear-right, the order of `kCorner`
    // and of the positions in `wheel_families`.
    WheelRef game::CarControleScriptAndroid::*wheels[4];
    ObjRef game::CarControleScriptAndroid::*group;
    ObjRef game::CarControleScriptAndroid::*contacts[4];
    const char* suffix;
    const char* group_name;
    const char* contact_prefix;
};
using C = game::CarControleScriptAndroid;
// One argument serves both as part of a field name and as text: `AccentCar` for `wheels` gives the
// field `wheelFL_AccentCar` and the suffix "AccentCar", so objects and fields go by the same name.
// The comma at the end is part of the macro because the list places its entries side by side.
#define FAMILY(wheels, group, contacts)                                                           \
    FamilyFields{                                                                                 \
        {&C::wheelFL_##wheels, &C::wheelFR_##wheels, &C::wheelRL_##wheels, &C::wheelRR_##wheels}, \
        &C::group,                                                                                \
        {&C::contacts##_1, &C::contacts##_2, &C::contacts##_3, &C::contacts##_4},                 \
        #wheels,                                                                                  \
        #group,                                                                                   \
        #contacts},
const FamilyFields kFamilyFields[] = {JIAKAO_WHEEL_FAMILIES(FAMILY)};
#undef FAMILY
// This checks the number of families, not their order; the list must still follow `WheelSet`,
// since one index reads both tables.
static_assert(std::size(kFamilyFields) == kWheelFamilies.size());

/// Every wheel family on the car: four wheels, their meshes (under the family's group) and
/// four contact objects where the tyres meet the road; the car's start step picks one.
void wheel_families(engine::World& w, Object* car, C& c, L& looks) {
    // Every array of four below uses this corner order, and contact objects count it from 1: FL is
    // _1, RR is _4.
    static const char* const kCorner[4] = {"FL", "FR", "RL", "RR"};
    for (size_t i = 0; i < kWheelFamilies.size(); ++i) {
        const WheelFamily& f = kWheelFamilies[i];
        const FamilyFields& fields = kFamilyFields[i];
        // The cast relies on `WheelSet` counting from 0 without gaps, in the order of the table.
        const auto set = static_cast<game::WheelSet>(i);
        Object* group = w.create(fields.group_name, car);
        c.*fields.group = group;
        // Left is negative x and forward is positive z. Height 0 is the car's origin, taken as
        // road level, which is why the contacts use these points as they are.
        const Vec3 at[4] = {{-f.half_track, 0, f.front_axle_z},
                            {f.half_track, 0, f.front_axle_z},
                            {-f.half_track, 0, f.rear_axle_z},
                            {f.half_track, 0, f.rear_axle_z}};
        // Puts the mount so that a wheel hanging 60 % of its travel below it has its centre one
        // radius above the road. For the saloon 0.28 + 0.22 * 0.6 = 0.412 m, and 0.412 - 0.132 =
        // 0.28. The other 40 %, 0.088 m, is what a quarter of its 1000 kg presses a 28000 N/m
        // spring together.
        const float mount_y = f.radius + f.suspension_distance * 0.6f;
        // The mesh names are the same in every family; the group they hang under tells them apart.
        const std::array<Object*, 4> meshes = build_wheel_set(
            w, set, group, {"wheelFLTrans", "wheelFRTrans", "wheelRLTrans", "wheelRRTrans"});
        for (int k = 0; k < 4; ++k) {
            c.*fields.wheels[k] =
                add_wheel(w, car, f, fmt::format("wheel{}_{}", kCorner[k], fields.suffix),
                          at[k] + Vec3(0, mount_y, 0));
            // A contact is a child of the car, not of the wheel, so steering and suspension do not
            // move it relative to the body.
            Object* contact = w.create(fmt::format("{}_{}", fields.contact_prefix, k + 1), car);
            contact->set_local_position(at[k]);
            c.*fields.contacts[k] = contact;
        }
        // The families whose "rear" meshes are the ones steered have them wired crosswise.
        const MeshFields& m = kMeshFields[i];
        // For `New1` and the families after it the front-left field gets `meshes[2]`, the
        // rear-left mesh, and the rear-left field gets `meshes[0]`. Left stays left, and the
        // colliders and contacts above are not crossed.
        const bool crosswise = i >= static_cast<size_t>(game::WheelSet::New1);
        looks.*m.fl = meshes[crosswise ? 2 : 0];
        looks.*m.fr = meshes[crosswise ? 3 : 1];
        looks.*m.rl = meshes[crosswise ? 0 : 2];
        looks.*m.rr = meshes[crosswise ? 1 : 3];
    }
}

/// The garage's swatches, which the start step takes the paint from; not shown here.
void paint_swatches(engine::World& w, Object* car, C& c) {
    // `colorButtons[i]` holds swatch i, so an index into the one is an index into the other.
    // Hiding the holder hides all swatches at once while their colours stay readable.
    Object* holder = w.create("colorButtons", car);
    for (size_t i = 0; i < game::kPaintSwatches.size(); ++i) {
        Object& o = ui::add_element(*holder, fmt::format("color{}", i), {40, 40});
        auto* img = o.add<ui::Image>();
        img->color = game::kPaintSwatches[i];
        c.colorButtons.push_back(img);
    }
    holder->set_active(false);
}

/// Every body on the car, hidden until the start step shows the chosen one, and the parts of
/// theirs the controller and the looks switch.
void bodies(engine::World& w, Object* car, C& c, L& looks) {
    Object* holder = w.create("Bodies", car);
    // The body's number is its index in `carnum`. The lookups below reach index 11, so at least
    // twelve bodies are needed, that is a `kCarCount` of 13 or more.
    for (int k = 0; k < game::kCarCount - 1; ++k) {
        Object* body = build_vehicle_model(w, k, holder, false);
        body->set_active(false);
        c.carnum.push_back(body);
    }
    auto child = [&](int k, const char* name) { return c.carnum[k]->find_child(name); };
    // Gives null when the body has no part of that name, so the fields filled from it can be null.
    auto renderer = [&](int k, const char* name) {
        Object* o = child(k, name);
        return o ? o->get<render::MeshRenderer>() : nullptr;
    };
    looks.CarMaterial_11 = child(3, "BrakeLamp");
    looks.CarMaterial_10L = child(10, "BrakeLamp");
    looks.CarMaterial_10R = child(10, "TailLamp");
    looks.CarMaterial_11L = child(11, "BrakeLamp");
    looks.CarMaterial_11R = child(11, "TailLamp");
    c.FerrariMat = renderer(10, "FerrariTrim");
    c.FerrariMat1 = renderer(10, "FerrariTrim1");
    c.FerrariMat2 = renderer(10, "FerrariTrim2");
    // Both materials are only stored here; nothing in this function puts them on the trims.
    c.FerrariRed =
        render::make_material({0.75f, 0.02f, 0.03f, 1}, nullptr, "Standard", "FerrariRed");
    c.FerrariWhite =
        render::make_material({0.95f, 0.95f, 0.93f, 1}, nullptr, "Standard", "FerrariWhite");
    // The rear lamps' looks: a dark lamp, a bright one, a white reversing lamp in the middle.
    for (const RearLightLooks& r : kRearLightLooks) {
        // The idle and reversing looks share the same dark red sides and differ in the middle,
        // while the brake look is one bright red throughout.
        looks.*r.idle = rear_look(fmt::format("{}idleLig", r.name).c_str(),
                                  {0.35f, 0.02f, 0.02f, 1}, {0.3f, 0.02f, 0.02f, 1});
        looks.*r.brake = rear_look(fmt::format("{}brakeLig", r.name).c_str(), {1, 0.05f, 0.05f, 1},
                                   {1, 0.05f, 0.05f, 1});
        looks.*r.reverse = rear_look(fmt::format("{}reverseLig", r.name).c_str(),
                                     {0.35f, 0.02f, 0.02f, 1}, {1, 1, 1, 1});
    }
}

// The components go on the car before the parts, because most parts are stored straight into the
// controller's fields. The rig holds plain pointers into `w` and must not be used once the car is
// destroyed.
CarRig build_car(engine::World& w, const CarTuning& t, Vec3 position, float yaw, const char* tag) {
    CarRig rig;
    Object* car = w.create("Car");
    car->set_tag(tag);
    car->set_position(position);
    car->set_euler_angles({0, yaw, 0});
    rig.car = car;

    auto black = render::make_material({0.06f, 0.06f, 0.07f, 1}, nullptr, "Standard", "trim");
    auto amber = render::make_material({1, 0.62f, 0.05f, 1}, nullptr, "Unlit", "indicator");
    auto lamp = render::make_material({1, 1, 0.92f, 1}, nullptr, "Unlit", "headlamp");
    auto belt_mat = render::make_material({0.1f, 0.1f, 0.12f, 1}, nullptr, "Standard", "belt");

    const float half_w = t.body.x / 2;
    const float sill = t.wheel_radius * 0.9f;  // underside of the body above the road
    // The controller, what shows of the car and the player's hands on it.
    auto& c = *car->add<game::CarControleScriptAndroid>();
    rig.controller = &c;
    auto& looks = *car->add<game::CarLooks>();
    c.looks = &looks;
    c.input = car->add<game::CarInput>();

    bodies(w, car, c, looks);
    paint_swatches(w, car, c);

    // The lamps' flares at the body's corners; the indicator lenses and head lights hang
    // from them, so that they follow the chosen body.
    auto flare = [&](const char* name) { return part(w, car, name, {0, 0, 0}); };
    // All four flares start at the car's origin. What hangs on them is placed relative to them, so
    // moving a flare carries its lens and head light along.
    c.Lens_flare_FL = flare("Lens_flare_FL");
    c.Lens_flare_FR = flare("Lens_flare_FR");
    c.Lens_flare_RL = flare("Lens_flare_RL");
    c.Lens_flare_RR = flare("Lens_flare_RR");
    c.SideMirrorL = part(w, car, "SideMirrorL", {0, 0, 0});
    c.SideMirrorR = part(w, car, "SideMirrorR", {0, 0, 0});
    // The rear-view mirror over the windscreen, seen from the driver's seat.
    c.BackMirror = part(w, car, "BackMirror", {0, 0, 0});
    box(w, c.BackMirror.get(), "mirror", {0, 0, 0}, {0.24f, 0.07f, 0.02f}, black);

    // Indicator lenses, dark until a signal blinks.
    auto lens = [&](const char* name, ObjRef& at) {
        auto* r = box(w, at.get(), name, {0, 0, 0}, {0.12f, 0.1f, 0.03f}, amber);
        // Only the renderer is switched off. The flare above it stays active, as the front ones
        // also carry the head lights.
        r->set_enabled(false);
        return r;
    };
    rig.lens_fl = lens("LensFL", c.Lens_flare_FL);
    rig.lens_rl = lens("LensRL", c.Lens_flare_RL);
    rig.lens_fr = lens("LensFR", c.Lens_flare_FR);
    rig.lens_rr = lens("LensRR", c.Lens_flare_RR);

    // Head lights: an aiming object (turned about its x axis by the switches) holds a spot.
    auto headlight = [&](const char* aim_name, const char* light_name, ObjRef& at) {
        // Two objects are needed: the switches can overwrite the aim's angle outright while the
        // fixed pitch of the light below it is kept. The two add up, as in 65 - 57 = 8.
        Object* aim = part(w, at.get(), aim_name, {0, 0, 0.05f});
        Object* lo = part(w, aim, light_name, {0, 0, 0});
        lo->set_local_euler_angles({-57, 0, 0});  // 65 on the aim points 8° down, 50 about level
        auto* l = lo->add<render::Light>();
        l->type = render::LightType::Spot;
        l->color = {1, 0.97f, 0.88f, 1};
        l->intensity = 2.5f;
        l->range = 15;
        l->spot_angle = 50;
        l->set_enabled(false);
        return std::pair{aim, l};
    };
    std::tie(rig.headlight_aim_l, rig.headlight_l) =
        headlight("headlightLT", "headlightL", c.Lens_flare_FL);
    std::tie(rig.headlight_aim_r, rig.headlight_r) =
        headlight("headlightRT", "headlightR", c.Lens_flare_FR);

    // Wipers pivot at the base of the windscreen; shown only while they run.
    const float screen_z = -0.15f + t.body.z * 0.25f;
    // For the saloon `screen_z` is -0.15 + 4.25 / 4 = 0.91 m ahead of the origin, so the
    // windscreen's foot follows the length of the body.
    auto wiper = [&](const char* name, float x) {
        Object* pivot = part(w, car, name, {x, sill + 0.72f, screen_z + 0.02f});
        pivot->set_local_euler_angles({-30, 0, 0});
        // The blade is shifted by half its length, 0.28 of 0.56 m, so that it turns about its end
        // and not its middle. At rest the two cover x from -0.46 to 0.1 and from 0.19 to 0.75.
        box(w, pivot, "blade", {-0.28f, 0, 0}, {0.56f, 0.02f, 0.02f}, black);
        pivot->set_active(false);
        return pivot;
    };
    rig.wiper1 = wiper("wiper1", 0.1f);
    rig.wiper2 = wiper("wiper2", 0.75f);

    // Seat belts over the driver's shoulder; the second pair plays the unfastening.
    const Vec3 shoulder{-0.1f, sill + 1.05f, -0.35f}, chest{-0.37f, sill + 0.85f, -0.25f};
    // The second pair gets the same end points in reverse, so unfastening starts exactly where
    // fastening stopped. Change a point in one pair and the other must follow, or the belt jumps
    // when they are swapped.
    rig.belt_l_ani = belt(w, car, "safebeltL", shoulder, chest, belt_mat);
    rig.belt_r_ani = belt(w, car, "safebeltR", shoulder + Vec3(0.05f, 0, 0),
                          chest + Vec3(0.05f, -0.1f, 0), belt_mat);
    rig.belt_l2_ani = belt(w, car, "safebeltL2", chest, shoulder, belt_mat);
    rig.belt_r2_ani = belt(w, car, "safebeltR2", chest + Vec3(0.05f, -0.1f, 0),
                           shoulder + Vec3(0.05f, 0, 0), belt_mat);
    rig.belt_l = &rig.belt_l_ani->object();
    rig.belt_r = &rig.belt_r_ani->object();
    rig.belt_l2 = &rig.belt_l2_ani->object();
    rig.belt_r2 = &rig.belt_r2_ani->object();
    // The animators sit on these same objects, so a belt has to be made active before its
    // animation can be seen.
    for (Object* b : {rig.belt_l, rig.belt_r, rig.belt_l2, rig.belt_r2}) b->set_active(false);

    // Dashboard seen from the driver's seat.
    rig.inside_view = part(w, car, "InsideView", {0, 0, 0});
    box(w, rig.inside_view, "dashboard", {0, sill + 0.78f, screen_z - 0.25f},
        {t.body.x - 0.2f, 0.18f, 0.45f}, black);
    auto lining = render::make_material({0.22f, 0.22f, 0.24f, 1}, nullptr, "Standard", "lining");
    box(w, rig.inside_view, "floor", {0, sill + 0.72f, -0.15f},
        {t.body.x - 0.1f, 0.02f, t.body.z * 0.5f}, lining);
    box(w, rig.inside_view, "headliner", {0, sill + 1.2f, -0.15f},
        {t.body.x - 0.16f, 0.02f, t.body.z * 0.44f}, lining);
    for (float side : {-1.0f, 1.0f}) {
        // Mirrored by the sign of `side`: with the saloon's 1.72 m width the pillars stand at x =
        // -0.76 and 0.76.
        Object* pillar = part(w, rig.inside_view, side < 0 ? "pillarL" : "pillarR",
                              {side * (half_w - 0.1f), sill + 0.98f, screen_z - 0.05f});
        pillar->set_local_euler_angles({-35, 0, 0});
        pillar->add<render::MeshRenderer>(render::box_mesh({0.07f, 0.6f, 0.07f}), black);
    }

    // Physics: one body, its box, four suspended wheels.
    auto* body = car->add<engine::RigidBody>();
    body->mass = t.mass;
    // The body's own drag is zero because the losses come from `RollingResistance` below; a value
    // here would slow the car a second time.
    body->drag = 0;
    body->angular_drag = 0.3f;
    auto* shell = car->add<engine::BoxCollider>();
    // The centre is half of the 0.9 m height above the sill, so the box's underside lies exactly
    // at the sill, 0.252 m for the saloon. A change of height needs a matching change here, or the
    // box sinks towards the road.
    shell->center = {0, sill + 0.45f, 0};
    shell->size = {t.body.x, 0.9f, t.body.z};
    c.rb = body;
    // Must come before the next lines, which read the wheel fields it fills.
    wheel_families(w, car, c, looks);
    const game::CarWheels saloon = {c.wheelFL_AccentCar.get(), c.wheelFR_AccentCar.get(),
                                    c.wheelRL_AccentCar.get(), c.wheelRR_AccentCar.get()};
    // The saloon's wheels are the default set, so the controller and the resistance have valid
    // wheels from the start.
    c.wheelFL = saloon.front_left;
    c.wheelFR = saloon.front_right;
    c.wheelRL = saloon.rear_left;
    c.wheelRR = saloon.rear_right;
    auto* resistance = car->add<game::RollingResistance>();
    resistance->body = body;
    resistance->wheels = {c.wheelFL, c.wheelFR, c.wheelRL, c.wheelRR};
    resistance->rolling = t.rolling;
    resistance->linear = t.losses;
    resistance->air = t.air;

    // Engine loop (muted until the key is turned) and the crash sound.
    auto& clips = engine::clips(w);
    // One source stands behind both controller fields, so muting or unmuting through either
    // affects the other. The loop is set to play from the start, and turning the key only has to
    // lift the mute.
    auto* engine_loop = car->add<engine::AudioSource>();
    engine_loop->clip = clips.get("engine_loop");
    engine_loop->loop = true;
    engine_loop->mute = true;
    engine_loop->play_on_awake = true;
    c.AudioAcces = engine_loop;
    c.EngAudioAcces = engine_loop;
    auto* crash = part(w, car, "CarCrash", {0, 0, 0})->add<engine::AudioSource>();
    crash->clip = clips.get("crash");
    c.CarCrash = crash;
    c.gearRatio = {12, 25, 40, 60, 85, 120, 160, 220};
    auto* loop = part(w, car, "EnginSound_1", {0, 0, 0})->add<engine::AudioSource>();
    loop->clip = clips.get("engine_loop");
    c.EnginSound_1 = loop;

    // Cameras: the driver's eyes, a chase view and a view from above.
    auto camera = [&](const char* name, Vec3 at, Vec3 euler, float fov) {
        Object* o = part(w, car, name, at);
        o->set_local_euler_angles(euler);
        auto* cam = o->add<render::Camera>();
        cam->field_of_view = fov;
        // The near plane is close because the interior is: the headliner's underside is only 0.17
        // m above the driver's eyes.
        cam->near = 0.05f;
        return cam;
    };
    rig.inside_camera = camera("DownCamera", {-0.37f, sill + 1.02f, -0.35f}, {6, 0, 0}, 62);
    // From 3 m up, a 14 degree pitch meets the road about 12 m ahead of the camera, some 4.5 m in
    // front of the car's origin.
    rig.outside_camera = camera("UpCamera", {0, 3.0f, -7.5f}, {14, 0, 0}, 55);
    rig.top_camera = camera("TopCamera", {0, 28, 0}, {90, 0, 0}, 50);
    c.DownCamera = &rig.inside_camera->object();  // the driver's eyes, placed per car
    // The dashboard and pillars keep to the driver's eyes, wherever the car puts them.
    rig.inside_view->set_parent(c.DownCamera.get(), true);
    // Leaves the driver's camera as the one not switched off here, so the three views do not draw
    // over each other.
    rig.outside_camera->set_enabled(false);
    rig.top_camera->set_enabled(false);
    return rig;
}

// The marker has no parent, so it stays where it is when the car drives off. Position and yaw are
// set the same way as the car's in `build_car`, so the pose can be taken over directly.
Object* start_marker(engine::World& w, const char* name, Vec3 position, float yaw) {
    Object* marker = w.create(name);
    marker->set_position(position);
    marker->set_euler_angles({0, yaw, 0});
    return marker;
}

}  // namespace content
