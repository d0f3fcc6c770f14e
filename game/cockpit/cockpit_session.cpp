/*
 * Sets up a driving scene and runs the steps its frames share. `created` puts in values that need
 * no saved choice; `started` then reads the chosen car and fits gear lever, brake, canvases and
 * cameras to it. In each frame, kept copies such as `StickGear` and `SpeedCom` are compared with
 * the car's present values, so that work is done only on a change. Messages go through `say`, and
 * the timed ones clear themselves by a delayed call.
 */
#include "game/cockpit/cockpit_session.h"

#include <cmath>

#include <fmt/format.h>

#include "engine/store/world_prefs.h"
#include "game/cockpit/cockpit_switches.h"
#include "game/cockpit/voice_director.h"

namespace game {

void Session::created() {
    g.p = {1, 1, 1, 1};
    engine::audio(g.world()).set_listener_paused(false);
    say("请系好安全带。");
    g.SceneChk = engine::store::prefs(g.world()).get_int("SceneCheck");
    if (auto* car = g.imt.get()) car->set_hold_brake(400);
}

void Session::started() {
    auto& prefs = engine::store::prefs(g.world());
    g.SaveData = prefs.get_int("btnnum");
    // Read before the steps below, which choose by `SaveData2`.
    g.SaveData2 = chosen_car(g.world());
    g.randomvar = g.world().random().range(0, 2);

    if (auto* s = g.slider.get()) s->on_value_changed.bind(g, "ValueChangeCheck");

    g.show(g.wiper1, false);
    g.show(g.wiper2, false);
    for (auto* a : {&g.arrow1, &g.arrow2})
        if (auto* img = a->get()) img->color = g.p;
    g.show(g.point11Trans, false);

    const bool manual = g.manual_car();
    if (auto* car = g.imt.get()) car->set_hold_brake(car_facts(g.SaveData2).released_brake_nm);
    auto turn = [](const ObjRef& o, engine::Vec3 euler) {
        if (auto* obj = o.get()) obj->set_local_euler_angles(euler);
    };
    turn(g.AutoGearObj, {0, manual ? 90.0f : 0.0f, 0});
    turn(g.StickGearObj, {0, manual ? 0.0f : 90.0f, 0});
    turn(g.pointer7, {manual ? 90.0f : 0.0f, 180, 90});
    turn(g.pointer8, {manual ? 90.0f : 0.0f, 180, 90});
    g.show(g.CluchiObj, manual);

    // The read-out is written only when the figure differs from this one, so its text stays as it
    // is until the speed first changes.
    if (auto* car = g.imt.get()) g.SpeedCom = car->speed_kmh();

    if (g.checkScene == 1) {
        g.show(g.MiniMap1, true);
        g.show(g.MiniMapPoint, true);
        g.show(g.scrollp, true);
        g.show(g.FadeOutGO, true);
        say("请先系好安全带");
    } else if (g.checkScene == 0) {
        g.show(g.scrollp, false);
        g.show(g.FadeOutGO, true);
    }

    const bool bike = car_facts(g.SaveData2).motorbike;
    for (auto* o : {&g.CanvasBike, &g.BikePack, &g.BikeCamera}) g.show(*o, bike);
    for (auto* o : {&g.CanvasCar, &g.CarPack, &g.CarCamera}) g.show(*o, !bike);
}

void Session::common_frame_steps() {
    auto* car = g.imt.get();
    const float dt = g.world().clock().delta();
    // Speed warning (never in free driving)
    if (car && car->speed_kmh() >= 60 && g.speedchk == 0 && g.SceneChk != 4) {
        // Latched so that the warning is not started again in each frame; `SpeedMessage2` releases
        // it after 5 seconds, and a car still at 60 is then warned again.
        g.speedchk = 1;
        SpeedMessage();
    }
    // The lever follows the manual stick
    if (auto* stick = g.imt6.get()) {
        // Only a moved stick sets the lever. Without this test the stick would override any other
        // lever move in the next frame.
        if (stick->stick_gear() != g.StickGear) {
            const int gear = stick->stick_gear();
            g.set_lever(gear == 0 ? kLeverN : gear == 6 ? kLeverR : kLeverD);
            g.updategear();
        }
        g.StickGear = stick->stick_gear();
    }
    // Wipers
    if (g.wipersw2 == 1) Switches{g}.wiper_step();
    // Signal windows
    g.mytimerArrow1 = g.arrowlight1 == 1 ? g.mytimerArrow1 - dt : 4.0f;
    // Runs down from 4 only while the signal is on and goes back to 4 once it is off. It does not
    // stop at zero: 5 seconds of signalling leave about -1.
    g.mytimerArrow2 = g.arrowlight2 == 1 ? g.mytimerArrow2 - dt : 4.0f;
    // Speed read-out
    if (car && g.SpeedCom != car->speed_kmh()) {
        g.set_text(g.speedtext, std::to_string(car->speed_kmh()));
        g.SpeedCom = car->speed_kmh();
    }
}

void Session::say(const std::string& line) {
    auto* t = g.helptext.get();
    if (!t) return;
    // Logged only when the line changes, so repeating a message does not fill the log.
    if (t->text != line) g.world().log().event("help", line);
    t->text = line;
}

void Session::show_countdown(float t) {
    // A timer set far out by a script overflows t * 100: no figure then rather than a bad cast.
    g.seconds = engine::checked_int(std::fmod(t, 60.0f)).value_or(0);
    // Whole minutes are dropped: 62.25 shows as 2:25. `fmod` keeps the sign, so -0.25 gives a
    // fraction of -25.
    g.fraction = engine::checked_int(std::fmod(t * 100.0f, 100.0f)).value_or(0);
    // The sign is written apart because it would count towards the two digits: -5 has to show as
    // -05.
    const char* sign = g.fraction < 0 ? "-" : "";
    g.set_text(g.timertext, fmt::format("{}:{}{:02d}", g.seconds, sign, std::abs(g.fraction)));
}

void Session::countdown(float& timer, bool clamp_hundredths) {
    timer -= g.world().clock().delta();
    show_countdown(timer);
    // Only the display is held at :00; `timer` itself stays negative, so the caller can still see
    // that time has run out.
    if (clamp_hundredths && g.fraction < 0) {
        g.fraction = 0;
        g.set_text(g.timertext, std::to_string(g.seconds) + ":00");
    }
}

void Session::set_step(ExamStep n) {
    g.audiovar = code(n);
    // Told after `audiovar` is stored; without a voice director the step still changes.
    if (auto* v = g.voices.get()) v->step_began(g.audiovar);
}

void Session::SpeedMessage() {
    say("每小时超过70的任何资格都将被取消资格。");
    g.invoke("SpeedMessage2", 5);
}

void Session::SpeedMessage2() {
    say("");
    g.speedchk = 0;
}

void Session::SchoolMessage() {
    say("将学校门前的速度降低到30公斤以下");
}

void Session::SchoolMessage2() {
    say("儿童保护关闭。");
    g.invoke("SchoolMessage3", 5);
}

void Session::SchoolMessage3() {
    say("");
}

void Session::CrossMessage() {
    say("如果没有人，您甚至可以在红灯处右转。");
    g.invoke("CrossMessage2", 10);
}

void Session::CrossMessage2() {
    say("");
}

void Session::EndMessage() {
    say("停在最右边的车道。");
}

void Session::AudioStop() {
    for (auto* s : {&g.geartest, &g.geartest1jong, &g.junjolight, &g.start1, &g.safebeltAudio})
        if (auto* a = s->get()) a->stop();
    g.show(g.AudioSkip, false);
}

}  // namespace game
