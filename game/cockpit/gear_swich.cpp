// The front of the cockpit controller: every operation reached by name hands over to the
// part that owns it (see gear_swich.h).
#include "game/cockpit/gear_swich.h"

#include <cmath>

#include "game/cockpit/cockpit_pause.h"
#include "game/cockpit/cockpit_session.h"
#include "game/cockpit/cockpit_switches.h"
#include "game/cockpit/penalty_panel.h"
#include "game/cockpit/skills_examiner.h"
#include "game/exam/road_rules.h"
#include "game/scene_refs.h"

namespace game {

// ---- small helpers ------------------------------------------------------------------

void GearSwich::show(const ObjRef& o, bool on) {
    // The namespace is spelled out because the member hides the free function of the same name. A
    // bare show(o, on) here would call itself without end; the same holds for the sound and text
    // helpers below.
    game::show(o, on);
}
void GearSwich::play(const SoundRef& s) {
    game::play(s);
}
void GearSwich::stop(const SoundRef& s) {
    game::stop(s);
}
bool GearSwich::playing(const SoundRef& s) {
    return game::playing(s);
}
void GearSwich::set_sprite(const Ref<ui::Image>& image, const ui::SpriteRef& sprite) {
    if (auto* i = image.get()) i->sprite = sprite;
}
void GearSwich::set_text(const Ref<ui::Text>& t, const std::string& s) {
    game::set_text(t, s);
}

// Rounds the slider's float instead of cutting it off: 1.9999 reads as 2, where a plain cast would
// give 1.
int GearSwich::lever() const {
    auto* s = slider.get();
    return s ? static_cast<int>(std::lround(s->value)) : kLeverN;
}

void GearSwich::set_lever(int position) {
    if (auto* s = slider.get()) s->set_value(static_cast<float>(position));
}

// Tests both sides, so left and right on together count as neither: states 1 and 0 give 1, 0 and 1
// give 2, 1 and 1 give 0.
int GearSwich::signal_alone() const {
    if (arrowlight1 == 1 && arrowlight2 == 0) return 1;
    if (arrowlight2 == 1 && arrowlight1 == 0) return 2;
    return 0;
}

// Works the same switch operation as the cockpit button, then marks the side as cancelled;
// clear_signal_cancels() takes both marks away. Whether the signal is on is not tested here. A
// side other than 1 or 2 does nothing, so the 0 of signal_alone() may be passed in.
void GearSwich::cancel_signal(int side) {
    if (side == 1) {
        allowlightSW();
        arrowLChk = 1;
    } else if (side == 2) {
        allowlightSW2();
        arrowRChk = 1;
    }
}

void GearSwich::clear_signal_cancels() {
    arrowRChk = 0;
    arrowLChk = 0;
}

// The slider and its message go in opposite senses: a locked lever shows GearMessage, a usable one
// hides it. Each reference is tested by itself, so one that is not wired does not hold up the
// other.
void GearSwich::set_lever_usable(bool on) {
    if (auto* s = slider.get()) s->interactable = on;
    if (auto* m = GearMessage.get()) m->set_active(!on);
}

// Looked up on each call, so a change of SaveData2 counts from the next question on.
bool GearSwich::manual_car() const {
    return car_facts(SaveData2).manual;
}

// ---- lifecycle ------------------------------------------------------------------------

void GearSwich::on_create() {
    // The part is built for this one call around a reference to the controller. Anything that must
    // last from one call to the next therefore belongs in a GearSwich field, not in the part.
    Session{*this}.created();
}

void GearSwich::on_start() {
    Session{*this}.started();
    PauseMenu{*this}.started();
}

// The common steps run first whatever the mode; then checkScene picks the examiner, 1 for the
// skills test and 0 for the road rules. Any other value runs neither.
void GearSwich::update() {
    Session{*this}.common_frame_steps();
    if (checkScene == 1) SkillsExaminer{*this}.skills_step();
    if (checkScene == 0) exam::run(*this, exam::road_rules());
}

// ---- the session ----------------------------------------------------------------------

void GearSwich::say(const std::string& line) {
    Session{*this}.say(line);
}
void GearSwich::show_countdown(float t) {
    Session{*this}.show_countdown(t);
}
void GearSwich::countdown(float& timer, bool clamp_hundredths) {
    Session{*this}.countdown(timer, clamp_hundredths);
}
bool GearSwich::running() const {
    // The exact float compare relies on the clock being set to exactly 1 to run. A frozen clock
    // (0) and any slowed or hastened one count as not running.
    return world().clock().scale() == 1.0f;
}
void GearSwich::set_step(ExamStep n) {
    Session{*this}.set_step(n);
}
void GearSwich::SpeedMessage() {
    Session{*this}.SpeedMessage();
}
void GearSwich::SpeedMessage2() {
    Session{*this}.SpeedMessage2();
}
void GearSwich::SchoolMessage() {
    Session{*this}.SchoolMessage();
}
void GearSwich::SchoolMessage2() {
    Session{*this}.SchoolMessage2();
}
void GearSwich::SchoolMessage3() {
    Session{*this}.SchoolMessage3();
}
void GearSwich::CrossMessage() {
    Session{*this}.CrossMessage();
}
void GearSwich::CrossMessage2() {
    Session{*this}.CrossMessage2();
}
void GearSwich::EndMessage() {
    Session{*this}.EndMessage();
}
void GearSwich::AudioStop() {
    Session{*this}.AudioStop();
}

// ---- the pause menu, camera views and ways out ------------------------------------------

void GearSwich::pause() {
    PauseMenu{*this}.pause();
}
void GearSwich::continuebtn() {
    PauseMenu{*this}.continuebtn();
}
void GearSwich::playagainbtn() {
    PauseMenu{*this}.playagainbtn();
}
void GearSwich::playagainbtnParking() {
    PauseMenu{*this}.playagainbtnParking();
}
void GearSwich::playagainbtnHighway() {
    PauseMenu{*this}.playagainbtnHighway();
}
void GearSwich::LoadSceneInParking() {
    PauseMenu{*this}.LoadSceneInParking();
}
void GearSwich::LoadSceneHighway() {
    PauseMenu{*this}.LoadSceneHighway();
}
void GearSwich::escapebtn() {
    PauseMenu{*this}.escapebtn();
}
void GearSwich::homebtn() {
    PauseMenu{*this}.homebtn();
}
void GearSwich::SWCamera() {
    PauseMenu{*this}.SWCamera();
}
void GearSwich::LoadSceneIn2() {
    PauseMenu{*this}.LoadSceneIn2();
}
void GearSwich::LoadSceneIn() {
    PauseMenu{*this}.LoadSceneIn();
}

// ---- the switches ---------------------------------------------------------------------

void GearSwich::keysw() {
    Switches{*this}.keysw();
}
void GearSwich::safebeltswf() {
    Switches{*this}.safebeltswf();
}
void GearSwich::SafebeltOff() {
    Switches{*this}.SafebeltOff();
}
void GearSwich::sidegearsw() {
    Switches{*this}.sidegearsw();
}
void GearSwich::updategear() {
    Switches{*this}.updategear();
}
void GearSwich::ValueChangeCheck() {
    Switches{*this}.ValueChangeCheck();
}
void GearSwich::ValueChangeCheck2() {
    Switches{*this}.ValueChangeCheck2();
}
void GearSwich::GearMsg() {
    Switches{*this}.GearMsg();
}
void GearSwich::lightSW() {
    Switches{*this}.beam_switch(false);
}
void GearSwich::lightupSW() {
    Switches{*this}.beam_switch(true);
}
void GearSwich::wiperSW() {
    Switches{*this}.wiperSW();
}
void GearSwich::allowlightSW() {
    Switches{*this}.signal_switch(1);
}
void GearSwich::allowlightSW2() {
    Switches{*this}.signal_switch(2);
}
void GearSwich::dangerSW() {
    Switches{*this}.dangerSW();
}
void GearSwich::switch_reset() {
    Switches{*this}.switch_reset();
}
void GearSwich::force_to_P() {
    Switches{*this}.force_to_P();
}
void GearSwich::signals_off_by_switch() {
    Switches{*this}.signals_off_by_switch();
}

// One blink lasts a second, half of it lit and half dark. A stop during the first half skips the
// call that darkens the lenses, so whoever stops the routine has to put them out as well.
engine::Routine GearSwich::allowlight() {
    Switches{*this}.lenses(1, true);
    co_await engine::seconds(0.5);
    Switches{*this}.lenses(1, false);
    co_await engine::seconds(0.5);
    // Repeats by starting a fresh run under its own name and then ending, rather than by looping.
    // The string must stay in step with the name the routine is registered and stopped by.
    start_routine("allowlight");
}

engine::Routine GearSwich::allowlight2() {
    Switches{*this}.lenses(2, true);
    co_await engine::seconds(0.5);
    Switches{*this}.lenses(2, false);
    co_await engine::seconds(0.5);
    start_routine("allowlight2");
}

engine::Routine GearSwich::dangerlightF() {
    // Side 0 drives both sides from one routine, which keeps left and right in step; two separate
    // routines could be started at different moments.
    Switches{*this}.lenses(0, true);
    co_await engine::seconds(0.5);
    Switches{*this}.lenses(0, false);
    co_await engine::seconds(0.5);
    start_routine("dangerlightF");
}

// ---- the penalty panel ----------------------------------------------------------------

void GearSwich::apply(int code) {
    PenaltyPanel{*this}.apply(code);
}
void GearSwich::set_score(int points) {
    PenaltyPanel{*this}.set_score(points);
}
void GearSwich::gamjumokwin() {
    PenaltyPanel{*this}.gamjumokwin();
}
void GearSwich::EndInvoke() {
    PenaltyPanel{*this}.EndInvoke();
}

// ---- the skills examiner --------------------------------------------------------------

void GearSwich::ButtoncheckFun(int other) {
    SkillsExaminer{*this}.ButtoncheckFun(other);
}
void GearSwich::ButtonInvok() {
    SkillsExaminer{*this}.ButtonInvok();
}

// ---- markers -------------------------------------------------------------------------

void SceneGinung::on_create() {
    // The controller has to be in the world by the time this runs, as the search is made once. If
    // none is found, imt3 stays unset and no controller is switched from 0, the value update()
    // takes as the road test.
    if (auto* g = world().find_component<GearSwich>()) {
        imt3 = g;
        g->checkScene = 1;
    }
}

void SceneGinung::describe(engine::TypeBuilder<SceneGinung>& t) {
    t.field("imt3", &SceneGinung::imt3)
        .field("GvarIn", &SceneGinung::GvarIn)
        .field("GvarOut", &SceneGinung::GvarOut);
}

}  // namespace game
