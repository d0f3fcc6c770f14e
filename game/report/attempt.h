#pragma once
// One attempt at a test as the learner reads it afterwards: every fault in the order the
// examiner applied it, when and where it happened, and how the test ended.
#include <optional>
#include <string>
#include <vector>

#include "engine/core/math.h"

namespace game::report {

enum class Test { Skills, Road };
/// How an attempt stands: still running, or ended by the verdict or a disqualification.
enum class Outcome { Running, Pass, Fail, Disqualified };
/// What an applied code did, as the examiner that applied it tells.
enum class Kind { Deduction, Disqualification, Pass, Fail };

struct Fault {
    float time_s = 0;  ///< game seconds since the test started
    int code = 0;
    std::string message;       ///< as the panel showed it
    int points = 0;            ///< taken off the score
    engine::Vec2 where{0, 0};  ///< plan position of the car (world x, z; metres)
    std::string station;       ///< the yard station or practice item, or the stretch of road
    int item = -1;             ///< the station's practice item; -1: none
    int score_after = 100;
    bool disqualifying = false;  ///< a disqualification rather than a deduction
};

struct Attempt {
    Test test = Test::Skills;
    std::string date;  ///< local "YYYY-MM-DD HH:MM:SS" when the test started
    std::vector<Fault> faults;
    int score = 100;
    Outcome outcome = Outcome::Running;
    float length_s = 0;  ///< game seconds from the start to the last thing told
};

/// The test's name as the learner knows it.
const char* test_name(Test t);
/// The verdict's words ("合格", "不合格", "取消资格"; "未完成" while running).
const char* outcome_name(Outcome o);
/// The lowest score that passes.
int pass_mark(Test t);

/// Points lost at one station over an attempt.
struct StationLoss {
    std::string station;
    int item = -1;
    int points = 0;
    int faults = 0;
};
/// Stations by points lost, most first (ties: the one met first).
std::vector<StationLoss> losses_by_station(const Attempt& a);
/// The station with a practice item where most points were lost; none when no fault falls
/// in a station that has one.
std::optional<StationLoss> practice_suggestion(const Attempt& a);

/// Minutes and seconds: 62.4 s is "1:02".
std::string clock_text(float seconds);
/// A fault's points as the panel shows them ("-15分"; "取消资格" for a disqualification).
std::string points_text(const Fault& f);
/// The text report saved beside the picture, line by line.
std::vector<std::string> text_lines(const Attempt& a);

}  // namespace game::report
