/*
 * Judges the car at a station volume of the skills yard, where `InColl` and `OutColl` decide which
 * checks apply. Progress through the hill stop, the T-parking and the acceleration stretch is kept
 * in the cockpit (`GearSwich`), so one volume can continue what another began, while the
 * countdowns belong to the single volume. Entry goes to `car_entered`, staying runs on the fixed
 * step, and `update` runs every frame whether or not the car is inside.
 */
#include "game/course/station_volume.h"

#include <cmath>

#include <fmt/format.h>

#include "engine/scenes/scenes.h"
#include "engine/store/world_prefs.h"
#include "game/course/course_cues.h"

namespace game {

using course::show_help;

void GStopLinecollider::describe(engine::TypeBuilder<GStopLinecollider>& t) {
    using S = GStopLinecollider;
    t.field("InColl", &S::InColl)
        .field("OutColl", &S::OutColl)
        .field("CrossSign", &S::CrossSign)
        .field("StopLineY", &S::StopLineY)
        .field("imt4", &S::imt4)
        .field("UpC", &S::UpC)
        .field("imt3", &S::imt3)
        .field("imt", &S::imt)
        .field("mytimer2", &S::mytimer2)
        .field("mytimer10", &S::mytimer10)
        .field("mytimer30", &S::mytimer30)
        .field("mytimer20", &S::mytimer20)
        .field("mytimer120", &S::mytimer120)
        .field("timertext", &S::timertext)
        .field("seconds", &S::seconds)
        .field("fraction", &S::fraction)
        .field("AniImsi", &S::AniImsi)
        .field("CrossImsi", &S::CrossImsi)
        .field("TImsi", &S::TImsi)
        .field("SaveData2", &S::SaveData2)
        .op("WayLightChk2", &S::WayLightChk2);
}

void GStopLinecollider::on_create() {
    // Caches the renderer beside the signal head; a volume without `CrossSign` keeps the `UpC` it
    // was given.
    if (auto* head = CrossSign.get()) UpC = head->object().get<render::MeshRenderer>();
}

void GStopLinecollider::on_start() {
    SaveData2 = engine::store::prefs(world()).get_int("carnum");
}

void GStopLinecollider::on_trigger_enter(engine::Object& other) {
    engine::Object* body = touches_.enter(other);
    if (!body || body->tag() != "MainCar") return;
    GearSwich* g = imt3.get();
    SceneGinung* s = imt4.get();
    // Entry needs both links. The error is logged once per volume, and when both are unset it
    // names `imt3`.
    if (!g || !s) {
        if (!reported_unwired_)
            world().log().error(fmt::format("{}: GStopLinecollider without {}", object().path(),
                                            g ? "imt4 (SceneGinung)" : "imt3 (GearSwich)"));
        reported_unwired_ = true;
        return;
    }
    car_entered(*g, *s);
}

void GStopLinecollider::on_trigger_leave(engine::Object& other) {
    engine::Object* body = touches_.leave(other);
    if (!body || body->tag() != "MainCar") return;
    if (auto* g = imt3.get()) car_left(*g);
}

void GStopLinecollider::on_trigger_stay(engine::Object& other) {
    if (!touches_.stay(other)) return;
    // Unlike entering and leaving, staying does not ask for the `MainCar` tag.
    if (auto* g = imt3.get()) stayed(*g);
}

// ---- a body stays ---------------------------------------------------------------------

void GStopLinecollider::stayed(GearSwich& g) {
    const float dt = world().clock().fixed_delta();
    // Without a car link the speed reads 0, which the crossroads check below takes as standing
    // still.
    const int speed = imt ? imt->currentSpeed : 0;
    // Waits for the handbrake after the parking prompt further down. Moving `TparkingChk` from 1
    // to 2 makes code 77 apply once.
    if (g.TparkingChk == 1 && g.sidegearswnum == 0) {
        g.apply(77);
        g.TparkingChk = 2;
    }
    // `Tvar` is 4 only after codes 3, 4, 5 and 6 were entered in that order: each counts when
    // `Tvar` equals the code less 3, so the bay (6) needs 3 and makes it 4.
    if (entry() == EntryCode::ParkingBay && g.TvarChk == 0 && g.Tvar == 4 && g.TparkingChk == 0) {
        // A car backed in faces the yard's forward heading; nose first it is turned round.
        engine::Object* car = engine::require(world(), "Car", "GStopLinecollider");
        // A car facing the wrong way leaves `TparkingChk` at 0, so the test repeats on later stays
        // and the driver can still correct it.
        if (car && std::fabs(car->rotation().y) > 0.9f) {
            show_help(g, "反向进入车库。");
        } else if (car) {
            show(g.pointer8, false);
            show(g.pointer9, false);
            g.TparkingChk = 1;
            play(g.Tok);
            show_help(g, "踩下驻车制动器。");
            show(g.pointer3, true);
        }
    }
    // Both flags are set only while the car is in the front and rear hill volumes at once.
    // `UvarChk3` arms penalty 12 for sliding back, and `AniImsi` keeps this volume from prompting
    // again.
    if (g.UvarChk7 == 1 && g.UvarChk8 == 1 && g.Uvar != 77 && AniImsi == 0) {
        show(g.pointer9, true);
        show_help(g, "请在坡道停车。");
        g.UvarChk3 = 1;
        AniImsi = 1;
    }
    if (entry() == EntryCode::Acceleration && speed >= 20 && g.SpeedVar == 0) {
        // The time at 20 or more adds up: dropping below 20 pauses the countdown without reloading
        // it.
        mytimer2 -= dt;
        if (mytimer2 <= 0) g.SpeedVar = 1;
    }
    // Stops in the box add up too, and `CrossImsi` limits the penalty to one.
    if (entry() == EntryCode::CrossBox && speed <= 0 && CrossImsi == 0) {
        mytimer20 -= dt;
        if (mytimer20 < 0) {
            g.apply(18);
            CrossImsi = 1;
        }
    }
}

// ---- the car leaves -------------------------------------------------------------------

void GStopLinecollider::car_left(GearSwich& g) {
    // State 1 means parked but with the handbrake step still open, so driving out now is charged.
    if (entry() == EntryCode::ParkingMouth && g.TparkingChk == 1) g.apply(202);
    if (entry() == EntryCode::Acceleration) {
        g.SpeedVar2 = 0;
        if (g.SpeedVar != 1) g.apply(13);
    }
    if (line() == LineCode::ParkingZone) g.TvarChk = 0;
    if (entry() == EntryCode::HillStopFront || entry() == EntryCode::HillStopRear) {
        (entry() == EntryCode::HillStopFront ? g.UvarChk7 : g.UvarChk8) = 0;
        show(g.pointer9, false);
        if (auto* t = timertext.get()) t->text.clear();
    }
}

// ---- every frame ----------------------------------------------------------------------

void GStopLinecollider::update() {
    auto* g = imt3.get();
    if (!g) return;
    const float dt = world().clock().delta();
    hill_hold(*g, dt);
    // Starts once the hill hold is done. Each volume runs its own copy, and the one with the
    // `HillOverrun` line reads it on entry: below 0 means the car took too long.
    if (g->Uvar == 77) mytimer30 -= dt;
    if (entry() == EntryCode::ParkingEnter) parking_limit(*g, dt);
}

void GStopLinecollider::hill_hold(GearSwich& g, float dt) {
    if (g.UvarChk7 != 1 || g.UvarChk8 != 1) return;
    const bool braking = imt && imt->breakon == 1;
    if (!braking) {
        // Releasing the brake early restarts the 3 s hold; once `Uvar` is 77 the hold stays
        // achieved.
        if (g.Uvar != 77) mytimer10 = 3;
        return;
    }
    mytimer10 -= dt;
    // A remainder of 2.0 s gives 2 and 200 modulo 100, which is 0, shown as 2:00. A value that
    // cannot be converted shows as 0.
    seconds = engine::checked_int(std::fmod(mytimer10, 60.0f)).value_or(0);
    fraction = engine::checked_int(std::fmod(mytimer10 * 100.0f, 100.0f)).value_or(0);
    auto* t = timertext.get();
    if (t) t->text = fmt::format("{}:{:02d}", seconds, fraction);
    // The text is replaced in the same frame, so a remainder at or below zero is not left on show.
    if (mytimer10 <= 0) {
        g.Uvar = 77;
        if (t) t->text = "开始";
        show(g.pointer9, false);
    }
}

void GStopLinecollider::parking_limit(GearSwich& g, float dt) {
    TImsi = 1;  // armed from the first frame on
    // Time runs only between the first parking volume and a successful park. Reloading 120 s below
    // charges a further penalty for each further 120 s.
    if (g.TparkingChk != 0 || g.Tvar < 1) return;
    mytimer120 -= dt;
    if (mytimer120 < 0) {
        g.apply(20);
        mytimer120 = 120;
    }
}

void GStopLinecollider::WayLightChk2() {
    auto* g = imt3.get();
    if (!g) return;
    // A cancelling turn can queue this twice. Each run tests the signals afresh, so the second
    // does nothing if the first left neither signal on alone.
    if (course::left_signal_alone(*g)) g->allowlightSW();
    if (course::right_signal_alone(*g)) g->allowlightSW2();
}

}  // namespace game
