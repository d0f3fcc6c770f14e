#pragma once
// The learner's attempts kept in the preference store: one text under `kHistoryKey`, a
// header line, then one line an attempt (oldest first), the last `kKept` kept. A stored text
// that does not read is moved aside under its own key, never lost, and a fresh history
// starts.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/report/attempt.h"

namespace engine::store {
class Prefs;
}

namespace game::report {

inline constexpr const char* kHistoryKey = "ReportHistory";
inline constexpr size_t kKept = 50;

struct RowFault {
    std::string station;
    int item = -1;
    int code = 0;
    int points = 0;
};
struct Row {
    std::string date;  ///< when the attempt started; one attempt, one row
    Test test = Test::Skills;
    int score = 0;
    Outcome outcome = Outcome::Fail;
    std::vector<RowFault> faults;
};
struct History {
    std::vector<Row> rows;  ///< oldest first
};

/// The row an attempt leaves.
Row row_of(const Attempt& a);
/// Adds `row`, or with `again` (the attempt's second word: a verdict after a
/// disqualification) replaces the last row when that is the attempt's; drops the oldest
/// beyond `kKept`.
void record(History& h, Row row, bool again = false);

std::string format_history(const History& h);
/// The history a stored text holds; none, with the reason, when it does not read.
std::optional<History> parse_history(std::string_view text, std::string* why);

/// Faults counted by station, most first, apart for each test: the skills test's stations
/// and the road test's stretches are never one list.
struct StationCount {
    std::string station;
    int faults = 0;
    int points = 0;
};
struct TestCounts {
    Test test = Test::Skills;
    int attempts = 0;  ///< rows of this test
    std::vector<StationCount> stations;
};
/// One entry a test that has rows, in `Test` order.
std::vector<TestCounts> station_counts(const History& h);

/// The stored history. A damaged one is kept aside under "ReportHistory.damaged-<stamp>"
/// and replaced by an empty one; `warning` then says so (empty otherwise).
struct Loaded {
    History history;
    std::string warning;
};
Loaded load_history(engine::store::Prefs& prefs);
void save_history(engine::store::Prefs& prefs, const History& h);

/// The local time now, through strftime's `format`.
std::string local_time(const char* format);

}  // namespace game::report
