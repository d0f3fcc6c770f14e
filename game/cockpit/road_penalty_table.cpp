/*
 * Holds the road-test penalties as a constant table, searched by code in the same way as the
 * skills-test one. The two number their codes independently: 5 is a disqualification there and a
 * 7-point deduction here, so a code must be looked up in the table of its own test.
 */
#include "game/cockpit/road_penalty_table.h"

namespace game {

namespace {

// `None` is needed here because a road code can ring and cost points without opening a panel. The
// column order also differs from the skills table, with the panel before the points, so rows
// cannot be copied across.
constexpr RoadPanel None = RoadPanel::None, D = RoadPanel::Deduction,
                    Q = RoadPanel::Disqualification, E = RoadPanel::End;
constexpr RoadTone Ding = RoadTone::Penalty, Out = RoadTone::Disqualification,
                   Pass = RoadTone::Pass, Fail = RoadTone::Fail;
// Shared score text of the disqualification rows; code 28 has null instead and keeps the text
// already shown.
constexpr const char* kOut = "取消资格";

// Codes 5, 20 and 40 take off what their panels show (7, 5 and 5 points), so the score on
// screen always agrees with the panel. Code 10 has no panel: it rings and takes its points.
// Code 28 disqualifies under the texts of the penalty before it. Several messages end with
// a blank on purpose.
constexpr RoadPenalty kRoadPenalties[] = {
    {1, D, 10, "这是违反停止线的惩罚。", "-10分", Ding, false, false},
    {5, D, 7, "在前途变更禁止场所变更前途", "-7分", Ding, false, false},
    {10, None, 10, nullptr, nullptr, Ding, false, false},
    {12, Q, 0, "违反行人保护规定的行为将被取消。", kOut, Out, true, false},
    {14, D, 5, "道路边缘区域禁止通行。", "-5分", Ding, false, false},
    {15, Q, 0, "由于驾驶能力不足，无法进入步行者道路。 ", kOut, Out, true, false},
    {16, Q, 0, "因侵犯中央线而失去资格。 ", kOut, Out, true, false},
    {17, D, 5, "因侵犯其他车道而被扣分。", "-5分", Ding, false, false},
    {18, Q, 0, "因交通事故失去资格。", kOut, Out, true, false},
    {19, D, 7, "通过酒精车的旁边时没有确保间隔的减分。", "-7分", Ding, false, false},
    {20, D, 5, "在前途变更禁止场所变更前途", "-5分", Ding, false, false},
    {21, D, 7, "这是超出制动范围的一种推论。 刹车几次。", "-7分", Ding, false, false},
    {22, D, 5, "等待信号时，N档（非空档）和制动器未施加", "-5分", Ding, false, false},
    {23, D, 10, "扣除出发时间延迟。", "-10分", Ding, false, false},
    {24, D, 10, "如果向左或向右转，则会从书面行为课中扣除。", "-10分", Ding, false, false},
    {25, D, 7, "这是在交叉路口输入左转弯引导线的一种推论。", "-7分", Ding, false, false},
    {26, D, 7, "如果在交叉路口内向右转，交叉路口将不会停留在右边缘，并且会被扣除。", "-7分", Ding,
     false, false},
    {28, Q, 0, nullptr, nullptr, Out, true, false},
    {29, D, 7, "对于不遵守转向信号灯的处罚。", "-7分", Ding, false, false},
    {30, D, 7, "为了不停止方向转换信号而扣除点数。", "-7分", Ding, false, false},
    {31, D, 7, "在掉头期间扣除非试用左转信号。", "-7分", Ding, false, false},
    {32, D, 7, "如果您改变路线，将从未执行的改变信号中扣除。", "-7分", Ding, false, false},
    {33, D, 7, "打开转向信号后，请勿立即转向车道。 这是一个推论。", "-7分", Ding, false, false},
    {34, D, 7, "事业变更完成后，因不停止变更信号而扣除积分。", "-7分", Ding, false, false},
    {35, D, 7, "由于过度的职业变化而扣除积分。", "-7分", Ding, false, true},
    {36, Q, 0, "我没有参加考试的资格。", kOut, Out, true, false},
    {37, Q, 0, "您没有资格超过慢速区域中指定的速度", kOut, Out, true, false},
    {39, D, 5, "这是不遵守出发信号的推论。", "-5分", Ding, false, false},
    {40, D, 5, "扣除未能停止启动信号的可能性。", "-5分", Ding, false, false},
    {41, D, 3, "这是进入停车场排队的惩罚。", "-3分", Ding, false, false},
    {42, Q, 0, "您没有资格参加比赛，因为您无法在3分钟内进入停车线。 ", kOut, Out, true, false},
    {43, D, 3, "3分钟内扣除未完成的停车费用。", "-3分", Ding, false, false},
    {44, D, 5, "完成后扣除违反停车方法的费用。 检查发动机是否未停止，驻车制动器和档位P。", "-5分",
     Ding, false, false},
    {45, E, 0, "祝贺你，合格了。", "合格", Pass, false, false},
    {46, E, 0, "对不起。 这无关紧要。", "失败", Fail, true, false},
    {47, Q, 0, "我因违反信号而丧失参赛资格。", kOut, Out, true, false},
};

}  // namespace

// Exposes the static rows without a copy. Message and score text are null for codes 10 and 28, so
// anyone walking the rows must test them before use.
std::span<const RoadPenalty> road_penalties() {
    return kRoadPenalties;
}

// Returns the first row with this code, or null if there is none: 21 finds the 7-point row, 13
// finds nothing. The pointer refers to the static table and must not be freed.
const RoadPenalty* find_road_penalty(int code) {
    for (const auto& p : kRoadPenalties)
        if (p.code == code) return &p;
    return nullptr;
}

}  // namespace game
