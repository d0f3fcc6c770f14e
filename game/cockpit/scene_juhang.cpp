/*
 * Keeps the road-test score, runs the penalty panel and gives the navigation prompts. `Gamjum`
 * takes a catalogue row, plays its tone, changes the score, opens the panel and clears `gamjumkey`
 * and `gamjumokchk`. `update` uses those two flags to stop the clock while the tone sounds and to
 * pause the listener once it ends; `gamjumokwin` undoes both and closes the panel. `Navi2` stands
 * apart: it reads `NaviVar`, `Navi2Var` and `NaviDistance`, which must be set before the call.
 */
#include "game/cockpit/scene_juhang.h"

#include "game/scene_refs.h"

#include <fmt/format.h>

#include <string>

#include "engine/render/render_system.h"
#include "game/cockpit/gear_swich.h"
#include "game/cockpit/road_penalty_table.h"
#include "game/host/host_calls.h"
#include "game/report/recorder.h"

namespace game {

namespace {

using Cell = engine::Vec4 SceneJuhang::*;
using Voice = SoundRef SceneJuhang::*;

/// The strip cell of each direction (left, right, straight on, U-turn) in a picture set;
/// null: that prompt shows nothing.
struct NaviSet {
    int set;
    Cell cell[4];
};
// Set 4 uses `uvRect3` for both left and U-turn; set 3 has no U-turn cell, so there `Navi2`
// returns before it touches the picture or the voice.
constexpr NaviSet kNaviSets[] = {
    {3, {&SceneJuhang::uvRect6, &SceneJuhang::uvRect4, &SceneJuhang::uvRect5, nullptr}},
    {4,
     {&SceneJuhang::uvRect3, &SceneJuhang::uvRect1, &SceneJuhang::uvRect2, &SceneJuhang::uvRect3}},
};
constexpr int kHideNavi = 11;  ///< the `Navi2Var` that hides the picture

/// The voice of each direction at a distance in metres.
struct NaviVoice {
    int distance;
    Voice voice[4];
};
constexpr NaviVoice kNaviVoices[] = {
    {10,
     {&SceneJuhang::Left_10, &SceneJuhang::Right_10, &SceneJuhang::Str_10, &SceneJuhang::Uturn_10}},
    {100,
     {&SceneJuhang::Left_100, &SceneJuhang::Right_100, &SceneJuhang::Str_100,
      &SceneJuhang::Uturn_100}},
    {300,
     {&SceneJuhang::Left_300, &SceneJuhang::Right_300, &SceneJuhang::Str_300,
      &SceneJuhang::Uturn_300}},
};

/// A cell kept as x, y from the bottom, width, height, as the raw image wants it: y from
/// the top.
engine::Vec4 from_top(engine::Vec4 cell) {
    // `w` is the height, so the cell's top edge lies at y + w from the bottom: `uvRect1`, with y
    // 0.83 and height 0.15, gives 1 - 0.83 - 0.15 = 0.02.
    return {cell.x, 1 - cell.y - cell.w, cell.z, cell.w};
}

const std::string& text_of(const Ref<ui::Text>& t) {
    // Static, because the function returns a reference that has to outlive the call when there is
    // no text object.
    static const std::string none;
    auto* x = t.get();
    return x ? x->text : none;
}

}  // namespace

void SceneJuhang::describe(engine::TypeBuilder<SceneJuhang>& t) {
// `#f` takes the registered name from the member itself, so renaming a member renames its field
// too.
#define FIELD(f) t.field(#f, &SceneJuhang::f)
    FIELD(gamjumkey);
    FIELD(gamjumokchk);
    FIELD(imt3);
    FIELD(MainCar);
    FIELD(scoretext);
    FIELD(score);
    FIELD(gamjumtxt);
    FIELD(gamjumtxt2);
    FIELD(PanelAnim);
    FIELD(ButtonCh);
    FIELD(ButtonCh2);
    FIELD(ButtonCh3);
    FIELD(CourseIn);
    FIELD(CourseOut);
    FIELD(CollName);
    FIELD(GvarIn);
    FIELD(GvarOut);
    FIELD(CRvarIn);
    FIELD(CRvarOut);
    FIELD(i);
    FIELD(z);
    FIELD(doubleCRck1);
    FIELD(doubleCRck2);
    FIELD(doubleCRck3);
    FIELD(NaviVar);
    FIELD(Navi2Var);
    FIELD(NoSkidding);
    FIELD(SafeZoneChk);
    FIELD(NaviDistance);
    FIELD(navi2);
    FIELD(Navi2RawImg);
    FIELD(uvRect1);
    FIELD(uvRect2);
    FIELD(uvRect3);
    FIELD(uvRect4);
    FIELD(uvRect5);
    FIELD(uvRect6);
    FIELD(uvRect7);
    FIELD(Left_300);
    FIELD(Left_100);
    FIELD(Left_10);
    FIELD(Right_300);
    FIELD(Right_100);
    FIELD(Right_10);
    FIELD(Str_300);
    FIELD(Str_100);
    FIELD(Str_10);
    FIELD(Uturn_300);
    FIELD(Uturn_100);
    FIELD(Uturn_10);
    FIELD(gamjum);
    FIELD(silkyuck);
    FIELD(endment2);
    FIELD(endment3);
    FIELD(Button1);
    FIELD(Button2);
#undef FIELD
    t.op("Gamjum", &SceneJuhang::Gamjum)
        .op("gamjumokwin", &SceneJuhang::gamjumokwin)
        .op("Navi2", &SceneJuhang::Navi2);
}

void SceneJuhang::on_create() {
    auto& screen = engine::render::render_system(world());
    screen.set_never_sleep(true);
    screen.set_resolution(1280, 720, true);
    if (!imt3) imt3 = world().find_component<GearSwich>();
    if (auto* g = imt3.get()) {
        g->checkScene = 0;
        g->keyready = 1;
    }
    if (auto* picture = navi2.get(); picture && !Navi2RawImg)
        Navi2RawImg = picture->get<ui::RawImage>();
}

void SceneJuhang::Gamjum(int code) {
    auto* car = MainCar.get();
    if (!car || car->tag() != "MainCar") return;  // free driving: nothing counts
    const RoadPenalty* p = find_road_penalty(code);
    // Returns before either flag is cleared, so a panel already open goes on undisturbed.
    if (p && p->ignored_in_u_turn && GvarOut == 701) return;
    gamjumkey = 0;
    if (p) {
        play(tone(p->tone));
        score = p->kind == RoadPanel::Disqualification ? 0 : score - p->points;
        set_text(scoretext, std::to_string(score));
        if (p->kind != RoadPanel::None) {
            // All three buttons are set each time, so none is left over from an earlier panel of
            // another kind.
            show(ButtonCh, p->kind == RoadPanel::Deduction);
            show(ButtonCh2, p->kind == RoadPanel::Disqualification);
            show(ButtonCh3, p->kind != RoadPanel::Deduction);
            show(PanelAnim, true);
            gamjumwin(code);
        }
        // Without a panel the text objects may still hold an earlier penalty's words, so the log
        // and the report get empty strings instead.
        const bool panel = p->kind != RoadPanel::None;
        world().log().event("penalty", fmt::format("road {} score {} | {} | {}", code, score,
                                                   panel ? text_of(gamjumtxt) : "",
                                                   panel ? text_of(gamjumtxt2) : ""));
        report::tell(world(), {report::Examiner::Road, code, panel ? text_of(gamjumtxt) : "", score,
                               report::kind_of(p->kind)});
    }
    // Reached for an unknown code too, which then changes nothing but the two flags.
    gamjumokchk = 0;
}

const SoundRef& SceneJuhang::tone(RoadTone t) const {
    switch (t) {
        case RoadTone::Penalty:
            return gamjum;
        case RoadTone::Disqualification:
            return silkyuck;
        case RoadTone::Pass:
            return endment2;
        case RoadTone::Fail:
            return endment3;
    }
    return gamjum;
}

void SceneJuhang::gamjumwin(int number) {
    const RoadPenalty* p = find_road_penalty(number);
    if (!p) return;
    // A null message keeps the second line as well, whatever `score_text` holds.
    if (p->message) {
        set_text(gamjumtxt, p->message);
        set_text(gamjumtxt2, p->score_text);
    }
    if (p->game_over_advert) ad_manager_call(world(), "ShowGameOver");
}

void SceneJuhang::gamjumokwin() {
    play(Button1);
    // If the player confirms while the tone still sounds, `gamjumkey` is 1; this flag and the
    // hidden panel keep `update` from pausing the sound when the tone ends.
    gamjumokchk = 1;
    world().clock().set_scale(1);
    engine::audio(world()).set_listener_paused(false);
    set_text(gamjumtxt, "");
    set_text(gamjumtxt2, "");
    show(PanelAnim, false);
}

void SceneJuhang::update() {
    // The panel stops the world once its tone is heard, and the sound once the tone is over.
    const bool tone = playing(gamjum) || playing(silkyuck);
    // `gamjumkey` lets this run once per tone. `endment2` and `endment3` do not count as tones
    // here, so a verdict's sound does not stop the clock.
    if (tone && gamjumkey == 0 && shown(PanelAnim)) {
        gamjumkey = 1;
        world().clock().set_scale(0);
    }
    if (!tone && gamjumkey == 1 && gamjumokchk == 0 && shown(PanelAnim)) {
        gamjumkey = 0;
        world().clock().set_scale(0);
        engine::audio(world()).set_listener_paused(true);
    }
}

void SceneJuhang::Navi2() {
    if (Navi2Var == kHideNavi) {
        show(navi2, false);
        return;
    }
    if (NaviVar < 1 || NaviVar > 4) return;
    const int direction = NaviVar - 1;
    Cell cell = nullptr;
    for (const NaviSet& s : kNaviSets)
        if (s.set == Navi2Var) cell = s.cell[direction];
    // An unlisted set or a direction without a cell leaves the picture as it was and speaks
    // nothing.
    if (!cell) return;
    if (auto* picture = Navi2RawImg.get()) picture->uv_rect = from_top(this->*cell);
    show(navi2, true);
    // The distance must match exactly; another value shows the picture silently. `NaviVar` 2,
    // `Navi2Var` 4 and `NaviDistance` 100 pick `uvRect1` and `Right_100`.
    for (const NaviVoice& v : kNaviVoices)
        if (v.distance == NaviDistance) play(this->*v.voice[direction]);
}

}  // namespace game
