/*
 * Runs the vehicle heads through their signal cycles and checks codes, phase lengths and lit lamps
 * against one table. `vehicle_cases()` gives each head's enabled state and the phases that follow;
 * the cycle, re-enable and unmatched-code tests loop over it with a new world per row. Further
 * tests cover the head that moves a texture instead of showing lamp objects, pairs of heads that
 * must stay in step, and heads without any lamps. Times are simulated in frames of 1/60 s, so
 * measured lengths are compared with a tolerance.
 */
#include <gtest/gtest.h>

#include <functional>

#include "signal_fixture.h"

namespace traffic_test {
namespace {

using content::kit::vehicle_signal;
using engine::Vec2;
namespace g = game;

// One step of a cycle: the code to expect, how long it lasts, and what it lights.
struct Phase {
    float code;
    double seconds;
    const char* lamp;  ///< the one lamp field shown; nullptr for the skills head
};

// The start is kept apart from the cycle because its length may differ from the same phase later
// on: `SignLightAniDONGSI1` begins with 48 s of red, but its later reds last 72 s.
struct VehicleCase {
    const char* type;
    std::function<engine::Component*(engine::World&)> build;
    Phase start;               // as enabled; `seconds` is the time left
    std::vector<Phase> cycle;  // the phases that follow, in order, one whole cycle
};

// Returns a builder with the head type erased, so the table can hold all types; the tests then
// read the heads by field name.
template <class Head>
std::function<engine::Component*(engine::World&)> builder() {
    return [](engine::World& w) {
        return vehicle_signal<Head>(w, nullptr, "Head", {0, 0, 0}, 0).head;
    };
}

// Each cycle lists the phases after the start and ends with the one that leads back to its first
// entry, so it can be repeated by index. ILBAN's adds up to 4 + 20 + 4 + 48 + 20 = 96 s.
const std::vector<VehicleCase>& vehicle_cases() {
    static const std::vector<VehicleCase> cases = {
        {"SignLightAniILBAN",
         builder<g::SignLightAniILBAN>(),
         {0.21f, 20, "Ilban_G"},
         {{0.01f, 4, "Ilban_R_Y"},
          {0.415f, 20, "Ilban_R_Left"},
          {0.6f, 4, "Ilban_Y"},
          {0.79f, 48, "Ilban_R"},
          {0.21f, 20, "Ilban_G"}}},
        {"SignLightAniDONGSI1",
         builder<g::SignLightAniDONGSI1>(),
         {0.78f, 48, "Ilban_R"},
         {{0.345f, 20, "Dongsi_Left_G"}, {0.56f, 4, "Ilban_Y"}, {0.78f, 72, "Ilban_R"}}},
        {"SignLightAniDONGSI2",
         builder<g::SignLightAniDONGSI2>(),
         {0.78f, 72, "Ilban_R"},
         {{0.345f, 20, "Dongsi_Left_G"}, {0.56f, 4, "Ilban_Y"}, {0.78f, 72, "Ilban_R"}}},
        {"SignLightAni_3Way_L",
         builder<g::SignLightAni_3Way_L>(),
         {0.125f, 20, "HidenSignLeft_R_Left"},
         {{0.415f, 4, "HidenSignLeft_Y"},
          {0.71f, 40, "HidenSignLeft_R"},
          {0.125f, 20, "HidenSignLeft_R_Left"}}},
        {"SignLightAni_3Way_L2",
         builder<g::SignLightAni_3Way_L2>(),
         {0.71f, 24, "HidenSignLeft_R"},
         {{0.125f, 40, "HidenSignLeft_G"},
          {0.415f, 4, "HidenSignLeft_Y"},
          {0.71f, 20, "HidenSignLeft_R"}}},
        {"SignLightAniDONGSI_Ginung",
         builder<g::SignLightAniDONGSI_Ginung>(),
         {0.78f, 3, nullptr},
         {{0.345f, 20, nullptr}, {0.56f, 4, nullptr}, {0.78f, 20, nullptr}}},
    };
    return cases;
}

// Gives the expected result of `lit()`. Comparing whole lists also catches a second lamp left on,
// and a null name demands that no object field is shown.
std::vector<std::string> lamp_list(const char* lamp) {
    return lamp ? std::vector<std::string>{lamp} : std::vector<std::string>{};
}

// Every head, from its enable state through two whole cycles: the codes in order, exactly as
// 32-bit floats, each phase's length, and the one lamp it lights.
TEST(VehicleHeads, RunTheirCyclesInOrderWithTheirLampsAndLengths) {
    for (const VehicleCase& c : vehicle_cases()) {
        SCOPED_TRACE(c.type);
        SignalWorld s;
        engine::Component* head = c.build(s.w);
        EXPECT_EQ(head->type().name, c.type);
        // Read before any frame has run, so these are the values the head has straight after being
        // built and enabled.
        EXPECT_EQ(get_float(*head, "vPos"), c.start.code);
        EXPECT_EQ(get_float(*head, "mytimerSign"), static_cast<float>(c.start.seconds));
        EXPECT_EQ(lit(*head), lamp_list(c.start.lamp));

        double cycle_length = 0;
        for (const Phase& p : c.cycle) cycle_length += p.seconds;
        std::vector<std::vector<std::string>> lamps_seen;
        // Stops 1 s before the switch that would open a third cycle. For ILBAN that is 20 + 192 -
        // 1 = 211 s: the tenth switch comes near 192 s and the eleventh would come at 212 s.
        const auto switches = s.record(*head, c.start.seconds + 2 * cycle_length - 1,
                                       [&](float) { lamps_seen.push_back(lit(*head)); });

        // Must hold before the loop, which indexes by switch; `lamps_seen` gets one entry per
        // switch and so has the same size.
        ASSERT_EQ(switches.size(), 2 * c.cycle.size());
        for (size_t i = 0; i < switches.size(); ++i) {
            const Phase& p = c.cycle[i % c.cycle.size()];
            SCOPED_TRACE(i);
            EXPECT_EQ(switches[i].code, p.code);
            EXPECT_EQ(lamps_seen[i], lamp_list(p.lamp));
            const double since =
                i == 0 ? switches[0].time : switches[i].time - switches[i - 1].time;
            // The gap before a switch is the length of the phase it ends, hence the index one
            // back. ILBAN's switch 1 enters 0.415f after the 4 s of 0.01f, which is `cycle[0]`;
            // switch 0 ends the start phase.
            const double wanted =
                i == 0 ? c.start.seconds : c.cycle[(i - 1) % c.cycle.size()].seconds;
            EXPECT_NEAR(since, wanted, kSlack);
        }
        // Each phase may overrun a little, so the tolerance grows with the number of phases in the
        // cycle.
        EXPECT_NEAR(switches[c.cycle.size()].time - switches[0].time, cycle_length,
                    kSlack * static_cast<double>(c.cycle.size()));
    }
}

TEST(VehicleHeads, SkillsHeadMovesItsOwnLampTextureToTheCode) {
    SignalWorld s;
    auto parts =
        vehicle_signal<g::SignLightAniDONGSI_Ginung>(s.w, nullptr, "CrossSign", {0, 0, 0}, 0);
    auto* head = parts.head;
    ASSERT_TRUE(head->WalkR);
    EXPECT_EQ(head->WalkR.get(), head->object().get<engine::render::MeshRenderer>());
    // Asks the renderer for its material on every call, so the value read is that of the material
    // in use at that moment.
    auto lamp = [&] { return head->WalkR->shared_material()->texture_offset(); };
    EXPECT_EQ(lamp(), Vec2(0, 0.78f)) << "the kit's start agrees with the start code";
    std::vector<Vec2> offsets;
    // From 3 s of red left, the switches fall near 3, 23, 27 and 47 s; the next would come near 67
    // s, outside the 50 s.
    s.record(*head, 50, [&](float) { offsets.push_back(lamp()); });
    const std::vector<Vec2> expected = {{0, 0.345f}, {0, 0.56f}, {0, 0.78f}, {0, 0.345f}};
    EXPECT_EQ(offsets, expected);
}

// Re-enabling restarts the members that have an enable handler; the skills head has none and
// runs on from where it stopped.
TEST(VehicleHeads, EnablingRestartsFromEachMembersFixedState) {
    for (const VehicleCase& c : vehicle_cases()) {
        SCOPED_TRACE(c.type);
        SignalWorld s;
        engine::Component* head = c.build(s.w);
        // One second past the first switch, so the code and time left differ from the start values
        // and a restart can be told from running on.
        s.seconds(c.start.seconds + 1);  // into the next phase
        const float code = get_float(*head, "vPos");
        const float left = get_float(*head, "mytimerSign");
        head->object().set_active(false);
        s.seconds(5);
        EXPECT_EQ(get_float(*head, "mytimerSign"), left) << "no countdown while disabled";
        head->object().set_active(true);
        // A null lamp marks the skills head, the row whose state must come through the disabling
        // unchanged.
        if (c.start.lamp) {
            EXPECT_EQ(get_float(*head, "mytimerSign"), static_cast<float>(c.start.seconds));
            EXPECT_EQ(lit(*head), lamp_list(c.start.lamp));
            // The three-way heads write their code on enable. The others reset timer and lamp
            // only: `SignLightAniDONGSI1` comes back with 48 s and `Ilban_R` shown while `vPos`
            // stays 0.345f.
            const bool sets_code = std::string(c.type).find("3Way") != std::string::npos;
            EXPECT_EQ(get_float(*head, "vPos"), sets_code ? c.start.code : code)
                << "the road heads keep the code they had";
        } else {
            EXPECT_EQ(get_float(*head, "mytimerSign"), left);
            EXPECT_EQ(get_float(*head, "vPos"), code);
        }
    }
}

TEST(VehicleHeads, ThreeWayPairKeepsItsRelationWhenEnabledTogether) {
    SignalWorld s;
    auto* turn = vehicle_signal<g::SignLightAni_3Way_L>(s.w, nullptr, "L", {0, 0, 0}, 0).head;
    auto* through = vehicle_signal<g::SignLightAni_3Way_L2>(s.w, nullptr, "L2", {5, 0, 0}, 0).head;
    struct At {
        double t;
        const char* turn_lamp;
        const char* through_lamp;
    };
    // The turn head shows its arrow from 0 to 20 s, yellow to 24 s and red to 64 s; the through
    // head is red to 24 s, green to 64 s, yellow to 68 s and red to 88 s. Both cycles last 64 s,
    // so the relation repeats. The sample times keep at least 2 s away from a switch.
    const At checks[] = {{10, "HidenSignLeft_R_Left", "HidenSignLeft_R"},
                         {22, "HidenSignLeft_Y", "HidenSignLeft_R"},
                         {30, "HidenSignLeft_R", "HidenSignLeft_G"},
                         {62, "HidenSignLeft_R", "HidenSignLeft_G"},
                         {74, "HidenSignLeft_R_Left", "HidenSignLeft_R"},
                         {94, "HidenSignLeft_R", "HidenSignLeft_G"}};
    double now = 0;
    for (const At& a : checks) {
        // The table holds times since the start, while `seconds` advances by a duration, so the
        // rows must be in rising order.
        s.seconds(a.t - now);
        now = a.t;
        SCOPED_TRACE(a.t);
        EXPECT_EQ(lit(*turn), lamp_list(a.turn_lamp));
        EXPECT_EQ(lit(*through), lamp_list(a.through_lamp));
    }
}

TEST(VehicleHeads, DongsiPairGivesItsGreens24SecondsApart) {
    SignalWorld s;
    auto* first = vehicle_signal<g::SignLightAniDONGSI1>(s.w, nullptr, "D1", {0, 0, 0}, 0).head;
    auto* second = vehicle_signal<g::SignLightAniDONGSI2>(s.w, nullptr, "D2", {5, 0, 0}, 0).head;
    // The first head is green from 48 to 68 s and the second from 72 to 92 s. The samples at 60
    // and 84 s each fall inside one green.
    s.seconds(60);
    EXPECT_EQ(first->vPos, 0.345f);
    EXPECT_EQ(second->vPos, 0.78f);
    s.seconds(24);
    EXPECT_EQ(first->vPos, 0.78f);
    EXPECT_EQ(second->vPos, 0.345f);
}

// A code outside the cycle never matches: the timer runs on below zero, nothing changes.
TEST(VehicleHeads, HeadLeftAtCodeZeroNeverSwitches) {
    for (const VehicleCase& c : vehicle_cases()) {
        SCOPED_TRACE(c.type);
        SignalWorld s;
        engine::Component* head = c.build(s.w);
        head->type().field("vPos")->set(*head, engine::Value(0.0f));
        const auto before = lit(*head);
        EXPECT_TRUE(s.record(*head, 200).empty());
        EXPECT_EQ(lit(*head), before);
        // The longest start time is 72 s, so after 200 s without a refill even that timer is near
        // -128.
        EXPECT_LT(get_float(*head, "mytimerSign"), -100);
    }
    SignalWorld s;
    auto* skills = vehicle_signal<g::SignLightAniDONGSI_Ginung>(s.w, nullptr, "Head", {}, 0).head;
    // Code and lamp texture are both set to 0 here. The offset staying at 0 for 60 s, well past
    // the 3 s given, shows that the head never writes a new one.
    content::kit::set_phase(*skills, 0, 3);
    s.seconds(60);
    EXPECT_EQ(skills->WalkR->shared_material()->texture_offset(), Vec2(0, 0));
}

TEST(VehicleHeads, MissingLampsAreSkipped) {
    SignalWorld s;
    s.w.begin_batch();
    auto* head = s.w.create("bare")->add<g::SignLightAniILBAN>();
    head->vPos = 0.21f;
    s.w.end_batch();
    // With 20 s of green to begin with, the switches come near 20 and 24 s and the next not before
    // 44 s. The codes advance although there are no lamp objects to show.
    EXPECT_EQ(s.record(*head, 30).size(), 2u);
    auto* skills = s.w.create("bare skills")->add<g::SignLightAniDONGSI_Ginung>();
    skills->vPos = 0.78f;
    // The timer of this head starts at 3 s, so one switch fits into the 4 s, with no renderer to
    // move.
    EXPECT_EQ(s.record(*skills, 4).size(), 1u);
}

}  // namespace
}  // namespace traffic_test
