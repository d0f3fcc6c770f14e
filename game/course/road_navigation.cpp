#include "game/course/road_navigation.h"

#include "game/course/road_penalty.h"

namespace game {

void CourseOutCk::describe(engine::TypeBuilder<CourseOutCk>& t) {
    t.field("imt4", &CourseOutCk::imt4)
        .field("CollInN", &CourseOutCk::CollInN)
        .field("CollOutN", &CourseOutCk::CollOutN);
}

Arm CourseOutCk::required_exit(Arm, NaviTurn) {
    return Arm::None;
}
void CourseOutCk::on_trigger_enter(engine::Object&) {}
void CourseOutCk::on_trigger_leave(engine::Object&) {}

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

void NaviColl::NaviOff() {}
void NaviColl::NaviOff2() {}
void NaviColl::on_trigger_enter(engine::Object&) {}

void Navi2onoff::describe(engine::TypeBuilder<Navi2onoff>& t) {
    t.field("imt4", &Navi2onoff::imt4);
}
void Navi2onoff::on_trigger_enter(engine::Object&) {}
void Navi2onoff::on_trigger_leave(engine::Object&) {}

}  // namespace game
