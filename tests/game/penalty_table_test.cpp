// Every penalty code through the cockpit's one path: the points it takes, the panel's
// texts and ways out, and the tone it rings.
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <algorithm>

#include "game/cockpit/penalty_table.h"
#include "tests/game/skills_fixture.h"

namespace {

using game::PanelKind;
using game::PenaltyTone;

// What a single code is expected to do. The values are written out here instead of read from the
// game's table, so a change there has to be repeated here before the test passes again.
struct Row {
    int code, points;
    const char* message;
    const char* score_text;
    PanelKind kind;
    PenaltyTone tone;
};

constexpr PanelKind D = PanelKind::Deduction, Q = PanelKind::Disqualification, E = PanelKind::End;
// Ding is heard through `gamjum` and Out through `silkyuck`; for Silent neither may play. Tone and
// panel kind are independent: code 15 has the deduction panel with the disqualification tone.
constexpr PenaltyTone Silent = PenaltyTone::None, Ding = PenaltyTone::Penalty,
                      Out = PenaltyTone::Disqualification;

const Row kRows[] = {
    {1, 5, "所有语音提示结束后，请按照说明进行操作！", "-5分", D, Ding},
    {2, 5, "对于与所指示的操作设备不同的操作设备，这是一种惩罚。", "-5分", D, Ding},
    {3, 5, "在期限内不遵守指示将被扣除", "-5分", D, Ding},
    {4, 10, "因不遵守紧急指示而被扣分", "-10分", D, Ding},
    {5, 0, "在交叉路口违反交通法规的行为将被取消资格。 ", "", Q, Out},
    {6, 0, "失去资格离开课程。", "", Q, Out},
    {7, 5, "由于转向指示灯未点亮，因此扣除了积分。", "-5分", D, Ding},
    {8, 5, "这是对T型停车经验不足的惩罚。", "-5分", D, Ding},
    {9, 0, "T形停车位不合格。", "", Q, Out},
    {10, 0, "过度取消坡道资格。", "", Q, Out},
    {11, 10, "这是在倾斜的路线上向后推的惩罚。", "-10分", D, Ding},
    {12, 0, "您因为在斜坡上滑坡而失去资格。", "", Q, Out},
    {13, 10, "这是在加速段行驶不到20公里时的扣除。", "-10分", D, Ding},
    {14, 15, "踩黄轮子线减分。", "-15分", D, Ding},
    {15, 0, "倾斜路线超时失格。", "", D, Out},
    {16, 3, "对于超过20 km/h的行驶，这是一种扣除。", "-3分", D, Ding},
    {17, 3, "运行中发动机时关闭的减分。", "-3分", D, Ding},
    {18, 5, "在交叉路口停留超过20秒的扣除额。", "-5分", D, Ding},
    {19, 10, "车轮检测线接触减分。", "-10分", D, Ding},
    {20, 10, "停车时间超时扣分。", "-10分", D, Ding},
    {21, 0, "轮子接触到联席会而失去资格。", "", Q, Out},
    {29, 5, "对于不遵守转向信号灯的处罚。", "-5分", D, Silent},
    {39, 5, "这是不遵守出发信号的推论。", "-5分", D, Silent},
    {40, 5, "扣除未能停止启动信号的可能性。", "-5分", D, Silent},
    {41, 5, "最后，可以推断出正确的方向信号故障。", "-5分", D, Ding},
    {45, 0, "祝贺你。合格了。", "合格", E, Silent},
    {46, 0, "真可惜。不合格。", "不合格", E, Silent},
    {47, 0, "因为没有启动所以失去资格了", "", Q, Out},
    {48, 0, "因车祸而被取消比赛资格。", "", Q, Silent},
    {49, 0, "我因无法确保安全距离而被取消比赛资格。", "", Q, Silent},
    {50, 0, "我因缺乏驾驶能力而被取消比赛资格。", "", Q, Silent},
    {51, 3, "这是对整个测试超出指定时间的扣除。", "-3分", D, Ding},
    {77, 0, "停车确认后请右转。", "", D, Silent},
    {202, 10, "停车刹车内扣减分。", "-10分", D, Ding},
};

TEST(PenaltyTable, EveryCodeTakesItsPointsShowsItsPanelAndRingsItsTone) {
    // The loop looks up only the codes listed above. Comparing the sizes also catches a code that
    // was added to the game but has no row here.
    ASSERT_EQ(game::penalties().size(), std::size(kRows));
    test::SkillsFixture f;
    auto& g = *f.g;
    for (const auto& r : kRows) {
        ASSERT_NE(game::find_penalty(r.code), nullptr) << r.code;
        // The fixture is shared by all rows, so without this reset the deductions would add up
        // from row to row.
        g.set_score(100);
        g.apply(r.code);
        EXPECT_EQ(g.score, 100 - r.points) << r.code;
        EXPECT_EQ(g.scoretext->text, std::to_string(100 - r.points)) << r.code;
        EXPECT_EQ(g.gamjumtxt->text, r.message) << r.code;
        EXPECT_EQ(g.gamjumtxt2->text, r.score_text) << r.code;
        // The kind decides the buttons: a deduction shows only the first, a disqualification all
        // three, and the end panel only the third.
        EXPECT_EQ(g.ButtonCh1->active_self(), r.kind != E) << r.code;
        EXPECT_EQ(g.ButtonCh2->active_self(), r.kind == Q) << r.code;
        EXPECT_EQ(g.ButtonCh3->active_self(), r.kind != D) << r.code;
        EXPECT_EQ(g.gamjum->is_playing(), r.tone == Ding) << r.code;
        EXPECT_EQ(g.silkyuck->is_playing(), r.tone == Out) << r.code;
        // The log line shows the score after the deduction.
        const auto& events = f.w.log().recent();
        // Searches from the newest event backwards, because the log still holds the penalty lines
        // of earlier rows.
        auto line = std::find_if(events.rbegin(), events.rend(),
                                 [](const auto& e) { return e.kind == "penalty"; });
        ASSERT_NE(line, events.rend());
        // rfind with position 0 matches only at the start of the text. Code 14 must therefore
        // begin its line with "14 score 85 |".
        EXPECT_EQ(line->text.rfind(fmt::format("{} score {} |", r.code, 100 - r.points), 0), 0u)
            << line->text;
        // Both sounds are stopped by hand, as one still ringing would spoil the next row's tone
        // checks; the last call closes the panel.
        g.gamjum->stop();
        g.silkyuck->stop();
        g.gamjumokwin();
    }
}

TEST(PenaltyTable, TheExaminerTakesATimedOutInstructionsPointsOnce) {
    test::SkillsFixture f;
    auto& g = *f.g;
    f.to_headlights();
    // A fatal failure inside a helper returns only from that helper, so the test has to check for
    // it and leave by itself.
    if (HasFatalFailure()) return;
    ASSERT_TRUE(f.step_reaches(9, 10));
    // Confirms that nothing was taken on the way here, so the drop seen below belongs to the
    // headlights instruction.
    ASSERT_EQ(g.score, 100);
    // The headlights are never switched on.
    ASSERT_TRUE(f.step_reaches(13, 7));
    EXPECT_EQ(g.gamjumtxt->text, "在期限内不遵守指示将被扣除");
    // The message is that of code 3, worth 5 points. Taking it twice would leave 90.
    EXPECT_EQ(g.score, 95);
}

}  // namespace
