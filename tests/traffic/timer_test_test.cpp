#include <gtest/gtest.h>

#include <functional>

#include "signal_fixture.h"

namespace traffic_test {
namespace {

namespace g = game;
namespace kit = content::kit;
using Build = std::function<engine::Component*(engine::World&)>;

template <class Head>
Build vehicle() {
    return [](engine::World& w) { return kit::vehicle_signal<Head>(w, nullptr, "H", {}, 0).head; };
}
template <class Head>
Build pedestrian() {
    return
        [](engine::World& w) { return kit::pedestrian_signal<Head>(w, nullptr, "H", {}, 0).head; };
}

struct TimerCase {
    const char* type;
    Build build;
    float code;        // a code that switches
    int switch_frame;  // the frame of 0.25 s that switches, from 0.5 s left
    float left_after;  // the timer at the end of that frame
};

// From 0.5 s left in frames of 0.25 s (exact in binary), the timer reaches exactly 0 at the
// second frame. Heads that test after the decrease and count 0 as run out switch then; those
// that need it below 0, or test the value before the decrease, switch a frame later, and the
// latter also take that frame off their new phase.
TEST(SignalTimers, EachMemberTestsItsTimerAsItsOwnRuleSays) {
    const TimerCase cases[] = {
        {"SignLightAniILBAN", vehicle<g::SignLightAniILBAN>(), 0.21f, 2, 4},
        {"SignLightAniDONGSI1", vehicle<g::SignLightAniDONGSI1>(), 0.345f, 3, 4},
        {"SignLightAniDONGSI2", vehicle<g::SignLightAniDONGSI2>(), 0.345f, 2, 4},
        {"SignLightAni_3Way_L", vehicle<g::SignLightAni_3Way_L>(), 0.125f, 3, 4},
        {"SignLightAni_3Way_L2", vehicle<g::SignLightAni_3Way_L2>(), 0.125f, 3, 4},
        {"SignLightAniDONGSI_Ginung", vehicle<g::SignLightAniDONGSI_Ginung>(), 0.345f, 3, 4},
        {"SignWalk", pedestrian<g::SignWalk>(), 0.5f, 3, 19.75f},
        {"SignWalk_3Way_L", pedestrian<g::SignWalk_3Way_L>(), 0.5f, 3, 20},
        {"SignWalk_3Way_L_2", pedestrian<g::SignWalk_3Way_L_2>(), 0.5f, 3, 20},
        {"SignWalk_3Way_L2", pedestrian<g::SignWalk_3Way_L2>(), 0.5f, 3, 20},
        {"SignWalk_4_1", pedestrian<g::SignWalk_4_1>(), 0.5f, 2, 20},
        {"SignWalk_4_1_2", pedestrian<g::SignWalk_4_1_2>(), 0.5f, 2, 20},
        {"SignWalk_4_2", pedestrian<g::SignWalk_4_2>(), 0.5f, 2, 20},
        {"SignWalk_4_2_2", pedestrian<g::SignWalk_4_2_2>(), 0.5f, 2, 20},
        {"SignWalk_Ginung", pedestrian<g::SignWalk_Ginung>(), 0.5f, 3, 20},
        {"SignWalk_hiden_1", pedestrian<g::SignWalk_hiden_1>(), 0.5f, 3, 19.75f},
        {"SignWalk_New", pedestrian<g::SignWalk_New>(), 0.5f, 3, 20},
        {"SignWalk1", pedestrian<g::SignWalk1>(), 0.5f, 3, 19.75f},
        {"SignWalk2", pedestrian<g::SignWalk2>(), 0.5f, 2, 20},
    };
    for (const TimerCase& c : cases) {
        SCOPED_TRACE(c.type);
        SignalWorld s;
        engine::Component* head = c.build(s.w);
        ASSERT_EQ(head->type().name, c.type);
        ASSERT_TRUE(head->type().field("mytimerSign")->set(*head, engine::Value(0.5f)));
        ASSERT_TRUE(head->type().field("vPos")->set(*head, engine::Value(c.code)));
        int frame = 0;
        while (get_float(*head, "vPos") == c.code && frame < 5) {
            s.w.frame(0.25);
            ++frame;
        }
        EXPECT_EQ(frame, c.switch_frame);
        EXPECT_EQ(get_float(*head, "mytimerSign"), c.left_after);
    }
}

}  // namespace
}  // namespace traffic_test
