#pragma once
// The scene's recorder of an attempt: each examiner tells it of every code it applies (one
// call, `tell`), and it keeps the fault with the game time, the car's place on the course and
// the station there, ends the attempt at the verdict or a disqualification and keeps the
// attempt in the history. One a driving scene with a test.
#include <functional>
#include <string>

#include "engine/core/world.h"
#include "game/cockpit/penalty_table.h"
#include "game/cockpit/road_penalty_table.h"
#include "game/names.h"
#include "game/report/attempt.h"
#include "game/report/course_plan.h"

namespace game {
class GearSwich;
}

namespace game::report {

/// Which examiner applied a code: the cockpit's panel (the skills test, and the road test's
/// start and finish instructions and verdict) or the road-test examiner.
enum class Examiner { Cockpit, Road };

/// A code as its examiner applied it.
struct Told {
    Examiner by = Examiner::Cockpit;
    int code = 0;
    std::string message;  ///< the panel's first line as shown
    int score = 0;        ///< that examiner's score after the code
    Kind kind = Kind::Deduction;
};
Kind kind_of(PanelKind k, int code);
Kind kind_of(RoadPanel k);

/// Tells the scene's recorder (if there is one) of a code just applied.
void tell(engine::World& w, const Told& t);

class PenaltyRecorder : public engine::Component {
    JIAKAO_COMPONENT(PenaltyRecorder)
  public:
    ObjRef car;              ///< whose position places a fault
    Ref<GearSwich> cockpit;  ///< the skills test's step: the equipment check is a station too
    ObjRef waits_for;        ///< while this shows (the introduction) the test has not begun
    int road = 0;            ///< 1: the road test, else the skills test
    int faults = 0;          ///< faults kept so far
    int score = 100;         ///< the test's score as last told
    int ended = 0;           ///< 1 once a verdict or a disqualification came
    /// A practice item (plus one) to start as the scene starts, from the report's button; 0:
    /// none. Read and cleared when the recorder starts.
    static constexpr const char* kPracticePref = "ReportPractice";

    void set_plan(const CoursePlan* plan) { plan_ = plan; }
    const CoursePlan* plan() const { return plan_; }
    Test test() const { return road ? Test::Road : Test::Skills; }
    const Attempt& attempt() const { return attempt_; }
    /// Grows with every fault kept or outcome told (the report repaints when it changed).
    int version() const { return version_; }
    /// Called after every code told, with what it did.
    std::function<void(PenaltyRecorder&, Kind)> on_change;

    void told(const Told& t);

    void on_start() override;
    void update() override;

  private:
    /// Keeps what `t` did; false for a notice that cost nothing.
    bool keep(const Told& t);
    void place(Fault& f) const;
    void keep_in_history();
    const CoursePlan* plan_ = nullptr;
    Attempt attempt_;
    double clock_ = 0;  // game seconds since the test began
    int version_ = 0;
    bool in_history_ = false;  // its row is written
};

}  // namespace game::report
