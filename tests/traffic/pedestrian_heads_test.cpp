/*
 * Runs pedestrian heads in a bare world and checks their phase code, countdown, signs, walking
 * figure and lamp image. In `vPos` 0 means walk and 0.5 means stop, while `mytimerSign` holds the
 * seconds left. The table in `members()` feeds the first two tests, which see a head only as an
 * `engine::Component` and so read and set it through reflected fields. The later tests build one
 * concrete type and follow behaviour of its own, such as the delayed first cue or a shared
 * material. A fresh `SignalWorld` per test or table row keeps timers and materials from carrying
 * over.
 */
#include <gtest/gtest.h>

#include <functional>

#include "signal_fixture.h"

namespace traffic_test {
namespace {

namespace g = game;
namespace kit = content::kit;
using engine::Vec2;

// Hides the concrete head type behind a common signature, so heads of unrelated types can sit in
// one table. The caller gets only the base pointer and must go through the reflected fields.
template <class Head>
std::function<engine::Component*(engine::World&)> build() {
    return [](engine::World& w) {
        return kit::pedestrian_signal<Head>(w, nullptr, "Walk", {0, 0, 0}, 0).head;
    };
}

/// -1: the member has no such display.
int shown(const engine::Component& c, const char* field) {
    // A field that exists but refers to nothing reads as 0, hidden; -1 is kept for a type that
    // lacks the field altogether.
    const auto* f = c.type().field(field);
    if (!f) return -1;
    auto* o = dynamic_cast<engine::Object*>(std::get<engine::EntityRef>(f->get(c)).get());
    return o && o->active_self() ? 1 : 0;
}

/// The horizontal lamp offset, or -1 for members without a lamp texture.
float lamp_offset(const engine::Component& c) {
    for (const char* field : {"WalkR", "GetRender"})
        if (const auto* f = c.type().field(field)) {
            // The first of the two field names that the type has decides. It must already refer to
            // a mesh renderer with a material, because the result of the cast is used without a
            // check.
            auto* r = dynamic_cast<engine::render::MeshRenderer*>(
                std::get<engine::EntityRef>(f->get(c)).get());
            return r->shared_material()->texture_offset().x;
        }
    return -1;
}

// One row of expectations per head type. The -1 entries make the tests skip a display, or expect
// the helpers above to report it as absent.
struct Member {
    const char* type;
    std::function<engine::Component*(engine::World&)> build;
    float stop;  // seconds of don't walk
    // Right after enabling and the first frame:
    float code, left;
    int sign_up, figure;  // -1 when the member has none
    float offset;         // -1 when the member has no lamp texture
};

const std::vector<Member>& members() {
    // The first row reads: 76 s of stop, starting on walk (0) with 20 s left, up sign shown and
    // down sign hidden, figure shown, no lamp texture. `SignWalk_3Way_L` starts on walk with 0 s
    // left and still reads so here, because its timer has to fall below 0 to switch and the first
    // frame has zero length.
    static const std::vector<Member> m = {
        {"SignWalk", build<g::SignWalk>(), 76, 0, 20, 1, 1, -1},
        {"SignWalk_3Way_L", build<g::SignWalk_3Way_L>(), 44, 0, 0, 1, 0, -1},
        {"SignWalk_3Way_L_2", build<g::SignWalk_3Way_L_2>(), 44, 0, 24, 1, 0, -1},
        {"SignWalk_3Way_L2", build<g::SignWalk_3Way_L2>(), 44, 0.5f, 3, -1, -1, 0.5f},
        {"SignWalk_4_1", build<g::SignWalk_4_1>(), 76, 0.5f, 48, 0, 0, -1},
        {"SignWalk_4_1_2", build<g::SignWalk_4_1_2>(), 76, 0.5f, 48, -1, -1, 0.5f},
        {"SignWalk_4_2", build<g::SignWalk_4_2>(), 76, 0.5f, 72, 0, 0, -1},
        {"SignWalk_4_2_2", build<g::SignWalk_4_2_2>(), 76, 0.5f, 72, -1, -1, 0.5f},
        {"SignWalk_Ginung", build<g::SignWalk_Ginung>(), 24, 0.5f, 3, -1, -1, 0.5f},
        {"SignWalk_hiden_1", build<g::SignWalk_hiden_1>(), 76, 0, 20, -1, 1, -1},
        // Less than 10 s of stop left: the first frame already brings the figure to wait.
        {"SignWalk_New", build<g::SignWalk_New>(), 76, 0.5f, 3, -1, 1, 0.5f},
        {"SignWalk1", build<g::SignWalk1>(), 76, 0, 20, -1, -1, 0},
        {"SignWalk2", build<g::SignWalk2>(), 76, 0.5f, 3, -1, -1, 0.5f},
    };
    return m;
}

TEST(PedestrianHeads, EnableAndStartGiveEachMembersOwnState) {
    for (const Member& m : members()) {
        SCOPED_TRACE(m.type);
        SignalWorld s;
        engine::Component* head = m.build(s.w);
        // With a zero time step the countdown loses nothing, so the start values can be compared
        // exactly.
        s.frames(1, 0);  // starts the scene without moving time
        EXPECT_EQ(head->type().name, m.type);
        EXPECT_EQ(get_float(*head, "vPos"), m.code);
        EXPECT_EQ(get_float(*head, "mytimerSign"), m.left);
        EXPECT_EQ(shown(*head, "HidenSignUp"), m.sign_up);
        if (m.sign_up >= 0) {
            // The two signs are complementary: when the up sign reads 1 the down sign must read 0,
            // and the reverse.
            EXPECT_EQ(shown(*head, "HidenSignDown"), 1 - m.sign_up);
        }
        EXPECT_EQ(shown(*head, "BlueBoy"), m.figure);
        EXPECT_EQ(lamp_offset(*head), m.offset);
    }
}

// Walk 20 s, then the member's stop time, alternating, each switch showing its phase on every
// display the member has.
TEST(PedestrianHeads, AlternateWalkAndStopWithTheirDisplays) {
    for (const Member& m : members()) {
        SCOPED_TRACE(m.type);
        SignalWorld s;
        engine::Component* head = m.build(s.w);
        // Puts every head at stop with 1 s left, whatever its own start state, so the first switch
        // is to walk for all rows.
        head->type().field("vPos")->set(*head, engine::Value(0.5f));
        head->type().field("mytimerSign")->set(*head, engine::Value(1.0f));
        std::vector<std::string> problems;
        // The window holds exactly four switches. With 76 s of stop they fall near 1, 21, 97 and
        // 117 s; recording ends at 192.5 s, half a second before a fifth at 193 s.
        const auto switches = s.record(*head, 2 * (20 + m.stop) + 0.5, [&](float code) {
            const bool walk = code == 0;
            if (m.sign_up >= 0 && shown(*head, "HidenSignUp") != (walk ? 1 : 0))
                problems.push_back("HidenSignUp");
            if (m.figure >= 0 && shown(*head, "BlueBoy") != (walk ? 1 : 0))
                problems.push_back("BlueBoy");
            if (m.offset >= 0 && lamp_offset(*head) != (walk ? 0.0f : 0.5f))
                problems.push_back("offset");
        });
        // The streamed message is evaluated only when the check fails, so `front()` is not reached
        // on an empty list.
        EXPECT_TRUE(problems.empty()) << problems.front();
        // Stops this test on a wrong count, since the lines below index up to `switches[3]`.
        ASSERT_EQ(switches.size(), 4u);
        for (size_t i = 0; i < switches.size(); ++i)
            EXPECT_EQ(switches[i].code, i % 2 == 0 ? 0.0f : 0.5f);
        EXPECT_NEAR(switches[1].time - switches[0].time, 20, kSlack);
        EXPECT_NEAR(switches[2].time - switches[1].time, m.stop, kSlack);
        EXPECT_NEAR(switches[3].time - switches[2].time, 20, kSlack);
    }
}

// A code of 0.25 equals neither 0 nor 0.5, so no branch fires and the timer is not refilled. It
// starts at 48 s and after 200 s stands near -152.
TEST(PedestrianHeads, CodeOutsideTheTwoPhasesNeverSwitches) {
    SignalWorld s;
    auto* head = kit::pedestrian_signal<g::SignWalk_4_1>(s.w, nullptr, "Walk", {}, 0).head;
    head->vPos = 0.25f;
    EXPECT_TRUE(s.record(*head, 200).empty());
    EXPECT_LT(head->mytimerSign, -100);
    EXPECT_FALSE(head->BlueBoy->active_self());
}

TEST(PedestrianHeads, ThreeWayTurnCrossingStopsAtOnceAndItsFirstWalkCueFindsStop) {
    SignalWorld s;
    auto* head = kit::pedestrian_signal<g::SignWalk_3Way_L>(s.w, nullptr, "Walk", {}, 0).head;
    EXPECT_TRUE(head->is_invoking("FirstWalk"));
    // The head starts with 0 s left, so one frame of 1/60 s takes the timer below 0. The new phase
    // gets its full 44 s, without the overshoot taken off.
    s.frames(1);
    EXPECT_EQ(head->vPos, 0.5f);
    EXPECT_EQ(head->mytimerSign, 44);
    EXPECT_FALSE(head->HidenSignUp->active_self());
    EXPECT_TRUE(head->HidenSignDown->active_self());
    // By now the delayed cue has run, but the head is at stop, so the figure stays hidden.
    s.seconds(4.5);
    EXPECT_FALSE(head->is_invoking("FirstWalk"));
    EXPECT_FALSE(head->BlueBoy->active_self());
}

TEST(PedestrianHeads, ThreeWayThroughCrossingSendsTheFigure4SecondsInUnlessDisabled) {
    SignalWorld s;
    auto* head = kit::pedestrian_signal<g::SignWalk_3Way_L_2>(s.w, nullptr, "Walk", {}, 0).head;
    // These two steps bracket the cue: still hidden at 3.9 s, shown at 4.1 s.
    s.seconds(3.9);
    EXPECT_FALSE(head->BlueBoy->active_self());
    s.seconds(0.2);
    EXPECT_TRUE(head->BlueBoy->active_self());
    EXPECT_TRUE(head->BoyMoveAnim->get_bool("Move"));

    head->object().set_active(false);
    EXPECT_FALSE(head->is_invoking("FirstWalk"));
    head->object().set_active(true);  // hides the figure, cue again in 4 s
    s.seconds(1);
    head->object().set_active(false);
    // Had the cue survived the disabling, it would have come due 3 s into this wait.
    s.seconds(5);
    EXPECT_FALSE(head->BlueBoy->active_self()) << "no cue while disabled";
    head->object().set_active(true);
    s.seconds(4.1);
    EXPECT_TRUE(head->BlueBoy->active_self()) << "the new enable's own cue";
}

// The figure walks across on walk, vanishes on stop, and comes back once per stop phase to
// wait at the kerb when 10 s remain.
TEST(PedestrianHeads, FigureWalksVanishesAndWaitsOncePerStopPhase) {
    SignalWorld s;
    kit::Crossing crossing{{0, 0, 0}, {0, 0, 10}};
    auto* head =
        kit::pedestrian_signal<g::SignWalk>(s.w, nullptr, "Walk", {2, 0, 0}, 0, crossing).head;
    engine::Object* boy = head->BlueBoy.get();
    engine::Animator* move = head->BoyMoveAnim.get();
    engine::Animator* legs = head->BoyWalkAnim.get();
    s.seconds(5);
    EXPECT_TRUE(boy->active_self());
    EXPECT_EQ(move->current_state(), "Move");
    EXPECT_EQ(legs->current_state(), "Walk");
    // The figure walks along the crossing's z axis at 1.3 units a second, so about 6.5 units after
    // 5 s.
    EXPECT_NEAR(boy->local_position().z, 1.3f * 5, 0.1f);
    s.seconds(15.1);  // stop begins
    EXPECT_EQ(head->vPos, 0.5f);
    EXPECT_FALSE(boy->active_self());
    // `switchT` is raised when stop begins and cleared when the waiting figure is brought back,
    // which limits that cue to once per stop phase.
    EXPECT_EQ(head->switchT, 1);
    s.seconds(66.5);  // 9.5 s of stop left
    EXPECT_TRUE(boy->active_self());
    EXPECT_EQ(move->current_state(), "Stop");
    EXPECT_EQ(legs->current_state(), "Stand");
    EXPECT_NEAR(boy->local_position().z, -0.5f, 1e-4f);
    EXPECT_EQ(head->switchT, 0);
    // Hidden by hand, the figure would show up again if the cue were repeated during the remaining
    // seconds of stop.
    boy->set_active(false);
    s.seconds(5);
    EXPECT_FALSE(boy->active_self()) << "the cue comes once per stop phase";
    s.seconds(5);  // walk again
    EXPECT_EQ(move->current_state(), "Move");
    // The second walk starts near 96 s and the second stop near 116 s, ending near 192 s. This
    // wait reaches about 183.6 s, past the 10 s mark at 182 s.
    s.seconds(20 + 67);
    EXPECT_EQ(move->current_state(), "Stop") << "and once in the next";
}

TEST(PedestrianHeads, MembersWithoutFigureOnlyClearTheCueFlag) {
    SignalWorld s;
    auto* head = kit::pedestrian_signal<g::SignWalk1>(s.w, nullptr, "Walk", {}, 0).head;
    s.seconds(21);
    EXPECT_EQ(head->switchT, 1);
    // Stop runs from 20 to 96 s, so at 88 s about 8 s remain and the flag has been cleared even
    // with no figure to move.
    s.seconds(67);
    EXPECT_EQ(head->switchT, 0);
}

TEST(PedestrianHeads, SharedMaterialShowsWhicheverHeadSwitchedLast) {
    SignalWorld s;
    auto* a = kit::pedestrian_signal<g::SignWalk2>(s.w, nullptr, "A", {}, 0).head;
    const auto shared = a->WalkR2;
    auto* b = kit::pedestrian_signal<g::SignWalk2>(s.w, nullptr, "B", {}, 0, {}, shared).head;
    auto* own =
        kit::pedestrian_signal<g::SignWalk_Ginung>(s.w, nullptr, "C", {}, 0, {}, shared).head;
    // Both heads of this type write to the very same material object, so a switch of one changes
    // what the other shows.
    EXPECT_EQ(b->WalkR->shared_material(), shared);
    a->mytimerSign = 1;  // to walk at 1 s
    b->vPos = 0;
    b->mytimerSign = 2;    // to stop at 2 s
    own->mytimerSign = 3;  // to walk at 3 s, on its own copy
    s.seconds(1.5);
    EXPECT_EQ(shared->texture_offset(), Vec2(0, 0));
    s.seconds(1);
    EXPECT_EQ(a->vPos, 0) << "still walking";
    // `b` went to stop at 2 s and moved the shared offset, so `a` displays stop while its own code
    // still says walk.
    EXPECT_EQ(a->WalkR->shared_material()->texture_offset(), Vec2(0.5f, 0));
    s.seconds(1);
    // At 3 s this head moved its private copy to walk; the shared material keeps the 0.5 that `b`
    // wrote.
    EXPECT_EQ(own->WalkR->shared_material()->texture_offset(), Vec2(0, 0));
    EXPECT_NE(own->WalkR->shared_material(), shared);
    EXPECT_EQ(shared->texture_offset(), Vec2(0.5f, 0));
}

}  // namespace
}  // namespace traffic_test
