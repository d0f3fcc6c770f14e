// The instruction runner on a host of its own, as a second examiner would use it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/exam/instruction.h"

namespace {

enum class Step { Ask = 1, Next = 2, Late = 3 };

// The host that the runner's templates are instantiated with. It records what it is asked to do
// instead of acting on it, so a test can compare the codes, lines and call counts afterwards.
struct Examiner {
    Step at = Step::Ask;
    float timer = 3;  // seconds; one a run
    game::SoundRef voice;
    game::ObjRef hint;
    bool voice_playing = true, asked = false, time_runs = true, hint_shown = false;
    std::vector<int> raised;
    std::vector<std::string> said;
    int cleared = 0, resets = 0, put_right = 0, flag = 0;

    Step step() const { return at; }
    void set_step(Step s) { at = s; }
    // Sounds are told apart by the address of the member, not by content, so the refs can stay
    // unset. `show` treats the hint the same way.
    bool playing(const game::SoundRef& s) const { return &s == &voice && voice_playing; }
    void show(const game::ObjRef& o, bool on) {
        if (&o == &hint) hint_shown = on;
    }
    bool running() const { return time_runs; }
    // Takes off a whole second per run whatever the real time, which makes a timer value a number
    // of runs.
    void countdown(float& t, bool = false) { t -= 1; }
    void apply(int code) { raised.push_back(code); }
    void say(const std::string& s) { said.push_back(s); }
    void clear_countdown() { ++cleared; }
    void switch_reset() { ++resets; }
};

using E = Examiner;
// One instruction with both ways out. Done, once the voice is silent, leads to Next with 5 on the
// timer and the line "next". Time running out raises code 7, leads to Late, calls `put_right` and
// resets the switches. No row exists for Next or Late, so later runs change nothing.
const game::exam::Instruction<Examiner> kTable[] = {
    {.step = Step::Ask,
     .timer = &E::timer,
     .tick_quiet = {&E::voice},
     .tick_needs_time = true,
     .hint = [](const E& e) { return &e.hint; },
     .done = [](const E& e) { return e.asked; },
     .done_quiet = {&E::voice},
     .done_hides = {&E::hint},
     .next = Step::Next,
     .next_seconds = 5,
     .next_line = "next",
     .clear_on_done = true,
     .late_quiet = {},
     .late_only_undone = true,
     .late_code = 7,
     .late_step = Step::Late,
     .late_hides = {&E::hint},
     .put_right = [](E& e) { ++e.put_right; },
     .late_line = "late",
     .clear_when_late = false,
     .reset_switches = true},
};

// In "never done" the voice takes runs 0 and 1, then the timer goes 2, 1, 0, -1 in runs 2 to 5.
// Zero is still in time; the code is raised when the timer falls below it.
TEST(InstructionRunner, WaitsForTheVoiceCountsDownThenPassesOrRaisesItsCode) {
    struct Case {
        const char* what;
        int voice_runs;   ///< runs the voice still plays
        int asked_after;  ///< runs before the player does it; -1 never
        bool time_stands;
        Step step;
        std::vector<int> raised;
        std::vector<std::string> said;
        float timer;
    } cases[] = {
        {"never done", 2, -1, false, Step::Late, {7}, {"late"}, -1},
        {"done in time", 2, 3, false, Step::Next, {}, {"next"}, 5},
        {"done during the voice waits for its end", 2, 0, false, Step::Next, {}, {"next"}, 5},
        {"no count-down while time stands", 0, -1, true, Step::Ask, {}, {}, 3},
    };
    for (const auto& c : cases) {
        Examiner e;
        e.time_runs = !c.time_stands;
        // The slowest case is over in the sixth run. The two runs left show that the code and the
        // line do not come a second time.
        for (int run = 0; run < 8; ++run) {
            e.voice_playing = run < c.voice_runs;
            // With -1 the player never does it. With 0 it is done from the start, yet the step
            // waits until run 2, when the voice has ended.
            e.asked = c.asked_after >= 0 && run >= c.asked_after;
            game::exam::run<Examiner>(e, kTable);
        }
        EXPECT_EQ(e.at, c.step) << c.what;
        EXPECT_EQ(e.raised, c.raised) << c.what;
        EXPECT_EQ(e.said, c.said) << c.what;
        EXPECT_EQ(e.timer, c.timer) << c.what;
        EXPECT_EQ(e.hint_shown, false) << c.what;
        EXPECT_EQ(e.resets, c.step == Step::Late ? 1 : 0) << c.what;
        EXPECT_EQ(e.put_right, c.step == Step::Late ? 1 : 0) << c.what;
        // Only passing clears the count-down here, as the table sets `clear_when_late` to false.
        EXPECT_EQ(e.cleared, c.step == Step::Next ? 1 : 0) << c.what;
    }
}

// Rules: each runs at its steps while its voices are silent and its condition holds; a rule
// sees the step the rules before it left, so a step may pass on in the frame it began.
using R = game::exam::Rule<Examiner>;
// The order matters. The first rule can move Ask on to Next, the second then ticks the timer and
// clears the count-down in the same run, and the third looks at the timer after that tick. With
// the first two swapped, a run that begins at Ask would not tick.
const R kRules[] = {
    {.steps = game::exam::at(Step::Ask),
     .quiet = {&E::voice},
     .when = [](const E& e) { return e.asked; },
     .code = 4,
     .sets = {{{&E::flag, 1}}},
     .moves = true,
     .next = Step::Next,
     .line = "on"},
    {.steps = game::exam::either(Step::Next, Step::Late), .tick = &E::timer, .clears = true},
    {.steps = game::exam::any_step<Step>(),
     .when = [](const E& e) { return e.timer < 0; },
     .reset_switches = true,
     .then = [](E& e) { e.timer = 9; }},
};

TEST(InstructionRunner, RulesRunInOrderAtTheirStepsWhenTheirVoicesAreSilent) {
    struct Case {
        const char* what;
        bool voice, asked;
        float timer;
        Step step;
        std::vector<int> raised;
        int cleared, resets;
        float timer_after;
    } cases[] = {
        {"the voice speaks: nothing", true, true, 3, Step::Ask, {}, 0, 0, 3},
        {"not asked: nothing", false, false, 3, Step::Ask, {}, 0, 0, 3},
        {"asked: on, and the next step ticks in the same run",
         false,
         true,
         3,
         Step::Next,
         {4},
         1,
         0,
         2},
        {"a rule at any step sees the tick before it", false, true, 0.5f, Step::Next, {4}, 1, 1, 9},
    };
    // In the last case the first rule moves to Next, the tick takes 0.5 to -0.5, and the rule for
    // any step finds it below zero, resets the switches and sets the timer to 9. In the first two
    // cases the step stays at Ask, so nothing ticks and 3 remains.
    for (const auto& c : cases) {
        Examiner e;
        e.voice_playing = c.voice;
        e.asked = c.asked;
        e.timer = c.timer;
        // A single run, so every effect expected below has to come from one pass over the rules.
        game::exam::run<Examiner, Step>(e, kRules);
        EXPECT_EQ(e.at, c.step) << c.what;
        EXPECT_EQ(e.raised, c.raised) << c.what;
        // The flag and the line belong to the same rule as code 4, so they appear together with it
        // or not at all.
        EXPECT_EQ(e.flag, c.raised.empty() ? 0 : 1) << c.what;
        EXPECT_EQ(e.said,
                  c.raised.empty() ? std::vector<std::string>{} : std::vector<std::string>{"on"})
            << c.what;
        EXPECT_EQ(e.cleared, c.cleared) << c.what;
        EXPECT_EQ(e.resets, c.resets) << c.what;
        EXPECT_EQ(e.timer, c.timer_after) << c.what;
    }
}

}  // namespace
