/*
 * Holds the skills-test penalties as one constant table and looks rows up by code.
 * `PenaltyPanel::apply` takes the points, texts, panel kind and tone from the row it finds, so
 * changing a penalty means editing a row and no logic. The table is built at compile time and
 * never changes.
 */
#include "game/cockpit/penalty_table.h"

namespace game {

namespace {

// Short aliases that keep each row on one line. Panel kind and tone are set separately, so one
// does not imply the other: code 48 opens a disqualification panel in silence.
constexpr PanelKind D = PanelKind::Deduction, Q = PanelKind::Disqualification, E = PanelKind::End;
constexpr PenaltyTone Silent = PenaltyTone::None, Ding = PenaltyTone::Penalty,
                      Out = PenaltyTone::Disqualification;

// Code 15 shows a disqualification's text and tone on a deduction's panel (confirm only).
// The start-box, crash and distance codes (39, 40, 48, 49) and the verdicts ring nothing.
constexpr Penalty kPenalties[] = {
    {1, "所有语音提示结束后，请按照说明进行操作！", "-5分", 5, D, Ding, false},
    {2, "对于与所指示的操作设备不同的操作设备，这是一种惩罚。", "-5分", 5, D, Ding, false},
    {3, "在期限内不遵守指示将被扣除", "-5分", 5, D, Ding, false},
    {4, "因不遵守紧急指示而被扣分", "-10分", 10, D, Ding, false},
    {5, "在交叉路口违反交通法规的行为将被取消资格。 ", "", 0, Q, Out, true},
    {6, "失去资格离开课程。", "", 0, Q, Out, true},
    {7, "由于转向指示灯未点亮，因此扣除了积分。", "-5分", 5, D, Ding, false},
    {8, "这是对T型停车经验不足的惩罚。", "-5分", 5, D, Ding, false},
    {9, "T形停车位不合格。", "", 0, Q, Out, true},
    {10, "过度取消坡道资格。", "", 0, Q, Out, true},
    {11, "这是在倾斜的路线上向后推的惩罚。", "-10分", 10, D, Ding, false},
    {12, "您因为在斜坡上滑坡而失去资格。", "", 0, Q, Out, true},
    {13, "这是在加速段行驶不到20公里时的扣除。", "-10分", 10, D, Ding, false},
    {14, "踩黄轮子线减分。", "-15分", 15, D, Ding, false},
    {15, "倾斜路线超时失格。", "", 0, D, Out, true},
    {16, "对于超过20 km/h的行驶，这是一种扣除。", "-3分", 3, D, Ding, false},
    {17, "运行中发动机时关闭的减分。", "-3分", 3, D, Ding, false},
    {18, "在交叉路口停留超过20秒的扣除额。", "-5分", 5, D, Ding, false},
    {19, "车轮检测线接触减分。", "-10分", 10, D, Ding, false},
    {20, "停车时间超时扣分。", "-10分", 10, D, Ding, false},
    {21, "轮子接触到联席会而失去资格。", "", 0, Q, Out, true},
    {29, "对于不遵守转向信号灯的处罚。", "-5分", 5, D, Silent, false},
    {39, "这是不遵守出发信号的推论。", "-5分", 5, D, Silent, false},
    {40, "扣除未能停止启动信号的可能性。", "-5分", 5, D, Silent, false},
    {41, "最后，可以推断出正确的方向信号故障。", "-5分", 5, D, Ding, false},
    {45, "祝贺你。合格了。", "合格", 0, E, Silent, true},
    {46, "真可惜。不合格。", "不合格", 0, E, Silent, true},
    {47, "因为没有启动所以失去资格了", "", 0, Q, Out, true},
    {48, "因车祸而被取消比赛资格。", "", 0, Q, Silent, true},
    {49, "我因无法确保安全距离而被取消比赛资格。", "", 0, Q, Silent, true},
    {50, "我因缺乏驾驶能力而被取消比赛资格。", "", 0, Q, Silent, true},
    {51, "这是对整个测试超出指定时间的扣除。", "-3分", 3, D, Ding, false},
    {77, "停车确认后请右转。", "", 0, D, Silent, false},
    {202, "停车刹车内扣减分。", "-10分", 10, D, Ding, false},
};

}  // namespace

// Views the static table without copying it, so the span stays valid for the whole run.
std::span<const Penalty> penalties() {
    return kPenalties;
}

// Scans from the top and returns the first match, so a duplicated code would hide its later row.
// Codes have gaps: 16 gives the 3-point speeding row, 22 gives null, and callers have to check for
// that.
const Penalty* find_penalty(int code) {
    for (const auto& p : kPenalties)
        if (p.code == code) return &p;
    return nullptr;
}

}  // namespace game
