/*
 * Steps through the start sequence by the examiner's `z`, which volumes linked to the same
 * examiner share. Leaving takes it from 0 to 1, entering takes it on from there, and both act 0.1
 * s after the touch. `update` clears the help early if the driver obeys.
 */
#include "game/course/road_start.h"

#include "game/course/course_cues.h"

namespace game {

void StartCol::describe(engine::TypeBuilder<StartCol>& t) {
    t.field("imt4", &StartCol::imt4)
        .field("imt3", &StartCol::imt3)
        .field("imt", &StartCol::imt)
        .op("StartLightChk", &StartCol::StartLightChk)
        .op("StartLightChk2", &StartCol::StartLightChk2);
}

void StartCol::on_trigger_enter(engine::Object& other) {
    if (course::test_car(touches_.enter(other))) invoke("StartLightChk2", 0.1f);
}

void StartCol::on_trigger_leave(engine::Object& other) {
    if (course::test_car(touches_.leave(other))) invoke("StartLightChk", 0.1f);
}

void StartCol::StartLightChk() {
    auto* s = links_.need(*this, imt4, "imt4");
    auto* g = links_.need(*this, imt3, "imt3");
    // Later volumes are left too, but `z` is then above 0 and the start is not judged again.
    if (!s || !g || s->z != 0) return;
    if (!course::left_signal_alone(*g)) links_.raise(*this, imt4, RoadFault::NoStartSignal);
    s->z = 1;
}

void StartCol::StartLightChk2() {
    auto* s = links_.need(*this, imt4, "imt4");
    auto* g = links_.need(*this, imt3, "imt3");
    if (!s || !g) return;
    switch (s->z) {
        case 1:
            if (g->arrowlight1 == 1) {
                course::show_help(*g, "关闭左转向指示灯。");
                show(g->pointer11, true);
            }
            s->z = 2;
            break;
        case 2:
            if (g->arrowlight1 == 1) links_.raise(*this, imt4, RoadFault::StartSignalLeftOn);
            g->say("");
            show(g->pointer11, false);
            s->z = 3;
            break;
        case 3:
            // The right signal alone passes; failing that, `arrowRChk` at 1 excuses the driver.
            if ((g->arrowlight1 == 1 || g->arrowlight2 != 1) && g->arrowRChk != 1)
                links_.raise(*this, imt4, RoadFault::NoTurnSignal);
            s->z = 4;
            break;
        case 4:
            if (course::right_signal_alone(*g)) g->allowlightSW2();
            s->z = 5;
            break;
        // At 0 the car is entering the volume it will start from; at 5 the sequence is over.
        default:
            break;
    }
}

void StartCol::update() {
    auto* s = imt4.get();
    auto* g = imt3.get();
    // Testing `pointer11` makes this run once, not every frame.
    if (s && g && s->z == 2 && g->arrowlight1 == 0 && shown(g->pointer11)) {
        course::show_help(*g, "");
        show(g->pointer11, false);
    }
}

}  // namespace game
