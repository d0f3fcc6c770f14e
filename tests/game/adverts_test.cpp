// The host bridge and the advert placements: the lines a failed call logs, the callback table
// as the only way in, the unlock fallbacks, rewarded videos, the click-counting button and
// the scene-wide listeners.
#include <gtest/gtest.h>
#include "engine/core/application.h"

#include <string>
#include <vector>

#include "content/kit/ad_objects.h"
#include "engine/store/world_prefs.h"
#include "engine/ui/selectable.h"
#include "engine/ui/toggle.h"
#include "game/ads/ad_manager.h"
#include "game/ads/ad_requests.h"
#include "game/ads/click_ad.h"
#include "game/ads/scene_adverts.h"
#include "game/ads/tavo_ad_manager.h"
#include "game/host/host_callbacks.h"
#include "game/host/host_calls.h"
#include "tests/game/game_world.h"

namespace {

using engine::HostCall;
using game::Failure;
namespace ads = game::ads;

/// Stands in for the garage ("Demo manager"): the unlock callback stores the key, and an
/// operation outside the callback table counts its calls.
class FakeGarage : public engine::Component {
    JIAKAO_COMPONENT(FakeGarage)
  public:
    // Both counters let a test tell a refused callback from a delivered one: a refusal must leave
    // them at zero.
    int resets = 0;
    int unlocks = 0;
    void CarSelectokCallBack(std::string CarNum) {
        ++unlocks;
        // The text received is itself the store key, so unlocking "5" is read back with
        // get_int("5"), and another spelling of the same number would land under a different key.
        engine::store::prefs(world()).set_int(CarNum, 1);
    }
    void ResetAll() { ++resets; }
};

// Both operations are registered with the same FromOutside flag. That way, when the host route
// refuses ResetAll, the registration cannot be the cause, and the test isolates the callback
// table.
void FakeGarage::describe(engine::TypeBuilder<FakeGarage>& t) {
    t.op("CarSelectokCallBack", &FakeGarage::CarSelectokCallBack, engine::FromOutside);
    t.op("ResetAll", &FakeGarage::ResetAll, engine::FromOutside);
}

// A world that keeps its log events for counting. The sink is added before install_host, so lines
// logged during the installation are recorded too. The sink holds a pointer to this object, so an
// AdWorld must stay where it was built.
struct AdWorld : test::GameWorld {
    std::vector<engine::LogEvent> events;
    AdWorld() {
        w.log().add_sink([this](const engine::LogEvent& e) { events.push_back(e); });
        game::install_host(w);
    }
    // Counts exact matches of kind and text; a line with anything added before or after does not
    // count. Use containing() when just part of the line is known.
    int count(const std::string& kind, const std::string& text) const {
        int n = 0;
        for (const auto& e : events) n += e.kind == kind && e.text == text;
        return n;
    }
    int containing(const std::string& kind, const std::string& part) const {
        int n = 0;
        for (const auto& e : events) n += e.kind == kind && e.text.find(part) != std::string::npos;
        return n;
    }
    // Requests are recorded under the kind "host", apart from the "log" lines a failure writes. A
    // call with arguments is recorded with them, as in "unlockCar(five)", so the bare method name
    // matches just calls made without any.
    int host_calls(const std::string& method) const { return count("host", method); }
    // Creates a new garage object on each call, so call it once per test and keep the reference.
    // The object needs this name because callbacks find their target by it.
    FakeGarage& garage() { return *w.create(game::kGarageObject)->add<FakeGarage>(); }
};

TEST(HostFailureLines, EachCallerHasItsOwnLine) {
    const HostCall none{"ShowADOnPlay", {}};
    // The expected line shows parameter names in place of these three values: the text depends on
    // the method called and not on what was passed to it.
    const HostCall three{"ShowVideo", {"Tavo_RewardManager", "RewardCallBack", ""}};
    const struct {
        Failure f;
        HostCall c;
        std::string line;
    } cases[] = {
        {Failure::Interface, none, "接口：ShowADOnPlay()没有实现"},
        {Failure::Interface, three,
         "接口：ShowVideo(string _gameobject, string _method, string _value)没有实现"},
        {Failure::BareName, {"ShowGameOver", {}}, "ShowGameOver"},
        {Failure::Sentence, {"ShowOPPO", {}}, "接口：ShowOPPO没有实现。"},
        {Failure::Silent, none, ""},
    };
    // The same argument-free call appears under both Interface and Silent, so the difference
    // between those two results comes from the failure kind alone.
    for (const auto& c : cases) EXPECT_EQ(game::failure_line(c.f, c.c), c.line) << c.line;
}

TEST(HostFailureLines, WithoutAHostEveryRequestIsLoggedAndNothingWaits) {
    AdWorld f;
    // The placement's name differs from the host method it asks for: ShowTestTable ends up as a
    // request for ShowTestChaPing, which is what the logged line names.
    ads::tavo(f.w, ads::Placement::ShowTestTable);
    ads::game_over(f.w);
    ads::OV_ClickAD::ShowAD(f.w, "ShowVIVO");
    ads::TavoADManager::ShowVideoAD(f.w, "A", "B", "C");
    auto* click = f.w.create("Button")->add<ads::ClickAD>();
    // With its fields left at their defaults, the first press already makes a request, and it goes
    // to ShowADOnAnyWhere.
    click->OnPointerDown();
    EXPECT_EQ(f.count("log", "接口：ShowTestChaPing()没有实现"), 1);
    EXPECT_EQ(f.count("log", "ShowGameOver"), 1);
    EXPECT_EQ(f.count("log", "接口：ShowVIVO没有实现。"), 1);
    EXPECT_EQ(f.count("log",
                      "接口：ShowVideo(string _gameobject, string _method, string _value)没有实现"),
              1);
    EXPECT_EQ(f.host_calls("ShowADOnAnyWhere"), 1);  // ClickAD asked, and logged nothing
    EXPECT_EQ(f.containing("log", "ShowADOnAnyWhere"), 0);
    // Checked before exit_app as well as after it, so that the quit request seen below can come
    // from nothing but that call.
    EXPECT_FALSE(engine::application(f.w).quit_requested());
    ads::exit_app(f.w);  // the pause menu's exit: no host, so the game quits itself
    EXPECT_EQ(f.count("log", "游戏中的退出"), 1);
    EXPECT_EQ(f.containing("log", "OrvoExit"), 0);
    EXPECT_TRUE(engine::application(f.w).quit_requested());
}

TEST(HostCallbacks, OnlyTheTableReachesTheGame) {
    AdWorld f;
    FakeGarage& g = f.garage();
    // The operation is reachable by an ordinary message, but not as a host callback.
    EXPECT_FALSE(game::deliver_host_callback(f.w, {game::kGarageObject, "ResetAll", ""}));
    EXPECT_EQ(g.resets, 0);
    EXPECT_EQ(f.containing("warning", "ResetAll refused: not a callback the game takes"), 1);
    // The same operation that was just refused runs when sent as a plain message, which shows that
    // the garage could have received it.
    EXPECT_TRUE(f.w.send_message(game::kGarageObject, "ResetAll"));
    EXPECT_EQ(g.resets, 1);
    // A row's method on another object is refused too.
    EXPECT_FALSE(game::deliver_host_callback(f.w, {"Panel", "CarSelectokCallBack", "3"}));
    EXPECT_EQ(g.unlocks, 0);
}

TEST(HostCallbacks, AMalformedVehicleIndexChangesNothing) {
    AdWorld f;
    FakeGarage& g = f.garage();
    // Each entry breaks the index another way: "13" is one past the last vehicle, "-1" lies below
    // the first, "03" has a leading zero, "3 " a trailing space, and "99999999999" does not fit in
    // 32 bits.
    for (const char* bad : {"13", "-1", "03", "", "3 ", "x", "99999999999"}) {
        EXPECT_FALSE(
            game::deliver_host_callback(f.w, {game::kGarageObject, "CarSelectokCallBack", bad}))
            << bad;
        EXPECT_EQ(f.containing("warning", "is not a vehicle index (0 to 12)"), 1) << bad;
        // Emptied after each value so that the next pass can again expect exactly one warning;
        // otherwise the second pass would count two.
        f.events.clear();
    }
    EXPECT_EQ(g.unlocks, 0);
    // The highest index still accepted, which together with the refused "13" pins the upper bound
    // from both sides.
    EXPECT_TRUE(
        game::deliver_host_callback(f.w, {game::kGarageObject, "CarSelectokCallBack", "12"}));
    EXPECT_EQ(engine::store::prefs(f.w).get_int("12"), 1);
}

TEST(Unlocks, WithoutAHostTheVehicleUnlocksAtOnce) {
    AdWorld f;
    FakeGarage& g = f.garage();
    ads::unlock_car(f.w, "5");
    EXPECT_EQ(f.count("log", "unlockCar5"), 1);
    // No frame has run since the request, so the fallback reaches the garage's callback within
    // unlock_car itself, unlike the answered case, which waits a frame.
    EXPECT_EQ(g.unlocks, 1);
    EXPECT_EQ(engine::store::prefs(f.w).get_int("5"), 1);
    ads::unlock_car(f.w, "five");  // refused before the host is asked
    EXPECT_EQ(f.host_calls("unlockCar(five)"), 0);
    EXPECT_EQ(g.unlocks, 1);
}

TEST(Unlocks, AnAnsweringHostUnlocksWhenItCallsBack) {
    AdWorld f;
    FakeGarage& g = f.garage();
    // Scripts the host to answer unlockCar by calling back with "7". The request then counts as
    // taken, so neither the fallback nor its log line occurs.
    game::scripted_host(f.w).answer("unlockCar", "7");
    ads::unlock_car(f.w, "7");
    EXPECT_EQ(f.count("log", "unlockCar7"), 0);
    EXPECT_EQ(g.unlocks, 0);  // the callback comes with the next frame
    f.frames(1);
    EXPECT_EQ(g.unlocks, 1);
    EXPECT_EQ(engine::store::prefs(f.w).get_int("7"), 1);
}

TEST(Unlocks, AColourUnlocksAtOnceWithoutAHostAndTellsTheGarage) {
    AdWorld f;
    f.w.create(game::kAdManagerObject)->add<ads::ADManager>();
    int refreshed = 0;
    ads::set_colour_refresh(f.w, [&] { ++refreshed; });
    ads::unlock_colour(f.w, "Color_3");
    EXPECT_EQ(f.count("log", "编辑器回调"), 1);
    // A colour is stored as the text "UnLocked", whereas the garage stores the number 1 for a
    // vehicle, so the two have to be read with different getters.
    EXPECT_EQ(engine::store::prefs(f.w).get_text("Color_3"), "UnLocked");
    EXPECT_EQ(refreshed, 1);
    ads::unlock_colour(f.w, "carnum");  // no colour key: nothing stored
    EXPECT_EQ(engine::store::prefs(f.w).get_text("carnum"), "");
    EXPECT_EQ(refreshed, 1);
}

TEST(Rewards, ALaterRequestReplacesThePendingReward) {
    AdWorld f;
    int first = 0, second = 0;
    ads::rewarded(f.w, [&] { ++first; });
    ads::rewarded(f.w, [&] { ++second; });
    // Two requests but one ready line: the relay is set up by the first request and reused by the
    // second.
    EXPECT_EQ(f.count("log", "激励管理器已就绪"), 1);
    EXPECT_EQ(f.host_calls("ShowVideo(Tavo_RewardManager, RewardCallBack, )"), 2);
    engine::Object* relay = f.w.find(game::kRewardManagerObject);
    ASSERT_NE(relay, nullptr);
    EXPECT_TRUE(relay->kept_across_scenes());
    // No answer is scripted here, so the test plays the host and delivers the callback by hand.
    // Both requests name the same object and method, so the callback cannot say which one it
    // answers; the latest reward is run.
    EXPECT_TRUE(
        game::deliver_host_callback(f.w, {game::kRewardManagerObject, "RewardCallBack", ""}));
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
    // Nothing pending now: a second callback does nothing.
    EXPECT_TRUE(
        game::deliver_host_callback(f.w, {game::kRewardManagerObject, "RewardCallBack", ""}));
    EXPECT_EQ(second, 1);
}

TEST(Rewards, AnAnsweredVideoRewardsWithTheNextFrame) {
    AdWorld f;
    game::scripted_host(f.w).answer("ShowVideo", "");
    int rewarded = 0;
    ads::rewarded(f.w, [&] { ++rewarded; });
    EXPECT_EQ(rewarded, 0);
    f.frames(1);
    EXPECT_EQ(rewarded, 1);
    // The request itself is recorded as a "host" event, so this looks just for a failure line,
    // which an answered call must not write.
    EXPECT_EQ(f.containing("log", "ShowVideo"), 0);
}

TEST(Rewards, ACallbackWithNothingPendingDoesNothing) {
    AdWorld f;
    ads::TavoRewardManager::instance(f.w);
    EXPECT_TRUE(
        game::deliver_host_callback(f.w, {game::kRewardManagerObject, "RewardCallBack", ""}));
    EXPECT_EQ(f.containing("error", ""), 0);
    // A second relay destroys its own object; the first stays the instance.
    engine::Object* copy = f.w.create("Tavo_RewardManager2");
    copy->add<ads::TavoRewardManager>();
    // The duplicate's object is looked up after a frame has run, giving its removal time to take
    // effect.
    f.frames(1);
    EXPECT_EQ(f.w.find("Tavo_RewardManager2"), nullptr);
    EXPECT_EQ(&ads::TavoRewardManager::instance(f.w).object(),
              f.w.find(game::kRewardManagerObject));
}

TEST(ClickAD, ACountOfThreeRequestsEveryFourthPress) {
    AdWorld f;
    auto* click = f.w.create("Button")->add<ads::ClickAD>();
    click->弹出广告的点击次数 = 3;
    click->_adtype = static_cast<int>(ads::ADClass::ShowVIVO);
    std::vector<int> asked_at;
    for (int press = 1; press <= 12; ++press) {
        // Comparing the count before and after each press ties a request to the press that caused
        // it. With a count of 3, three presses pass and the fourth asks, then counting restarts:
        // 4, 8, 12.
        const int before = f.host_calls("ShowVIVO");
        click->OnPointerDown();
        if (f.host_calls("ShowVIVO") > before) asked_at.push_back(press);
    }
    EXPECT_EQ(asked_at, (std::vector<int>{4, 8, 12}));
    click->_adtype = 7;  // no advert kind: a warning, no request
    // Press 12 made a request, so the count starts afresh and these four presses reach the asking
    // point once, hence a single warning.
    for (int press = 0; press < 4; ++press) click->OnPointerDown();
    EXPECT_EQ(f.containing("warning", "_adtype 7 is no advert kind"), 1);
}

TEST(ClickAD, ShowOVCountsInTheStore) {
    AdWorld f;
    // With a limit of 2, the third call asks both methods and puts the stored count back to 0; the
    // fourth call, below, leaves it at 1. The count lives in the store under the given key, not in
    // a component.
    for (int i = 0; i < 3; ++i) ads::TavoADManager::ShowOV(f.w, "OVClicks", 2);
    EXPECT_EQ(f.host_calls("ShowOPPO"), 1);
    EXPECT_EQ(f.host_calls("ShowVIVO"), 1);
    EXPECT_EQ(engine::store::prefs(f.w).get_int("OVClicks"), 0);
    ads::TavoADManager::ShowOV(f.w, "OVClicks", 2);
    EXPECT_EQ(engine::store::prefs(f.w).get_int("OVClicks"), 1);
}

TEST(SceneAdverts, BothListenersMakeTwoRequestsPerClick) {
    AdWorld f;
    auto* button = f.w.create("Play")->add<engine::ui::Button>();
    engine::Object* hidden = f.w.create("Hidden");
    auto* hidden_button = f.w.create("Later", hidden)->add<engine::ui::Button>();
    hidden->set_active(false);
    auto* toggle = f.w.create("Music")->add<engine::ui::Toggle>();
    f.w.create("ShowADOnPlay")->add<ads::ShowADOnPlay>();
    f.w.create("ShowADOnAnyWhere")->add<ads::ShowADOnAnyWhere>();
    // The listeners need this frame to attach themselves to the controls; the clicks have to come
    // after it.
    f.frames(1);
    button->press();
    EXPECT_EQ(f.host_calls("ShowADOnPlay"), 1);
    EXPECT_EQ(f.host_calls("ShowADOnAnyWhere"), 1);
    toggle->set_is_on(!toggle->is_on);
    EXPECT_EQ(f.host_calls("ShowADOnPlay"), 2);
    EXPECT_EQ(f.host_calls("ShowADOnAnyWhere"), 2);
    // Invokes the event directly, since the button is still inactive under its hidden parent. The
    // totals add up over the test: button, toggle and this one make three for each listener.
    hidden_button->on_click.invoke();  // listened to although inactive at the start
    EXPECT_EQ(f.host_calls("ShowADOnPlay"), 3);
    EXPECT_EQ(f.host_calls("ShowADOnAnyWhere"), 3);
}

TEST(SceneAdverts, FinishAsksEachTimeItsObjectIsEnabled) {
    AdWorld f;
    engine::Object* o = f.w.create("Finish");
    o->add<ads::ShowADOnFinish>();
    o->set_active(false);
    // The first request comes from adding the component to an active object and the second from
    // this re-enabling; switching the object off asks for nothing.
    o->set_active(true);
    EXPECT_EQ(f.host_calls("ShowADOnFinish"), 2);
}

TEST(AdManager, AsksForTitleAndEmailAtStartAndOneTavoLives) {
    AdWorld f;
    game::scripted_host(f.w).answer("AskTitle", "科目二");
    auto* m = f.w.create(game::kAdManagerObject)->add<ads::ADManager>();
    f.w.create("Tavo_ADManager")->add<ads::TavoADManager>();
    engine::Object* second = f.w.create("Tavo_ADManager");
    second->add<ads::TavoADManager>();
    // The managers ask in the first frame and the scripted title arrives with the second. By then
    // the duplicate TavoADManager is gone as well.
    f.frames(2);
    EXPECT_EQ(f.host_calls("AskTitle"), 1);
    EXPECT_EQ(f.host_calls("AskEmsil"), 1);
    EXPECT_EQ(f.count("log", "AskEmsil"), 1);  // not answered: the bare name
    EXPECT_EQ(f.containing("log", "ADManager has no title element for \"科目二\""), 1);
    EXPECT_EQ(f.w.find_components<ads::TavoADManager>().size(), 1u);
    // The class-wide instance is no scene object: it neither asks nor receives.
    ads::ADManager& self = ads::ADManager::Interself(f.w);
    EXPECT_NE(&self, m);
    EXPECT_EQ(f.w.find(game::kAdManagerObject), &m->object());
    // Gives the class-wide instance a frame in which it could have started; the count staying at 1
    // shows that it did not ask.
    f.frames(1);
    EXPECT_EQ(f.host_calls("AskTitle"), 1);
}

TEST(AdManager, TheTitleTheHostSendsShows) {
    AdWorld f;
    game::scripted_host(f.w).answer("AskTitle", "科目三");
    auto* title = f.w.create("Title")->add<engine::ui::Text>();
    // The text element is handed over here, so the title sent by the host has somewhere to go. The
    // previous test has none and gets a log line instead.
    content::kit::add_ad_objects(f.w, title);
    f.frames(2);  // the scene starts and asks; the answer comes with the next frame
    EXPECT_EQ(title->text, "科目三");
}

}  // namespace
