/*
 * Turns a recorded attempt into report text: names, pass mark, clock, fault list and losses by
 * station. losses_by_station does the shared work, as both the practice suggestion and the printed
 * summary read its sorted result. Everything is computed from the attempt passed in, and nothing
 * is kept between calls.
 */
#include "game/report/attempt.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

namespace game::report {

const char* test_name(Test t) {
    return t == Test::Skills ? "科目二 场地驾驶技能考试" : "科目三 道路驾驶技能考试";
}

const char* outcome_name(Outcome o) {
    switch (o) {
        case Outcome::Pass:
            return "合格";
        case Outcome::Fail:
            return "不合格";
        case Outcome::Disqualified:
            return "取消资格";
        // Leaves the switch for the final return, which also covers a value outside the enum.
        case Outcome::Running:
            break;
    }
    return "未完成";
}

int pass_mark(Test t) {
    return t == Test::Skills ? 80 : 70;
}

std::vector<StationLoss> losses_by_station(const Attempt& a) {
    std::vector<StationLoss> out;
    for (const Fault& f : a.faults) {
        auto it = std::find_if(out.begin(), out.end(),
                               [&](const StationLoss& s) { return s.station == f.station; });
        // A station's entry takes its item from the first fault there; later faults add only
        // points and count.
        if (it == out.end()) it = out.insert(out.end(), {f.station, f.item, 0, 0});
        it->points += f.points;
        ++it->faults;
    }
    // Stable, so equal losses keep the order in which their stations first appeared: A 10, B 10, A
    // 5, C 15 gives A 15, C 15, B 10.
    std::stable_sort(out.begin(), out.end(), [](const StationLoss& x, const StationLoss& y) {
        return x.points > y.points;
    });
    return out;
}

std::optional<StationLoss> practice_suggestion(const Attempt& a) {
    // Worst loss first, so the first entry with an item of 0 or more is the costliest one; without
    // any the result is empty.
    for (const StationLoss& s : losses_by_station(a))
        if (s.item >= 0) return s;
    return std::nullopt;
}

std::string clock_text(float seconds) {
    // Rounds down and stops at zero: 75.9 gives "1:15", -2 gives "0:00". Minutes run past 59, so
    // 3725 gives "62:05".
    const int s = std::max(0, static_cast<int>(std::floor(seconds)));
    return fmt::format("{}:{:02}", s / 60, s % 60);
}

std::string points_text(const Fault& f) {
    if (f.disqualifying) return "取消资格";
    return fmt::format("-{}分", f.points);
}

std::vector<std::string> text_lines(const Attempt& a) {
    std::vector<std::string> out;
    out.push_back(fmt::format("{} 成绩单", test_name(a.test)));
    out.push_back(fmt::format("日期：{}", a.date));
    out.push_back(fmt::format("得分：{}（{}分及格）  结果：{}", a.score, pass_mark(a.test),
                              outcome_name(a.outcome)));
    out.push_back(fmt::format("用时：{}", clock_text(a.length_s)));
    if (a.faults.empty()) {
        out.push_back("没有扣分。");
        return out;
    }
    out.push_back(fmt::format("扣分明细（共{}项）：", a.faults.size()));
    int n = 0;
    // Faults keep their recorded order here, numbered from 1, while the station summary below is
    // sorted by loss.
    for (const Fault& f : a.faults)
        out.push_back(fmt::format("{}. {}  {}  {}  {}  得分{}", ++n, clock_text(f.time_s),
                                  f.station, f.message, points_text(f), f.score_after));
    out.push_back("各项目失分：");
    for (const StationLoss& s : losses_by_station(a))
        out.push_back(fmt::format("  {}：{}项，{}分", s.station, s.faults, s.points));
    return out;
}

}  // namespace game::report
