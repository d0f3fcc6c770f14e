/*
 * Turns a raised penalty code into a lower score, a panel and a stopped clock, and later into a
 * verdict. `apply` looks the code up, opens the panel and starts the tone; `panel_freeze_step`,
 * run each frame, mutes the rest once the tone is over; `gamjumokwin` undoes both when the player
 * confirms. `EndInvoke` judges the finished run and shows its result through `apply` as well.
 */
#include "game/cockpit/penalty_panel.h"

#include <fmt/format.h>

#include "engine/store/world_prefs.h"
#include "game/cockpit/penalty_table.h"
#include "game/cockpit/scene_juhang.h"
#include "game/host/host_calls.h"
#include "game/report/recorder.h"

namespace game {

void PenaltyPanel::apply(int code) {
    // An unknown code still opens a deduction panel and stops the clock, but costs nothing, rings
    // nothing and leaves the previous texts in place.
    const Penalty* p = find_penalty(code);
    const PanelKind kind = p ? p->kind : PanelKind::Deduction;
    if (p) {
        if (code == 202) g.show(g.pointer3, false);
        if (p->points != 0) set_score(g.score - p->points);
        g.set_text(g.gamjumtxt, p->message);
        if (p->game_over_advert) ad_manager_call(g.world(), "ShowGameOver");
        g.set_text(g.gamjumtxt2, p->score_text);
    }
    g.world().log().event("penalty", fmt::format("{} score {} | {} | {}", code, g.score,
                                                 g.gamjumtxt ? g.gamjumtxt->text : "",
                                                 g.gamjumtxt2 ? g.gamjumtxt2->text : ""));
    // Marks the panel as unconfirmed, without which `panel_freeze_step` would not mute the sound
    // after the tone.
    g.gamjumokchk = 0;
    g.show(g.PanelAnim, true);
    g.show(g.ButtonCh1, kind != PanelKind::End);
    g.show(g.ButtonCh2, kind == PanelKind::Disqualification);
    g.show(g.ButtonCh3, kind != PanelKind::Deduction);
    g.world().clock().set_scale(0);
    g.world().log().line(kind == PanelKind::End                ? "ShowadadShowad--1111"
                         : kind == PanelKind::Disqualification ? "ShowadadShowad--2222"
                                                               : "ShowadadShowad--3333");
    // The tone sounds on while time stands still; the panel waits for it to end.
    if (p && p->tone == PenaltyTone::Penalty) g.play(g.gamjum);
    if (p && p->tone == PenaltyTone::Disqualification) g.play(g.silkyuck);
    report::tell(g.world(), {report::Examiner::Cockpit, code, g.gamjumtxt ? g.gamjumtxt->text : "",
                             g.score, report::kind_of(kind, code)});
}

void PenaltyPanel::set_score(int points) {
    g.score = points;
    g.set_text(g.scoretext, std::to_string(g.score));
}

void PenaltyPanel::panel_freeze_step() {
    const bool tone = g.playing(g.gamjum) || g.playing(g.silkyuck) || g.playing(g.endment2) ||
                      g.playing(g.endment3);
    // `gamjumkey` remembers that a tone was heard, so the freeze happens once, on its end. A
    // confirmation during the tone sets `gamjumokchk`, and the freeze is skipped.
    if (tone && g.gamjumkey == 0) g.gamjumkey = 1;
    if (!tone && g.gamjumkey == 1 && g.gamjumokchk == 0) {
        g.gamjumkey = 0;
        g.world().clock().set_scale(0);
        engine::audio(g.world()).set_listener_paused(true);
        g.endvar = 0;
    }
}

void PenaltyPanel::gamjumokwin() {
    g.gamjumkey = 0;
    g.gamjumokchk = 1;
    g.world().clock().set_scale(1);
    engine::audio(g.world()).set_listener_paused(false);
    g.set_text(g.gamjumtxt, "");
    g.set_text(g.gamjumtxt2, "");
    g.show(g.PanelAnim, false);
    g.world().clock().set_scale(1);
}

void PenaltyPanel::EndInvoke() {
    auto& prefs = engine::store::prefs(g.world());
    if (g.checkScene == 0) {
        auto* road = g.imt4.get();
        // The road test passes from 70 points, the skills test below from 80; a null road object
        // counts as a fail.
        if (road && road->score >= 70) {
            apply(45);
            g.SceneChk = prefs.get_int("SceneCheck");
            if (g.SceneChk == 2) prefs.set_int("FreeJuhang2", 1);
        } else {
            apply(46);
        }
    } else if (g.checkScene == 1) {
        if (g.score < 80) {
            apply(46);
            return;
        }
        g.SaveData = prefs.get_int("btnnum");
        // Unlocks the next item without ever lowering the stored one: with 3 stored, finishing
        // item 3 writes 4, while finishing item 2 changes nothing.
        if (g.Buttoncheck >= g.SaveData) prefs.set_int("btnnum", g.Buttoncheck + 1);
        if (g.endboxc == 1) prefs.set_int("FreeJuhang1", 1);
        apply(45);
    }
}

}  // namespace game
