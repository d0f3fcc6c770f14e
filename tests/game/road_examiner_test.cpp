// The road-test examiner: every penalty code through `Gamjum` (points, panel, texts, tone,
// advert, log line), free driving, the panel's freeze and confirm, and the navigation
// picture and voice. Built the way the road scene builds it.
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/car/car_rig.h"
#include "content/cockpit/cockpit_kit.h"
#include "content/cockpit/road_examiner_kit.h"
#include "content/kit/scenery.h"
#include "engine/render/render_system.h"
#include "engine/ui/canvas.h"
#include "engine/ui/selectable.h"
#include "game/cockpit/gear_swich.h"
#include "game/cockpit/road_penalty_table.h"
#include "game/cockpit/scene_juhang.h"
#include "tests/game/game_world.h"

namespace {

using game::RoadPanel;
using game::RoadTone;
using game::SceneJuhang;
using SoundRef = engine::Ref<engine::AudioSource>;

// Holds one built road scene per test. The log sink is in place before anything is built, so
// `events` also catches what the construction logs; tests read their expectations from the
// examiner's fields and from these events.
struct RoadFixture : test::GameWorld {
    content::RoadExaminer r;
    SceneJuhang* e = nullptr;
    // The examiner judges by this car: the free-driving test switches the mode by changing its
    // tag.
    engine::Object* car = nullptr;
    std::vector<engine::LogEvent> events;

    // The sink keeps `this`, so the fixture has to stay where it was constructed; the tests hold
    // it as a local. The build order is fixed by the arguments: the cockpit needs the rig, and the
    // examiner needs both the cockpit and the rig's car.
    RoadFixture() {
        w.log().add_sink([this](const engine::LogEvent& ev) { events.push_back(ev); });
        w.begin_batch();
        content::kit::ground(w, "Ground", {0, 0, 0}, {400, 400},
                             engine::render::make_material({0.3f, 0.3f, 0.3f, 1}));
        content::CarRig rig = content::build_car(w, content::kSaloon, {0, 0.05f, 0}, 0, "MainCar");
        content::Cockpit c = content::build_cockpit(w, rig);
        r = content::add_road_examiner(w, c, rig.car);
        w.end_batch();
        e = r.examiner;
        car = rig.car;
        frames(2);
    }
    // An event counts when its kind is equal and its text contains `part`. An empty `part` is
    // found in every text, so `count("penalty", "")` gives the number of all penalty events.
    int count(const char* kind, const std::string& part) const {
        int n = 0;
        for (const auto& ev : events)
            n += ev.kind == kind && ev.text.find(part) != std::string::npos;
        return n;
    }
    /// Back to a fresh test between cases: full score, panel down, tones silent.
    void reset() {
        // The tones go first, since a tone left running from one case would be taken for the next
        // case's tone.
        for (SoundRef s : {e->gamjum, e->silkyuck, e->endment2, e->endment3}) s->stop();
        e->gamjumokwin();
        // Penalties add up, so without this a case after a 10-point one would start at 90.
        // `scoretext` is not rewritten here; the next counted penalty does that.
        e->score = 100;
        // Cleared last, so that nothing logged by the confirmation above is counted for the next
        // case.
        events.clear();
    }
};

// What one code must do to a test that still has its full score. Disqualifications carry 100
// points, which brings the score to 0.
struct Row {
    int code;
    RoadPanel kind;
    int points;           // taken off a full score
    const char* message;  // null: the panel keeps the texts it had
    const char* score_text;
    RoadTone tone;
    bool advert;
};

constexpr RoadPanel None = RoadPanel::None, D = RoadPanel::Deduction,
                    Q = RoadPanel::Disqualification, E = RoadPanel::End;
constexpr RoadTone Ding = RoadTone::Penalty, Out = RoadTone::Disqualification,
                   Pass = RoadTone::Pass, Fail = RoadTone::Fail;
constexpr const char* kOut = "取消资格";

// One row for each code of the game's penalty table. Texts are compared exactly, so the trailing
// spaces in some messages matter. Two rows stand out: 10 takes points without a panel, and 28
// disqualifies but leaves the panel's texts alone. Code 46 ends the test without touching the
// score, yet asks for the advert as a disqualification does.
const Row kRows[] = {
    {1, D, 10, "这是违反停止线的惩罚。", "-10分", Ding, false},
    {5, D, 7, "在前途变更禁止场所变更前途", "-7分", Ding, false},
    {10, None, 10, nullptr, nullptr, Ding, false},
    {12, Q, 100, "违反行人保护规定的行为将被取消。", kOut, Out, true},
    {14, D, 5, "道路边缘区域禁止通行。", "-5分", Ding, false},
    {15, Q, 100, "由于驾驶能力不足，无法进入步行者道路。 ", kOut, Out, true},
    {16, Q, 100, "因侵犯中央线而失去资格。 ", kOut, Out, true},
    {17, D, 5, "因侵犯其他车道而被扣分。", "-5分", Ding, false},
    {18, Q, 100, "因交通事故失去资格。", kOut, Out, true},
    {19, D, 7, "通过酒精车的旁边时没有确保间隔的减分。", "-7分", Ding, false},
    {20, D, 5, "在前途变更禁止场所变更前途", "-5分", Ding, false},
    {21, D, 7, "这是超出制动范围的一种推论。 刹车几次。", "-7分", Ding, false},
    {22, D, 5, "等待信号时，N档（非空档）和制动器未施加", "-5分", Ding, false},
    {23, D, 10, "扣除出发时间延迟。", "-10分", Ding, false},
    {24, D, 10, "如果向左或向右转，则会从书面行为课中扣除。", "-10分", Ding, false},
    {25, D, 7, "这是在交叉路口输入左转弯引导线的一种推论。", "-7分", Ding, false},
    {26, D, 7, "如果在交叉路口内向右转，交叉路口将不会停留在右边缘，并且会被扣除。", "-7分", Ding,
     false},
    {28, Q, 100, nullptr, nullptr, Out, true},
    {29, D, 7, "对于不遵守转向信号灯的处罚。", "-7分", Ding, false},
    {30, D, 7, "为了不停止方向转换信号而扣除点数。", "-7分", Ding, false},
    {31, D, 7, "在掉头期间扣除非试用左转信号。", "-7分", Ding, false},
    {32, D, 7, "如果您改变路线，将从未执行的改变信号中扣除。", "-7分", Ding, false},
    {33, D, 7, "打开转向信号后，请勿立即转向车道。 这是一个推论。", "-7分", Ding, false},
    {34, D, 7, "事业变更完成后，因不停止变更信号而扣除积分。", "-7分", Ding, false},
    {35, D, 7, "由于过度的职业变化而扣除积分。", "-7分", Ding, false},
    {36, Q, 100, "我没有参加考试的资格。", kOut, Out, true},
    {37, Q, 100, "您没有资格超过慢速区域中指定的速度", kOut, Out, true},
    {39, D, 5, "这是不遵守出发信号的推论。", "-5分", Ding, false},
    {40, D, 5, "扣除未能停止启动信号的可能性。", "-5分", Ding, false},
    {41, D, 3, "这是进入停车场排队的惩罚。", "-3分", Ding, false},
    {42, Q, 100, "您没有资格参加比赛，因为您无法在3分钟内进入停车线。 ", kOut, Out, true},
    {43, D, 3, "3分钟内扣除未完成的停车费用。", "-3分", Ding, false},
    {44, D, 5, "完成后扣除违反停车方法的费用。 检查发动机是否未停止，驻车制动器和档位P。", "-5分",
     Ding, false},
    {45, E, 0, "祝贺你，合格了。", "合格", Pass, false},
    {46, E, 0, "对不起。 这无关紧要。", "失败", Fail, true},
    {47, Q, 100, "我因违反信号而丧失参赛资格。", kOut, Out, true},
};

// The examiner and the cockpit controller point at each other: `imt3` leads to the cockpit, whose
// `imt4` must lead back to this same examiner.
TEST(RoadExaminer, OnCreationItSetsUpTheCockpitAndTheScreen) {
    RoadFixture f;
    EXPECT_EQ(f.e->imt3->checkScene, 0);
    EXPECT_EQ(f.e->imt3->keyready, 1);
    EXPECT_EQ(f.e->imt3->imt4.get(), f.e);
    const auto& screen = engine::render::render_system(f.w).screen_request();
    EXPECT_TRUE(screen.never_sleep && screen.fullscreen);
    EXPECT_EQ(screen.width, 1280);
    EXPECT_EQ(screen.height, 720);
}

TEST(RoadExaminer, EveryCodeTakesItsPointsShowsItsPanelAndPlaysItsTone) {
    // A code added to the game's table without a row here stops the test before any case runs.
    ASSERT_EQ(game::road_penalties().size(), std::size(kRows));
    RoadFixture f;
    auto& e = *f.e;
    for (const Row& r : kRows) {
        f.reset();
        // Neither text occurs in the table, so a row with null texts can show that the old ones
        // were kept, and the other rows that theirs were written.
        e.gamjumtxt->text = "前一条";
        e.gamjumtxt2->text = "-1分";
        // Set to 1 so that the 0 expected below has to come from `Gamjum` itself.
        e.gamjumkey = 1;
        e.Gamjum(r.code);
        // Code 41 leaves 100 - 3 = 97, code 12 leaves 100 - 100 = 0, and the end codes 45 and 46
        // leave 100.
        const int left = 100 - r.points;
        EXPECT_EQ(e.score, left) << r.code;
        EXPECT_EQ(e.scoretext->text, std::to_string(left)) << r.code;
        EXPECT_EQ(e.gamjumkey, 0) << r.code;
        EXPECT_EQ(e.gamjumokchk, 0) << r.code;
        EXPECT_EQ(e.PanelAnim->active_self(), r.kind != None) << r.code;
        if (r.kind != None) {
            // A deduction has `ButtonCh` to itself. A disqualification shows `ButtonCh2` and
            // `ButtonCh3` together, and an end panel shows `ButtonCh3` without `ButtonCh2`.
            EXPECT_EQ(e.ButtonCh->active_self(), r.kind == D) << r.code;
            EXPECT_EQ(e.ButtonCh2->active_self(), r.kind == Q) << r.code;
            EXPECT_EQ(e.ButtonCh3->active_self(), r.kind != D) << r.code;
        }
        EXPECT_EQ(e.gamjumtxt->text, r.message ? r.message : "前一条") << r.code;
        EXPECT_EQ(e.gamjumtxt2->text, r.score_text ? r.score_text : "-1分") << r.code;
        // All four tones are checked for each row, so a second tone sounding beside the right one
        // fails too.
        EXPECT_EQ(e.gamjum->is_playing(), r.tone == Ding) << r.code;
        EXPECT_EQ(e.silkyuck->is_playing(), r.tone == Out) << r.code;
        EXPECT_EQ(e.endment2->is_playing(), r.tone == Pass) << r.code;
        EXPECT_EQ(e.endment3->is_playing(), r.tone == Fail) << r.code;
        EXPECT_EQ(f.count("host", "ShowGameOver"), r.advert ? 1 : 0) << r.code;
        // The closing bar pins the whole number: code 5 must log "road 5 score 93 |", and a score
        // cut to 9 would not match.
        EXPECT_EQ(f.count("penalty", fmt::format("road {} score {} |", r.code, left)), 1) << r.code;
    }
}

// Both flags start at 1, so finding them at 0 proves that they are written even for a code with no
// penalty. No reset is needed between codes, because the score must stay at 100 throughout.
TEST(RoadExaminer, UnknownCodesOnlyWriteTheTwoFlags) {
    RoadFixture f;
    auto& e = *f.e;
    // Takes gaps inside the table as well as values below its first code and above its last one,
    // 47.
    for (int code : {-1, 0, 2, 3, 4, 6, 9, 11, 13, 27, 38, 48, 50}) {
        e.gamjumkey = 1;
        e.gamjumokchk = 1;
        e.Gamjum(code);
        EXPECT_EQ(e.gamjumkey, 0) << code;
        EXPECT_EQ(e.gamjumokchk, 0) << code;
        EXPECT_EQ(e.score, 100) << code;
        EXPECT_FALSE(e.PanelAnim->active_self()) << code;
        EXPECT_FALSE(e.gamjum->is_playing() || e.silkyuck->is_playing()) << code;
    }
    EXPECT_EQ(f.count("penalty", ""), 0);
}

// The codes run one after another without a reset, so a single one that counted would still show
// in the score at the end.
TEST(RoadExaminer, FreeDrivingChangesNothing) {
    RoadFixture f;
    auto& e = *f.e;
    f.car->set_tag("FreeJuhang");
    e.gamjumkey = 1;
    e.gamjumokchk = 1;
    for (const Row& r : kRows) e.Gamjum(r.code);
    EXPECT_EQ(e.score, 100);
    EXPECT_EQ(e.scoretext->text, "100");
    EXPECT_FALSE(e.PanelAnim->active_self());
    EXPECT_EQ(e.gamjumtxt->text, "");
    EXPECT_FALSE(e.gamjum->is_playing() || e.silkyuck->is_playing());
    // The flags keep their 1 here, unlike after an unknown code: free driving has to be ruled out
    // before `Gamjum` writes them.
    EXPECT_EQ(e.gamjumkey, 1);
    EXPECT_EQ(e.gamjumokchk, 1);
    EXPECT_EQ(f.count("penalty", ""), 0);
    EXPECT_EQ(f.count("host", ""), 0);
}

TEST(RoadExaminer, PenaltiesInARow) {
    RoadFixture f;
    auto& e = *f.e;
    // Two disqualifications: still 0, the second message replaces the first.
    e.Gamjum(12);
    e.Gamjum(16);
    // The second 100 points must not push the score below zero.
    EXPECT_EQ(e.score, 0);
    EXPECT_EQ(e.gamjumtxt->text, "因侵犯中央线而失去资格。 ");
    // A deduction, then 28: disqualified under the deduction's texts.
    f.reset();
    // Leaves 95 and the texts that code 28, having none of its own, must keep on the panel.
    e.Gamjum(14);
    e.Gamjum(28);
    EXPECT_EQ(e.score, 0);
    EXPECT_EQ(e.gamjumtxt->text, "道路边缘区域禁止通行。");
    EXPECT_EQ(e.gamjumtxt2->text, "-5分");
    EXPECT_FALSE(e.ButtonCh->active_self());
    EXPECT_TRUE(e.ButtonCh2->active_self() && e.ButtonCh3->active_self());
    // Code 35 during a U-turn: nothing at all.
    f.reset();
    e.GvarOut = 701;
    // Still 1 afterwards, which shows that the U-turn case leaves before the flags are cleared.
    e.gamjumokchk = 1;
    e.Gamjum(35);
    EXPECT_EQ(e.score, 100);
    EXPECT_FALSE(e.PanelAnim->active_self() || e.gamjum->is_playing());
    EXPECT_EQ(e.gamjumokchk, 1);
    e.GvarOut = 0;
    e.Gamjum(35);
    // With `GvarOut` back at 0 the same code counts again: 100 - 7 = 93.
    EXPECT_EQ(e.score, 93);
}

// Follows the freeze through its stages: `Gamjum` raises the panel, the next frame sets
// `gamjumkey` and stops the clock, the frame after the tone's end clears the key and pauses the
// listener, and the confirmation undoes both.
TEST(RoadExaminer, ThePanelStopsTimeAtItsToneAndSoundAfterItUntilConfirmed) {
    RoadFixture f;
    auto& e = *f.e;
    auto& clock = f.w.clock();
    auto& audio = engine::audio(f.w);
    e.Gamjum(14);
    EXPECT_EQ(clock.scale(), 1) << "the panel alone does not stop the world";
    f.frames(1);
    EXPECT_EQ(e.gamjumkey, 1);
    EXPECT_EQ(clock.scale(), 0);
    EXPECT_FALSE(audio.listener_paused()) << "the tone is heard out";
    // The tone has to run to its end while the clock's scale is 0. Pausing the listener together
    // with the clock would cut it off.
    ASSERT_TRUE(f.until([&] { return !e.gamjum->is_playing(); }, 5));
    f.frames(1);
    EXPECT_EQ(e.gamjumkey, 0);
    EXPECT_EQ(clock.scale(), 0);
    EXPECT_TRUE(audio.listener_paused());
    // Confirmed with the panel's own button.
    e.ButtonCh->get<engine::ui::Button>()->press();
    EXPECT_EQ(e.gamjumokchk, 1);
    EXPECT_EQ(clock.scale(), 1);
    EXPECT_FALSE(audio.listener_paused());
    EXPECT_FALSE(e.PanelAnim->active_self());
    EXPECT_EQ(e.gamjumtxt->text, "");
    EXPECT_EQ(e.gamjumtxt2->text, "");
    EXPECT_TRUE(e.Button1->is_playing());
    // Half a second's worth of frames at 60 a second, to see that the confirmed panel does not
    // stop the clock again.
    f.frames(30);
    EXPECT_EQ(clock.scale(), 1);
    // Code 10 rings but shows no panel, so nothing stops.
    e.Gamjum(10);
    f.frames(2);
    EXPECT_EQ(clock.scale(), 1);
    // Confirming gives no points back: 100 - 5 for code 14 - 10 for code 10 = 85.
    EXPECT_EQ(e.score, 85);
}

/// `Navi2` for a picture set, a direction and a distance: the cell shown (x, y from the
/// top, w, h) or none, and the voice played or none.
struct NaviCase {
    int set, direction, distance;
    bool shown;
    float top;  // the cell's top, from the picture's top
    // A pointer to member, so the table can name a voice before any examiner exists; null means
    // that all voices stay silent.
    SoundRef SceneJuhang::*voice;
};
// Cells lie 0.16 apart. In set 4 the U-turn shares the left turn's cell at 0.34 and differs by its
// voice alone, while set 3 has no U-turn picture. A distance of 50 shows the cell but has no
// voice.
const NaviCase kNavi[] = {
    {3, 1, 300, true, 0.82f, &SceneJuhang::Left_300},
    {3, 2, 100, true, 0.50f, &SceneJuhang::Right_100},
    {3, 3, 10, true, 0.66f, &SceneJuhang::Str_10},
    {3, 4, 300, false, 0, nullptr},
    {4, 1, 10, true, 0.34f, &SceneJuhang::Left_10},
    {4, 2, 300, true, 0.02f, &SceneJuhang::Right_300},
    {4, 3, 100, true, 0.18f, &SceneJuhang::Str_100},
    {4, 4, 100, true, 0.34f, &SceneJuhang::Uturn_100},
    {4, 4, 10, true, 0.34f, &SceneJuhang::Uturn_10},
    {4, 2, 50, true, 0.02f, nullptr},
    {5, 1, 300, false, 0, nullptr},
    {4, 0, 300, false, 0, nullptr},
};
constexpr SoundRef SceneJuhang::*kVoices[] = {
    &SceneJuhang::Left_300,  &SceneJuhang::Left_100,  &SceneJuhang::Left_10,
    &SceneJuhang::Right_300, &SceneJuhang::Right_100, &SceneJuhang::Right_10,
    &SceneJuhang::Str_300,   &SceneJuhang::Str_100,   &SceneJuhang::Str_10,
    &SceneJuhang::Uturn_300, &SceneJuhang::Uturn_100, &SceneJuhang::Uturn_10,
};

TEST(RoadExaminer, NavigationPictureAndVoice) {
    RoadFixture f;
    auto& e = *f.e;
    // Matches no cell, so finding it unchanged proves that a case without a picture left the
    // rectangle alone.
    const engine::Vec4 untouched{0.5f, 0.5f, 0.25f, 0.25f};
    for (const NaviCase& c : kNavi) {
        const std::string where =
            fmt::format("set {} direction {} at {}", c.set, c.direction, c.distance);
        for (auto v : kVoices) (e.*v)->stop();
        e.navi2->set_active(false);
        e.Navi2RawImg->uv_rect = untouched;
        e.Navi2Var = c.set;
        e.NaviVar = c.direction;
        e.NaviDistance = c.distance;
        e.Navi2();
        EXPECT_EQ(e.navi2->active_self(), c.shown) << where;
        const engine::Vec4 uv = e.Navi2RawImg->uv_rect;
        if (c.shown) {
            EXPECT_NEAR(uv.x, 0, 1e-6f) << where;
            EXPECT_NEAR(uv.y, c.top, 1e-5f) << where;
            EXPECT_NEAR(uv.z, 1, 1e-6f) << where;
            EXPECT_NEAR(uv.w, 0.15f, 1e-6f) << where;
        } else {
            EXPECT_EQ(uv, untouched) << where;
        }
        // With a null `voice` no entry compares equal, so every one of the twelve must be silent.
        for (auto v : kVoices) EXPECT_EQ((e.*v)->is_playing(), v == c.voice) << where;
    }
    e.Navi2Var = 11;
    e.Navi2();
    EXPECT_FALSE(e.navi2->active_self());
}

TEST(RoadExaminer, ThePromptFadesInWhileOpen) {
    RoadFixture f;
    auto* group = f.r.NaviObject2->get<engine::ui::CanvasGroup>();
    ASSERT_NE(group, nullptr);
    ASSERT_EQ(f.r.NaviSprite.size(), 4u);
    for (const auto& s : f.r.NaviSprite) EXPECT_NE(s, nullptr);
    f.r.NaviObject2->set_active(true);
    f.r.NaviAnim->set_bool("Open", true);
    f.seconds(0.5);
    EXPECT_NEAR(group->alpha, 1, 1e-4f);
    f.r.NaviAnim->set_bool("Open", false);
    f.seconds(0.7);
    EXPECT_NEAR(group->alpha, 0, 1e-4f);
}

}  // namespace
