// The equipment check's timed instructions, run from their table: an instruction not
// followed in time costs its code once and moves on to its time-out step.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "tests/game/skills_fixture.h"

namespace {

using game::ExamStep;

TEST(EquipmentCheck, InstructionsNotFollowedInTimeCostTheirCodeOnceEach) {
    struct Case {
        const char* what;
        bool follows_first;  ///< switches on when asked, then leaves everything as it is
        std::vector<ExamStep> timed_out;
    } cases[] = {
        {"nothing done", false, {ExamStep::HeadlightsOn, ExamStep::SignalOn, ExamStep::WipersOn}},
        {"switched on, never off",
         true,
         {ExamStep::HighBeamOn, ExamStep::SignalOff, ExamStep::WipersOff}},
    };
    for (const auto& c : cases) {
        test::SkillsFixture f;
        auto& g = *f.g;
        f.to_headlights();
        std::vector<ExamStep> timed_out;
        std::vector<ExamStep> acted;
        auto act_once = [&](ExamStep s, const game::ObjRef& hint, void (game::GearSwich::*op)()) {
            if (!c.follows_first || g.step() != s || !f.shown(hint)) return;
            if (std::find(acted.begin(), acted.end(), s) != acted.end()) return;
            acted.push_back(s);
            (g.*op)();
        };
        for (int i = 0; i < 120 * 60 && g.step() < ExamStep::EquipmentDone; ++i) {
            const ExamStep before = g.step();
            act_once(ExamStep::HeadlightsOn, g.pointer4, &game::GearSwich::lightSW);
            act_once(ExamStep::SignalOn, g.pointer11, &game::GearSwich::allowlightSW);
            act_once(ExamStep::WipersOn, g.pointer6, &game::GearSwich::wiperSW);
            f.frames(1);
            if (f.w.clock().scale() == 0) {
                EXPECT_EQ(g.gamjumtxt->text, "在期限内不遵守指示将被扣除") << c.what;
                timed_out.push_back(before);
                g.gamjumokwin();
            }
        }
        EXPECT_GE(g.audiovar, game::code(ExamStep::EquipmentDone)) << c.what;
        EXPECT_EQ(timed_out, c.timed_out) << c.what;
        EXPECT_EQ(g.score, 85) << c.what;
        // What the player left on is switched off at the time-out, but for the wipers.
        EXPECT_EQ(g.lightsw + g.lightupsw + g.arrowlight1 + g.arrowlight2, 0) << c.what;
    }
}

}  // namespace
