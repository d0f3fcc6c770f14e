/*
 * Sets the point at which pedestrian heads join their cycle when enabled, and registers their
 * reflected fields. Each on_enable here presets the timer and, on some heads, the phase;
 * PedestrianSignal::update then counts down and does the switching. Heads that preset no phase
 * carry on in the one `vPos` holds.
 */
#include "game/traffic/pedestrian_heads.h"

namespace game {

#define DESCRIBE(T)                               \
    void T::describe(engine::TypeBuilder<T>& t) { \
        describe_pedestrian(t);                   \
    }
DESCRIBE(SignWalk)
DESCRIBE(SignWalk_3Way_L2)
DESCRIBE(SignWalk_4_1)
DESCRIBE(SignWalk_4_1_2)
DESCRIBE(SignWalk_4_2)
DESCRIBE(SignWalk_4_2_2)
DESCRIBE(SignWalk_Ginung)
DESCRIBE(SignWalk_hiden_1)
DESCRIBE(SignWalk_New)
DESCRIBE(SignWalk1)
DESCRIBE(SignWalk2)
#undef DESCRIBE

void SignWalk::on_enable() {
    vPos = code(SignalPhase::Walk);
    mytimerSign = kWalkSeconds;
    // The reset ends with the figure hidden and "Move" false, so it must come before
    // figure_walking.
    figure_reset();
    figure_walking();
}

void SignWalk_3Way_L::describe(engine::TypeBuilder<SignWalk_3Way_L>& t) {
    describe_pedestrian(t);
    t.op("FirstWalk", &SignWalk_3Way_L::FirstWalk);
}

void SignWalk_3Way_L::on_enable() {
    vPos = code(SignalPhase::Walk);
    // The test follows the decrease and is strict: a 0.02 s frame gives -0.02, and begin_stop sets
    // 44 s and `switchT` 1.
    mytimerSign = 0;
    switchT = 0;
    show_sign_objects(true);
    show(BlueBoy, false);
    invoke("FirstWalk", 4);
}

void SignWalk_3Way_L::FirstWalk() {
    if (phase() == SignalPhase::Walk) figure_walking();
}

void SignWalk_3Way_L_2::describe(engine::TypeBuilder<SignWalk_3Way_L_2>& t) {
    describe_pedestrian(t);
    t.op("FirstWalk", &SignWalk_3Way_L_2::FirstWalk);
}

void SignWalk_3Way_L_2::on_enable() {
    show_sign_objects(true);
    vPos = code(SignalPhase::Walk);
    mytimerSign = 24;
    switchT = 0;
    figure_reset();
    // Fires with about 20 of the 24 s left, the length of a normal walk.
    invoke("FirstWalk", 4);
}

void SignWalk_3Way_L_2::FirstWalk() {
    if (phase() == SignalPhase::Walk) figure_walking();
}

void SignWalk_4_1::on_enable() {
    // In don't walk, a due waiting cue comes after about 38 s and walk after 48 s.
    mytimerSign = 48;
    figure_reset();
}

void SignWalk_4_1_2::on_enable() {
    mytimerSign = 48;
    set_lamp_offset({0.5f, 0});
}

void SignWalk_4_2::on_enable() {
    mytimerSign = 72;
    figure_reset();
}

void SignWalk_4_2_2::on_enable() {
    mytimerSign = 72;
    set_lamp_offset({0.5f, 0});
}

void SignWalk_hiden_1::on_enable() {
    vPos = code(SignalPhase::Walk);
    mytimerSign = kWalkSeconds;
    figure_reset();
    figure_walking();
}

void SignWalk1::on_enable() {
    vPos = code(SignalPhase::Walk);
    mytimerSign = kWalkSeconds;
    set_lamp_offset({0, 0});
}

}  // namespace game
