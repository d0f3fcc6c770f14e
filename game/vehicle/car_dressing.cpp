// The car's start step: the player car, which carries every body, wheel family and cockpit
// prop of the garage, is dressed as the chosen car for the chosen mode.
#include <fmt/format.h>

#include "engine/physics/colliders.h"
#include "engine/store/world_prefs.h"
#include "game/vehicle/car_controle_script_android.h"
#include "game/vehicle/car_measures.h"
#include "game/vehicle/car_paint.h"
#include "game/vehicle/rolling_resistance.h"

namespace game {
namespace {

using C = CarControleScriptAndroid;

/// Which of the four extra buttons a car shows: the others are hidden, or left as they are.
enum class Buttons { Leave, None, Spoiler, FerrariDoor, LaFerrari };
/// What takes the paint: nothing, the shell, car 10's shell and doors (with its finish), car
/// 11's shell, doors and spoiler.
enum class Paint { None, Shell, Ferrari, LaFerrari };

// One row of kDressing, which dress() indexes by car number, so the order of the rows is the
// numbering of the cars. A missing row at the end would still compile and be zero-filled, which
// reads as Leave and None.
struct Dressing {
    Buttons buttons;
    Paint paint;
};
// clang-format off
constexpr Dressing kDressing[kCarCount] = {
    {Buttons::None, Paint::Shell},  {Buttons::None, Paint::None},    {Buttons::None, Paint::None},
    {Buttons::Spoiler, Paint::None}, {Buttons::None, Paint::Shell},  {Buttons::None, Paint::Shell},
    {Buttons::None, Paint::None},   {Buttons::None, Paint::None},    {Buttons::None, Paint::Shell},
    {Buttons::None, Paint::None},   {Buttons::FerrariDoor, Paint::Ferrari},
    {Buttons::LaFerrari, Paint::LaFerrari}, {Buttons::Leave, Paint::None},
};
// clang-format on

/// A renderer's material slot under a body that takes the paint.
struct PaintSlot {
    const char* path;
    size_t slot;
};
// Indexed by the enum's value, so the rows must stay in the order of Paint: LaFerrari is 3 and
// gets the four slots of the last row. The table is static, so the returned reference stays valid.
const std::vector<PaintSlot>& paint_slots(Paint p) {
    static const std::vector<PaintSlot> kSlots[] = {
        {},
        {{"body", 0}},
        {{"body", 0}, {"Door_L", 0}, {"Door_R", 0}},
        {{"body", 0}, {"LaFeDoorL/Door_L", 1}, {"LaFeDoorR/Door_R", 1}, {"Laferrari_Spoiler", 0}},
    };
    return kSlots[static_cast<int>(p)];
}

/// Where each car's rear-light material is: a renderer's slot under its body.
struct RearLightSlot {
    render::MaterialRef CarLooks::*field;
    int body;
    PaintSlot at;
};
// Cars 3, 10 and 11 have no row, so dress() binds no rear-light material for them. Car 8 has no
// separate lamp renderer here: its material is the second slot of the shell itself.
const RearLightSlot kRearLightSlots[] = {
    {&CarLooks::CarMaterial_0, 0, {"BackLight", 0}},
    {&CarLooks::CarMaterial_1, 1, {"BackLight", 0}},
    {&CarLooks::CarMaterial_2, 2, {"BackLight", 0}},
    {&CarLooks::CarMaterial_4, 4, {"BackLight", 0}},
    {&CarLooks::CarMaterial_5, 5, {"BackLight", 0}},
    {&CarLooks::CarMaterial_6, 6, {"BackLight", 0}},
    {&CarLooks::CarMaterial_7, 7, {"BackLight", 0}},
    {&CarLooks::CarMaterial_8, 8, {"body", 1}},
    {&CarLooks::CarMaterial_9, 9, {"BackLight", 0}},
};

/// The controller's fields of each wheel family, by WheelSet.
struct Family {
    WheelRef C::*wheels[4];  ///< front-left, front-right, rear-left, rear-right
    ObjRef C::*group;
    ObjRef C::*contacts[4];
};
// Expands to one Family initialiser with a trailing comma, so the family list can fill the array
// below directly.
#define FAMILY(wheels, group, contacts)                                                           \
    Family{                                                                                       \
        {&C::wheelFL_##wheels, &C::wheelFR_##wheels, &C::wheelRL_##wheels, &C::wheelRR_##wheels}, \
        &C::group,                                                                                \
        {&C::contacts##_1, &C::contacts##_2, &C::contacts##_3, &C::contacts##_4}},
const Family kFamilies[] = {JIAKAO_WHEEL_FAMILIES(FAMILY)};
#undef FAMILY
// Compares the count with the last enumerator; it does not notice two families swapped. The list
// must also keep the order of WheelSet, because dress() uses that value as the index.
static_assert(std::size(kFamilies) == static_cast<size_t>(WheelSet::LaFerrari) + 1);

// Returns a pointer to member, not a sprite, so the caller applies it to its own controller. A
// value outside the cases falls through to Handle_1.
ui::SpriteRef C::*handle_sprite(HandleSprite h) {
    switch (h) {
        case HandleSprite::H1:
            return &C::Handle_1;
        case HandleSprite::H3:
            return &C::Handle_3;
        case HandleSprite::H4:
            return &C::Handle_4;
        case HandleSprite::H5:
            return &C::Handle_5;
        case HandleSprite::H6:
            return &C::Handle_6;
        case HandleSprite::H7:
            return &C::Handle_7;
        case HandleSprite::H8:
            return &C::Handle_8;
        case HandleSprite::H9:
            return &C::Handle_9;
    }
    return &C::Handle_1;
}

void show(const ObjRef& o, bool shown) {
    if (auto* obj = o.get()) obj->set_active(shown);
}

// Gives null for a null body, a path with no child or a child without a renderer, so callers need
// a single check.
engine::render::MeshRenderer* renderer_at(engine::Object* body, const char* path) {
    engine::Object* o = body ? body->find_child(path) : nullptr;
    return o ? o->get<engine::render::MeshRenderer>() : nullptr;
}

}  // namespace

// A number outside carnum gives null, as does an empty entry, so a car without a body is passed
// over by the callers.
engine::Object* CarControleScriptAndroid::body_of(int car) const {
    return car >= 0 && car < static_cast<int>(carnum.size()) ? carnum[car].get() : nullptr;
}

// The order of the steps matters: the mode decides the tag, the tag decides the starting place,
// and the wheel family is chosen before SetValues() runs.
void CarControleScriptAndroid::dress() {
    // 1, 2: the lever's slider; the mode, the car and the colour.
    if (auto* lever = SliderT.get())
        if (auto* s = lever->get<ui::Slider>()) SliderObj = s;
    auto& prefs = engine::store::prefs(world());
    SceneCheckv = prefs.get_int("SceneCheck");
    SaveData = read_car_number(world(), true);
    SaveData2 = read_colour_number(world(), true);
    const int car_no = SaveData;
    // The highest car number is the motorbike, for which no body is switched on in step 3.
    const bool motorbike = car_no == kCarCount - 1;

    // 3: the chosen body.
    if (!motorbike)
        if (auto* body = body_of(car_no)) body->set_active(true);

    // 4: the tag by mode.
    TagVar = 0;
    // Modes other than 2, 4 and 7 leave the tag the object already had. That is why step 5 tests
    // the tag and not the mode.
    if (SceneCheckv == 2) {
        object().set_tag("MainCar");
        TagVar = 1;
    } else if (SceneCheckv == 4 || SceneCheckv == 7) {
        object().set_tag("FreeJuhang");
    }

    // 5: the starting place.
    auto start_at = [&](const ObjRef& marker) {
        auto* m = marker.get();
        if (!m) return;
        // With a rigid body assigned, the move goes through it; otherwise the object's own
        // position and rotation are set.
        if (auto* body = rb.get())
            body->teleport(m->position(), m->rotation());
        else
            object().set_position(m->position()), object().set_rotation(m->rotation());
    };
    if (object().tag() == "FreeJuhang") {
        show(Navi2, false);
        // Mode 7 is mode 4 with a start at the parking marker. The stored mode is turned back to 4
        // once the car is placed, so a later read finds 4 and does not use the marker again.
        if (SceneCheckv == 7) {
            start_at(PositionPark);
            prefs.set_int("SceneCheck", 4);
            SceneCheckv = prefs.get_int("SceneCheck");
        }
    } else if (object().tag() == "MainCar") {
        show(Navi2, SceneCheckv != 1);
        if (car_no == 2) start_at(Position_Bus);
    }

    // 6: the paint and the extra buttons.
    const Dressing& d = kDressing[car_no];
    // In effect this hides the four buttons for None and Spoiler. It must come before the lines
    // that show buttons: car 3 has all four hidden first and then gets its spoiler button back.
    if (d.buttons != Buttons::Leave && d.buttons != Buttons::FerrariDoor &&
        d.buttons != Buttons::LaFerrari)
        for (ObjRef* b :
             {&FerrariDoorBtn, &LaFerrariDoorBtn, &BugattiSpoilerBtn, &LaFerrariSpoilerBtn})
            show(*b, false);
    if (d.buttons == Buttons::Spoiler) show(BugattiSpoilerBtn, true);
    if (d.buttons == Buttons::FerrariDoor) show(FerrariDoorBtn, true);
    if (d.buttons == Buttons::LaFerrari) {
        show(LaFerrariDoorBtn, true);
        show(LaFerrariSpoilerBtn, true);
    }
    int swatch = SaveData2;
    if (d.paint == Paint::Ferrari) {
        FerrariCol = prefs.get_int("FerrariCol");
        // The red finish needs both values: FerrariCol 1 with colour 9 is red, while FerrariCol 1
        // with colour 4 is white. The finish goes on before the paint below, because set_color
        // acts on the material that the slot holds at that moment.
        const bool red = FerrariCol == 1 && SaveData2 == 9;
        for (auto* r : {FerrariMat.get(), FerrariMat1.get(), FerrariMat2.get()})
            if (r) r->set_shared_material(red ? FerrariRed : FerrariWhite);
        if (red) swatch = 9;
    }
    if (d.paint != Paint::None) {
        // The button's own picture colour wins, so the car matches the swatch the player sees. If
        // the list is too short or the entry is empty, kPaintSwatches is used: swatch 9 with nine
        // buttons takes kPaintSwatches[9].
        const ui::Image* sw = swatch < static_cast<int>(colorButtons.size())
                                  ? colorButtons[static_cast<size_t>(swatch)].get()
                                  : nullptr;
        const engine::Color paint = sw ? sw->color : kPaintSwatches[static_cast<size_t>(swatch)];
        for (const PaintSlot& p : paint_slots(d.paint))
            if (auto* r = renderer_at(body_of(car_no), p.path))
                r->material(p.slot)->set_color(paint);
    }

    // 7: the drive values and the body (the manual stick's cover is the hands', shown by
    // CarInput::car_chosen after this step).
    const CarInfo& info = car_info(car_no);
    const CarMeasures& m = car_measures(car_no);
    brakePower = info.released_brake_nm;
    if (!rb) rb = object().get<engine::RigidBody>();
    if (auto* body = rb.get()) {
        body->mass = m.body_mass_kg;
        // Lowering the centre of mass by half a metre makes the car harder to roll over. The
        // offset is the same whichever car is chosen.
        body->centre_of_mass_offset = {0, -0.5f, 0.1f};
    }

    // 9: exactly one wheel family.
    const auto chosen = static_cast<size_t>(info.wheels);
    // Visits all the families, not just the chosen one, so that whatever was on in the scene is
    // switched off. Each wheel has both its component and its object switched.
    for (size_t i = 0; i < std::size(kFamilies); ++i) {
        const Family& f = kFamilies[i];
        const bool on = i == chosen;
        for (auto wheel : f.wheels)
            if (auto* wc = (this->*wheel).get()) {
                wc->set_enabled(on);
                wc->object().set_active(on);
            }
        show(this->*f.group, on);
        for (auto contact : f.contacts) show(this->*contact, on);
    }
    const Family& f = kFamilies[chosen];
    // The general wheel fields now point at the chosen family, so code using wheelFL and the
    // others need not know which family is on. RollingResistance gets the same four, and both
    // happen before SetValues().
    wheelFL = this->*f.wheels[0];
    wheelFR = this->*f.wheels[1];
    wheelRL = this->*f.wheels[2];
    wheelRR = this->*f.wheels[3];
    if (auto* losses = object().get<RollingResistance>())
        losses->wheels = {wheelFL, wheelFR, wheelRL, wheelRR};
    SetValues();

    // 10: the cockpit and the body's measures.
    if (auto* wheel_img = HandleObj.get())
        if (const ui::SpriteRef& sprite = this->*handle_sprite(m.handle))
            wheel_img->sprite = sprite;
    if (auto* engine_loop = AudioAcces.get()) {
        const auto* common = EnginSound_1.get();
        // The clip is cleared when the car does not use the common loop or when EnginSound_1 is
        // empty, so no earlier clip is left on the source.
        engine_loop->clip = m.engine_clip == EngineClip::Loop && common ? common->clip : nullptr;
    }
    // Set after SetValues(), so the catalogue's torque is what stands when this step ends.
    maxTorque = info.drive_torque_nm;
    const std::pair<const ObjRef*, engine::Vec3> props[] = {
        {&DownCamera, m.down_camera_m},    {&BackMirror, m.back_mirror_m},
        {&SideMirrorL, m.side_mirror_l_m}, {&SideMirrorR, m.side_mirror_r_m},
        {&Lens_flare_FL, m.flare_fl_m},    {&Lens_flare_FR, m.flare_fr_m},
        {&Lens_flare_RL, m.flare_rl_m},    {&Lens_flare_RR, m.flare_rr_m}};
    // The positions are local to each prop's parent, so the props need placing once and then move
    // with it.
    for (const auto& [prop, at] : props)
        if (auto* o = prop->get()) o->set_local_position(m.in_car(at));
    if (auto* box = object().get<engine::BoxCollider>()) {
        box->center = m.box_centre();
        box->size = m.box_size_m;
    }

    // 11: every body's rear-light material, whichever car is chosen.
    if (auto* l = looks.get()) {
        for (const RearLightSlot& r : kRearLightSlots)
            if (auto* lamp = renderer_at(body_of(r.body), r.at.path))
                if (r.at.slot < lamp->material_count()) l->*r.field = lamp->material(r.at.slot);
        // Comes after the loop, so the looks already hold their rear-light materials when the idle
        // lights are set.
        l->set_lights(info, CarLooks::Look::Idle);
    }
}

}  // namespace game
