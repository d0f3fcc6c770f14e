// What the car's entry into a station volume does, in the order the examiner applies it:
// section flags, the end line, the hill start, the T-parking, the signal, where the car may
// go from the codes it passed, and the turns it completed.
#include <initializer_list>

#include "game/course/course_cues.h"
#include "game/course/station_volume.h"

namespace game {

namespace {

using E = EntryCode;
using L = LineCode;

template <class Code>
bool any_of(Code v, std::initializer_list<Code> set) {
    for (Code x : set)
        if (v == x) return true;
    return false;
}

/// The codes of the volumes the car passed last.
struct Passed {
    E in;
    L out;
    explicit Passed(const SceneGinung& s)
        : in(static_cast<E>(s.GvarIn)), out(static_cast<L>(s.GvarOut)) {}
};

}  // namespace

void GStopLinecollider::car_entered(GearSwich& g, SceneGinung& s) {
    if (entry() == E::Acceleration) g.SpeedVar2 = 1;
    if (line() == L::EndLine) {
        // The verdict rings nothing of its own; the end line chimes as it shows it.
        g.apply(g.score >= 80 ? 45 : 46);
        play(g.gamjum);
    }
    hill_and_parking_lines(g, s);
    signal_check(g, s);
    direction_rules(g, s);
    turn_rules(g, s);
    if (entry() != E::None) s.GvarIn = InColl;
    if (line() != L::None) s.GvarOut = OutColl;
}

void GStopLinecollider::hill_and_parking_lines(GearSwich& g, SceneGinung& s) {
    const E in = entry();
    const L out = line();
    if (in == E::HillStopFront) g.UvarChk7 = 1;
    if (in == E::HillStopRear) g.UvarChk8 = 1;
    if (out == L::HillOverrun && g.UvarChk2 == 0) {
        if (g.Uvar != 77) {
            g.UvarChk2 = 1;  // driven past the stop: judged once
            g.apply(10);
        } else if (mytimer30 < 0) {
            g.apply(15);
        }
    }
    if (out == L::HillRollback && g.Uvar == 77 && g.UvarChk == 0) {
        g.UvarChk = 1;
        g.apply(11);
    }
    if (out == L::HillSlideback && g.UvarChk3 == 1) g.apply(12);
    if (out == L::ParkingZone) {
        g.TvarChk = code(L::ParkingZone);
        s.GvarOut = OutColl;
    }
    // The T-parking volumes count only in their order: `Tvar` is how many were passed.
    if (in >= E::ParkingEnter && in <= E::ParkingBay && g.Tvar == InColl - code(E::ParkingEnter))
        g.Tvar += 1;
    if (in == E::ParkingBay && g.TvarChk == 0 && g.Tvar == 4 && g.TparkingChk == 0) {
        show(g.pointer8, true);
        show(g.pointer9, true);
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
    const SignalPhase phase = SignLightAniDONGSI_Ginung::lamp_phase(y);
    const bool stop_line = any_of(entry(), {E::StopSouth, E::StopWest, E::StopNorth});
    if ((stop_line && phase == SignalPhase::Green) || phase == SignalPhase::CrossroadsOpen)
        s.GvarIn = InColl;
    else if (stop_line && phase == SignalPhase::Red)
        g.apply(5);
}

void GStopLinecollider::direction_rules(GearSwich& g, const SceneGinung& s) {
    const Passed was(s);
    const E in = entry();
    const L out = line();
    const bool off_course[] = {
        out == L::ExitNorth && any_of(was.in, {E::StopSouth, E::StopNorth, E::StopEast}),
        any_of(out, {L::ExitWest, L::ExitSouth}) || any_of(in, {E::StopNorth, E::StopEast}),
        out == L::ExitEast && any_of(was.in, {E::StopWest, E::StopNorth, E::StopEast}),
        out == L::TurnLine1 &&
            (was.out == L::TurnLine2 || was.in == E::TurnLine2 || was.in == E::TurnLine1),
        out == L::TurnLine2 &&
            (was.out == L::TurnLine1 || was.in == E::TurnLine1 || was.in == E::TurnLine2),
        in == E::TurnLine1 && (was.out == L::TurnLine1 || was.in == E::TurnLine2),
        in == E::TurnLine2 && (was.out == L::TurnLine2 || was.in == E::TurnLine1),
        in == E::TurnLine10 && was.out == L::TurnLine11,
    };
    for (bool rule : off_course)
        if (rule) g.apply(6);
}

void GStopLinecollider::turn_rules(GearSwich& g, const SceneGinung& s) {
    const Passed was(s);
    const E in = entry();
    const L out = line();
    // Turns done at this volume whatever the signal shows; it cancels itself.
    const bool cancelling_turn = (out == L::ExitNorth && was.in == E::StopWest) ||
                                 (in == E::TurnLine2 && was.out == L::TurnLine1) ||
                                 (in == E::TurnLine1 && was.out == L::TurnLine2) ||
                                 (out == L::TurnLine3 && was.in == E::ParkingEnter);
    // Turns whose signal, if on, cancels itself.
    const bool signalled_turn = cancelling_turn ||
                                (in == E::TurnLine9 && was.out == L::HillOverrun) ||
                                (out == L::TurnLine7 && was.out == L::TurnLine3) ||
                                (out == L::TurnLine8 && was.out == L::TurnLine7) ||
                                (out == L::TurnLine9 && was.out == L::TurnLine8) ||
                                (out == L::TurnLine10 && was.in == E::TurnLine1) ||
                                (out == L::TurnLine11 && was.out == L::TurnLine10);
    if (signalled_turn && (g.arrowlight1 == 1 || g.arrowlight2 == 1)) invoke("WayLightChk2", 0.3f);
    if (out == L::ExitNorth && was.out == L::TurnLine9 && g.arrowlight1 == 0) g.apply(7);
    if (in == E::ParkingMouth && was.in == E::ParkingEnter) g.apply(8);  // the pass skipped
    if (out == L::TurnLine3 && was.out == L::ExitEast && g.TparkingChk == 0) g.apply(9);
    if (cancelling_turn) invoke("WayLightChk2", 0.3f);
}

}  // namespace game
