/*
 * Builds the record of one test while it runs. Examiners call tell, which hands the code to the
 * world's recorder; told passes it to keep, which makes a fault or an outcome of it, with place
 * naming the spot, and once there is an outcome the attempt's row goes to the stored history.
 * update runs the clock that stamps the faults. on_start must come before the first code, since it
 * sets the date and test by which record recognises the attempt's row.
 */
#include "game/report/recorder.h"

#include <algorithm>

#include <fmt/format.h>

#include "engine/store/world_prefs.h"
#include "game/cockpit/gear_swich.h"
#include "game/exam/exam_step.h"
#include "game/report/history.h"

namespace game::report {

namespace {

/// The skills-test steps spent in the parked car: the equipment check.
bool in_equipment_check(int step) {
    return (step >= code(ExamStep::Seated) && step <= code(ExamStep::EquipmentDone)) ||
           step == code(ExamStep::StartEngineAgain);
}
constexpr const char* kEquipmentCheck = "设备检查";
constexpr int kEquipmentItem = 0;
constexpr int kLastItem = 8;  ///< the practice items are 0 to 8

}  // namespace

Kind kind_of(PanelKind k, int code) {
    if (k == PanelKind::End) return code == 45 ? Kind::Pass : Kind::Fail;
    return k == PanelKind::Disqualification ? Kind::Disqualification : Kind::Deduction;
}

Kind kind_of(RoadPanel k) {
    return k == RoadPanel::Disqualification ? Kind::Disqualification : Kind::Deduction;
}

void tell(engine::World& w, const Told& t) {
    if (auto* r = w.find_component<PenaltyRecorder>()) r->told(t);
}

void PenaltyRecorder::describe(engine::TypeBuilder<PenaltyRecorder>& t) {
    t.field("car", &PenaltyRecorder::car)
        .field("cockpit", &PenaltyRecorder::cockpit)
        .field("waits_for", &PenaltyRecorder::waits_for)
        .field("road", &PenaltyRecorder::road)
        .field("faults", &PenaltyRecorder::faults)
        .field("score", &PenaltyRecorder::score)
        .field("ended", &PenaltyRecorder::ended);
}

void PenaltyRecorder::on_start() {
    attempt_.test = test();
    attempt_.date = local_time("%Y-%m-%d %H:%M:%S");
    auto& prefs = engine::store::prefs(world());
    const int practice = prefs.get_int(kPracticePref);
    if (practice == 0) return;
    // Cleared before the checks below, so a bad number or a road test uses the request up too and
    // it does not come back at the next start.
    prefs.set_int(kPracticePref, 0);
    // The stored number is the item plus one: 1 to 9 stand for items 0 to 8, since 0 means no
    // request.
    if (practice < 1 || practice > kLastItem + 1) {
        world().log().warning(fmt::format("{} {} is no practice item", kPracticePref, practice));
        return;
    }
    auto* g = cockpit.get();
    if (!g || road) return;
    // As the introduction's item buttons do: the panel closes, then the item starts.
    if (auto* intro = waits_for.get()) intro->set_active(false);
    g->ButtoncheckFun(practice - 1);
}

void PenaltyRecorder::update() {
    auto* intro = waits_for.get();
    // A disqualification does not stop the clock, as a verdict may still follow; a pass or a fail
    // does.
    const bool over = attempt_.outcome == Outcome::Pass || attempt_.outcome == Outcome::Fail;
    if (!over && !(intro && intro->active_in_hierarchy())) clock_ += world().clock().delta();
}

void PenaltyRecorder::place(Fault& f) const {
    if (auto* c = car.get()) f.where = {c->position().x, c->position().z};
    // The equipment check goes before the map, so a fault in it gets this station wherever the car
    // stands.
    if (auto* g = cockpit.get(); g && !road && in_equipment_check(g->audiovar)) {
        f.station = kEquipmentCheck;
        f.item = kEquipmentItem;
        return;
    }
    const Zone* z = plan_ ? plan_->zone_at(f.where) : nullptr;
    f.station = z ? z->name : (plan_ ? plan_->elsewhere : std::string());
    f.item = z ? z->item : -1;
}

void PenaltyRecorder::told(const Told& t) {
    // Set for every code told, even one that keep then drops.
    attempt_.length_s = static_cast<float>(clock_);
    if (keep(t)) {
        attempt_.score = score;
        ++version_;
        if (attempt_.outcome != Outcome::Running) {
            ended = 1;
            // Reached again for each code kept after a disqualification; in_history_ then makes
            // record replace the row.
            keep_in_history();
        }
    }
    if (on_change) on_change(*this, t.kind);
}

bool PenaltyRecorder::keep(const Told& t) {
    // A verdict adds no fault and replaces an earlier disqualification as the outcome.
    if (t.kind == Kind::Pass || t.kind == Kind::Fail) {
        attempt_.outcome = t.kind == Kind::Pass ? Outcome::Pass : Outcome::Fail;
        return true;
    }
    const bool counts = (t.by == Examiner::Road) == (road != 0);  // the examiner scoring it
    // In the skills test a fall from 100 to 90 told by the cockpit costs 10 points. A code from
    // the other examiner costs 0, so its deduction is dropped, but its disqualification is still
    // kept.
    const int points = counts ? score - t.score : 0;
    const bool out = t.kind == Kind::Disqualification;
    if (points <= 0 && !out) return false;
    Fault f;
    f.time_s = static_cast<float>(clock_);
    f.code = t.code;
    f.message = t.message.empty() ? "扣分" : t.message;
    f.points = std::max(points, 0);
    if (counts) score = t.score;
    // Must follow the update of `score`, so that it holds the value after this fault.
    f.score_after = score;
    f.disqualifying = out;
    place(f);
    attempt_.faults.push_back(std::move(f));
    faults = static_cast<int>(attempt_.faults.size());
    if (out) attempt_.outcome = Outcome::Disqualified;
    return true;
}

void PenaltyRecorder::keep_in_history() {
    auto& prefs = engine::store::prefs(world());
    // Read afresh for each write, so the row joins what is stored now.
    Loaded loaded = load_history(prefs);
    if (!loaded.warning.empty()) world().log().warning(loaded.warning);
    record(loaded.history, row_of(attempt_), in_history_);
    save_history(prefs, loaded.history);
    in_history_ = true;
}

}  // namespace game::report
