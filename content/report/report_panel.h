#pragma once
// The report after a test and the history of attempts: the panels, their buttons and keys.
// A driving scene with a test calls `add_report` once; the main menu calls
// `add_history_button`.
#include <string>
#include <vector>

#include "engine/core/world.h"
#include "engine/ui/graphic.h"
#include "engine/ui/text.h"
#include "game/names.h"
#include "game/report/course_plan.h"
#include "game/report/recorder.h"

namespace game {
class GearSwich;
class SceneJuhang;
}  // namespace game

namespace content::report {

/// The history of attempts: the newest first, and the stations where the learner loses
/// points most.
class HistoryPanel : public engine::Component {
    JIAKAO_COMPONENT(HistoryPanel)
  public:
    std::vector<engine::Ref<engine::ui::Text>> rows;      ///< newest first
    std::vector<engine::Ref<engine::ui::Text>> stations;  ///< most faults first
    engine::Ref<engine::ui::Text> summary;                ///< how many attempts are kept
    engine::Ref<engine::ui::Text> warning;                ///< a damaged history, when it was
    int attempts = 0;                                     ///< rows kept, as last shown
    int page = 0;                                         ///< 0: the newest rows

    void Open();
    void Close();
    /// The page of newer or older attempts.
    void Newer();
    void Older();

  private:
    void fill();
};

/// The report of the scene's attempt over the verdict panel: the card (map, marks, chart,
/// total, verdict), the faults in order, and the ways on.
class ReportPanel : public engine::Component {
    JIAKAO_COMPONENT(ReportPanel)
  public:
    engine::Ref<game::report::PenaltyRecorder> recorder;
    engine::Ref<game::GearSwich> cockpit;
    engine::Ref<engine::ui::RawImage> card;
    engine::Ref<HistoryPanel> history;
    game::ObjRef practise;  ///< the practice button, shown when it has an item
    engine::Ref<engine::ui::Text> practise_caption;
    engine::Ref<engine::ui::Text> more;   ///< faults beyond the rows shown
    engine::Ref<engine::ui::Text> saved;  ///< where the files went, or why not
    std::vector<game::ObjRef> rows;       ///< Fault1 … one a fault
    int marks = 0;                        ///< marks on the card's map
    int practice_item = -1;               ///< what the practice button starts
    std::string saved_png;                ///< the last picture written

    void Open();
    void Close();
    void History();
    void Practise();
    void Restart();
    void Home();

  private:
    void save_files(const game::report::Attempt& a);
    int saved_version_ = -1;
};

/// The recorder of the scene's test (the road test when `road` is given), the report panel
/// and its history on a canvas of their own, and a "成绩单" button on the verdict panels
/// that opens the report.
game::report::PenaltyRecorder& add_report(engine::World& w, game::GearSwich& g, engine::Object& car,
                                          const game::report::CoursePlan& plan,
                                          game::SceneJuhang* road = nullptr);

/// A "成绩记录" button at `pos` from `anchor` of `canvas` and the history panel it opens.
HistoryPanel& add_history_button(engine::World& w, engine::Object& canvas, engine::Vec2 anchor,
                                 engine::Vec2 pos);

}  // namespace content::report
