/*
 * Measures and snaps the strip each frame, and leaves the longer movements to coroutines. update
 * finds the entry nearest the marker, pulls the strip towards it and starts the scaling routines
 * when that entry changes. on_start and buttonclick raise buttclickchk before they start Glide,
 * which then drives the strip until it clears the flag and the snap takes over again. Both
 * movements rely on the spacing measured in on_start.
 */
#include "game/menu/scroll_rect_snap.h"

#include <algorithm>
#include <cmath>

#include "engine/store/world_prefs.h"

namespace game {

namespace {
constexpr const char* kProgress = "btnnum";
constexpr float kSnapRate = 20;     // of the frame time: the snap's lerp factor
// A clock runs from 0 until it passes 1, so a glide lasts about 0.67 s, and a grow or shrink about
// 0.2 s.
constexpr float kGlideRate = 1.5f;  // glide clock per second
constexpr float kScaleRate = 5;     // grow and shrink clock per second
constexpr float kLaunchDelay = 1;   // seconds from a launch to ScrollOff

float lerp(float a, float b, float t) {
    return a + (b - a) * t;
}
}  // namespace

void ScrollRectSnap_CS::describe(engine::TypeBuilder<ScrollRectSnap_CS>& t) {
    t.field("ButtonSound", &ScrollRectSnap_CS::ButtonSound)
        .field("FullScroll", &ScrollRectSnap_CS::FullScroll)
        .field("FadeInEnd", &ScrollRectSnap_CS::FadeInEnd)
        .field("FadeOut", &ScrollRectSnap_CS::FadeOut)
        .field("MainCar", &ScrollRectSnap_CS::MainCar)
        .field("Position2", &ScrollRectSnap_CS::Position2)
        .field("Lock", &ScrollRectSnap_CS::Lock)
        .field("panel", &ScrollRectSnap_CS::panel)
        .field("bttn", &ScrollRectSnap_CS::bttn)
        .field("center", &ScrollRectSnap_CS::center)
        .field("SaveData", &ScrollRectSnap_CS::SaveData)
        .field("distance", &ScrollRectSnap_CS::distance)
        .field("dragging", &ScrollRectSnap_CS::dragging)
        .field("bttnDistance", &ScrollRectSnap_CS::bttnDistance)
        .field("minButtonNum", &ScrollRectSnap_CS::minButtonNum)
        .field("minButtonNum2", &ScrollRectSnap_CS::minButtonNum2)
        .field("minButtonNum3", &ScrollRectSnap_CS::minButtonNum3)
        .field("time", &ScrollRectSnap_CS::time)
        .field("time2", &ScrollRectSnap_CS::time2)
        .field("time3", &ScrollRectSnap_CS::time3)
        .field("buttclickchk", &ScrollRectSnap_CS::buttclickchk)
        .op("StartDrag", &ScrollRectSnap_CS::StartDrag)
        .op("EndDrag", &ScrollRectSnap_CS::EndDrag)
        .op("buttonclick", &ScrollRectSnap_CS::buttonclick)
        .op("ScrollOff", &ScrollRectSnap_CS::ScrollOff)
        .op("Glide", &ScrollRectSnap_CS::Glide)
        .op("Grow", &ScrollRectSnap_CS::Grow)
        .op("Shrink", &ScrollRectSnap_CS::Shrink);
}

void ScrollRectSnap_CS::on_start() {
    SaveData = engine::store::prefs(world()).get_int(kProgress);
    // Lock icons past kLastLock stay whatever the progress; a shorter list opens what it has.
    const int last_open = std::min(SaveData, kLastLock);
    // The bound is inclusive: progress 3 hides locks 0 to 3, and progress 0 still hides lock 0.
    for (int i = 0; i <= last_open && i < static_cast<int>(Lock.size()); ++i)
        if (engine::Object* lock = Lock[static_cast<size_t>(i)].get()) lock->set_active(false);
    distance.assign(bttn.size(), 0);
    // The size test must come first, because the next two operands index the list.
    wired_ = bttn.size() >= 2 && bttn[0] && bttn[1] && panel;
    if (!wired_) {
        world().log().error(object().path() + ": the carousel needs a strip and two entries");
        return;
    }
    // Anchored positions are in the strip's own units, which the snap and glide targets need;
    // screen points would not fit. Entries at 0 and 400 give 400, and this first gap stands for
    // every other one.
    const float x0 = ui::rect_of(bttn[0]->object()).anchored_position.x;
    const float x1 = ui::rect_of(bttn[1]->object()).anchored_position.x;
    bttnDistance = static_cast<int>(std::fabs(x1 - x0));
    if (SaveData != 0) {
        // Raised before the glide starts, or the snap in update would pull the strip back towards
        // the nearest entry.
        buttclickchk = 1;
        start_routine("Glide", Glide(SaveData));
        start_routine("Grow", Grow());
        start_routine("Shrink", Shrink());
    }
}

void ScrollRectSnap_CS::update() {
    if (!wired_) return;
    // Keeps one slot per entry even if the list has changed length since on_start.
    distance.resize(bttn.size());
    const float marker = center ? center->screen_center().x : 0;
    float nearest = INFINITY;
    for (size_t i = 0; i < bttn.size(); ++i) {
        ui::Button* b = bttn[i].get();
        // A missing entry counts as infinitely far, so any present entry beats it.
        distance[i] = b ? std::fabs(marker - ui::rect_of(b->object()).screen_center().x) : INFINITY;
        // On a tie the right-hand entry wins.
        if (distance[i] <= nearest) {
            nearest = distance[i];
            minButtonNum = static_cast<int>(i);
        }
    }
    if (!dragging && buttclickchk == 0) {
        // The strip moves left to bring later entries in: entry 2 at spacing 400 needs x = -800.
        // At 60 frames a second the factor is 1/3, so each frame closes a third of the remaining
        // gap.
        const float target = static_cast<float>(-minButtonNum * bttnDistance);
        set_strip_x(lerp(panel->anchored_position.x, target, world().clock().delta() * kSnapRate));
    }
    if (minButtonNum != minButtonNum2) {
        // Must be set before Shrink starts, since Shrink copies it to know which entry to reduce.
        minButtonNum3 = minButtonNum2;
        start_routine("Grow", Grow());
        start_routine("Shrink", Shrink());
    }
    minButtonNum2 = minButtonNum;
}

void ScrollRectSnap_CS::buttonclick(int butnum) {
    if (auto* s = ButtonSound.get()) s->play();
    buttclickchk = 1;
    start_routine("Glide", Glide(butnum));
    // Read again so that progress stored since the menu opened counts.
    SaveData = engine::store::prefs(world()).get_int(kProgress);
    // With progress 3, a click on centred entry 3 launches, while entry 4 only glides into place.
    // minButtonNum still dates from the last update, so the glide just requested cannot make its
    // own click launch.
    if (SaveData < butnum || butnum != minButtonNum) return;  // locked, or not centred yet
    if (auto* o = FadeInEnd.get()) o->set_active(true);
    if (auto* o = FadeOut.get()) o->set_active(false);
    invoke("ScrollOff", kLaunchDelay);
    // An entry without an event in on_launch still gets the fades and ScrollOff.
    if (butnum >= 0 && butnum < static_cast<int>(on_launch.size()))
        on_launch[static_cast<size_t>(butnum)].invoke();
}

void ScrollRectSnap_CS::ScrollOff() {
    if (auto* o = FadeInEnd.get()) o->set_active(false);
    if (auto* o = FullScroll.get()) o->set_active(false);
    if (auto* o = FadeOut.get()) o->set_active(true);
}

// Each clock advances by the frame's time before the routine waits for the next frame.
engine::Routine ScrollRectSnap_CS::Glide(int n) {
    const float target = static_cast<float>(-n) * static_cast<float>(bttnDistance);
    float t = 0;
    while (t <= 1) {
        // Interpolates from the current x, not the starting one, so the steps compound: at t = 0.5
        // half of what is left is covered.
        if (panel) set_strip_x(lerp(panel->anchored_position.x, target, t));
        t += world().clock().delta() * kGlideRate;
        co_await engine::next_frame();
    }
    buttclickchk = 0;
}

engine::Routine ScrollRectSnap_CS::Grow() {
    float t = 0;
    while (t <= 1) {
        // Looked up every frame, so when the centre changes midway the growth passes to the new
        // entry.
        if (engine::Object* o = entry(minButtonNum))
            o->set_local_scale(engine::Vec3(lerp(1, kGrown, t)));
        t += world().clock().delta() * kScaleRate;
        co_await engine::next_frame();
    }
}

// The entry that lost the centre is taken when the shrink starts: read afresh, a fast glide
// past several entries would hand the shrink on to the next and leave one enlarged.
engine::Routine ScrollRectSnap_CS::Shrink() {
    const int losing = minButtonNum3;
    float t = 0;
    while (t <= 1) {
        if (engine::Object* o = entry(losing)) {
            // At t = 0.5 the scale is 1.15, halfway from 1.3 to 1.
            const float s = lerp(kGrown, 1, t);
            o->set_local_scale({s, s, o->local_scale().z});
        }
        t += world().clock().delta() * kScaleRate;
        co_await engine::next_frame();
    }
}

void ScrollRectSnap_CS::set_strip_x(float x) {
    panel->set_anchored_position({x, panel->anchored_position.y});
}

engine::Object* ScrollRectSnap_CS::entry(int index) const {
    if (index < 0 || index >= static_cast<int>(bttn.size())) return nullptr;
    ui::Button* b = bttn[static_cast<size_t>(index)].get();
    return b ? &b->object() : nullptr;
}

}  // namespace game
