/*
 * Turns attempts into rows and rows into one text of lines and tabs, and reads that text back
 * whole or not at all. An attempt passes through row_of, record and format_history on its way to
 * the preference store; load_history comes back through parse_history and, when that fails, copies
 * the stored value to a spare key before an empty history takes its place. The writer and the
 * parser share the header and the two word tables, so a change to the format on one side must be
 * matched on the other.
 */
#include "game/report/history.h"

#include <algorithm>
#include <charconv>
#include <ctime>

#include <fmt/format.h>

#include "engine/store/prefs.h"

namespace game::report {

namespace {

// Compared with the whole first line, so a changed header makes load_history set every earlier
// history aside as unreadable.
constexpr std::string_view kHeader = "jiakao-history 1";

/// The words a row's test and outcome are stored by.
struct Word {
    int value;
    std::string_view word;
};
// Rows store these words and not the enum's numbers, so a changed word makes rows already stored
// unreadable. The order here is also the order of the tests in station_counts.
constexpr Word kTests[] = {{int(Test::Skills), "skills"}, {int(Test::Road), "road"}};
constexpr Word kOutcomes[] = {{int(Outcome::Pass), "pass"},
                              {int(Outcome::Fail), "fail"},
                              {int(Outcome::Disqualified), "out"},
                              {int(Outcome::Running), "running"}};

template <size_t N>
std::string_view word_of(const Word (&table)[N], int value) {
    for (const Word& w : table)
        if (w.value == value) return w.word;
    return table[0].word;
}
template <size_t N>
std::optional<int> value_of(const Word (&table)[N], std::string_view word) {
    for (const Word& w : table)
        if (w.word == word) return w.value;
    return std::nullopt;
}

// Gives at least one piece, an empty one for empty text, which is why parse_history may read
// lines[0] unchecked. Empty pieces are kept: "a;;b" gives "a", "" and "b". The pieces are views
// into `s`, whose text must outlive them.
std::vector<std::string_view> split(std::string_view s, char sep) {
    std::vector<std::string_view> out;
    size_t from = 0;
    while (true) {
        const size_t at = s.find(sep, from);
        out.push_back(s.substr(from, at == std::string_view::npos ? at : at - from));
        if (at == std::string_view::npos) return out;
        from = at + 1;
    }
}

// The piece must be a number to its last character: "-1" reads, while "", "12x" and a value too
// big for an int give none.
std::optional<int> number(std::string_view s) {
    int v = 0;
    const auto [end, err] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (err != std::errc() || end != s.data() + s.size()) return std::nullopt;
    return v;
}

/// A station's name as stored: the separators of the format cannot be part of it.
std::string stored_name(std::string_view s) {
    std::string out(s);
    for (char& c : out)
        if (c == '\t' || c == '\n' || c == ';' || c == ',') c = ' ';
    return out;
}

}  // namespace

Row row_of(const Attempt& a) {
    Row r{a.date, a.test, a.score, a.outcome, {}};
    for (const Fault& f : a.faults) r.faults.push_back({f.station, f.item, f.code, f.points});
    return r;
}

void record(History& h, Row row, bool again) {
    // Even with `again` the last row must match in date and test; otherwise the row is added, as
    // when the history was emptied since the first word.
    if (again && !h.rows.empty() && h.rows.back().date == row.date &&
        h.rows.back().test == row.test)
        h.rows.back() = std::move(row);
    else
        h.rows.push_back(std::move(row));
    // With 51 rows, end minus 50 is the second row, so just the oldest goes.
    if (h.rows.size() > kKept) h.rows.erase(h.rows.begin(), h.rows.end() - kKept);
}

std::string format_history(const History& h) {
    std::string s(kHeader);
    for (const Row& r : h.rows) {
        // The line break goes before each row, because one at the end of the text would read back
        // as a row with a single field and be refused. The last tab is written even without
        // faults, so the row still has five fields.
        s += fmt::format("\n{}\t{}\t{}\t{}\t", stored_name(r.date), word_of(kTests, int(r.test)),
                         r.score, word_of(kOutcomes, int(r.outcome)));
        for (size_t i = 0; i < r.faults.size(); ++i) {
            const RowFault& f = r.faults[i];
            // A fault of item 3, code 7 and 10 points at station "A" is written "3,7,10,A".
            s += fmt::format("{}{},{},{},{}", i ? ";" : "", f.item, f.code, f.points,
                             stored_name(f.station));
        }
    }
    return s;
}

std::optional<History> parse_history(std::string_view text, std::string* why) {
    auto fail = [&](std::string reason) -> std::optional<History> {
        if (why) *why = std::move(reason);
        return std::nullopt;
    };
    const std::vector<std::string_view> lines = split(text, '\n');
    if (lines[0] != kHeader) return fail("第1行不是成绩记录的开头");
    History h;
    for (size_t n = 1; n < lines.size(); ++n) {
        const std::string line_no = fmt::format("第{}行", n + 1);
        const auto fields = split(lines[n], '\t');
        if (fields.size() != 5) return fail(line_no + "的栏数不对");
        const auto test = value_of(kTests, fields[1]);
        const auto score = number(fields[2]);
        const auto outcome = value_of(kOutcomes, fields[3]);
        if (fields[0].empty() || !test || !score || !outcome) return fail(line_no + "读不出");
        Row r{std::string(fields[0]), Test(*test), *score, Outcome(*outcome), {}};
        // Splitting an empty field would give one empty piece, which would fail as a fault; a row
        // without faults skips this.
        if (!fields[4].empty())
            for (std::string_view f : split(fields[4], ';')) {
                const auto parts = split(f, ',');
                if (parts.size() != 4) return fail(line_no + "的扣分读不出");
                const auto item = number(parts[0]), code = number(parts[1]),
                           points = number(parts[2]);
                if (!item || !code || !points) return fail(line_no + "的扣分读不出");
                r.faults.push_back({std::string(parts[3]), *item, *code, *points});
            }
        h.rows.push_back(std::move(r));
    }
    if (h.rows.size() > kKept) h.rows.erase(h.rows.begin(), h.rows.end() - kKept);
    return h;
}

std::vector<TestCounts> station_counts(const History& h) {
    std::vector<TestCounts> out;
    for (const Word& t : kTests) {
        TestCounts c{Test(t.value), 0, {}};
        for (const Row& r : h.rows) {
            if (r.test != c.test) continue;
            ++c.attempts;
            for (const RowFault& f : r.faults) {
                auto it =
                    std::find_if(c.stations.begin(), c.stations.end(),
                                 [&](const StationCount& s) { return s.station == f.station; });
                // insert returns the new entry's place, so `it` stays usable even when the vector
                // has moved its storage.
                if (it == c.stations.end())
                    it = c.stations.insert(c.stations.end(), {f.station, 0, 0});
                ++it->faults;
                it->points += f.points;
            }
        }
        // Stations were added in the order met, and the stable sort keeps that order among equal
        // fault counts.
        std::stable_sort(
            c.stations.begin(), c.stations.end(),
            [](const StationCount& a, const StationCount& b) { return a.faults > b.faults; });
        if (c.attempts > 0) out.push_back(std::move(c));
    }
    return out;
}

Loaded load_history(engine::store::Prefs& prefs) {
    if (!prefs.has(kHistoryKey)) return {};
    const std::string text = prefs.get_text(kHistoryKey);
    std::string why;
    if (auto h = parse_history(text, &why)) return {std::move(*h), {}};
    // Kept aside under a key of its own, never overwriting an earlier one.
    const std::string stamp = local_time("%Y%m%d-%H%M%S");
    std::string aside = fmt::format("{}.damaged-{}", kHistoryKey, stamp);
    for (int n = 2; prefs.has(aside); ++n)
        aside = fmt::format("{}.damaged-{}-{}", kHistoryKey, stamp, n);
    // A number under the key is kept as its digits.
    prefs.set_text(aside, text.empty() ? std::to_string(prefs.get_int(kHistoryKey)) : text);
    // Written after the copy is set, so the damaged text is not overwritten before it has a second
    // place.
    save_history(prefs, {});
    return {{}, fmt::format("成绩记录已损坏（{}），原记录另存为 {}，重新开始记录。", why, aside)};
}

void save_history(engine::store::Prefs& prefs, const History& h) {
    prefs.set_text(kHistoryKey, format_history(h));
}

std::string local_time(const char* format) {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char buf[64];
    // strftime returns 0 when the result and its terminator do not fit in the buffer, and the text
    // is then empty.
    const size_t n = std::strftime(buf, sizeof buf, format, &local);
    return std::string(buf, n);
}

}  // namespace game::report
