#include <fmt/format.h>

#include "engine/store/world_prefs.h"
#include "game/cockpit/gear_swich.h"
#include "game/cockpit/scene_juhang.h"
#include "game/host/host_calls.h"

namespace game {

namespace {

enum class PanelKind { Deduction, Disqualification, End };

struct Penalty {
    int code;
    const char* message;
    const char* points;
    int deduction;  // taken off the score by the entry itself
    PanelKind kind;
    bool game_over_advert;
};

constexpr PanelKind D = PanelKind::Deduction, Q = PanelKind::Disqualification, E = PanelKind::End;

// Code 17 takes off the 3 points its panel shows.
constexpr Penalty kPenalties[] = {
    {1, "所有语音提示结束后，请按照说明进行操作！", "-5分", 0, D, false},
    {2, "对于与所指示的操作设备不同的操作设备，这是一种惩罚。", "-5分", 0, D, false},
    {3, "在期限内不遵守指示将被扣除", "-5分", 0, D, false},
    {4, "因不遵守紧急指示而被扣分", "-10分", 0, D, false},
    {5, "在交叉路口违反交通法规的行为将被取消资格。 ", "", 0, Q, true},
    {6, "失去资格离开课程。", "", 0, Q, true},
    {7, "由于转向指示灯未点亮，因此扣除了积分。", "-5分", 5, D, false},
    {8, "这是对T型停车经验不足的惩罚。", "-5分", 5, D, false},
    {9, "T形停车位不合格。", "", 0, Q, true},
    {10, "过度取消坡道资格。", "", 0, Q, true},
    {11, "这是在倾斜的路线上向后推的惩罚。", "-10分", 10, D, false},
    {12, "您因为在斜坡上滑坡而失去资格。", "", 0, Q, true},
    {13, "这是在加速段行驶不到20公里时的扣除。", "-10分", 10, D, false},
    {14, "踩黄轮子线减分。", "-15分", 15, D, false},
    {15, "倾斜路线超时失格。", "", 0, D, true},
    {16, "对于超过20 km/h的行驶，这是一种扣除。", "-3分", 3, D, false},
    {17, "运行中发动机时关闭的减分。", "-3分", 3, D, false},
    {18, "在交叉路口停留超过20秒的扣除额。", "-5分", 5, D, false},
    {19, "车轮检测线接触减分。", "-10分", 10, D, false},
    {20, "停车时间超时扣分。", "-10分", 10, D, false},
    {21, "轮子接触到联席会而失去资格。", "", 0, Q, true},
    {29, "对于不遵守转向信号灯的处罚。", "-5分", 5, D, false},
    {39, "这是不遵守出发信号的推论。", "-5分", 5, D, false},
    {40, "扣除未能停止启动信号的可能性。", "-5分", 5, D, false},
    {41, "最后，可以推断出正确的方向信号故障。", "-5分", 5, D, false},
    {45, "祝贺你。合格了。", "合格", 0, E, true},
    {46, "真可惜。不合格。", "不合格", 0, E, true},
    {47, "因为没有启动所以失去资格了", "", 0, Q, true},
    {48, "因车祸而被取消比赛资格。", "", 0, Q, true},
    {49, "我因无法确保安全距离而被取消比赛资格。", "", 0, Q, true},
    {50, "我因缺乏驾驶能力而被取消比赛资格。", "", 0, Q, true},
    {51, "这是对整个测试超出指定时间的扣除。", "-3分", 3, D, false},
    {77, "停车确认后请右转。", "", 0, D, false},
    {202, "停车刹车内扣减分。", "-10分", 10, D, false},
};

const Penalty* find_penalty(int code) {
    for (const auto& p : kPenalties)
        if (p.code == code) return &p;
    return nullptr;
}

}  // namespace

bool GearSwich::is_disqualification(int code) {
    const Penalty* p = find_penalty(code);
    return p && p->kind == PanelKind::Disqualification;
}

void GearSwich::gamjumwin(int number) {
    const Penalty* p = find_penalty(number);
    const PanelKind kind = p ? p->kind : PanelKind::Deduction;
    if (p) {
        if (number == 202) show(pointer3, false);
        if (p->deduction != 0) take_points(p->deduction);
        set_text(gamjumtxt, p->message);
        if (p->game_over_advert) ad_manager_call(world(), "ShowGameOver");
        set_text(gamjumtxt2, p->points);
    }
    world().log().event("penalty", fmt::format("{} score {} | {} | {}", number, score,
                                               gamjumtxt ? gamjumtxt->text : "",
                                               gamjumtxt2 ? gamjumtxt2->text : ""));
    gamjumokchk = 0;
    show(PanelAnim, true);
    show(ButtonCh1, kind != PanelKind::End);
    show(ButtonCh2, kind == PanelKind::Disqualification);
    show(ButtonCh3, kind != PanelKind::Deduction);
    world().clock().set_scale(0);
    world().log().line(kind == PanelKind::End                ? "ShowadadShowad--1111"
                       : kind == PanelKind::Disqualification ? "ShowadadShowad--2222"
                                                             : "ShowadadShowad--3333");
}

void GearSwich::panel_freeze_step() {
    const bool tone =
        playing(gamjum) || playing(silkyuck) || playing(endment2) || playing(endment3);
    if (tone && gamjumkey == 0) gamjumkey = 1;
    if (!tone && gamjumkey == 1 && gamjumokchk == 0) {
        gamjumkey = 0;
        world().clock().set_scale(0);
        engine::audio(world()).set_listener_paused(true);
        endvar = 0;
    }
}

void GearSwich::gamjumokwin() {
    gamjumkey = 0;
    gamjumokchk = 1;
    world().clock().set_scale(1);
    engine::audio(world()).set_listener_paused(false);
    set_text(gamjumtxt, "");
    set_text(gamjumtxt2, "");
    show(PanelAnim, false);
    world().clock().set_scale(1);
}

void GearSwich::EndInvoke() {
    auto& prefs = engine::store::prefs(world());
    if (checkScene == 0) {
        auto* road = imt4.get();
        if (road && road->score >= 70) {
            gamjumwin(45);
            SceneChk = prefs.get_int("SceneCheck");
            if (SceneChk == 2) prefs.set_int("FreeJuhang2", 1);
        } else {
            gamjumwin(46);
        }
    } else if (checkScene == 1) {
        if (score < 80) {
            gamjumwin(46);
            return;
        }
        SaveData = prefs.get_int("btnnum");
        if (Buttoncheck >= SaveData) prefs.set_int("btnnum", Buttoncheck + 1);
        if (endboxc == 1) prefs.set_int("FreeJuhang1", 1);
        gamjumwin(45);
    }
}

}  // namespace game
