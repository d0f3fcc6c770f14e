#pragma once
// The cockpit's session: the scene start, the per-frame steps every driving scene runs
// (speed warning, the lever following the stick, signal windows, the speed read-out), the
// instruction line and its messages, the count-down display and the examiner's step
// changes. The one writer of `helptext`, `timertext`, `SpeedCom`,
// `speedchk`, `StickGear`, `mytimerArrow1` and `mytimerArrow2`.
#include "game/cockpit/gear_swich.h"

namespace game {

struct Session {
    GearSwich& g;

    void created();
    void started();
    void common_frame_steps();
    void say(const std::string& line);
    void show_countdown(float t);
    void countdown(float& timer, bool clamp_hundredths);
    void set_step(ExamStep n);
    void SpeedMessage();
    void SpeedMessage2();
    void SchoolMessage();
    void SchoolMessage2();
    void SchoolMessage3();
    void CrossMessage();
    void CrossMessage2();
    void EndMessage();
    void AudioStop();
};

}  // namespace game
