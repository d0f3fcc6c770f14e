// The after-test report: the history of attempts in the store (the last 50 kept, a damaged
// one kept aside), the text report's lines, the files written for sharing, and the stations
// a fault is put in.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "content/report/course_plans.h"
#include "content/yard/yard_layout.h"
#include "engine/store/prefs.h"
#include "game/report/history.h"
#include "game/report/report_files.h"

namespace {

using namespace game::report;

// The sample shared by the history and text tests. Its numbers agree with each other: 100 less 15
// gives 85, less 10 gives 75, which is also the final score. Changing one means changing the
// others and the expected report lines.
Attempt failed_attempt() {
    Attempt a;
    a.test = Test::Skills;
    a.date = "2026-12-25 08:00:00";
    a.score = 75;
    a.outcome = Outcome::Fail;
    a.length_s = 185;
    // The time has a fraction on purpose: 52.9 seconds must print as 0:52, cut down and not
    // rounded up.
    a.faults.push_back({52.9f, 14, "踩黄轮子线减分。", 15, {}, "起步", 1, 85, false});
    a.faults.push_back({64.2f,
                        11,
                        "这是在倾斜的路线上向后推的惩罚。",
                        10,
                        {},
                        "坡道定点停车与起步",
                        2,
                        75,
                        false});
    return a;
}

// `n` goes into both the date and the score, so a row can be recognised by its score, and two
// calls with the same `n` give rows with the same date.
Row row(int n) {
    return {"2026-12-25 08:00:" + std::to_string(n), Test::Road, n, Outcome::Pass, {}};
}

TEST(ReportHistory, KeepsTheLastFiftyAndOneRowAnAttempt) {
    History h;
    // Scores 0 to 54 are recorded with room for 50, so 5 to 54 remain.
    for (int n = 0; n < 55; ++n) record(h, row(n));
    ASSERT_EQ(h.rows.size(), kKept);
    EXPECT_EQ(h.rows.front().score, 5);  // the five oldest dropped
    EXPECT_EQ(h.rows.back().score, 54);
    // A verdict after a disqualification in the same attempt replaces its row; another
    // attempt started in the same second is a row of its own.
    Row again = row(54);
    again.outcome = Outcome::Fail;
    // The last argument marks this as the same attempt, so the newest row is overwritten and the
    // count doesn't grow.
    record(h, again, true);
    EXPECT_EQ(h.rows.size(), kKept);
    EXPECT_EQ(h.rows.back().outcome, Outcome::Fail);
    // Same date but no such mark, so a new row is added and the oldest falls out. The failed row
    // thereby moves to the last place but one.
    record(h, row(54));
    EXPECT_EQ(h.rows[kKept - 2].outcome, Outcome::Fail);
    EXPECT_EQ(h.rows.back().outcome, Outcome::Pass);
}

TEST(ReportHistory, ReadsBackWhatItWrites) {
    History h;
    record(h, row_of(failed_attempt()));
    record(h, row(1));
    const auto back = parse_history(format_history(h), nullptr);
    ASSERT_TRUE(back);
    ASSERT_EQ(back->rows.size(), 2u);
    // Comparing the formatted texts checks every stored field at once; the lines below then make
    // sure that the fields were not swapped on reading.
    EXPECT_EQ(format_history(*back), format_history(h));
    const RowFault& f = back->rows[0].faults[1];
    EXPECT_EQ(f.station, "坡道定点停车与起步");
    EXPECT_EQ(f.item, 2);
    EXPECT_EQ(f.code, 11);
    EXPECT_EQ(f.points, 10);
}

TEST(ReportHistory, CountsEachTestsStationsApart) {
    History h;
    record(h, row_of(failed_attempt()));  // 起步 15, 坡道定点停车与起步 10
    record(h, row(1));
    Row road = row(2);  // a road stretch of the same name as a skills station stays its own
    // The two stretches lose 10 points each, but one has two faults and the other one, so only
    // ordering by number of faults puts 直线行驶 first.
    road.faults = {{"起步", 4, 201, 10}, {"直线行驶", 5, 301, 5}, {"直线行驶", 5, 302, 5}};
    record(h, road);
    using T = game::report::Test;  // `Test` in a test's body is the framework's
    struct Count {
        T test;
        // Attempts without faults count as well: Road has two because row(1) is included.
        int attempts;
        std::vector<std::string> stations;  // most faults first
        std::vector<int> faults, points;
    };
    const Count want[] = {
        {T::Skills, 1, {"起步", "坡道定点停车与起步"}, {1, 1}, {15, 10}},
        {T::Road, 2, {"直线行驶", "起步"}, {2, 1}, {10, 10}},
    };
    // Counted the same from the stored text; a test with no attempts is left out.
    const auto back = parse_history(format_history(h), nullptr);
    ASSERT_TRUE(back);
    const auto counts = station_counts(*back);
    // Has to stop the test on a mismatch, since the loop uses the same index for both lists.
    ASSERT_EQ(counts.size(), std::size(want));
    for (size_t t = 0; t < counts.size(); ++t) {
        EXPECT_EQ(counts[t].test, want[t].test);
        EXPECT_EQ(counts[t].attempts, want[t].attempts);
        ASSERT_EQ(counts[t].stations.size(), want[t].stations.size()) << t;
        for (size_t i = 0; i < counts[t].stations.size(); ++i) {
            EXPECT_EQ(counts[t].stations[i].station, want[t].stations[i]) << t;
            EXPECT_EQ(counts[t].stations[i].faults, want[t].faults[i]) << t;
            EXPECT_EQ(counts[t].stations[i].points, want[t].points[i]) << t;
        }
    }
    const auto road_only = station_counts({{row(1), road}});
    ASSERT_EQ(road_only.size(), 1u);
    EXPECT_EQ(road_only[0].test, T::Road);
    EXPECT_TRUE(station_counts({}).empty());
}

TEST(ReportHistory, ReadsTheRowsAlreadyStored) {
    // A history stored before the counts were kept apart reads unchanged and writes back
    // the same text.
    const std::string stored =
        "jiakao-history 1\n"
        "2026-12-24 10:00:00\tskills\t75\tfail\t1,14,15,起步;2,11,10,坡道定点停车与起步\n"
        "2026-12-24 11:00:00\troad\t90\tpass\t4,201,10,起步";
    const auto h = parse_history(stored, nullptr);
    ASSERT_TRUE(h);
    // Columns are split by tabs and faults by semicolons, each fault being item, code, points and
    // station. The last row has no newline after it, and writing must not add one.
    EXPECT_EQ(format_history(*h), stored);
    const auto counts = station_counts(*h);
    ASSERT_EQ(counts.size(), 2u);
    EXPECT_EQ(counts[0].stations.size(), 2u);
    ASSERT_EQ(counts[1].stations.size(), 1u);
    EXPECT_EQ(counts[1].stations[0].points, 10);
}

TEST(ReportHistory, RefusesDamagedText) {
    // A header and one valid row. Adding a newline in the last case therefore creates an empty
    // third line, which is refused for its number of columns.
    const std::string good = format_history({{row_of(failed_attempt())}});
    const std::string head = "jiakao-history 1\n";
    const struct {
        std::string text;
        const char* why;
    } cases[] = {
        {"", "第1行不是成绩记录的开头"},
        {"hello", "第1行不是成绩记录的开头"},
        {head + "2026\troad\t70\tpass", "第2行的栏数不对"},
        {head + "2026\tbus\t70\tpass\t", "第2行读不出"},
        {head + "2026\troad\tseventy\tpass\t", "第2行读不出"},
        {head + "\troad\t70\tpass\t", "第2行读不出"},
        {head + "2026\troad\t70\tpass\t1,14,15", "第2行的扣分读不出"},
        {head + "2026\troad\t70\tpass\tx,14,15,起步", "第2行的扣分读不出"},
        {good + "\n", "第3行的栏数不对"},
    };
    for (const auto& c : cases) {
        std::string why;
        EXPECT_FALSE(parse_history(c.text, &why)) << c.text;
        EXPECT_EQ(why, c.why) << c.text;
    }
}

TEST(ReportHistory, DamagedStoreIsKeptAsideAndStartsAfresh) {
    auto prefs = engine::store::Prefs::open(":memory:").prefs;
    // The header is valid and only the row is broken, so this shows that one bad row sets the
    // whole text aside.
    prefs.set_text(kHistoryKey, "jiakao-history 1\nnot a row");
    const Loaded first = load_history(prefs);
    EXPECT_TRUE(first.history.rows.empty());
    ASSERT_FALSE(first.warning.empty());
    // Cuts the backup's key out of the warning. The sample name only supplies the length, 22
    // characters of prefix plus 15 of time stamp, so the actual time doesn't matter.
    const std::string aside =
        first.warning.substr(first.warning.find("ReportHistory.damaged-"),
                             std::string("ReportHistory.damaged-20261225-080000").size());
    EXPECT_EQ(prefs.get_text(aside), "jiakao-history 1\nnot a row");
    // The fresh history reads cleanly: nothing is moved aside again.
    const Loaded second = load_history(prefs);
    EXPECT_TRUE(second.warning.empty());
    EXPECT_TRUE(second.history.rows.empty());
    // A second damage within the same second is kept beside the first, not over it.
    prefs.set_text(kHistoryKey, "broken again");
    const Loaded third = load_history(prefs);
    ASSERT_FALSE(third.warning.empty());
    // The earlier backup must still hold its own text after the second one has been made.
    EXPECT_EQ(prefs.get_text(aside), "jiakao-history 1\nnot a row");
}

TEST(ReportText, LinesOfAFailedAttempt) {
    const std::vector<std::string> want = {
        "科目二 场地驾驶技能考试 成绩单",
        "日期：2026-12-25 08:00:00",
        "得分：75（80分及格）  结果：不合格",
        "用时：3:05",
        "扣分明细（共2项）：",
        "1. 0:52  起步  踩黄轮子线减分。  -15分  得分85",
        "2. 1:04  坡道定点停车与起步  这是在倾斜的路线上向后推的惩罚。  -10分  得分75",
        "各项目失分：",
        "  起步：1项，15分",
        "  坡道定点停车与起步：1项，10分",
    };
    EXPECT_EQ(text_lines(failed_attempt()), want);
    Attempt clean;
    clean.date = "2026-12-25 09:00:00";
    clean.outcome = Outcome::Pass;
    EXPECT_EQ(text_lines(clean).back(), "没有扣分。");
    // The result may be empty, so it is tested before it is dereferenced. Item 1 is the costlier
    // of the two stations, 15 points against 10.
    ASSERT_TRUE(practice_suggestion(failed_attempt()));
    EXPECT_EQ(practice_suggestion(failed_attempt())->item, 1);
}

TEST(ReportFiles, WritesBesideEarlierReportsNeverOverThem) {
    namespace fs = std::filesystem;
    // The process id in the name keeps test runs going on at the same time out of each other's
    // folder.
    const fs::path dir =
        fs::temp_directory_path() / ("jiakao_report_test_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    // Four bytes for each pixel of a 3 by 2 picture, 24 in all.
    const std::vector<uint8_t> pixels(4 * 3 * 2, 200);
    const Saved a =
        save_report((dir / "reports").string(), "20261225-080000", pixels, 3, 2, {"一", "二"});
    ASSERT_TRUE(a.error.empty()) << a.error;
    const Saved b =
        save_report((dir / "reports").string(), "20261225-080000", pixels, 3, 2, {"三"});
    ASSERT_TRUE(b.error.empty()) << b.error;
    EXPECT_NE(a.png, b.png);
    // Both calls use the same time stamp, so the second report gets "-2" added to its name.
    EXPECT_EQ(fs::path(b.txt).filename().string(), "成绩单-20261225-080000-2.txt");
    std::ifstream first(a.txt);
    std::string line;
    std::getline(first, line);
    // Still the first report's text, which shows that the second call wrote elsewhere.
    EXPECT_EQ(line, "一");
    // A PNG file begins with an 8 byte signature, so a larger file holds more than that.
    EXPECT_GT(fs::file_size(a.png), 8u);
    // A folder that cannot be made is a reason, not a crash.
    std::ofstream(dir / "file") << "x";
    // The parent is an ordinary file, so no folder can be created below it, and the call must
    // report that and leave the paths empty.
    const Saved c = save_report((dir / "file" / "reports").string(), "x", pixels, 3, 2, {});
    EXPECT_FALSE(c.error.empty());
    EXPECT_TRUE(c.png.empty());
    // A 4 by 2 picture would need 32 bytes and the buffer has 24, so the size mismatch has to come
    // back as an error.
    EXPECT_FALSE(save_report((dir / "r").string(), "x", pixels, 4, 2, {}).error.empty());
    fs::remove_all(dir);
}

TEST(ReportPlaces, YardStationsByPlanPoint) {
    using namespace content::yard;
    const game::report::CoursePlan& plan = content::report::yard_plan();
    const struct {
        float x, z;
        const char* station;
        int item;
    } cases[] = {
        {kLane / 2, kStartZ, "起步", 1},
        {kLane / 2, kHillFootZ + 5, "坡道定点停车与起步", 2},
        {0, kCrossZ, "十字路口", 3},
        {20, kCrossZ, "十字路口", 3},
        {kRingX, 0, "直角转弯", 4},
        {kLane / 2, kAccelStartZ + 5, "加速路段", 5},
        {-kRingX, kDrillZ, "紧急情况处置", 6},
        {kBayX, kBayMouthZ - 3, "倒车入库", 7},
        {-kRingX, kFinishZ, "终点停车", 8},
    };
    for (const auto& c : cases) {
        // The cases are given in the yard's plan coordinates; at() turns them into a world
        // position, whose x and z are what the plan's zones are searched by.
        const engine::Vec3 w = at(c.x, c.z);
        const game::report::Zone* z = plan.zone_at({w.x, w.z});
        // Stops here when no zone is found, because the next lines read through the pointer.
        ASSERT_NE(z, nullptr) << c.station;
        EXPECT_EQ(z->name, c.station);
        EXPECT_EQ(z->item, c.item) << c.station;
    }
    // A point outside every zone gives null, so callers must check before using the result.
    EXPECT_EQ(plan.zone_at({0, 0}), nullptr);
}

}  // namespace
