// What the car's entry into a station volume does, in the order the examiner applies it:
// section flags, the end line, the hill start, the T-parking, the signal, where the car may
// go from the codes it passed, and the turns it completed.
#include <initializer_list>

#include "game/course/course_cues.h"
#include "game/course/station_volume.h"

namespace game {

namespace {

bool any_of(int v, std::initializer_list<int> set) {
    for (int x : set)
        if (v == x) return true;
    return false;
}

// Phase codes the skills head writes into its lamp offset.
constexpr float kGreen = 0.345f, kRed = 0.78f, kOpen = 1.56f;

}  // namespace

void GStopLinecollider::car_entered(GearSwich& g, SceneGinung& s) {
    if (InColl == 11) g.SpeedVar2 = 1;
    if (OutColl == 12) {
        // The verdict rings nothing of its own; the end line chimes as it shows it.
        g.apply(g.score >= 80 ? 45 : 46);
        course::play(g.gamjum);
    }
    hill_and_parking_lines(g, s);
    signal_check(g, s);
    direction_rules(g, s);
    turn_rules(g, s);
    if (InColl != 0) s.GvarIn = InColl;
    if (OutColl != 0) s.GvarOut = OutColl;
}

void GStopLinecollider::hill_and_parking_lines(GearSwich& g, SceneGinung& s) {
    if (InColl == 7) g.UvarChk7 = 1;
    if (InColl == 8) g.UvarChk8 = 1;
    if (OutColl == 4 && g.UvarChk2 == 0) {
        if (g.Uvar != 77) {
            g.UvarChk2 = 1;  // driven past the stop: judged once
            g.apply(10);
        } else if (mytimer30 < 0) {
            g.apply(15);
        }
    }
    if (OutColl == 5 && g.Uvar == 77 && g.UvarChk == 0) {
        g.UvarChk = 1;
        g.apply(11);
    }
    if (OutColl == 6 && g.UvarChk3 == 1) g.apply(12);
    if (OutColl == 44) {
        g.TvarChk = 44;
        s.GvarOut = 44;
    }
    // The T-parking volumes count only in their order.
    if (InColl >= 3 && InColl <= 6 && g.Tvar == InColl - 3) g.Tvar = InColl - 2;
    if (InColl == 6 && g.TvarChk == 0 && g.Tvar == 4 && g.TparkingChk == 0) {
        course::show(g.pointer8, true);
        course::show(g.pointer9, true);
    }
}

bool GStopLinecollider::lamp_offset(float& offset) {
    if (!UpC)
        if (auto* head = CrossSign.get()) UpC = head->object().get<render::MeshRenderer>();
    auto* lamp = UpC.get();
    if (!lamp || !lamp->shared_material()) return false;
    offset = lamp->shared_material()->texture_offset(render::kMainTex).y;
    return true;
}

void GStopLinecollider::signal_check(GearSwich& g, SceneGinung& s) {
    float y = 0;
    if (!lamp_offset(y)) return;  // no signal: no phase
    StopLineY = y;
    const bool stop_line = any_of(InColl, {111, 222, 333});
    if ((stop_line && y == kGreen) || y == kOpen)
        s.GvarIn = InColl;
    else if (stop_line && y == kRed)
        g.apply(5);
}

void GStopLinecollider::direction_rules(GearSwich& g, const SceneGinung& s) {
    const int in = s.GvarIn, out = s.GvarOut;
    const bool off_course[] = {
        OutColl == 111 && any_of(in, {111, 333, 444}),
        any_of(OutColl, {222, 444}) || any_of(InColl, {333, 444}),
        OutColl == 333 && any_of(in, {222, 333, 444}),
        OutColl == 1 && (out == 2 || in == 2 || in == 1),
        OutColl == 2 && (out == 1 || in == 1 || in == 2),
        InColl == 1 && (out == 1 || in == 2),
        InColl == 2 && (out == 2 || in == 1),
        InColl == 10 && out == 11,
    };
    for (bool rule : off_course)
        if (rule) g.apply(6);
}

void GStopLinecollider::turn_rules(GearSwich& g, const SceneGinung& s) {
    const int in = s.GvarIn, out = s.GvarOut;
    // Turns whose signal, if on, cancels itself.
    const bool signalled_turn = (InColl == 2 && out == 1) || (InColl == 1 && out == 2) ||
                                (OutColl == 3 && in == 3) || (InColl == 9 && out == 4) ||
                                (OutColl == 7 && out == 3) || (OutColl == 8 && out == 7) ||
                                (OutColl == 9 && out == 8) || (OutColl == 10 && in == 1) ||
                                (OutColl == 11 && out == 10) || (OutColl == 111 && in == 222);
    if (signalled_turn && (g.arrowlight1 == 1 || g.arrowlight2 == 1)) invoke("WayLightChk2", 0.3f);
    if (OutColl == 111 && out == 9 && g.arrowlight1 == 0) g.apply(7);
    if (InColl == 5 && in == 3) g.apply(8);  // volume 4 skipped
    if (OutColl == 3 && out == 333 && g.TparkingChk == 0) g.apply(9);
    // These turns cancel the signal whatever it shows.
    if ((OutColl == 111 && in == 222) || (InColl == 2 && out == 1) || (InColl == 1 && out == 2) ||
        (OutColl == 3 && in == 3))
        invoke("WayLightChk2", 0.3f);
}

}  // namespace game
