#include "game/vehicle/car_looks.h"

#include "engine/physics/wheel_collider.h"

namespace game {

void CarLooks::describe(engine::TypeBuilder<CarLooks>& t) {
    // Materials, textures and light objects are scene art and are not listed.
#define FIELD(n) t.field(#n, &CarLooks::n)
    FIELD(Nitro);
    FIELD(NitroLafe);
    FIELD(SpoilerAnim);
    FIELD(SpoilerUp);
    FIELD(spinAngle);
#define WHEELS(pre, post)      \
    FIELD(pre##wheelFL##post); \
    FIELD(pre##wheelFR##post); \
    FIELD(pre##wheelRL##post); \
    FIELD(pre##wheelRR##post)
    WHEELS(, Trans);
    WHEELS(Sm, Trans);
    WHEELS(New1, Trans);
    WHEELS(New2, Trans);
    WHEELS(K9, Trans);
    WHEELS(Ferrari, Trans);
    WHEELS(Bugatti, Trans);
    WHEELS(Accent, Trans);
    WHEELS(LaFerrari, Trans);
    WHEELS(, Trans_Bus);
    FIELD(mytimerAni);
#undef WHEELS
#undef FIELD
}

namespace {
using L = CarLooks;

/// A car's rear lights: a material given the idle, braking or reversing texture, or lamp
/// objects shown while braking or reversing.
struct RearLightParts {
    L::MaterialRef L::*material = nullptr;
    L::TextureRef L::*looks[3] = {};  ///< by Look
    ObjRef L::*lamps[3] = {};
};
/// By RearLights.
const RearLightParts kRearLights[] = {
    {&L::CarMaterial_0, {&L::AccentidleLig, &L::AccentbrakeLig, &L::AccentreverseLig}},
    {&L::CarMaterial_1, {&L::TruckidleLig, &L::TruckbrakeLig, &L::TruckreverseLig}},
    {&L::CarMaterial_2, {&L::BusidleLig, &L::BusbrakeLig, &L::BusreverseLig}},
    {nullptr, {}, {&L::CarMaterial_11}},
    {&L::CarMaterial_4, {&L::SparkidleLig, &L::SparkbrakeLig, &L::SparkreverseLig}},
    {&L::CarMaterial_5, {&L::LamboridleLig, &L::LamborbrakeLig, &L::LamborreverseLig}},
    {&L::CarMaterial_6, {&L::NewCar_1_idleLig, &L::NewCar_1_brakeLig, &L::NewCar_1_reverseLig}},
    {&L::CarMaterial_7, {&L::NewCar_2_idleLig, &L::NewCar_2_brakeLig, &L::NewCar_2_reverseLig}},
    {&L::CarMaterial_8, {&L::idleLig, &L::brakeLig, &L::reverseLig}},
    {&L::CarMaterial_9, {&L::K9_idleLig, &L::K9_brakeLig, &L::K9_reverseLig}},
    {nullptr, {}, {&L::CarMaterial_10L, &L::CarMaterial_10R}},
    {nullptr, {}, {&L::CarMaterial_11L, &L::CarMaterial_11R, &L::CarMaterial_11C}},
    {},  // None
};
static_assert(std::size(kRearLights) == static_cast<size_t>(RearLights::None) + 1);

/// A family of four wheel meshes: front-left, front-right, rear-left, rear-right.
struct Family {
    ObjRef L::*fl = nullptr;
    ObjRef L::*fr = nullptr;
    ObjRef L::*rl = nullptr;
    ObjRef L::*rr = nullptr;
};
/// The family of meshes named pre + wheelFL + post and so on.
#define FAMILY(pre, post)                                                       \
    Family {                                                                    \
        &L::pre##wheelFL##post, &L::pre##wheelFR##post, &L::pre##wheelRL##post, \
            &L::pre##wheelRR##post                                              \
    }
constexpr Family kStandard = FAMILY(, Trans), kBus = FAMILY(, Trans_Bus);

/// How a wheel set's meshes follow the wheels: the families turned (the bus turns its own and
/// the standard meshes), whether the "front" meshes are the ones that only spin, and the family
/// placed on the wheels.
struct SetLooks {
    Family turned[2];
    bool front_named_spin_only;  ///< their scenes wire the "rear" meshes to the steered wheels
    Family placed;
};
/// By WheelSet.
constexpr SetLooks kSets[] = {
    {{kStandard}, false, kStandard},
    {{FAMILY(Sm, Trans)}, false, FAMILY(Sm, Trans)},
    {{kBus, kStandard}, false, kBus},
    {{FAMILY(Accent, Trans)}, false, kStandard},
    {{FAMILY(Bugatti, Trans)}, false, kStandard},
    {{FAMILY(New1, Trans)}, true, kStandard},
    {{FAMILY(New2, Trans)}, true, kStandard},
    {{FAMILY(K9, Trans)}, true, kStandard},
    {{FAMILY(Ferrari, Trans)}, true, kStandard},
    {{FAMILY(LaFerrari, Trans)}, true, kStandard},
};
#undef FAMILY
static_assert(std::size(kSets) == static_cast<size_t>(WheelSet::LaFerrari) + 1);

const SetLooks& set_looks(const CarInfo& car) {
    return kSets[static_cast<int>(car.wheels)];
}
}  // namespace

// ---- lights, flames, spoiler ---------------------------------------------------------

void CarLooks::set_lights(const CarInfo& car, Look look) {
    const RearLightParts& lights = kRearLights[static_cast<int>(car.rear_lights)];
    if (lights.material)
        if (MaterialRef& m = this->*lights.material)
            m->set_texture(this->*lights.looks[static_cast<int>(look)]);
    for (auto lamp : lights.lamps)
        if (lamp)
            if (auto* o = (this->*lamp).get()) o->set_active(look != Look::Idle);
}

void CarLooks::show_nitro(const CarInfo& car, bool shown) {
    if (auto* n = (car.nitro_flame == NitroFlame::NitroLafe ? NitroLafe : Nitro).get())
        n->set_active(shown);
}

void CarLooks::raise_spoiler(const CarInfo& car) {
    if (!car.air_brake_spoiler) return;
    SpoilerUp = 1;
    if (auto* a = SpoilerAnim.get()) a->play("Bugatti_spoiler_UpUp");
}

void CarLooks::lower_spoiler(const CarInfo& car) {
    if (!car.air_brake_spoiler || SpoilerUp != 1) return;
    if (auto* a = SpoilerAnim.get()) a->play("Bugatti_spoiler_DownDown");
    SpoilerUp = 0;
}

// ---- wheel meshes --------------------------------------------------------------------

void CarLooks::spin_wheels(const CarInfo& car, const CarWheels& wheels) {
    if (wheels.rear_left) spinAngle += wheels.rear_left->rpm() * 6.0f * world().clock().delta();
    const engine::Quat spin = engine::angle_axis(spinAngle, engine::kRight);
    auto spun = [&](ObjRef L::*mesh) {
        if (auto* o = mesh ? (this->*mesh).get() : nullptr) o->set_local_rotation(spin);
    };
    auto steered = [&](ObjRef L::*mesh, const engine::WheelCollider* wheel) {
        auto* o = mesh ? (this->*mesh).get() : nullptr;
        if (o && wheel)
            o->set_local_rotation(engine::angle_axis(wheel->steer_angle, engine::kUp) * spin);
    };
    const SetLooks& set = set_looks(car);
    for (const Family& f : set.turned) {
        // The two meshes that only spin, then the two that also steer (first with the
        // front-left wheel's angle, second with the front-right's).
        const bool swap = set.front_named_spin_only;
        spun(swap ? f.fl : f.rl);
        spun(swap ? f.fr : f.rr);
        steered(swap ? f.rl : f.fl, wheels.front_left);
        steered(swap ? f.rr : f.fr, wheels.front_right);
    }
}

void CarLooks::place_wheels(const CarInfo& car, const CarWheels& wheels) {
    // The wheel's own ground ray of the last step says how far its centre hangs below the
    // top of its travel (all the way while in the air): the mesh goes there.
    auto place = [&](const engine::WheelCollider* wheel, ObjRef L::*mesh) {
        auto* m = (this->*mesh).get();
        if (!wheel || !m) return;
        engine::Vec3 centre;
        engine::Quat turned;
        wheel->world_pose(centre, turned);
        m->set_position(centre);
    };
    const Family& f = set_looks(car).placed;
    place(wheels.front_left, f.fl);
    place(wheels.front_right, f.fr);
    place(wheels.rear_right, f.rr);
    place(wheels.rear_left, f.rl);
}

// ---- minimap -------------------------------------------------------------------------

void CarLooks::minimap_step(engine::Object* marker, ui::Graphic* dot) {
    if (marker) {
        const engine::Vec3 car = object().position();
        engine::Vec3 lp = marker->local_position();
        lp.x = car.z * 5.4f - 1494;
        lp.y = car.x * -5.0f + 546;
        marker->set_local_position(lp);
        marker->set_local_euler_angles({0, 0, -object().local_euler_angles().y});
    }
    if (dot) {
        float& g = dot->color.g;
        float rate;
        if (g >= 1) {
            mytimerAni = 1;
            rate = -0.5f;
        } else if (g > 0.5f) {
            rate = mytimerAni == 0 ? 0.5f : -0.5f;
        } else {
            mytimerAni = 0;
            rate = 0.5f;
        }
        g += world().clock().delta() * rate;
    }
}

}  // namespace game
