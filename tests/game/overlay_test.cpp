// The publisher's overlay: the music and its setting across runs, the tip's counted-down
// button, and the relay that hands a value back once the player has gone on.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "content/kit/overlay_kit.h"
#include "engine/store/world_prefs.h"
#include "engine/ui/build.h"
#include "game/flow/pref_keys.h"
#include "game/flow/tavo_canvas.h"
#include "tests/game/game_world.h"

namespace {

namespace pref = game::pref;
using game::Tavo_BgmManager;
using game::Tavo_PausePanelManager;

/// A run of the game on the store at `path`: the overlay and a music setting on a canvas.
struct MusicRun {
    engine::World w;
    game::Tavo_MusicSetting* setting = nullptr;

    // The store is installed before the overlay is built, so the music manager and its setting can
    // find values saved by an earlier run. The two frames then let them start up.
    explicit MusicRun(const std::string& path) {
        engine::store::install_prefs(w, path);
        engine::ui::install_ui(w);
        w.begin_batch();
        content::kit::add_overlay(w);
        setting =
            &content::kit::add_music_setting(engine::ui::add_canvas(w, "Canvas"), {0, 0}, {0, 0});
        w.end_batch();
        frames(2);
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) w.frame(1.0 / 60);
    }
    // Dereferences the manager without a check, so it may be called only while the overlay's
    // manager exists.
    engine::AudioSource& music() { return *Tavo_BgmManager::instance(w)->_aud; }
};

TEST(Music, AFirstRunPlaysAtSixTenthsAndTurningItOffLastsIntoTheNextRun) {
    const std::string store = testing::TempDir() + "overlay_music.db";
    // A file left behind by an interrupted run would supply saved settings, and this would no
    // longer be a first run.
    std::filesystem::remove(store);
    {
        // The inner block destroys this world before the second run opens the same file, so the
        // second can learn the settings only from the store.
        MusicRun run(store);
        EXPECT_TRUE(run.music().is_playing());
        EXPECT_FLOAT_EQ(run.music().volume, 0.6f);
        EXPECT_TRUE(run.music().loop);
        EXPECT_TRUE(run.music().ignore_listener_pause);  // frozen menus keep it
        EXPECT_TRUE(run.setting->_BGMController->is_on);
        EXPECT_EQ(run.setting->_volumeValue->text, "音量：6");

        // The slider counts in tenths: 3 sets a volume of 0.3 at once, just as the starting 0.6 is
        // captioned 6.
        run.setting->_volumeSlider->set_value(3);
        EXPECT_FLOAT_EQ(run.music().volume, 0.3f);
        run.setting->_BGMController->set_is_on(false);
        run.frames(1);
        EXPECT_FALSE(run.music().is_playing());
    }
    MusicRun again(store);
    EXPECT_EQ(engine::store::prefs(again.w).get_int(pref::kBgmType), 0);
    EXPECT_FALSE(again.music().is_playing());
    EXPECT_FALSE(again.setting->_BGMController->is_on);
    // The volume is kept separately from the on/off choice, so it comes back as 0.3 although the
    // music stays off.
    EXPECT_FLOAT_EQ(again.music().volume, 0.3f);
    EXPECT_EQ(again.setting->_volumeValue->text, "音量：3");
    std::filesystem::remove(store);
}

TEST(Music, ALaterManagerGivesWayToTheFirst) {
    test::GameWorld gw;
    content::kit::add_overlay(gw.w);
    Tavo_BgmManager* first = Tavo_BgmManager::instance(gw.w);
    gw.w.create("Copy")->add<Tavo_BgmManager>();
    // Gives the second manager a frame in which to withdraw. The count below then shows that it is
    // gone, not merely passed over by instance().
    gw.frames(1);
    EXPECT_EQ(Tavo_BgmManager::instance(gw.w), first);
    EXPECT_EQ(gw.w.find_components<Tavo_BgmManager>().size(), 1u);
}

/// A scene element that asked for a tip and waits for its value.
class Waiter : public engine::Component {
    JIAKAO_COMPONENT(Waiter)
  public:
    std::string got;
    void Take(std::string v) { got = std::move(v); }
    void Keep(std::string v) { got = std::move(v); }  ///< not for outside callers
};
void Waiter::describe(engine::TypeBuilder<Waiter>& t) {
    // The two operations store the value in the same way and differ only in the FromOutside mark,
    // so `got` shows whether the relay respects that mark.
    t.op("Take", &Waiter::Take, engine::FromOutside).op("Keep", &Waiter::Keep);
}

struct Panels {
    test::GameWorld gw;
    Tavo_PausePanelManager* m = nullptr;
    Panels() {
        content::kit::add_overlay(gw.w);
        m = Tavo_PausePanelManager::instance(gw.w);
        gw.frames(1);
    }
    engine::ui::Button* tip_button() {
        return m->TipPanel->get_in_children<engine::ui::Button>(true);
    }
    engine::ui::Button* pause_button() {
        return m->PausePanel->get_in_children<engine::ui::Button>(true);
    }
};

TEST(PausePanels, TheRelayHandsTheValueBackOnlyToAnOperationCallableFromOutside) {
    struct Case {
        const char* method;
        const char* arrives;  ///< what the waiter gets
    };
    // Keep expects an empty string, meaning that the call never arrives.
    for (const Case c : {Case{"Take", "7"}, Case{"Keep", ""}}) {
        SCOPED_TRACE(c.method);
        Panels p;
        std::vector<std::string> errors;
        p.gw.w.log().add_sink([&](const engine::LogEvent& e) {
            if (e.kind == "error") errors.push_back(e.text);
        });
        engine::Object& caller = *p.gw.w.create("Garage");
        auto* waiter = caller.add<Waiter>();
        p.m->ShowTip(caller, c.method, "7", "看完视频即可解锁");
        // The caller carries this suffix for as long as the relay is pending and gets its old name
        // back at the end, so a lookup by its plain name fails in between.
        EXPECT_EQ(caller.name(), "Garage_Pendra");
        engine::Object& other = *p.gw.w.create("Shop");
        p.m->ShowTip(other, "Take", "9", "另一个弹窗");  // refused: one relay at a time
        EXPECT_EQ(other.name(), "Shop");
        EXPECT_TRUE(p.m->TipPanel->active_self());

        // The text must stay that of the relay's tip: a reminder that replaced it would hide what
        // the player is being asked to confirm.
        p.m->ShowTip();  // the periodic reminder, while the relay waits
        EXPECT_EQ(p.m->TipPanelText->text, "看完视频即可解锁");

        p.m->TipButton();  // "好的": the pause panel follows, freezing the game
        EXPECT_FALSE(p.m->TipPanel->active_self());
        EXPECT_TRUE(p.m->PausePanel->active_self());
        EXPECT_EQ(p.gw.w.clock().scale(), 0.0f);
        EXPECT_FALSE(p.pause_button()->interactable);
        // The clock's scale is 0 here, so a countdown in game time would never finish and the
        // pause button would stay locked.
        p.gw.seconds(2.1);  // real time, while the game stands still
        EXPECT_TRUE(p.pause_button()->interactable);

        p.m->PauseButton();  // "继续游戏"
        EXPECT_EQ(p.gw.w.clock().scale(), 1.0f);
        p.gw.seconds(0.2);
        EXPECT_EQ(waiter->got, c.arrives);
        EXPECT_EQ(caller.name(), "Garage");
        EXPECT_FALSE(p.m->relay_pending());
        // `arrives[0]` is the terminating zero for an empty string, so the refused Keep expects
        // exactly one error and the delivered Take none.
        EXPECT_EQ(errors.size(), c.arrives[0] ? 0u : 1u);

        p.m->ShowTip();  // with the relay done the reminder shows again
        EXPECT_EQ(p.m->TipPanelText->text, p.m->health_tip);
    }
}

TEST(PausePanels, TheTipButtonCountsThreeTwoOneThenShowsItsCaption) {
    Panels p;
    p.gw.w.clock().set_scale(0);  // counted in real time: a frozen game counts too
    p.m->ShowTip("请稍候", 3);
    engine::ui::Button& b = *p.tip_button();
    engine::ui::Text& caption = *b.object().get_in_children<engine::ui::Text>(true);
    std::vector<std::string> shown;
    for (int i = 0; i < 4 * 60; ++i) {
        // Only changes of caption are stored, which reduces 240 frames to four entries. The empty
        // check comes first because back() on an empty vector is undefined.
        if (shown.empty() || shown.back() != caption.text) shown.push_back(caption.text);
        if (caption.text != "好的") {
            EXPECT_FALSE(b.interactable) << caption.text;
        }
        p.gw.frames(1);
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"好的(3)", "好的(2)", "好的(1)", "好的"}));
    EXPECT_TRUE(b.interactable);
}

TEST(TipTimer, ComesAtSixtySecondsCountsItsConfirmDownAndAgainEveryFortyEight) {
    test::GameWorld gw;
    game::TipTimer& timer = content::kit::add_tip_timer(engine::ui::add_canvas(gw.w, "Canvas"));
    std::vector<std::string> said;
    game::tavo_events(gw.w).ShowPausePanel.add([&](std::string s) { said.push_back(s); });
    // Stops just short of the minute; the next 0.2 seconds cross it, so the tip's arrival is
    // pinned between 59.9 and 60.1.
    gw.seconds(59.9);
    EXPECT_FALSE(timer.TipPanel->active_self());
    gw.seconds(0.2);
    ASSERT_TRUE(timer.TipPanel->active_self());
    EXPECT_EQ(timer.Confirm_Text->text, "3");
    EXPECT_FALSE(timer.Confirm_btn->interactable);
    // The caption drops once a second from the tip's arrival: 3 at 60, 2 at 61, 1 at 62, and the
    // confirm caption at 63. This lands at about 62.1.
    gw.seconds(2);
    EXPECT_EQ(timer.Confirm_Text->text, "1");
    gw.seconds(1);
    EXPECT_EQ(timer.Confirm_Text->text, "确认");
    EXPECT_TRUE(timer.Confirm_btn->interactable);
    timer.Confirm_btn->press();
    EXPECT_FALSE(timer.TipPanel->active_self());
    EXPECT_EQ(said, std::vector<std::string>{"继续游戏"});
    // The 48 seconds run from the tip's appearance, not from the confirmation. Some 3 have gone
    // by, so 45 more lead to about 108.1, just past 60 + 48.
    gw.seconds(48 - 3);
    EXPECT_TRUE(timer.TipPanel->active_self());
}

}  // namespace
