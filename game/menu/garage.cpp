/*
 * Runs the menu's garage: browsing vehicles, painting them, unlocking them and saving the choice.
 * `CarSelect` opens it through the timed steps `CamFade` and `CamFade2`, and `CarSelectok` or
 * `CarSelectBack` closes it through `CarSok` and `CarSok2`; a fade covers each change of camera
 * and panels. `index` is the vehicle on show, and the tables below decide its paint, controls and
 * availability. `RefreshColor` publishes that index to state kept per world, from which the colour
 * listeners and lock badges work. `MouseOrbit` moves the camera while the garage is open, and
 * `GarageKeys` drives the same browsing methods from keys.
 */
#include "game/menu/garage.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <span>

#include <fmt/format.h>

#include "engine/physics/physics_world.h"
#include "engine/render/render_system.h"
#include "engine/store/world_prefs.h"
#include "game/ads/ad_requests.h"
#include "game/scene_refs.h"

namespace game {

namespace {

/// What the garage keeps for each world: the class-wide members of the garage and the badge.
struct GarageShared : engine::System {
    int m_index = 0;
    ui::UiEvent<int> refresh;
    std::vector<Ref<PlayVideoIcon>> badges;  ///< subscribed while enabled
    bool badge_on = false;                   ///< the last switch of this scene
    // Only the badge switch is reset between scenes, so icons of the next scene start hidden until
    // a lock test switches them on.
    void scene_unloading(engine::World&) override { badge_on = false; }
};

// The system is made on first use, and the colour hook is registered only then, so later calls do
// not register it again.
GarageShared& shared(engine::World& w) {
    if (auto* s = w.system<GarageShared>()) return *s;
    auto* s = w.add_system<GarageShared>();
    // A colour unlocked by the host calls the colour listeners with the vehicle on show.
    ads::set_colour_refresh(w, [s] {
        if (!s->refresh.empty()) s->refresh.invoke(s->m_index);
    });
    return *s;
}

/// A material of a part that takes the paint.
struct PaintTarget {
    const char* part;  ///< path below the vehicle's root
    size_t slot;       ///< material slot of the part's renderer
};
constexpr PaintTarget kBodyOnly[] = {{"body", 0}};
constexpr PaintTarget kCar10Paint[] = {{"body", 0}, {"Door_L", 0}, {"Door_R", 0}};
// The doors carry their paint in slot 1, while the body and the spoiler carry it in slot 0.
constexpr PaintTarget kCar11Paint[] = {
    {"body", 0}, {"LaFeDoorL/Door_L", 1}, {"LaFeDoorR/Door_R", 1}, {"Laferrari_Spoiler", 0}};

/// A store value that makes a vehicle available, read into a field at scene start.
struct Gift {
    int DemoManager::*field;
    int value;
};
// One match is enough: vehicle 10 is available when "CarGift" holds 7 or "FreeJuhang1" holds 1.
constexpr Gift kCar10Gifts[] = {{&DemoManager::GiftData, 7}, {&DemoManager::FreeJuhangvar1, 1}};
constexpr Gift kCar11Gifts[] = {{&DemoManager::GiftData2, 8}};
constexpr Gift kBikeGifts[] = {{&DemoManager::GiftData3, 9}};

struct GroupRule {
    bool colour_row;
    std::span<const PaintTarget> paint;  ///< empty: never painted, and nothing read back
    bool schemes;                        ///< red and white schemes (vehicle 10)
    std::span<const Gift> gifts;         ///< any one makes it available; empty: always
    bool gift_hint;                      ///< `GiftCarText` while not available
};
// `rule` indexes this table with the enum's numeric value, so the rows must stay in the order of
// `VehicleGroup`.
constexpr GroupRule kGroups[] = {
    /* FixedPaint */ {false, {}, false, {}, false},
    /* Paintable  */ {true, kBodyOnly, false, {}, false},
    /* Car10      */ {true, kCar10Paint, true, kCar10Gifts, false},
    /* Car11      */ {true, kCar11Paint, false, kCar11Gifts, false},
    /* Motorbike  */ {false, {}, false, kBikeGifts, true},
};
const GroupRule& rule(VehicleGroup g) {
    return kGroups[static_cast<int>(g)];
}

/// The extra controls a vehicle shows.
enum Extra : uint8_t {
    // Each extra is its own bit, so a row can combine them: vehicle 11 has 8 | 16 = 24, a door and
    // a spoiler button.
    kNone = 0,
    kSpoiler = 1,      ///< `SpoilerBtn`
    kNamePlate = 2,    ///< `CarName`
    kDoor = 4,         ///< `OpenDoorBtn`
    kLafeDoor = 8,     ///< `OpenDoorBtnLafe`
    kLafeSpoiler = 16  ///< `LaferrariSpoilerBtn`
};

struct VehicleRow {
    VehicleGroup group;
    float orbit_distance;  ///< metres
    uint8_t extras;
};
using G = VehicleGroup;
// A row's position is the vehicle's number, and `sportsCars` must follow the same order.
// `car_count` stops at the shorter of the two lists.
constexpr std::array<VehicleRow, 13> kVehicles{{
    {G::Paintable, 4.5f, kNone},
    {G::FixedPaint, 4.5f, kNone},
    {G::FixedPaint, 8, kNone},
    {G::FixedPaint, 4.5f, kSpoiler},
    {G::Paintable, 4.5f, kNone},
    {G::Paintable, 4.5f, kNone},
    {G::FixedPaint, 4.5f, kNone},
    {G::FixedPaint, 4.5f, kNone},
    {G::Paintable, 4.5f, kNamePlate},
    {G::FixedPaint, 4.5f, kNone},
    {G::Car10, 4.5f, kDoor},
    {G::Car11, 4.5f, kLafeDoor | kLafeSpoiler},
    {G::Motorbike, 4.5f, kNone},
}};
constexpr int kMotorbike = 12;
constexpr int kCar10 = 10;
constexpr int kRedSchemeColour = 8;  ///< the colour button that picks vehicle 10's red scheme
constexpr int kRedSchemePaint = 9;   ///< the colour button whose colour the red scheme wears

/// The colour read back from the green channel of the body's paint; first match wins.
struct ReadBack {
    double above, below;  ///< bounds, excluded; equal bounds match that value exactly
    int colour;
};
// Bands rather than single values absorb the rounding of float colours: a green of 0.8235 lies
// between 0.823 and 0.824 and gives colour 0. The ends 0 and 1 are exact in a float, so they are
// matched by equality.
constexpr ReadBack kReadBack[] = {
    {0.823, 0.824, 0}, {0.141, 0.142, 1}, {0.725, 0.726, 2}, {0.392, 0.393, 3}, {0.073, 0.074, 4},
    {0.145, 0.146, 5}, {0.615, 0.616, 6}, {0.156, 0.157, 7}, {0.0, 0.0, 8},     {1.0, 1.0, 9},
};

// Null when the vehicle, the part or its renderer is missing, so callers need only one test.
render::MeshRenderer* renderer(engine::Object* car, const char* part) {
    engine::Object* o = car ? car->find_child(part) : nullptr;
    return o ? o->get<render::MeshRenderer>() : nullptr;
}

// An unset material leaves the renderer wearing what it has.
void set_material(const Ref<render::MeshRenderer>& r, const render::MaterialRef& m) {
    if (auto* x = r.get(); x && m) x->set_shared_material(m, 0);
}

/// One finger for the garage's reading of touches: the touches, or a held left mouse button.
int fingers(const engine::Input& in) {
    const int n = static_cast<int>(in.touches().size());
    return n > 0 ? n : (in.mouse_button(0) ? 1 : 0);
}

}  // namespace

// ---------------------------------------------------------------- MouseOrbit

void MouseOrbit::describe(engine::TypeBuilder<MouseOrbit>& t) {
    t.field("target", &MouseOrbit::target)
        .field("distance", &MouseOrbit::distance)
        .field("xSpeed", &MouseOrbit::xSpeed)
        .field("ySpeed", &MouseOrbit::ySpeed)
        .field("yMinLimit", &MouseOrbit::yMinLimit)
        .field("yMaxLimit", &MouseOrbit::yMaxLimit)
        .field("distanceMin", &MouseOrbit::distanceMin)
        .field("distanceMax", &MouseOrbit::distanceMax)
        .field("rbody", &MouseOrbit::rbody)
        .field("x", &MouseOrbit::x)
        .field("y", &MouseOrbit::y)
        .field("isDragging", &MouseOrbit::isDragging);
}

void MouseOrbit::on_start() {
    // The orbit starts from the camera's present angles, so enabling it causes no turn. `x` holds
    // the yaw and `y` the pitch; a pitch of 350 is kept as -10 so that the limits can be applied
    // to it.
    const engine::Vec3 e = object().euler_angles();
    x = e.y;
    y = e.x > 180 ? e.x - 360 : e.x;  // a camera looking up has a negative pitch
    if (!rbody) rbody = object().get<engine::RigidBody>();
    if (auto* b = rbody.get()) b->set_angular_velocity({0, 0, 0});
    // Starting from the present position keeps the first frame from reading the whole mouse
    // position as a movement.
    last_mouse_ = world().input().mouse_position();
}

// Input first changes the angles and the distance, then the camera is placed from them. Its
// position is worked out afresh from the target each frame rather than added to, so a target that
// moves is followed.
void MouseOrbit::late_update() {
    const engine::Input& in = world().input();
    // The mouse stands in for a finger when no finger touches the screen.
    const engine::Vec2 mouse = in.mouse_position();
    const engine::Vec2 mouse_move = mouse - last_mouse_;
    last_mouse_ = mouse;
    const int n = fingers(in);
    if (n == 0) isDragging = true;
    if (n == 1) {
        if (!in.touches().empty()) {
            touch = in.touches().front();
        } else {
            touch.position = mouse;
            touch.delta = mouse_move;
            touch.phase = in.mouse_pressed(0)             ? engine::TouchPhase::Began
                          : mouse_move == engine::Vec2(0) ? engine::TouchPhase::Stationary
                                                          : engine::TouchPhase::Moved;
        }
        if (touch.phase == engine::TouchPhase::Moved) {
            // A move made while the flag is clear only sets it; turning begins with the next one.
            // With a speed of 10, a move of 50 pixels turns by 50 * 10 * 0.02 = 10 degrees.
            if (isDragging) {
                // Screen pixels grow downwards; a drag upwards counts as positive.
                x += touch.delta.x * xSpeed * 0.02f;
                y -= -touch.delta.y * ySpeed * 0.02f;
            }
            isDragging = true;
        }
    }
    // Whole turns are unwound before the limits apply, so -370 becomes -10 instead of being pinned
    // to the lower limit.
    if (y < -360) y += 360;
    if (y > 360) y -= 360;
    // `std::clamp` requires the lower limit not to exceed the upper one, so the scene's
    // `yMinLimit` and `yMaxLimit` must be in order; the same holds for the two distance limits
    // below.
    y = std::clamp(y, yMinLimit, yMaxLimit);
    const engine::Quat rotation = engine::quat_from_euler({y, x, 0});
    distance = std::clamp(distance - 5 * in.scroll(), distanceMin, distanceMax);
    engine::Object* t = target.get();
    // Without a target the angles and distance still follow the input, but the camera stays where
    // it is.
    if (!t) return;
    if (auto* physics = world().system<engine::PhysicsWorld>()) {
        engine::RaycastHit hit;
        if (physics->linecast(t->position(), object().position(), hit)) distance -= hit.distance;
    }
    // Any spin the physics gave the camera's body is cancelled each frame, since the rotation is
    // set directly below.
    if (auto* b = rbody.get()) b->set_angular_velocity({0, 0, 0});
    object().set_rotation(rotation);
    // The offset is turned with the camera: unrotated and at distance 4.5, it sits 4.5 lower on z
    // than the target.
    object().set_position(t->position() + rotation * engine::Vec3(0, 0, -distance));
}

// ---------------------------------------------------------------- PlayVideoIcon

void PlayVideoIcon::describe(engine::TypeBuilder<PlayVideoIcon>& t) {
    t.field("_chi", &PlayVideoIcon::_chi).op("ShowVideoIcon", &PlayVideoIcon::ShowVideoIconOp);
}

void PlayVideoIcon::ShowVideoIcon(engine::World& w, bool type) {
    // The switch is stored first, so that a badge enabled later, or during the loop below, picks
    // up the new value in `on_enable`.
    shared(w).badge_on = type;
    auto& badges = shared(w).badges;
    // The loop walks a copy because showing or hiding an object can enable or disable icons, which
    // changes the shared list.
    for (const auto& b : std::vector(badges))
        if (auto* icon = b.get()) show(icon->_chi, type);
}

// The badge hides as the icon is set up, with its scene or, under a control shown later,
// when first shown; each time it subscribes it takes the scene's last switch, so a badge
// shown after the lock test that concerns it still agrees with it.
void PlayVideoIcon::on_create() {
    object().set_name("Tavo_PlayVideoIconManager");
    if (!_chi && !object().children().empty()) _chi = object().children().front();
    show(_chi, false);
}

void PlayVideoIcon::on_enable() {
    auto& s = shared(world());
    s.badges.emplace_back(this);
    show(_chi, s.badge_on);
}

void PlayVideoIcon::on_disable() {
    // References whose icon is already gone are dropped in the same pass.
    std::erase_if(shared(world()).badges,
                  [this](const Ref<PlayVideoIcon>& r) { return !r || r.get() == this; });
}

void PlayVideoIcon::on_destroy() {
    // Repeating the removal does no harm when the icon has already left the list.
    on_disable();
}

// ---------------------------------------------------------------- DemoManager

void DemoManager::describe(engine::TypeBuilder<DemoManager>& t) {
// The reflected name is the member's own spelling, so renaming a member also renames the field
// that scenes set.
#define FIELD(f) t.field(#f, &DemoManager::f)
    FIELD(SelectCarText);
    FIELD(FerrariMat);
    FIELD(FerrariMat1);
    FIELD(FerrariMat2);
    FIELD(FreeJuhangvar1);
    FIELD(MouseOrbit);
    FIELD(ButtonSound);
    FIELD(FirstFade);
    FIELD(sportsCars);
    FIELD(index);
    FIELD(Collorno);
    FIELD(Collorno2);
    FIELD(maincamera);
    FIELD(CamPos);
    FIELD(DriverLicense1);
    FIELD(DriverLicense2);
    FIELD(GameName);
    FIELD(mainmenu);
    FIELD(colormenu);
    FIELD(CarSelectOkBtn);
    FIELD(OpenDoorBtn);
    FIELD(OpenDoorBtnLafe);
    FIELD(SpoilerBtn);
    FIELD(LaferrariSpoilerBtn);
    FIELD(changebutton);
    FIELD(FadeShowAni);
    FIELD(Carok);
    FIELD(GiftCarText);
    FIELD(Ginung);
    FIELD(Juhang);
    FIELD(cameramovetest);
    FIELD(mouseorbit);
    FIELD(colorButtons);
    FIELD(rotationSpeed);
    FIELD(toggle);
    FIELD(SaveData);
    FIELD(SaveData2);
    FIELD(FerrariCol);
    FIELD(GiftData);
    FIELD(GiftData2);
    FIELD(GiftData3);
    FIELD(colvalue);
    FIELD(CarName);
#undef FIELD
    // `invoke` finds its steps by these names, and the host callback table names
    // "CarSelectokCallBack", so the strings must change together with their users.
    t.op("CarSelect", &DemoManager::CarSelect)
        .op("CamFade", &DemoManager::CamFade)
        .op("CamFade2", &DemoManager::CamFade2)
        .op("showNextCar", &DemoManager::showNextCar)
        .op("showPreviousCar", &DemoManager::showPreviousCar)
        .op("changeColor", &DemoManager::changeColor)
        .op("CarSelectok", &DemoManager::CarSelectok)
        .op("CarSok", &DemoManager::CarSok)
        .op("CarSok2", &DemoManager::CarSok2)
        .op("CarSelectokCallBack", &DemoManager::CarSelectokCallBack, engine::FromOutside)
        .op("CarSelectBack", &DemoManager::CarSelectBack)
        .op("RefreshColor", &DemoManager::RefreshColor);
}

int& DemoManager::m_index(engine::World& w) {
    return shared(w).m_index;
}

ui::UiEvent<int>& DemoManager::refresh(engine::World& w) {
    return shared(w).refresh;
}

// A number outside the table counts as `FixedPaint`: never painted, no extras and no gift needed.
VehicleGroup DemoManager::group_of(int i) {
    return i >= 0 && i < static_cast<int>(kVehicles.size()) ? kVehicles[i].group
                                                            : VehicleGroup::FixedPaint;
}

int DemoManager::car_count() const {
    return static_cast<int>(std::min(sportsCars.size(), kVehicles.size()));
}

// Null both for a number out of range and for an empty slot, so callers test the pointer alone.
engine::Object* DemoManager::car(int i) const {
    return i >= 0 && i < car_count() ? sportsCars[i].get() : nullptr;
}

// Works from the fields `on_start` filled, so a gift stored later does not count until they are
// read again. A group without gifts is available at once.
bool DemoManager::available(int i) const {
    const auto gifts = rule(group_of(i)).gifts;
    return gifts.empty() || std::any_of(gifts.begin(), gifts.end(), [this](const Gift& g) {
               return this->*g.field == g.value;
           });
}

void DemoManager::on_create() {
    auto& screen = engine::render::render_system(world());
    screen.set_never_sleep(true);
    screen.set_resolution(1280, 720, true);
}

void DemoManager::on_start() {
    auto& prefs = engine::store::prefs(world());
    // The key "0" marks vehicle 0 as unlocked in the form `IsLocked` reads, so there is always one
    // vehicle to choose.
    prefs.set_int("0", 1);
    show(FirstFade, true);
    // Every vehicle is hidden first, so that `show_stored_car` leaves just the saved one visible.
    for (auto& c : sportsCars) show(c, false);
    // This pose is the garage's starting view; `CamFade` and `CarSok` both put the camera back to
    // it.
    if (auto* cam = maincamera.get()) {
        CamPos = cam->position();
        CamRot = cam->rotation();
    }
    SaveData = prefs.get_int("carnum");
    SaveData2 = prefs.get_int("carcolnum");
    FerrariCol = prefs.get_int("FerrariCol");
    GiftData = prefs.get_int("CarGift");
    GiftData2 = prefs.get_int("CarGift2");
    GiftData3 = prefs.get_int("CarGift3");
    FreeJuhangvar1 = prefs.get_int("FreeJuhang1");
    // Needs the saved values read above, and sets `index`, which the lines below rely on.
    show_stored_car();
    if (auto* c = car(index)) FirstCarRot = c->local_rotation();
    // For the motorbike both objects keep the state the scene gave them.
    if (index != kMotorbike) {
        show(Ginung, false);
        show(Juhang, true);
    }
    m_index(world()) = index;
}

// Shows the last saved choice, replacing a saved vehicle or colour that does not exist by 0. It
// sets `index` without hiding the vehicle shown before, so a caller must hide that one first.
void DemoManager::show_stored_car() {
    int stored = SaveData;
    if (stored < 0 || stored >= car_count()) {
        world().log().warning(
            fmt::format("garage: stored vehicle {} does not exist; vehicle 0 "
                        "is shown",
                        stored));
        stored = 0;
    }
    int colour = SaveData2;
    if (colour < 0 || colour >= static_cast<int>(colorButtons.size())) {
        world().log().warning(
            fmt::format("garage: stored colour {} does not exist; colour 0 is used", colour));
        colour = 0;
    }
    index = stored;
    Collorno = colour;
    // With no vehicles at all even number 0 has no slot, so the list is tested before it is
    // indexed.
    show(sportsCars.empty() ? ObjRef() : sportsCars[index], true);
    paint(index, colour, FerrariCol == 1);
}

void DemoManager::update() {
    engine::Input& in = world().input();
    // The vehicle on show turns by itself only while nobody touches the screen. The step is added
    // per frame, and a `rotationSpeed` of 0 stops it.
    if (fingers(in) == 0)
        if (auto* c = car(index)) c->rotate(object().up() * rotationSpeed);
    // T must be held while R goes down; this erases the whole store, not only the garage's keys.
    if (in.key("T") && in.key_pressed("R")) {
        world().log().line("清空所有数据");
        engine::store::prefs(world()).clear_all();
    }
}

// More than a test: it also sets the confirm caption, switches the badges and, for an unlocked
// vehicle, requests an advert. A vehicle is unlocked when the key named by its number, such as
// "7", holds 1.
bool DemoManager::IsLocked(int carNum) {
    if (engine::store::prefs(world()).get_int(std::to_string(carNum)) == 1) {
        set_text(SelectCarText, "选择");
        ads::tavo(world(), ads::Placement::ShowADOnPlay);
        PlayVideoIcon::ShowVideoIcon(world(), false);
        return false;
    }
    set_text(SelectCarText, "点击解锁");
    PlayVideoIcon::ShowVideoIcon(world(), true);
    return true;
}

// This form updates only the caption; badges and adverts are left alone.
void DemoManager::IsLocked(const std::string& carNum) {
    const bool unlocked = engine::store::prefs(world()).get_int(carNum) == 1;
    set_text(SelectCarText, unlocked ? "选择" : "点击解锁");
}

void DemoManager::CarSelect() {
    ads::tavo(world(), ads::Placement::ShowADOnPlay);
    play(ButtonSound);
    show(FadeShowAni, true);
    // `CamFade` swaps camera and panels a second later, behind the fade, and `CamFade2` lifts the
    // fade a second after that.
    invoke("CamFade", 1);
    IsLocked(index);
}

void DemoManager::turn_licences(float degrees) {
    for (auto* card : {DriverLicense1.get(), DriverLicense2.get()}) {
        if (!card) continue;
        engine::Vec3 e = card->local_euler_angles();
        e.y = degrees;
        card->set_local_euler_angles(e);
    }
}

void DemoManager::CamFade() {
    turn_licences(90);
    if (auto* tour = cameramovetest.get()) {
        // The tour moves the same camera, so its routines are ended before the orbit takes over;
        // otherwise both would set the position.
        tour->stop_all_routines();
        tour->set_enabled(false);
    }
    if (auto* cam = maincamera.get()) {
        cam->set_position(CamPos);
        cam->set_rotation(CamRot);
    }
    if (auto* orbit = mouseorbit.get()) orbit->set_enabled(true);
    show(mainmenu, false);
    show(GameName, false);
    show(changebutton, true);
    show(Carok, true);
    invoke("CamFade2", 1);
    // From here on `update` turns the vehicle, until `CarSok` sets the speed back to 0.
    rotationSpeed = 0.05f;
}

// Sets every control that depends on the vehicle, both on and off, so nothing stays from the one
// before. For vehicle 12 without its gift, the confirm button is hidden and the hint shown;
// vehicles 10 and 11 hide the button without a hint.
void DemoManager::set_controls(int i) {
    const uint8_t extras = i >= 0 && i < static_cast<int>(kVehicles.size())
                               ? kVehicles[i].extras
                               : static_cast<uint8_t>(kNone);
    const GroupRule& g = rule(group_of(i));
    const bool open = available(i);
    show(colormenu, g.colour_row);
    show(CarSelectOkBtn, open);
    show(GiftCarText, g.gift_hint && !open);
    show(OpenDoorBtn, extras & kDoor);
    show(OpenDoorBtnLafe, extras & kLafeDoor);
    show(LaferrariSpoilerBtn, extras & kLafeSpoiler);
    show(SpoilerBtn, extras & kSpoiler);
    show(CarName, extras & kNamePlate);
    if (auto* orbit = MouseOrbit.get(); orbit && i >= 0 && i < static_cast<int>(kVehicles.size()))
        orbit->distance = kVehicles[i].orbit_distance;
}

void DemoManager::CamFade2() {
    show(FadeShowAni, false);
    set_controls(index);
    RefreshColor();
}

// `index` moves even when the slot is empty, so browsing can step past a missing vehicle.
void DemoManager::show_car(int i, engine::Quat rotation) {
    index = i;
    if (auto* c = car(i)) {
        c->set_local_rotation(rotation);
        c->set_active(true);
    }
}

void DemoManager::showNextCar() {
    const int count = car_count();
    if (count == 0) return;
    show(GiftCarText, false);
    play(ButtonSound);
    if (auto* c = car(index)) {
        // The newcomer takes over this rotation, so the turning carries on without a jump.
        lastCarRot = c->local_rotation();
        c->set_active(false);
    }
    if (index < count - 1) {
        show_car(index + 1, lastCarRot);
        set_controls(index);
        if (index == kCar10 && available(index))
            engine::store::prefs(world()).set_int("FerrariCol", 1);
    } else {
        // Past the last vehicle comes number 0, which is paintable, needs no gift and has no
        // extras, so its controls are set outright.
        show_car(0, lastCarRot);
        show(colormenu, true);
        show(CarSelectOkBtn, true);
        for (auto* o : {&OpenDoorBtn, &OpenDoorBtnLafe, &SpoilerBtn, &LaferrariSpoilerBtn})
            show(*o, false);
    }
    // Both calls read `index`, so they come after the change of vehicle.
    RefreshColor();
    IsLocked(index);
}

void DemoManager::showPreviousCar() {
    const int count = car_count();
    if (count == 0) return;
    show(GiftCarText, false);
    play(ButtonSound);
    if (auto* c = car(index)) {
        lastCarRot = c->local_rotation();
        c->set_active(false);
    }
    if (index > 0) {
        show_car(index - 1, lastCarRot);
        set_controls(index);
        if (index == kCar10 && available(index))
            engine::store::prefs(world()).set_int("FerrariCol", 1);
    } else {
        // Stepping back from vehicle 0 leads to the last one: with 13 vehicles that is 12, the
        // motorbike, which has no colour row and may still be waiting for its gift.
        show_car(count - 1, lastCarRot);
        show(colormenu, false);
        show(OpenDoorBtnLafe, false);
        show(LaferrariSpoilerBtn, false);
        const bool open = available(index);
        show(CarSelectOkBtn, open);
        show(GiftCarText, rule(group_of(index)).gift_hint && !open);
    }
    RefreshColor();
    IsLocked(index);
}

// Colours the parts listed for the vehicle's group with the colour of a button in the scene.
// Groups without listed parts return at once, so calling it for a fixed paint vehicle changes
// nothing.
void DemoManager::paint(int i, int colour, bool red_scheme) {
    const GroupRule& g = rule(group_of(i));
    if (g.paint.empty()) return;
    if (g.schemes) {
        for (auto* r : {&FerrariMat, &FerrariMat1, &FerrariMat2})
            set_material(*r, red_scheme ? FerrariRed : FerrariWhite);
        // The button pressed and the paint worn differ here: button 8 picks the red scheme, and
        // the parts take the colour of button 9.
        if (red_scheme) colour = kRedSchemePaint;
    }
    if (colour < 0 || colour >= static_cast<int>(colorButtons.size())) return;
    const ui::Image* button = colorButtons[colour].get();
    if (!button) return;
    engine::Object* c = car(i);
    // A listed part the model lacks is skipped and the others are still painted.
    for (const PaintTarget& t : g.paint)
        if (auto* r = renderer(c, t.part)) r->material(t.slot)->set_color(button->color);
}

// Finds the colour number from the paint the body actually wears: a green of 0.3925 gives 3.
// `fallback` is returned when there is no body renderer or no row matches.
int DemoManager::read_back(int i, int fallback) {
    auto* body = renderer(car(i), "body");
    if (!body) return fallback;
    const double g = body->material(0)->color().g;
    for (const ReadBack& row : kReadBack) {
        const bool hit = row.above == row.below ? g == row.above : row.above < g && g < row.below;
        if (hit) return row.colour;
    }
    return fallback;
}

// Paints the vehicle on show and, for vehicle 10, stores which scheme it wears. The colour number
// itself is saved only when the choice is confirmed.
void DemoManager::changeColor(int no) {
    if (no < 0 || no >= static_cast<int>(colorButtons.size())) {
        world().log().warning(fmt::format("garage: colour {} does not exist", no));
        return;
    }
    ads::change_colour(world());
    play(ButtonSound);
    Collorno = no;
    if (group_of(index) == VehicleGroup::Car10) {
        const bool red = no == kRedSchemeColour;
        engine::store::prefs(world()).set_int("FerrariCol", red ? 1 : 0);
        paint(index, no, red);
        return;
    }
    paint(index, no, false);
}

void DemoManager::CarSelectok() {
    play(ButtonSound);
    // Vehicles that are never painted keep the earlier `Collorno2`, since their body colour says
    // nothing about a button.
    if (!rule(group_of(index)).paint.empty()) Collorno2 = read_back(index, Collorno2);
    // A locked vehicle ends the confirm here with an unlock request: nothing is saved and the
    // garage stays open. `CarSelectokCallBack` records the unlocking, after which confirming again
    // goes through.
    if (IsLocked(index)) {
        ads::unlock_car(world(), std::to_string(index));
        return;
    }
    // Must come before `savecardata`, which stores `Collorno`.
    Collorno = Collorno2;
    show(FadeShowAni, true);
    savecardata();
    invoke("CarSok", 1);
    for (auto* o : {&colormenu, &CarSelectOkBtn, &OpenDoorBtn, &OpenDoorBtnLafe, &SpoilerBtn,
                    &LaferrariSpoilerBtn, &GiftCarText})
        show(*o, false);
}

void DemoManager::savecardata() {
    auto& prefs = engine::store::prefs(world());
    prefs.set_int("carnum", index);
    prefs.set_int("carcolnum", Collorno);
    // The fields are kept equal to the store because `show_stored_car` reads them, not the store,
    // when a later visit is cancelled.
    SaveData = index;
    SaveData2 = Collorno;
}

// Runs a second after a confirm or a cancel, once the fade is up, and undoes what `CamFade` set:
// camera, orbit, panels and turning.
void DemoManager::CarSok() {
    if (auto* cam = maincamera.get()) {
        cam->set_position(CamPos);
        cam->set_rotation(CamRot);
    }
    if (auto* c = car(index)) c->set_local_rotation(FirstCarRot);
    if (auto* orbit = mouseorbit.get()) orbit->set_enabled(false);
    // This only enables the component again; its routine was stopped in `CamFade` and has to be
    // started separately.
    if (auto* tour = cameramovetest.get()) tour->set_enabled(true);
    show(mainmenu, true);
    show(GameName, true);
    show(Ginung, false);
    show(Juhang, index != kMotorbike);
    show(changebutton, false);
    show(Carok, false);
    invoke("CarSok2", 1);
    rotationSpeed = 0;
    for (auto* o : {&SpoilerBtn, &LaferrariSpoilerBtn, &GiftCarText}) show(*o, false);
}

// Ends the closing: the licence cards turn back from the 90 degrees `CamFade` gave them, and the
// fade goes.
void DemoManager::CarSok2() {
    turn_licences(0);
    show(FadeShowAni, false);
}

void DemoManager::CarSelectBack() {
    // Ignored while the garage is closed or a closing is already under way, so `CarSok` is not
    // scheduled twice.
    if (!shown(Carok) || is_invoking("CarSok")) return;
    play(ButtonSound);
    // Hidden before `show_stored_car` replaces `index`, after which the browsed vehicle could no
    // longer be found.
    if (auto* c = car(index)) c->set_active(false);
    show_stored_car();
    // The caption must be that of the saved vehicle before `startCouR` runs below, because the
    // tour restarts only while its caption reads "选择".
    IsLocked(std::to_string(index));
    PlayVideoIcon::ShowVideoIcon(world(), false);
    show(FadeShowAni, true);
    invoke("CarSok", 1);
    for (auto* o : {&colormenu, &CarSelectOkBtn, &OpenDoorBtn, &OpenDoorBtnLafe, &SpoilerBtn,
                    &LaferrariSpoilerBtn, &GiftCarText, &CarName})
        show(*o, false);
    // The new tour starts after 1.2 seconds, later than `CarSok` at 1 second, so the camera is
    // already back in place and the component enabled.
    if (auto* tour = cameramovetest.get()) tour->startCouR();
}

void DemoManager::CarSelectokCallBack(std::string CarNum) {
    int n = -1;
    const char* end = CarNum.data() + CarNum.size();
    const auto [p, ec] = std::from_chars(CarNum.data(), end, n);
    // The whole text must be a number in the table: "12" passes, "12a" stops before the end, an
    // empty text is a parse error, and "-1" and "13" are out of range.
    if (ec != std::errc() || p != end || n < 0 || n >= static_cast<int>(kVehicles.size())) {
        world().log().warning(fmt::format("garage: no vehicle \"{}\" to unlock", CarNum));
        return;
    }
    world().log().line(fmt::format("回调成功，解锁{}号车辆", CarNum));
    engine::store::prefs(world()).set_int(CarNum, 1);
    // Only the caption follows the unlocking; the choice still has to be confirmed.
    IsLocked(CarNum);
}

void DemoManager::RefreshColor() {
    // Stored before the listeners run, so one that reads the shared index sees the same vehicle it
    // is handed.
    m_index(world()) = index;
    auto& listeners = refresh(world());
    if (!listeners.empty()) listeners.invoke(index);
}

// ---------------------------------------------------------------- GarageKeys

void GarageKeys::describe(engine::TypeBuilder<GarageKeys>& t) {
    t.field("garage", &GarageKeys::garage)
        .field("scope", &GarageKeys::scope)
        .field("confirm", &GarageKeys::confirm)
        .field("next", &GarageKeys::next);
}

// Keys work only while the garage is fully open: both panels shown and no fade over them, so a
// press cannot change the vehicle during opening or closing.
void GarageKeys::update() {
    DemoManager* d = garage.get();
    if (!d || !shown(d->Carok) || !shown(d->changebutton) || shown(d->FadeShowAni)) {
        // Forgetting the button's state makes it count as coming up at the next opening, which
        // brings the focus to it again.
        confirm_was_up_ = false;
        return;
    }
    const engine::Input& in = world().input();
    const bool left = in.key_pressed("Left") || in.key_pressed("PadLeft");
    const bool right = in.key_pressed("Right") || in.key_pressed("PadRight");
    if (left) d->showPreviousCar();
    if (right) d->showNextCar();
    ui::Selectable* ok = confirm.get();
    // Read after browsing, because the step may have hidden or shown the confirm button.
    const bool ok_up = ok && ok->active_and_enabled();
    // Browsing, or the confirm button coming up, brings the focus home.
    if (left || right || (ok_up && !confirm_was_up_)) {
        // With no usable confirm button, as on a vehicle whose gift is missing, the focus goes to
        // `next` so the keys still have a target.
        if (auto* s = scope.get()) s->focus(ok_up ? ok : next.get());
    }
    confirm_was_up_ = ok_up;
}

}  // namespace game
