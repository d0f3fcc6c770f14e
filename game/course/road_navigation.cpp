#include "game/course/road_navigation.h"

#include <string>

#include "game/course/course_cues.h"

namespace game {

namespace {

constexpr float kPromptShown = 4;  // s the prompt panel stays open
constexpr float kPromptSlide = 1;  // s the panel takes to slide out before it is hidden
constexpr int kPromptClosed = 11;  // `Navi2Var` at the end of a prompt

// The exit arm each instruction asks for, by the arm the car came in on (rows 1 to 4) and the
// instruction (columns left, right, straight, U-turn). No arm of a junction is right for a
// U-turn (0): that is made at its own place, arm 5 in and out.
constexpr int kExits[4][4] = {{2, 4, 3, 0}, {3, 1, 4, 0}, {4, 2, 1, 0}, {1, 3, 2, 0}};

/// What a prompt point's distance code announces: the examiner's `NaviDistance` and the text.
struct Distance {
    int code;
    int announced;  ///< m
    const char* text;
};
constexpr Distance kDistances[] = {{10, 10, "10"}, {150, 100, "100"}, {300, 300, "300"}};

}  // namespace

void CourseOutCk::describe(engine::TypeBuilder<CourseOutCk>& t) {
    t.field("imt4", &CourseOutCk::imt4)
        .field("CollInN", &CourseOutCk::CollInN)
        .field("CollOutN", &CourseOutCk::CollOutN);
}

bool CourseOutCk::wrong_way(Arm in, Arm out, NaviTurn turn) {
    if (in == Arm::Uturn && out == Arm::Uturn) return turn != NaviTurn::Uturn;
    const int row = static_cast<int>(in) - 1, column = static_cast<int>(turn) - 1;
    if (out == Arm::None || row < 0 || row >= 4 || column < 0 || column >= 4) return false;
    return static_cast<int>(out) != kExits[row][column];
}

void CourseOutCk::on_trigger_enter(engine::Object& other) {
    if (!course::any_but_traffic(touches_.enter(other))) return;
    auto* s = links_.need(*this, imt4, "imt4");
    if (!s) return;
    if (CollInN != 0) s->CourseIn = CollInN;
    if (CollOutN != 0) s->CourseOut = CollOutN;
    if (wrong_way(static_cast<Arm>(s->CourseIn), static_cast<Arm>(s->CourseOut),
                  static_cast<NaviTurn>(s->NaviVar)))
        links_.raise(*this, imt4, RoadFault::WrongWay);
}

void CourseOutCk::on_trigger_leave(engine::Object& other) {
    if (!course::any_but_traffic(touches_.leave(other))) return;
    auto* s = links_.need(*this, imt4, "imt4");
    if (!s || s->CourseOut == 0) return;
    s->CourseOut = 0;
    s->CourseIn = 0;
}

// Sprites are scene art and are not listed.
void NaviColl::describe(engine::TypeBuilder<NaviColl>& t) {
    t.field("CollN", &NaviColl::CollN)
        .field("Mtext", &NaviColl::Mtext)
        .field("NaviAnim", &NaviColl::NaviAnim)
        .field("NaviObject", &NaviColl::NaviObject)
        .field("NaviObject2", &NaviColl::NaviObject2)
        .field("NaviNum", &NaviColl::NaviNum)
        .field("imt4", &NaviColl::imt4)
        .field("Navi2", &NaviColl::Navi2)
        .op("NaviOff", &NaviColl::NaviOff)
        .op("NaviOff2", &NaviColl::NaviOff2);
}

void NaviColl::on_trigger_enter(engine::Object& other) {
    if (!course::test_car(touches_.enter(other))) return;
    auto* s = links_.need(*this, imt4, "imt4");
    if (!s) return;
    s->Navi2Var = Navi2;
    for (const Distance& d : kDistances) {
        if (d.code != CollN) continue;
        s->NaviDistance = d.announced;
        show(NaviObject2, true);
        if (auto* t = links_.need(*this, Mtext, "Mtext")) t->text = d.text;
        if (auto* a = links_.need(*this, NaviAnim, "NaviAnim")) a->set_bool("Open", true);
        invoke("NaviOff", kPromptShown);
    }
    const ui::SpriteRef* arrows[] = {&NaviSprite1, &NaviSprite2, &NaviSprite3, &NaviSprite4};
    if (NaviNum < 1 || NaviNum > 4) return;
    if (auto* image = links_.need(*this, NaviObject, "NaviObject"))
        image->sprite = *arrows[NaviNum - 1];
    s->NaviVar = NaviNum;
    s->Navi2();
}

void NaviColl::NaviOff() {
    if (auto* a = links_.need(*this, NaviAnim, "NaviAnim")) a->set_bool("Open", false);
    invoke("NaviOff2", kPromptSlide);
}

void NaviColl::NaviOff2() {
    show(NaviObject2, false);
}

void Navi2onoff::describe(engine::TypeBuilder<Navi2onoff>& t) {
    t.field("imt4", &Navi2onoff::imt4);
}

void Navi2onoff::on_trigger_enter(engine::Object& other) {
    touches_.enter(other);
}

void Navi2onoff::on_trigger_leave(engine::Object& other) {
    if (!course::any_but_traffic(touches_.leave(other))) return;
    auto* s = links_.need(*this, imt4, "imt4");
    if (!s) return;
    s->Navi2Var = kPromptClosed;
    s->Navi2();
}

}  // namespace game
