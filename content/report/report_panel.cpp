/*
 * Builds and runs the report and the history, two modal panels that open over a scene. add_report
 * creates a PenaltyRecorder, both panels and a button on the verdict panels, which the recorder's
 * on_change shows or hides. Opening the report paints the card, fills the fault rows, picks a
 * practice item and saves the files once for a version of the attempt. The history rereads the
 * stored attempts from the preferences whenever it opens or turns a page. Buttons reach their
 * methods by name, through the ops registered in describe().
 */
#include "content/report/report_panel.h"

#include <algorithm>

#include <fmt/format.h>

#include "content/art/cockpit_art.h"
#include "content/kit/ui_parts.h"
#include "content/report/report_card.h"
#include "engine/audio/audio.h"
#include "engine/scenes/scenes.h"
#include "engine/store/world_prefs.h"
#include "engine/ui/focus.h"
#include "engine/ui/selectable.h"
#include "game/cockpit/gear_swich.h"
#include "game/cockpit/scene_juhang.h"
#include "game/report/history.h"
#include "game/report/report_files.h"
#include "game/scene_refs.h"

namespace content::report {

using engine::Color;
using engine::Object;
using engine::Vec2;
using game::set_text;
using game::show;
using game::report::Attempt;
using game::report::Kind;
using game::report::PenaltyRecorder;
namespace ui = engine::ui;

namespace {

constexpr int kRows = 8;          // faults listed on the panel; the card and the file hold all
constexpr int kHistoryRows = 10;  // attempts listed a page, newest first
constexpr int kStationRows = 8;
constexpr Color kGrey{0.7f, 0.74f, 0.8f, 1}, kRed{1, 0.4f, 0.35f, 1}, kWarn{1, 0.72f, 0.3f, 1};
constexpr Color kBlue{0.2f, 0.45f, 0.85f, 1}, kSlate{0.3f, 0.33f, 0.38f, 1};
constexpr Color kGreen{0.2f, 0.55f, 0.3f, 1}, kOrange{0.92f, 0.55f, 0.1f, 1};
constexpr const char* kSkillsCourse = "Car_Drive_Ginung";
constexpr const char* kMainMenu = "New_first_Scene";

// `op` must match a name that the target's describe() registers; renaming one means changing both.
ui::Button& button(Object& parent, const char* name, Vec2 anchor, Vec2 pos, Vec2 size,
                   const char* caption, Color colour, engine::Component& target, const char* op) {
    Object& b = kit::placed(parent, name, anchor, pos, size);
    kit::image(b, art::panel(colour));
    kit::caption(b, caption, 26);
    auto* button = b.add<ui::Button>();
    button->on_click.bind(target, op);
    return *button;
}

/// The test as the history's lines call it.
const char* short_name(game::report::Test t) {
    return t == game::report::Test::Skills ? "科目二" : "科目三";
}

/// A dimmed screen under a modal panel, taking the pointer.
Object& modal(Object& parent, const char* name, Vec2 size) {
    // Returns the inner panel, whose parent is the shade. Callers show and hide that parent, so
    // the dimming and the panel go together.
    Object& shade = ui::add_element(parent, std::string(name) + "Shade");
    ui::rect_of(shade).stretch();
    kit::image(shade, art::panel({0, 0, 0, 0.6f}));
    Object& panel = kit::placed(shade, name, {0.5f, 0.5f}, {0, 0}, size);
    kit::image(panel, art::panel({0.05f, 0.07f, 0.1f, 0.97f}));
    return panel;
}

/// The world's way back to normal time and sound before a scene is left.
void resume(engine::World& w) {
    w.clock().set_scale(1);
    engine::audio(w).set_listener_paused(false);
}

// Places are measured from the panel's top left, with y negative downwards. The number of texts
// put into `rows` and `stations` is also what fill() takes as the page length and the room for
// stations.
HistoryPanel& build_history(Object& canvas) {
    Object& panel = modal(canvas, "HistoryPanel", {1160, 660});
    auto& h = *panel.add<HistoryPanel>();
    Object& title = kit::placed(panel, "Title", {0, 1}, {30, -20}, {400, 50});
    kit::text(title, "成绩记录", 34, {1, 1, 1, 1}, ui::TextAnchor::MiddleLeft);
    Object& summary = kit::placed(panel, "Summary", {0, 1}, {30, -74}, {640, 32});
    h.summary = &kit::text(summary, "", 20, kGrey, ui::TextAnchor::MiddleLeft);
    for (int i = 0; i < kHistoryRows; ++i) {
        Object& row = kit::placed(panel, fmt::format("Attempt{}", i + 1).c_str(), {0, 1},
                                  {30, -116.0f - i * 38}, {660, 36});
        h.rows.push_back(&kit::text(row, "", 21, {1, 1, 1, 1}, ui::TextAnchor::MiddleLeft));
    }
    Object& head = kit::placed(panel, "StationsTitle", {0, 1}, {730, -74}, {400, 32});
    kit::text(head, "最常失分的项目", 22, kWarn, ui::TextAnchor::MiddleLeft);
    for (int i = 0; i < kStationRows; ++i) {
        Object& row = kit::placed(panel, fmt::format("Station{}", i + 1).c_str(), {0, 1},
                                  {730, -116.0f - i * 40}, {400, 38});
        h.stations.push_back(&kit::text(row, "", 21, {1, 1, 1, 1}, ui::TextAnchor::MiddleLeft));
    }
    Object& warning = kit::placed(panel, "Warning", {0, 0}, {30, 100}, {1100, 40});
    h.warning = &kit::text(warning, "", 20, kWarn, ui::TextAnchor::MiddleLeft);
    auto& back =
        button(panel, "HistoryBack", {1, 0}, {-30, 24}, {200, 64}, "返回", kBlue, h, "Close");
    button(panel, "HistoryNewer", {0, 0}, {30, 24}, {200, 64}, "较新", kSlate, h, "Newer");
    button(panel, "HistoryOlder", {0, 0}, {250, 24}, {200, 64}, "较早", kSlate, h, "Older");
    auto* scope = panel.add<ui::FocusScope>();
    // The button that the scope uses for going back.
    scope->back = &back;
    // Starts closed: the shade is what Open() switches on.
    panel.parent()->set_active(false);
    return h;
}

}  // namespace

// ---- the history ------------------------------------------------------------------------

void HistoryPanel::describe(engine::TypeBuilder<HistoryPanel>& t) {
    // The op names are the strings that build_history and add_history_button bind to; fields
    // listed here can be reached by name too.
    t.field("summary", &HistoryPanel::summary)
        .field("warning", &HistoryPanel::warning)
        .field("attempts", &HistoryPanel::attempts)
        .field("page", &HistoryPanel::page)
        .op("Open", &HistoryPanel::Open)
        .op("Close", &HistoryPanel::Close)
        .op("Newer", &HistoryPanel::Newer)
        .op("Older", &HistoryPanel::Older);
}

// Goes back to the newest page and fills it before the panel appears, so an old page does not
// show.
void HistoryPanel::Open() {
    page = 0;
    fill();
    if (Object* shade = object().parent()) shade->set_active(true);
}

void HistoryPanel::Newer() {
    if (page > 0) --page;
    fill();
}

// Steps on while attempts remain beyond this page. With 25 attempts and ten rows it stops at page
// 2, and with exactly 20 at page 1, so no empty page follows. `attempts` dates from the last
// fill().
void HistoryPanel::Older() {
    if ((page + 1) * static_cast<int>(rows.size()) < attempts) ++page;
    fill();
}

// Loads the history afresh, so an attempt recorded since the last opening is included. A load
// warning goes to the log and the panel, and an empty one clears the panel's line.
void HistoryPanel::fill() {
    using namespace game::report;
    const Loaded loaded = load_history(engine::store::prefs(world()));
    if (!loaded.warning.empty()) world().log().warning(loaded.warning);
    const auto& all = loaded.history.rows;
    attempts = static_cast<int>(all.size());
    set_text(warning, loaded.warning);
    // Attempts skipped by earlier pages: on page 2 with ten rows it is 20, and with 25 attempts
    // the summary reads 21 to 25.
    const size_t first = static_cast<size_t>(std::max(page, 0)) * rows.size();
    set_text(summary,
             all.empty()
                 ? "还没有考试记录。"
                 : fmt::format("共{}次考试（保留最近{}次），最近的在上；第{}至{}次", all.size(),
                               kKept, first + 1, std::min(all.size(), first + rows.size())));
    for (size_t i = 0; i < rows.size(); ++i) {
        std::string line;
        if (first + i < all.size()) {
            // The history holds the oldest first, so the index counts back from the end: with 25
            // attempts, the first row of page 1 is 25 - 1 - 10 - 0 = 14. The test above keeps this
            // unsigned sum from wrapping.
            const Row& r = all[all.size() - 1 - first - i];
            line =
                fmt::format("{}  {}  {}分  {}  扣分{}项", r.date.substr(0, 16), short_name(r.test),
                            r.score, outcome_name(r.outcome), r.faults.size());
        }
        // Rows past the last attempt get an empty text, which wipes what another page left there.
        set_text(rows[i], line);
    }
    // Each test that has attempts: its heading, then its stations, most faults first, in an
    // equal share of the lines.
    const auto tests = station_counts(loaded.history);
    struct Line {
        std::string text;
        Color colour;
    };
    constexpr Color kWhite{1, 1, 1, 1};
    std::vector<Line> lines;
    // With eight lines, two tests get four each, a heading and up to three stations, while a
    // single test gets a heading and seven. Without tests the division is skipped.
    const size_t share = tests.empty() ? 0 : stations.size() / tests.size();
    for (const TestCounts& t : tests) {
        lines.push_back({fmt::format("{}（{}次考试）", short_name(t.test), t.attempts), kWarn});
        // i + 1 counts the heading as one line of the share.
        for (size_t i = 0; i + 1 < share && i < t.stations.size(); ++i) {
            const StationCount& c = t.stations[i];
            lines.push_back(
                {fmt::format("{}  {}次  共{}分", c.station, c.faults, c.points), kWhite});
        }
        if (t.stations.empty()) lines.push_back({"没有扣分。", kGrey});
    }
    if (lines.empty()) lines.push_back({"还没有扣分记录。", kWhite});
    for (size_t i = 0; i < stations.size(); ++i) {
        set_text(stations[i], i < lines.size() ? lines[i].text : std::string());
        // Headings and stations change places as the tests change, so the colour is set along with
        // the text.
        if (auto* text = stations[i].get(); text && i < lines.size()) text->color = lines[i].colour;
    }
}

void HistoryPanel::Close() {
    if (Object* shade = object().parent()) shade->set_active(false);
}

// ---- the report -------------------------------------------------------------------------

void ReportPanel::describe(engine::TypeBuilder<ReportPanel>& t) {
    // Besides the ops that add_report binds, this exposes results of the last opening: the number
    // of marks, the practice item and the saved picture's path.
    t.field("recorder", &ReportPanel::recorder)
        .field("cockpit", &ReportPanel::cockpit)
        .field("card", &ReportPanel::card)
        .field("history", &ReportPanel::history)
        .field("practise", &ReportPanel::practise)
        .field("marks", &ReportPanel::marks)
        .field("practice_item", &ReportPanel::practice_item)
        .field("saved_png", &ReportPanel::saved_png)
        .op("Open", &ReportPanel::Open)
        .op("Close", &ReportPanel::Close)
        .op("History", &ReportPanel::History)
        .op("Practise", &ReportPanel::Practise)
        .op("Restart", &ReportPanel::Restart)
        .op("Home", &ReportPanel::Home);
}

// Does nothing without a recorder and its plan. The card is painted anew at each opening, without
// the list, as the rows beside it show the faults.
void ReportPanel::Open() {
    auto* r = recorder.get();
    if (!r || !r->plan()) return;
    const Attempt& a = r->attempt();
    const Card painted = paint_card(a, *r->plan(), false);
    marks = static_cast<int>(painted.marks.size());
    if (auto* image = card.get()) image->texture = painted.picture.texture("report card");
    for (size_t i = 0; i < rows.size(); ++i) {
        Object* row = rows[i].get();
        if (!row) continue;
        // Rows are reused between openings, so those past the last fault must be hidden again.
        row->set_active(i < a.faults.size());
        if (i >= a.faults.size()) continue;
        const game::report::Fault& f = a.faults[i];
        // Finds the row's texts by the child names that add_report gives them; a missing child is
        // skipped.
        auto put = [&](const char* child, const std::string& s) {
            if (Object* o = row->find_child(child)) set_text(o->get<ui::Text>(), s);
        };
        put("Time", fmt::format("{}  {}", game::report::clock_text(f.time_s), f.station));
        put("Points", game::report::points_text(f));
        put("Message", f.message);
    }
    // Faults that have no row: 11 faults on eight rows leave 3. The comparison keeps the unsigned
    // difference from wrapping.
    const size_t beyond = a.faults.size() > rows.size() ? a.faults.size() - rows.size() : 0;
    set_text(more, beyond             ? fmt::format("另有{}项，见成绩单文件", beyond)
                   : a.faults.empty() ? "没有扣分。"
                                      : "");
    const auto suggestion = game::report::practice_suggestion(a);
    // The practice items belong to the skills yard, so a road test gets -1, which hides the button
    // and stops Practise().
    practice_item = suggestion && !r->road ? suggestion->item : -1;
    show(practise, practice_item >= 0);
    if (suggestion) set_text(practise_caption, fmt::format("练习：{}", suggestion->station));
    save_files(a);
    if (Object* shade = object().parent()) shade->set_active(true);
}

// Runs from Open(), which has already checked the plan. It writes once for a version of the
// recorder's attempt, so reopening an unchanged report adds no files.
void ReportPanel::save_files(const Attempt& a) {
    auto* r = recorder.get();
    if (!r || r->version() == saved_version_) return;
    // Noted before the outcome is known, so a failed write is not tried again at the next opening
    // of the same version.
    saved_version_ = r->version();
    auto& prefs = engine::store::prefs(world());
    if (prefs.in_memory()) {  // a run that keeps nothing (tests, scenario runs) writes no files
        world().log().line("report: not saved to files, the preferences are kept in memory");
        return;
    }
    // Painted a second time with the list, since the file has no rows beside it and the panel
    // shows at most eight faults.
    const Card full = paint_card(a, *r->plan(), true);
    const game::report::Saved s = game::report::save_report(
        game::report::reports_folder(), game::report::local_time("%Y%m%d-%H%M%S"),
        card_pixels(full.picture), full.picture.width(), full.picture.height(),
        game::report::text_lines(a));
    if (!s.error.empty()) {
        world().log().warning(fmt::format("成绩单未能保存：{}", s.error));
        set_text(saved, "成绩单未能保存（详见日志）");
        return;
    }
    saved_png = s.png;
    world().log().line(fmt::format("report: saved {} and {}", s.png, s.txt));
    set_text(saved, fmt::format("成绩单已保存：{}", s.png));
}

void ReportPanel::Close() {
    if (Object* shade = object().parent()) shade->set_active(false);
}

void ReportPanel::History() {
    if (auto* h = history.get()) h->Open();
}

// Stores one more than the item, 8 for item 7, which leaves 0 free. The preference is written
// before the load, so that the new scene can find it.
void ReportPanel::Practise() {
    if (practice_item < 0) return;
    engine::store::prefs(world()).set_int(PenaltyRecorder::kPracticePref, practice_item + 1);
    resume(world());
    if (auto* scenes = engine::scenes(world())) scenes->load(world(), kSkillsCourse);
}

// The cockpit does the restart itself; no scene is loaded from here.
void ReportPanel::Restart() {
    if (auto* g = cockpit.get()) g->playagainbtn();
}

void ReportPanel::Home() {
    resume(world());
    auto* scenes = engine::scenes(world());
    if (!scenes) return;
    // Falls back to the first scene in the catalogue when it has no menu of that name.
    if (scenes->catalog().by_name(kMainMenu))
        scenes->load(world(), kMainMenu);
    else
        scenes->load(world(), 0);
}

// ---- building ---------------------------------------------------------------------------

PenaltyRecorder& add_report(engine::World& w, game::GearSwich& g, Object& car,
                            const game::report::CoursePlan& plan, game::SceneJuhang* road) {
    // Order matters below: the recorder exists before the panel that refers to it, and the report
    // panel before the buttons bound to it.
    Object& canvas = ui::add_canvas(w, "ReportCanvas", 3);
    auto& recorder = *canvas.add<PenaltyRecorder>();
    recorder.car = &car;
    recorder.cockpit = &g;
    recorder.road = road ? 1 : 0;
    // A skills attempt gets g.scrollp to wait for, a road attempt nothing.
    recorder.waits_for = road ? nullptr : g.scrollp;
    // Passed by address, so hand in a plan that outlives the scene, as yard_plan() and city_plan()
    // return.
    recorder.set_plan(&plan);

    Object& panel = modal(canvas, "ReportPanel", {1260, 704});
    auto& report = *panel.add<ReportPanel>();
    report.recorder = &recorder;
    report.cockpit = &g;
    // The element has the size of the painted picture, so one canvas unit holds one picture pixel.
    Object& card = kit::placed(panel, "Card", {0, 1}, {10, -10}, {kCardWidth, kCardHeight});
    auto* picture = card.add<ui::RawImage>();
    picture->raycast_target = false;
    report.card = picture;

    // The faults, in order, beside the card.
    Object& head = kit::placed(panel, "FaultsTitle", {0, 1}, {790, -14}, {450, 40});
    kit::text(head, "扣分明细", 26, {1, 1, 1, 1}, ui::TextAnchor::MiddleLeft);
    // The last of eight rows starts at -508 and ends at -568, just above the "More" line at -578.
    // A ninth would run into that line.
    for (int i = 0; i < kRows; ++i) {
        Object& row = kit::placed(panel, fmt::format("Fault{}", i + 1).c_str(), {0, 1},
                                  {790, -60.0f - i * 64}, {455, 60});
        Object& number = kit::placed(row, "Number", {0, 0.5f}, {0, 0}, {40, 40});
        kit::image(number, art::panel({0.92f, 0.26f, 0.2f, 1}));
        // Fixed numbers: row i shows fault i, whose mark on the card has the same number.
        kit::label(number, "Text", std::to_string(i + 1), 22);
        Object& time = kit::placed(row, "Time", {0, 1}, {50, 0}, {300, 26});
        kit::text(time, "", 18, kGrey, ui::TextAnchor::MiddleLeft);
        Object& points = kit::placed(row, "Points", {1, 1}, {0, 0}, {110, 26});
        kit::text(points, "", 20, kRed, ui::TextAnchor::MiddleRight);
        Object& message = kit::placed(row, "Message", {0, 0}, {50, 0}, {405, 32});
        kit::text(message, "", 20, {1, 1, 1, 1}, ui::TextAnchor::MiddleLeft);
        row.set_active(false);
        report.rows.push_back(&row);
    }
    Object& more = kit::placed(panel, "More", {0, 1}, {790, -578}, {455, 30});
    report.more = &kit::text(more, "", 19, kGrey, ui::TextAnchor::MiddleLeft);
    Object& saved = kit::placed(panel, "Saved", {0, 0}, {790, 92}, {455, 28});
    report.saved = &kit::text(saved, "", 15, kGrey, ui::TextAnchor::MiddleLeft);

    // The ways on: the history, the practice of the worst station, the test again, home.
    const Vec2 size{200, 64};
    button(panel, "ReportHistory", {0, 0}, {20, 16}, size, "成绩记录", kOrange, report, "History");
    auto& practise = button(panel, "ReportPractise", {0, 0}, {240, 16}, {340, 64}, "练习", kGreen,
                            report, "Practise");
    report.practise = &practise.object();
    // The caption element is a child of the button; its text is kept because Open() rewrites it
    // with the station's name.
    if (Object* caption = practise.object().find_child("caption"))
        report.practise_caption = caption->get<ui::Text>();
    button(panel, "ReportRestart", {0, 0}, {600, 16}, size, "再考一次", kBlue, report, "Restart");
    button(panel, "ReportHome", {0, 0}, {820, 16}, size, "返回首页", kBlue, report, "Home");
    auto& close =
        button(panel, "ReportClose", {0, 0}, {1040, 16}, size, "关闭", kSlate, report, "Close");
    auto* scope = panel.add<ui::FocusScope>();
    scope->back = &close;
    report.history = &build_history(canvas);
    panel.parent()->set_active(false);

    // The verdict panels' way into the report: shown with a verdict or a disqualification,
    // focused first, so that Enter opens the report.
    std::vector<engine::Ref<ui::Button>> openers;
    // One or two panels, as the road test may bring its own; an absent one is passed over.
    for (Object* verdict_panel : {g.PanelAnim.get(), road ? road->PanelAnim.get() : nullptr}) {
        if (!verdict_panel) continue;
        auto& open = button(*verdict_panel, "ReportButton", {1, 0}, {-24, 112}, {190, 56},
                            "查看成绩单", kOrange, report, "Open");
        open.object().set_active(false);
        openers.push_back(&open);
    }
    // The list is captured by value because `openers` ends with this function. Its references are
    // checked on each call, as a button may be gone by then.
    recorder.on_change = [openers](PenaltyRecorder&, Kind kind) {
        for (const auto& ref : openers) {
            ui::Button* open = ref.get();
            if (!open) continue;
            // Verdicts and disqualifications bring the button up. A plain deduction takes it down
            // and clears the scope's first choice, so focus does not start on a hidden button.
            const bool up = kind != Kind::Deduction;
            open->object().set_active(up);
            Object* panel_of = open->object().parent();
            auto* keys = panel_of ? panel_of->get<ui::FocusScope>() : nullptr;
            if (!keys) continue;
            keys->first = up ? engine::Ref<ui::Selectable>(open) : engine::Ref<ui::Selectable>();
            // Asked for after the button has become active and first in its scope.
            if (up) keys->focus(open);
        }
    };
    return recorder;
}

// The panel is built ahead of the button, whose click is bound to its Open op. The button sits on
// the caller's canvas, so `anchor` and `pos` refer to that one.
HistoryPanel& add_history_button(engine::World& w, Object& canvas, Vec2 anchor, Vec2 pos) {
    // On a canvas of its own, over the rest of the menu.
    HistoryPanel& h = build_history(ui::add_canvas(w, "HistoryCanvas", 4));
    Object& b = kit::placed(canvas, "HistoryButton", anchor, pos, {200, 72});
    kit::image(b, art::panel(kOrange));
    kit::caption(b, "成绩记录", 32);
    b.add<ui::Button>()->on_click.bind(h, "Open");
    return h;
}

}  // namespace content::report
