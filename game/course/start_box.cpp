/*
 * Moves the cockpit's `z` forward as the car leaves and enters volumes, 0.1 s after each touch.
 * The step lives in the cockpit, so volumes of this type linked to the same one continue each
 * other's sequence.
 */
#include "game/course/start_box.h"

#include "game/course/course_cues.h"

namespace game {

void StartColGinung::describe(engine::TypeBuilder<StartColGinung>& t) {
    t.field("imt3", &StartColGinung::imt3)
        .op("StartLightChk", &StartColGinung::StartLightChk)
        .op("StartLightChk2", &StartColGinung::StartLightChk2);
}

void StartColGinung::on_trigger_enter(engine::Object& other) {
    if (touches_.enter(other)) invoke("StartLightChk2", 0.1f);
}

void StartColGinung::on_trigger_leave(engine::Object& other) {
    if (touches_.leave(other)) invoke("StartLightChk", 0.1f);
}

void StartColGinung::StartLightChk() {
    auto* g = imt3.get();
    // Only the first departure is judged; once `z` is past 0, later ones change nothing.
    if (!g || g->z != 0) return;
    if (!course::left_signal_alone(*g)) g->apply(39);
    g->z = 1;
}

void StartColGinung::StartLightChk2() {
    auto* g = imt3.get();
    if (!g) return;
    // One entry advances one step at most: 1 becomes 2, and it takes another entry to reach 3. At
    // 0 or 3 nothing happens.
    if (g->z == 1) {
        if (g->arrowlight1 == 1) {
            course::show_help(*g, "关闭左转向指示灯。");
            show(g->pointer11, true);
            play(g->bbic);
        }
        g->z = 2;
    } else if (g->z == 2) {
        if (g->arrowlight1 == 1) g->apply(40);
        g->say("");
        show(g->pointer11, false);
        g->z = 3;
    }
}

void StartColGinung::update() {
    auto* g = imt3.get();
    // The pointer test makes this run once per prompt, so later help texts are not wiped every
    // frame.
    if (g && g->z == 2 && g->arrowlight1 == 0 && shown(g->pointer11)) {
        course::show_help(*g, "");
        show(g->pointer11, false);
    }
}

}  // namespace game
