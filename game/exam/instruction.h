#pragma once
// The rules of an examiner as rows of tables, and the one runner of such tables: a timed
// instruction (`Instruction`), and a rule (`Rule`) for whatever does not fit that shape.
//
// At its step an instruction waits for its voice to end, then counts its timer down with a
// hint shown. When the asked state holds in time it moves on to its next step; when the time
// runs out first it raises its code, puts right what the player left wrong and moves on to
// its time-out step. Several rows may pass in one frame, in the order of the table.
//
// The runner is written against a host (the skills examiner `GearSwich`; a road-test examiner
// would bring its own rows) that offers:
//   Step step() const;  void set_step(Step);  bool playing(const SoundRef&) const;
//   void show(const ObjRef&, bool);  bool running() const;  void countdown(float&);
//   void apply(int code);  void say(const std::string&);  void clear_countdown();
//   void switch_reset();
// and, for rules, `void countdown(float&, bool clamp_hundredths)`.
#include <array>
#include <span>
#include <utility>

#include "game/names.h"

namespace game::exam {

template <class Host>
struct Instruction {
    using Step = decltype(std::declval<const Host&>().step());
    using Sounds = std::array<SoundRef Host::*, 4>;  ///< unused places null
    using Hints = std::array<ObjRef Host::*, 3>;

    Step step;
    float Host::*timer;
    // The count-down.
    Sounds tick_quiet;                   ///< it runs while none of these plays
    bool tick_needs_time;                ///< and only while time runs (no panel up)
    const ObjRef* (*hint)(const Host&);  ///< shown while it runs; may be null
    // Done in time: the asked state holds, the timer above zero, none of `done_quiet` plays.
    bool (*done)(const Host&);
    Sounds done_quiet;
    Hints done_hides;
    Step next;
    float next_seconds;     ///< the next step's time; 0 keeps the timer
    const char* next_line;  ///< null: the line stays
    bool clear_on_done;     ///< blank the count-down display
    // Timed out: the timer below zero, none of `late_quiet` plays.
    Sounds late_quiet;
    bool late_only_undone;  ///< and the asked state does not hold
    int late_code;
    Step late_step;
    Hints late_hides;
    void (*put_right)(Host&);  ///< undoes what the player left on; may be null
    const char* late_line;
    bool clear_when_late;
    bool reset_switches;  ///< everything off but the engine
};

template <class Host>
bool quiet(const typename Instruction<Host>::Sounds& sounds, const Host& h) {
    for (auto s : sounds)
        if (s && h.playing(h.*s)) return false;
    return true;
}

template <class Host>
void hide(const typename Instruction<Host>::Hints& hints, Host& h) {
    for (auto o : hints)
        if (o) h.show(h.*o, false);
}

/// Runs every row of `table` whose step is the host's step at the moment the row is reached.
template <class Host>
void run(Host& h, std::span<const Instruction<Host>> table) {
    for (const auto& r : table) {
        if (h.step() != r.step) continue;
        float& timer = h.*r.timer;
        if (quiet(r.tick_quiet, h) && (!r.tick_needs_time || h.running())) {
            h.countdown(timer);
            if (const ObjRef* hint = r.hint ? r.hint(h) : nullptr) h.show(*hint, true);
        }
        const bool done = r.done(h);
        if (done && timer > 0 && quiet(r.done_quiet, h)) {
            hide(r.done_hides, h);
            h.set_step(r.next);
            if (r.next_seconds > 0) timer = r.next_seconds;
            if (r.next_line) h.say(r.next_line);
            if (r.clear_on_done) h.clear_countdown();
        } else if (timer < 0 && quiet(r.late_quiet, h) && !(r.late_only_undone && done)) {
            h.apply(r.late_code);
            if (r.clear_when_late) h.clear_countdown();
            h.set_step(r.late_step);
            hide(r.late_hides, h);
            if (r.put_right) r.put_right(h);
            h.say(r.late_line);
            if (r.reset_switches) h.switch_reset();
        }
    }
}

/// The steps a rule runs at: `first` to `last`, and `also`; or every step.
template <class Step>
struct Steps {
    Step first, last, also;
    bool any = false;
    bool has(Step s) const { return any || (s >= first && s <= last) || s == also; }
};
template <class Step>
constexpr Steps<Step> at(Step s) {
    return {s, s, s};
}
template <class Step>
constexpr Steps<Step> either(Step a, Step b) {
    return {a, a, b};
}
template <class Step>
constexpr Steps<Step> from(Step first, Step last) {
    return {first, last, first};
}
template <class Step>
constexpr Steps<Step> any_step() {
    return {Step{}, Step{}, Step{}, true};
}

/// A rule of an examiner: at its steps, while none of its voices plays (and time runs, where
/// it says so) and its condition holds, it does what it does, always in this order: its first
/// action, one tick of its count-down, hints hidden, hints shown, its penalty raised, flags
/// set, the next step, its timer set, its line said, the count-down display blanked, the
/// switches reset, its last action.
///
/// A table's steps may be of another kind than the host's own (`Step`): the host's step is
/// then read as a number of that kind, and the host moves with `set_step(Step)`.
template <class Host, class Step = decltype(std::declval<const Host&>().step())>
struct Rule {
    using Sounds = std::array<SoundRef Host::*, 4>;  ///< unused places null
    using Objects = std::array<ObjRef Host::*, 8>;   ///< unused places null
    using Flags = std::array<std::pair<int Host::*, int>, 2>;

    // When it runs.
    Steps<Step> steps;
    Sounds quiet{};
    bool needs_time = false;
    bool (*when)(const Host&) = nullptr;  ///< null: always
    // What it does.
    void (*first)(Host&) = nullptr;
    float Host::*tick = nullptr;  ///< a count-down run one frame
    bool tick_clamped = false;    ///< shows negative hundredths as 00
    Objects hides{};
    Objects shows{};
    int code = 0;  ///< the penalty raised; 0 none
    Flags sets{};
    bool moves = false;  ///< goes on to `next`
    Step next{};
    float Host::*timer = nullptr;
    float seconds = 0;  ///< `timer` set to this
    const char* line = nullptr;
    bool clears = false;  ///< blanks the count-down display
    bool reset_switches = false;
    void (*then)(Host&) = nullptr;
};

/// Runs every rule of `rules` that holds at the moment it is reached, in order.
template <class Host, class Step>
void run(Host& h, std::span<const Rule<Host, Step>> rules) {
    for (const auto& r : rules) {
        if (!r.steps.has(static_cast<Step>(static_cast<int>(h.step())))) continue;
        if (!quiet<Host>(r.quiet, h)) continue;
        if (r.needs_time && !h.running()) continue;
        if (r.when && !r.when(h)) continue;
        if (r.first) r.first(h);
        if (r.tick) h.countdown(h.*r.tick, r.tick_clamped);
        for (auto o : r.hides)
            if (o) h.show(h.*o, false);
        for (auto o : r.shows)
            if (o) h.show(h.*o, true);
        if (r.code) h.apply(r.code);
        for (auto [flag, value] : r.sets)
            if (flag) h.*flag = value;
        if (r.moves) h.set_step(r.next);
        if (r.timer) h.*r.timer = r.seconds;
        if (r.line) h.say(r.line);
        if (r.clears) h.clear_countdown();
        if (r.reset_switches) h.switch_reset();
        if (r.then) r.then(h);
    }
}

}  // namespace game::exam
