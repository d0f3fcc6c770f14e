/*
 * Holds the timed headlight, turn-signal and wiper instructions of the skills test as data, and
 * tells which devices may not be touched at each step. `run` reads the rows in order and looks at
 * the host's step afresh for each one, so a row can hand over to a later one in the same pass.
 * Steps with no row here, such as `LowBeamOn`, `SignalChime` and `WiperChime`, are moved on by the
 * rules in skills_rules.cpp. Those rules also mask `devices_in_use` with `forbidden_devices` to
 * catch a wrong touch.
 */
#include "game/exam/equipment_check.h"

#include "game/cockpit/gear_swich.h"

namespace game::exam {

namespace {

using S = ExamStep;
using G = GearSwich;
using Row = Instruction<GearSwich>;

constexpr int kLate = 3;  // the penalty for an instruction not followed in time

// `randomvar` picks the signal for the whole phase: 0 asks for the left one with `pointer11`, any
// other value for the right one with `pointer10`. It must not change between `SignalOn` and
// `SignalOff`, or the hint would point at the other signal.
const ObjRef* asked_arrow(const G& g) {
    return g.randomvar == 0 ? &g.pointer11 : &g.pointer10;
}
// The asked signal must be lit and the other dark. With `randomvar` 0, left 1 and right 0 passes,
// while 1 and 1 does not.
bool asked_signal_alone(const G& g) {
    return g.randomvar == 0 ? (g.arrowlight1 == 1 && g.arrowlight2 == 0)
                            : (g.arrowlight2 == 1 && g.arrowlight1 == 0);
}

// clang-format off
const Row kInstructions[] = {
    {.step = S::HeadlightsOn, .timer = &G::mytimer10,
     .tick_quiet = {&G::junjolight}, .tick_needs_time = false, .hint = nullptr,
     .done = [](const G& g) { return g.lightsw == 1; },
     .done_quiet = {&G::junjolight}, .done_hides = {&G::AudioSkip, &G::pointer4},
     .next = S::HighBeamOn, .next_seconds = 5, .next_line = "声音结束后，打开远光灯。",
     .clear_on_done = true,
     .late_quiet = {&G::junjolight}, .late_only_undone = true, .late_code = kLate,
     .late_step = S::SignalChime, .late_hides = {&G::pointer4, &G::pointer5},
     .put_right = nullptr, .late_line = kLampPenaltyLine, .clear_when_late = true,
     .reset_switches = false},
    {.step = S::HighBeamOn, .timer = &G::mytimer10,
     .tick_quiet = {&G::sanglight}, .tick_needs_time = false,
     .hint = [](const G& g) { return &g.pointer5; },
     .done = [](const G& g) { return g.lightupsw == 1; },
     .done_quiet = {&G::sanglight}, .done_hides = {&G::pointer5},
     .next = S::LowBeamOn, .next_seconds = 5, .next_line = "声音结束后，打开近光灯。",
     .clear_on_done = false,
     .late_quiet = {&G::sanglight}, .late_only_undone = true, .late_code = kLate,
     .late_step = S::SignalChime, .late_hides = {&G::pointer4, &G::pointer5},
     .put_right = [](G& g) { g.lightSW(); }, .late_line = "这是未能遵守远光灯指示的推论。",
     .clear_when_late = false, .reset_switches = false},
    {.step = S::SignalOn, .timer = &G::mytimer10,
     .tick_quiet = {&G::arrowlightleft, &G::arrowlight, &G::ddingdong, &G::gamjum},
     .tick_needs_time = true, .hint = asked_arrow,
     .done = asked_signal_alone,
     .done_quiet = {&G::arrowlight}, .done_hides = {&G::pointer10, &G::pointer11},
     .next = S::SignalDone, .next_seconds = 5, .next_line = nullptr, .clear_on_done = true,
     .late_quiet = {&G::arrowlightleft, &G::arrowlight}, .late_only_undone = false,
     .late_code = kLate, .late_step = S::WiperChime,
     .late_hides = {&G::pointer10, &G::pointer11}, .put_right = nullptr,
     .late_line = kSignalPenaltyLine, .clear_when_late = false, .reset_switches = true},
    {.step = S::SignalOff, .timer = &G::mytimer10,
     .tick_quiet = {&G::arrowlightoff}, .tick_needs_time = false, .hint = asked_arrow,
     .done = [](const G& g) { return g.arrowlight1 == 0 && g.arrowlight2 == 0; },
     .done_quiet = {&G::arrowlightoff}, .done_hides = {&G::pointer10, &G::pointer11},
     .next = S::WiperChime, .next_seconds = 0, .next_line = "", .clear_on_done = true,
     .late_quiet = {&G::arrowlightoff}, .late_only_undone = true, .late_code = kLate,
     .late_step = S::WiperChime, .late_hides = {&G::pointer10, &G::pointer11},
     .put_right = [](G& g) { g.signals_off_by_switch(); }, .late_line = kSignalPenaltyLine,
     .clear_when_late = false, .reset_switches = true},
    {.step = S::WipersOn, .timer = &G::mytimer10,
     .tick_quiet = {&G::wiperson}, .tick_needs_time = false,
     .hint = [](const G& g) { return &g.pointer6; },
     .done = [](const G& g) { return g.wipersw2 == 1; },
     .done_quiet = {&G::wiperson}, .done_hides = {&G::pointer6},
     .next = S::WipersOnDone, .next_seconds = 5, .next_line = "语音提示结束后，关闭雨刮器。",
     .clear_on_done = true,
     .late_quiet = {&G::wiperson}, .late_only_undone = true, .late_code = kLate,
     .late_step = S::EquipmentDone, .late_hides = {&G::pointer6}, .put_right = nullptr,
     .late_line = kWiperPenaltyLine, .clear_when_late = false, .reset_switches = false},
    {.step = S::WipersOff, .timer = &G::mytimer10,
     .tick_quiet = {&G::wipersoff}, .tick_needs_time = false,
     .hint = [](const G& g) { return &g.pointer6; },
     .done = [](const G& g) { return g.wipersw2 == 0; },
     .done_quiet = {&G::wipersoff, &G::ddingdong}, .done_hides = {&G::pointer6},
     .next = S::EquipmentDone, .next_seconds = 0, .next_line = "", .clear_on_done = true,
     .late_quiet = {&G::wipersoff, &G::bbic}, .late_only_undone = true, .late_code = kLate,
     .late_step = S::EquipmentDone, .late_hides = {&G::pointer6}, .put_right = nullptr,
     .late_line = kWiperPenaltyLine, .clear_when_late = false, .reset_switches = false},
};
// clang-format on

struct DeviceGuard {
    // Both ends are included and the numeric values of `ExamStep` are compared, so renumbering the
    // steps changes what a row covers.
    ExamStep first, last;
    unsigned forbidden;  // `Device` bits
};

constexpr unsigned kSignals = kLeftSignal | kRightSignal, kLamps = kLowBeam | kHighBeam;
// The ranges do not overlap, so the first match is the only one. The gear and headlight rows leave
// the brake out, and the gear row has no lever bit because shifting is what it asks for. The wiper
// row uses `kLeverAnyCar`, so there a manual car's lever counts too.
constexpr DeviceGuard kGuards[] = {
    {S::GearVoice, S::ShiftBack,
     kSignals | kHazard | kWipers | kLamps | kParkingBrake | kAccelerator},
    {S::HeadlightVoice, S::HeadlightsOff,
     kSignals | kHazard | kWipers | kParkingBrake | kAccelerator | kLever},
    {S::SignalChime, S::SignalOff,
     kLamps | kHazard | kWipers | kParkingBrake | kBrake | kAccelerator | kLever},
    {S::WipersOn, S::WipersOff,
     kSignals | kLamps | kHazard | kLeverAnyCar | kParkingBrake | kBrake | kAccelerator},
};

}  // namespace

// The span points at a table with static storage, so callers may keep it.
std::span<const Instruction<GearSwich>> equipment_instructions() {
    return kInstructions;
}

// An unlinked car reads as no pedal pressed. An automatic car off P sets both lever bits: with
// only the left signal lit besides, the result is 1 + 512 + 1024 = 1537, and in a manual car 1 +
// 1024 = 1025.
unsigned devices_in_use(const GearSwich& g) {
    const auto* car = g.imt.get();
    const bool off_p = g.lever() != kLeverP;
    const std::pair<bool, unsigned> uses[] = {
        {g.arrowlight1 == 1, kLeftSignal},
        {g.arrowlight2 == 1, kRightSignal},
        {g.dangerlight == 1, kHazard},
        {g.wipersw2 == 1, kWipers},
        {g.lightsw == 1, kLowBeam},
        {g.lightupsw == 1, kHighBeam},
        {g.sidegearswnum == 1, kParkingBrake},
        {car && car->accelerator_floored(), kAccelerator},
        {car && car->brake_held(), kBrake},
        {!g.manual_car() && off_p, kLever},
        {off_p, kLeverAnyCar},
    };
    unsigned in_use = 0;
    for (const auto& [on, device] : uses)
        if (on) in_use |= device;
    return in_use;
}

unsigned forbidden_devices(ExamStep s) {
    // Steps between the ranges, such as `GearDone` (7) and `WiperChime` (17), match no row and
    // give 0, so nothing is forbidden there.
    for (const auto& guard : kGuards)
        if (s >= guard.first && s <= guard.last) return guard.forbidden;
    return 0;
}

}  // namespace game::exam
