/*
 * Carries a penalty code from the score to a panel over frozen time, and turns the final score
 * into a verdict. EndInvoke() raises its verdict through apply() like any other code. gamjumkey
 * and gamjumokchk link the steps: apply() marks the panel unanswered, panel_freeze_step() waits
 * for the tone to end before pausing the sound, and gamjumokwin() marks it answered and sets time
 * and sound going.
 */
#include <fmt/format.h>

#include "engine/store/world_prefs.h"
#include "game/cockpit/gear_swich.h"
#include "game/cockpit/penalty_table.h"
#include "game/cockpit/scene_juhang.h"
#include "game/host/host_calls.h"

namespace game {

void GearSwich::apply(int code) {
    const Penalty* p = find_penalty(code);
    // A code missing from the table still opens the panel as a deduction, but takes no points,
    // leaves the texts as they were and sounds no tone.
    const PanelKind kind = p ? p->kind : PanelKind::Deduction;
    if (p) {
        if (code == 202) show(pointer3, false);
        if (p->points != 0) set_score(score - p->points);
        set_text(gamjumtxt, p->message);
        if (p->game_over_advert) ad_manager_call(world(), "ShowGameOver");
        set_text(gamjumtxt2, p->score_text);
    }
    // Logged after the deduction, so the score is the new one: 100 less 5 points is written as 95.
    world().log().event("penalty", fmt::format("{} score {} | {} | {}", code, score,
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
    // The tone sounds on while time stands still; the panel waits for it to end.
    if (p && p->tone == PenaltyTone::Penalty) play(gamjum);
    if (p && p->tone == PenaltyTone::Disqualification) play(silkyuck);
}

void GearSwich::panel_freeze_step() {
    const bool tone =
        playing(gamjum) || playing(silkyuck) || playing(endment2) || playing(endment3);
    if (tone && gamjumkey == 0) gamjumkey = 1;
    // Acts once, when a tone seen playing has ended and the panel is still unanswered. Clearing
    // gamjumkey keeps later calls from pausing again until another tone is heard.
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
        // The road score is read from imt4, not from this object's own; with no imt4 the verdict
        // is 46.
        if (road && road->score >= 70) {
            apply(45);
            SceneChk = prefs.get_int("SceneCheck");
            if (SceneChk == 2) prefs.set_int("FreeJuhang2", 1);
        } else {
            apply(46);
        }
    } else if (checkScene == 1) {
        if (score < 80) {
            apply(46);
            return;
        }
        SaveData = prefs.get_int("btnnum");
        // Progress only moves forward: with 3 stored, item 3 stores 4, while item 2 leaves it at
        // 3.
        if (Buttoncheck >= SaveData) prefs.set_int("btnnum", Buttoncheck + 1);
        if (endboxc == 1) prefs.set_int("FreeJuhang1", 1);
        apply(45);
    }
}

}  // namespace game
