/*
 * Swaps large parts of the free-drive world as the car crosses trigger volumes. SectionVolume
 * queues the physics notifications and replays them from update() as entered() and left(). The
 * boundaries act on left(): whether `CityOff` is active tells them which way the car is going, and
 * so which button to show while the game is frozen. The button's operation then loads the new
 * section and closes the menu. The highway and mountain boundaries drop the old section as the
 * menu opens, the yard boundary only once its button is pressed.
 */
#include "game/flow/world_sections.h"

#include <utility>

#include <fmt/format.h>

#include "engine/audio/audio.h"
#include "engine/reflect/describe.h"
#include "engine/scenes/scenes.h"
#include "game/ads/ad_requests.h"

namespace game {

using engine::Object;

namespace sections {

namespace {

void show(Object* o, bool on) {
    if (o) o->set_active(on);
}

/// The choice menu's parts: the backdrop, the choice and the wait line.
void set_menu(engine::World& w, const char* button, bool on) {
    Object* panel = w.find("Panel");
    if (!panel) {
        w.log().event("error", "the free-drive choice menu needs an active \"Panel\"");
        return;
    }
    for (const char* part : {"menuback", button, "WaitText"}) show(panel->find_child(part), on);
    // The backdrop's pause title gives way to the choice.
    show(panel->find_child("menuback/title"), !on);
}

void run_world(engine::World& w, bool on) {
    // Resuming sets the scale to exactly 1, whatever it was before the menu froze it.
    w.clock().set_scale(on ? 1.0f : 0.0f);
    engine::audio(w).set_listener_paused(!on);
}

}  // namespace

bool is_player(const Object& o) {
    return o.tag() == "MainCar" || o.tag() == "FreeJuhang";
}

void show_menu(engine::World& w, const char* button) {
    set_menu(w, button, true);
    run_world(w, false);
}

void close_menu(engine::World& w, const char* button) {
    set_menu(w, button, false);
    run_world(w, true);
}

Object* load(engine::World& w, const char* name) {
    Object* o = engine::resources(w).instantiate(w, name);  // an unknown name is logged
    if (o) w.log().event("section", fmt::format("{} loaded", name));
    return o;
}

void drop(engine::World& w, Object* section) {
    if (!section) return;
    // The name is logged first because the section no longer exists after destroy_now.
    w.log().event("section", fmt::format("{} dropped", section->name()));
    w.destroy_now(*section);
}

void drop_city(engine::World& w) {
    // Looked up by instance name because the city may have been made by CityOnOff_Chk or by any of
    // the three boundaries, and each keeps a reference only to the one it loaded itself.
    drop(w, w.find("CityOnOff(Clone)"));
}

}  // namespace sections

// ---- the volumes' runner ---------------------------------------------------------------

void SectionVolume::on_trigger_enter(Object& other) {
    events_.push_back({&other, true});
}

void SectionVolume::on_trigger_leave(Object& other) {
    events_.push_back({&other, false});
}

void SectionVolume::update() {
    std::vector<Event> events;
    // Taking the whole list first means an event noted while a handler runs goes into the emptied
    // list for the next update, instead of growing the list being walked. Order is kept, so a body
    // that came and went in between gets entered() before left(); one that no longer exists is
    // skipped.
    events.swap(events_);
    for (const Event& e : events)
        if (Object* body = e.body.get()) e.enter ? entered(*body) : left(*body);
}

namespace {

// Reads the object's own flag, not its parents'. An empty reference counts as inactive, so a
// boundary without `CityOff` takes its "back to the city" branch.
bool active(const ObjRef& o) {
    return o && o->active_self();
}
void set(const ObjRef& o, bool on) {
    if (Object* p = o.get()) p->set_active(on);
}

}  // namespace

// ---- CityOnOff_Chk ---------------------------------------------------------------------

void CityOnOff_Chk::describe(engine::TypeBuilder<CityOnOff_Chk>& t) {
    t.field("CityOnOff", &CityOnOff_Chk::CityOnOff);
}

void CityOnOff_Chk::on_create() {
    CityOnOff = sections::load(world(), "CityOnOff");
}

// ---- city ↔ city highway ---------------------------------------------------------------

void CrossOnOff_CityWay::describe(engine::TypeBuilder<CrossOnOff_CityWay>& t) {
    t.field("Mountain", &CrossOnOff_CityWay::Mountain)
        .field("CityOff", &CrossOnOff_CityWay::CityOff)
        .field("CityOnOff", &CrossOnOff_CityWay::CityOnOff)
        .op("CityOn", &CrossOnOff_CityWay::CityOn, engine::FromOutside)
        .op("CityHighWay", &CrossOnOff_CityWay::CityHighWay, engine::FromOutside);
}

void CrossOnOff_CityWay::left(Object& other) {
    if (!sections::is_player(other)) return;
    engine::World& w = world();
    // `CityOff` works as a two-way switch. Starting active, the first exit offers the highway,
    // hides `CityOff` and drops the city; the next exit offers the city, shows `CityOff` and drops
    // the highway. The switch flips on each exit of the player car, whichever side it leaves by.
    if (active(CityOff)) {
        sections::show_menu(w, "CityHighWayBtn");
        set(CityOff, false);
        sections::drop_city(w);
    } else {
        sections::show_menu(w, "CityOnBtn");
        asked_city_ = true;
        set(CityOff, true);
        // `Mountain` is what CityHighWay() stored when it loaded the highway; drop() ignores it if
        // nothing was loaded.
        sections::drop(w, Mountain.get());
    }
}

void CrossOnOff_CityWay::CityOn() {
    // Reads and clears the flag in one step. When the mountain boundary asked, this one returns
    // here, so a press does not load two cities, and a repeated press does nothing.
    if (!std::exchange(asked_city_, false)) return;
    CityOnOff = sections::load(world(), "CityOnOff");
    sections::close_menu(world(), "CityOnBtn");
}

void CrossOnOff_CityWay::CityHighWay() {
    Mountain = sections::load(world(), "CityHighWay");
    sections::close_menu(world(), "CityHighWayBtn");
}

// ---- city ↔ mountains ------------------------------------------------------------------

void CrossOnOff2::describe(engine::TypeBuilder<CrossOnOff2>& t) {
    t.field("Snow", &CrossOnOff2::Snow)
        .field("Snow2", &CrossOnOff2::Snow2)
        .field("Mountain", &CrossOnOff2::Mountain)
        .field("sea", &CrossOnOff2::sea)
        .field("CityOff", &CrossOnOff2::CityOff)
        .field("CityOnOff", &CrossOnOff2::CityOnOff)
        .op("CityOn", &CrossOnOff2::CityOn, engine::FromOutside)
        .op("WinterM", &CrossOnOff2::WinterM, engine::FromOutside)
        .op("SummerM", &CrossOnOff2::SummerM, engine::FromOutside);
}

void CrossOnOff2::left(Object& other) {
    if (!sections::is_player(other)) return;
    engine::World& w = world();
    // The same switch as in CrossOnOff_CityWay::left, with scenery added: the sea goes when the
    // city does. On the way back both snow objects are hidden without asking which season was
    // loaded.
    if (active(CityOff)) {
        sections::show_menu(w, "SummerBtn");
        set(sea, false);
        set(CityOff, false);
        sections::drop_city(w);
    } else {
        sections::show_menu(w, "CityOnBtn");
        asked_city_ = true;
        set(CityOff, true);
        set(Snow, false);
        set(Snow2, false);
        set(sea, true);
        sections::drop(w, Mountain.get());
    }
}

void CrossOnOff2::CityOn() {
    // Answers only if this boundary put the question, for the same reason as in
    // CrossOnOff_CityWay::CityOn.
    if (!std::exchange(asked_city_, false)) return;
    CityOnOff = sections::load(world(), "CityOnOff");
    sections::close_menu(world(), "CityOnBtn");
    set(Snow, false);
    set(Snow2, false);
}

void CrossOnOff2::season(const char* section, bool snow) {
    Mountain = sections::load(world(), section);
    // Both seasons close "SummerBtn", because that is the name left() opened the menu with;
    // another name would leave that button showing.
    sections::close_menu(world(), "SummerBtn");
    if (snow) {
        set(Snow, true);
        set(Snow2, true);
    }
    // left() has already hidden `CityOff` before the menu appears, so this matters only if
    // something showed it again in the meantime.
    if (active(CityOff)) set(CityOff, false);
}

void CrossOnOff2::WinterM() {
    season("WinterM", true);
}

void CrossOnOff2::SummerM() {
    ads::tavo(world(), ads::Placement::ShowADOnPlay);
    season("SummerM", false);
}

// ---- CrossOnOff3 -----------------------------------------------------------------------

void CrossOnOff3::describe(engine::TypeBuilder<CrossOnOff3>& t) {
    t.field("Mountain", &CrossOnOff3::Mountain).field("CityOff", &CrossOnOff3::CityOff);
}

void CrossOnOff3::entered(Object& other) {
    // Only ever shows the object. Where a boundary reads the same `CityOff`, this makes its next
    // exit take the city branch.
    if (sections::is_player(other) && CityOff && !active(CityOff)) set(CityOff, true);
}

// ---- city ↔ skills yard ----------------------------------------------------------------

void GinungMapOnOff::describe(engine::TypeBuilder<GinungMapOnOff>& t) {
    t.field("GinungOnOff", &GinungMapOnOff::GinungOnOff)
        .field("CityOff", &GinungMapOnOff::CityOff)
        .field("CityOnOff", &GinungMapOnOff::CityOnOff)
        .op("GinungOn", &GinungMapOnOff::GinungOn, engine::FromOutside)
        .op("CityOn", &GinungMapOnOff::CityOn, engine::FromOutside);
}

void GinungMapOnOff::left(Object& other) {
    if (!sections::is_player(other)) return;
    // Nothing is switched here, so leaving again without a choice offers the same button;
    // `CityOff` changes only in GinungOn() and CityOn().
    sections::show_menu(world(), active(CityOff) ? "GinungOnBtn" : "CityOnBtn2");
}

void GinungMapOnOff::GinungOn() {
    set(CityOff, false);
    // The city is destroyed before the yard is made, so the two sections do not exist together.
    sections::drop_city(world());
    GinungOnOff = sections::load(world(), "GinungMap");
    sections::close_menu(world(), "GinungOnBtn");
}

void GinungMapOnOff::CityOn() {
    set(CityOff, true);
    // Mirrors GinungOn(): the yard goes before the city is made. This menu has its own button
    // name, "CityOnBtn2", and the handler keeps no asked flag.
    sections::drop(world(), GinungOnOff.get());
    CityOnOff = sections::load(world(), "CityOnOff");
    sections::close_menu(world(), "CityOnBtn2");
}

// ---- crossroads relocation -------------------------------------------------------------

namespace {

/// The car packs, each put where its "To" marker stands, in this order.
constexpr ObjRef CrossOnOff::*kPacks[][2] = {
    {&CrossOnOff::CarPack_X_From, &CrossOnOff::CarPack_X_To},
    {&CrossOnOff::CarPack_Y_From, &CrossOnOff::CarPack_Y_To},
    {&CrossOnOff::CarPack_R1_From, &CrossOnOff::CarPack_R1_To},
    {&CrossOnOff::CarPack_R2_From, &CrossOnOff::CarPack_R2_To},
};
/// The crossroads sets; the first one set goes to `CrossOpenOn`.
constexpr ObjRef CrossOnOff::*kSets[] = {&CrossOnOff::CrossMain_4Way, &CrossOnOff::CrossMain_3_2Way,
                                         &CrossOnOff::CrossMain_4_2Way};

// Copies position and rotation only; the object keeps its parent and its active state.
void put_at(const ObjRef& what, const Object& where) {
    if (Object* o = what.get()) {
        o->set_position(where.position());
        o->set_rotation(where.rotation());
    }
}

}  // namespace

void CrossOnOff::describe(engine::TypeBuilder<CrossOnOff>& t) {
    t.field("CarPack_X_From", &CrossOnOff::CarPack_X_From)
        .field("CarPack_X_To", &CrossOnOff::CarPack_X_To)
        .field("CarPack_Y_From", &CrossOnOff::CarPack_Y_From)
        .field("CarPack_Y_To", &CrossOnOff::CarPack_Y_To)
        .field("CarPack_R1_From", &CrossOnOff::CarPack_R1_From)
        .field("CarPack_R1_To", &CrossOnOff::CarPack_R1_To)
        .field("CarPack_R2_From", &CrossOnOff::CarPack_R2_From)
        .field("CarPack_R2_To", &CrossOnOff::CarPack_R2_To)
        .field("CrossMain_4Way", &CrossOnOff::CrossMain_4Way)
        .field("CrossMain_3_2Way", &CrossOnOff::CrossMain_3_2Way)
        .field("CrossMain_4_2Way", &CrossOnOff::CrossMain_4_2Way)
        .field("CrossMain_4Way_OFF", &CrossOnOff::CrossMain_4Way_OFF)
        .field("CrossMain_3_2Way_OFF", &CrossOnOff::CrossMain_3_2Way_OFF)
        .field("CrossMain_4_2Way_OFF", &CrossOnOff::CrossMain_4_2Way_OFF)
        .field("CrossOpenOff1", &CrossOnOff::CrossOpenOff1)
        .field("CrossOpenOn", &CrossOnOff::CrossOpenOn);
}

void CrossOnOff::entered(Object&) {
    // Each entry repeats the move, so a pack that has since driven off is brought back to its
    // marker. A pack without a marker stays where it is, and a marker without a pack is ignored.
    for (const auto& pack : kPacks)
        if (Object* to = (this->*pack[1]).get()) put_at(this->*pack[0], *to);
    const Object* on = CrossOpenOn.get();
    if (!on) return;
    // With CrossMain_4Way empty and the other two set, CrossMain_3_2Way is moved and
    // CrossMain_4_2Way is left alone. The order of kSets therefore decides which one wins.
    for (auto set : kSets)
        if (this->*set) {
            put_at(this->*set, *on);
            break;
        }
}

// ---- road pieces and water -------------------------------------------------------------

void WayOnOff::describe(engine::TypeBuilder<WayOnOff>& t) {
    t.field("WayOn", &WayOnOff::WayOn).field("WayOff", &WayOnOff::WayOff);
}

void WayOnOff::entered(Object& other) {
    if (other.tag() != "MainCar") return;
    // Each piece is touched only if its state has to change. Nothing is undone on leaving, so the
    // swap lasts until something else reverses it.
    if (WayOn && !active(WayOn)) set(WayOn, true);
    if (active(WayOff)) set(WayOff, false);
}

void WayOnOff2::describe(engine::TypeBuilder<WayOnOff2>& t) {
    t.field("WayOnOff", &WayOnOff2::WayOnOff);
}

void WayOnOff2::entered(Object& other) {
    if (other.tag() == "MainCar") set(WayOnOff, true);
}

// Undoes entered(), unlike WayOnOff, whose swap stays. If both events arrive in one update, the
// piece ends up hidden.
void WayOnOff2::left(Object& other) {
    if (other.tag() == "MainCar") set(WayOnOff, false);
}

void WaterCollider::describe(engine::TypeBuilder<WaterCollider>& t) {
    t.field("Water", &WaterCollider::Water);
}

// Accepts both player tags through is_player(), where the road piece volumes above accept
// "MainCar" alone.
void WaterCollider::entered(Object& other) {
    if (sections::is_player(other)) set(Water, false);
}

void WaterCollider::left(Object& other) {
    if (sections::is_player(other)) set(Water, true);
}

}  // namespace game
