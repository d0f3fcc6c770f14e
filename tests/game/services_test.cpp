// The publisher's services: the advert button registry (what a click asks for, the keys that
// edit the lists, a damaged registry file), the service controls the host hides, and the
// sensitive-word filter.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "content/kit/service_controls_kit.h"
#include "engine/scenes/scenes.h"
#include "engine/ui/build.h"
#include "engine/ui/selectable.h"
#include "engine/ui/toggle.h"
#include "game/ads/button_registry.h"
#include "game/ads/service_controls.h"
#include "game/ads/tavo_ad_manager.h"
#include "game/ads/word_filter.h"
#include "game/host/host_callbacks.h"
#include "tests/game/game_world.h"

namespace {

namespace ads = game::ads;
using ads::ADType;
using Calls = std::vector<std::string>;

struct RegistryWorld : test::GameWorld {
    engine::ScriptedHost& host = game::scripted_host(w);
    std::vector<engine::LogEvent> events;
    ads::ADList* registry = nullptr;
    ads::ShowADManager* manager = nullptr;

    RegistryWorld() {
        // The sink is added before the components, so whatever they log while being added is
        // recorded as well.
        w.log().add_sink([this](const engine::LogEvent& e) { events.push_back(e); });
        engine::Object* o = w.create(ads::ShowADManager::kObjectName);
        auto* tavo = o->add<ads::TavoADManager>();
        // The manager's list object is there as soon as the component is added. It is cleared at
        // once, so each test starts from empty lists whatever was loaded into them.
        registry = tavo->_ADList->get<ads::ADList>();
        registry->clear();
        manager = o->add<ads::ShowADManager>();
    }
    /// The host methods called since the last look.
    Calls calls() {
        // The host's record only grows, so the calls already returned are cut from the front.
        // After three calls and then two more, the second look returns just those two.
        Calls out;
        for (const auto& c : host.calls()) out.push_back(c.method);
        out.erase(out.begin(), out.begin() + static_cast<long>(seen_));
        seen_ = host.calls().size();
        return out;
    }

  private:
    size_t seen_ = 0;
};

TEST(ButtonRegistry, AClickAsksForWhatItsListsSay) {
    // Each list adds or changes one part of the answer. The advert makers come first, OPPO before
    // VIVO, and the general ask comes last: ShowADOnAnyWhere by default, ShowADOnPlay for a game
    // control. The reward list silences everything, while the no-advert list drops only the
    // general ask, so its last case still expects ShowOPPO.
    const struct {
        std::vector<ADType> lists;
        Calls asks;
    } cases[] = {
        {{}, {"ShowADOnAnyWhere"}},
        {{ADType::OV都弹广告按钮, ADType::游戏操作的按钮},
         {"ShowOPPO", "ShowVIVO", "ShowADOnPlay"}},
        {{ADType::OPPO广告的按钮, ADType::VIVO广告的按钮},
         {"ShowOPPO", "ShowVIVO", "ShowADOnAnyWhere"}},
        {{ADType::测试原生的按钮, ADType::测试插屏的按钮},
         {"ShowTestNative", "ShowTestChaPing", "ShowADOnAnyWhere"}},
        {{ADType::激励广告的按钮}, {}},
        {{ADType::不接广告的按钮, ADType::OPPO广告的按钮}, {"ShowOPPO"}},
    };
    for (const auto& c : cases) {
        RegistryWorld f;
        engine::Object& canvas = engine::ui::add_canvas(f.w, "Canvas");
        // The button and the toggle share one name, and the registry goes by name, so a single
        // entry covers both.
        auto* b = engine::ui::add_element(canvas, "Element").add<engine::ui::Button>();
        auto* t = engine::ui::add_element(canvas, "Element").add<engine::ui::Toggle>();
        f.manager->CreateListener();
        // The lists are filled after the listeners are attached. The asks can only match if a name
        // is looked up at the press and not when listening starts.
        for (ADType l : c.lists) f.registry->list(l).Add("Element");
        b->press();
        EXPECT_EQ(f.calls(), c.asks) << c.asks.size();
        t->set_is_on(false);  // a toggle's change asks as a click does
        // The earlier look used up the button's calls, so this list holds the toggle's alone.
        EXPECT_EQ(f.calls(), c.asks) << c.asks.size();
    }
}

TEST(ButtonRegistry, HeldKeysMoveAnElementBetweenLists) {
    RegistryWorld f;
    engine::Object& canvas = engine::ui::add_canvas(f.w, "Canvas");
    auto* b = engine::ui::add_element(canvas, "Gas").add<engine::ui::Button>();
    f.manager->CreateListener();
    // T stays down for the whole test. The second key chooses the edit: P adds the element, D
    // removes it.
    f.w.input().press_key("T");
    f.w.input().press_key("P");
    b->press();  // added to the game's own controls before the lookup
    EXPECT_EQ(f.calls(), Calls{"ShowADOnPlay"});
    EXPECT_TRUE(f.registry->list(ADType::游戏操作的按钮).Contains("Gas"));
    // P is let go first, so that only the removal applies to the next press.
    f.w.input().release_key("P");
    f.w.input().press_key("D");  // T+D takes it out of every list
    b->press();
    // The general ask is back in the same press, so the removal too happens before the lookup.
    EXPECT_EQ(f.calls(), Calls{"ShowADOnAnyWhere"});
    EXPECT_FALSE(f.registry->list(ADType::游戏操作的按钮).Contains("Gas"));
}

TEST(ButtonRegistry, TheRefreshListenerReachesElementsMadeLater) {
    RegistryWorld f;
    engine::Object& canvas = engine::ui::add_canvas(f.w, "Canvas");
    auto* refresh = engine::ui::add_element(canvas, "Refresh").add<engine::ui::Button>();
    // Refresh is put on its list before the listeners are made, so it is already known as a
    // refresh button at that point.
    f.registry->list(ADType::更新列表的按钮).Add("Refresh");
    f.manager->CreateListener();
    auto* late = engine::ui::add_element(canvas, "Late").add<engine::ui::Button>();
    late->press();
    // Late was made after CreateListener, so nothing listens to it yet.
    EXPECT_EQ(f.calls(), Calls{});
    refresh->press();
    // Refresh is in no advert list, so its own press makes the default ask besides starting the
    // search for new elements.
    EXPECT_EQ(f.calls(), Calls{"ShowADOnAnyWhere"});
    // The new listeners are not expected at once, so the test waits a little over a second before
    // pressing again.
    f.seconds(1.1);
    late->press();
    EXPECT_EQ(f.calls(), Calls{"ShowADOnAnyWhere"});
    refresh->press();  // already known: still one listener
    f.seconds(1.1);
    // Refresh itself was met again by the first search. A second listener on it would make this
    // press ask twice.
    EXPECT_EQ(f.calls(), Calls{"ShowADOnAnyWhere"});
}

TEST(ButtonRegistry, ADamagedTextIsRefusedWhole) {
    // In the third row A stands before the fault, so a reader that stored names as it went would
    // leave it behind. The last text is split in two literals because \x01B would be read as the
    // single character 0x1B.
    const struct {
        const char* text;
        const char* fault;
    } cases[] = {
        {"Loose\n[OPPO广告的按钮]\nA\n", "line 1: an element name before the first [list] heading"},
        {"[OPPO广告的按钮]\nA\n[没有这种]\n", "line 3: no advert type is called [没有这种]"},
        {"[OPPO广告的按钮\n", "line 1: a list heading must end with ']'"},
        {"接口Log = 2\n", "line 1: 接口Log must be 0 or 1, not \"2\""},
        {"[OPPO广告的按钮]\nA\x01"
         "B\n",
         "line 2: control character 0x01"},
    };
    RegistryWorld f;
    for (const auto& c : cases) {
        // A name is put in before every read, so the check below also shows that a refused text
        // drops what the registry held earlier.
        f.registry->list(ADType::OPPO广告的按钮).Add("Kept");
        EXPECT_EQ(ads::read_ad_list(c.text, *f.registry), c.fault);
        for (const auto& l : f.registry->按钮列表) EXPECT_TRUE(l.按钮列表.empty()) << c.text;
    }
    // A good text may hold comments, blank lines, and spaces around headings and names. R is
    // written twice, once with spaces, and is kept once.
    EXPECT_EQ(
        ads::read_ad_list("# c\n打印按钮名字 = 0\n\n[ 更新列表的按钮 ]\n  R  \nR\n", *f.registry),
        "");
    EXPECT_FALSE(f.registry->打印按钮名字);
    EXPECT_EQ(f.registry->list(ADType::更新列表的按钮).按钮列表, std::vector<std::string>{"R"});
}

TEST(ButtonRegistry, ADamagedFileIsOneLineAndAnEmptyRegistry) {
    RegistryWorld f;
    const auto dir = std::filesystem::temp_directory_path() / "jiakao_registry_test";
    std::filesystem::create_directories(dir);
    // The temporary stream closes at the end of the statement, so the text is on disk before it is
    // read. Its last heading is never closed, which refuses the whole file, A included.
    std::ofstream(dir / "bad.txt") << "[OPPO广告的按钮]\nA\n[坏的";
    for (const char* name : {"bad.txt", "missing.txt"}) {
        // The events are emptied for each file, so the count of one belongs to this read alone.
        // The second name is never written, which makes it the missing file.
        f.events.clear();
        f.registry->list(ADType::OPPO广告的按钮).Add("A");
        EXPECT_FALSE(ads::read_ad_list_file(f.w, dir / name, *f.registry));
        ASSERT_EQ(f.events.size(), 1u) << name;
        EXPECT_EQ(f.events[0].kind, "warning");
        EXPECT_NE(f.events[0].text.find(name), std::string::npos) << f.events[0].text;
        EXPECT_FALSE(f.registry->list(ADType::OPPO广告的按钮).Contains("A"));
    }
    std::filesystem::remove_all(dir);
    // The game's own file reads whole.
    EXPECT_TRUE(ads::read_ad_list_file(f.w, ads::button_registry_path(), *f.registry));
}

TEST(ServiceControls, AHostAnswerOfMinusOneHidesTheControl) {
    for (const char* setting : {"SetEmail", "SetPolicy", "SetMoreGame"}) {
        test::GameWorld f;
        engine::ScriptedHost& host = game::scripted_host(f.w);
        // The host serves all three; the one under test it hides.
        host.answer("SetPolicy", "1");
        host.answer("SetMoreGame", "1");
        host.answer("SetEmail", "kefu");
        // This comes after the ordinary answers because it must replace the one already given for
        // the same method.
        host.answer(setting, "-1");
        engine::Object& canvas = engine::ui::add_canvas(f.w, "Canvas");
        content::kit::add_service_controls(canvas);
        // The controls need a frame to ask the host and act on its answer.
        f.frames(1);
        for (const char* name :
             {"Tavo_EmailManager", "Tavo_PolicyManager", "Tavo_MoreGameManager"}) {
            // Dropping "Set" leaves the part the object's name contains: "SetEmail" becomes
            // "Email", found in "Tavo_EmailManager". The other two controls must stay visible.
            const bool hidden =
                std::string(name).find(std::string(setting).substr(3)) != std::string::npos;
            EXPECT_EQ(canvas.find_child(name)->active_self(), !hidden) << setting << " " << name;
        }
        // With the email line hidden its text does not matter. Otherwise the host's short answer
        // must appear completed to a full address.
        if (setting != std::string("SetEmail")) {
            auto* line = canvas.find_child("Tavo_EmailManager")->get<ads::EmailManager>();
            EXPECT_EQ(line->EmailNum->text, "客服邮箱：kefu@example.com");
        }
    }
}

TEST(ServiceControls, WithoutAHostTheControlsGoAway) {
    // Nothing configures or serves them: no placeholder address, no button that does nothing.
    test::GameWorld f;
    engine::Object& canvas = engine::ui::add_canvas(f.w, "Canvas");
    content::kit::add_service_controls(canvas);
    // The text is read before any frame has run, so it is still the one the kit put there. The
    // frames after it are what hide the line.
    auto* line = canvas.find_child("Tavo_EmailManager")->get<ads::EmailManager>();
    EXPECT_EQ(line->EmailNum->text, "客服邮箱：1234567890@example.com");  // its set-up
    f.frames(2);
    for (const char* name : {"Tavo_EmailManager", "Tavo_PolicyManager", "Tavo_MoreGameManager"})
        EXPECT_FALSE(canvas.find_child(name)->active_self()) << name;
}

TEST(WordFilter, SubstringsAndExactWords) {
    test::GameWorld f;
    // The words are parted by 、, by a comma and by line ends. The blank line and the trailing 、
    // would give empty words, and an empty word is found in every string, so they must be dropped.
    engine::resources(f.w).add_text("BadWord", "笨蛋、傻瓜,坏人\n\n滚、");
    // The last row holds two listed words joined by a comma: it contains bad words but is not
    // itself one entry, so only the substring check finds it.
    const struct {
        const char* str;
        bool have, is;
    } cases[] = {
        {"你是笨蛋吗", true, false}, {"笨蛋", true, true},       {"坏人", true, true},
        {"滚", true, true},          {"好人", false, false},     {"", false, false},
        {"、", false, false},        {"傻瓜,坏人", true, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ads::BadWordTest::HaveBadWord(f.w, c.str), c.have) << c.str;
        EXPECT_EQ(ads::BadWordTest::IsBadWord(f.w, c.str), c.is) << c.str;
        // This is the opposite of the exact check, not of the substring one: 你是笨蛋吗 contains a bad
        // word and still counts as not being one.
        EXPECT_EQ(ads::BadWordTest::IsNotBadWord(f.w, c.str), !c.is) << c.str;
    }
    EXPECT_EQ(ads::BadWordTest::CreateBadWordTestManager(f.w).BadWordList,
              (std::vector<std::string>{"笨蛋", "傻瓜", "坏人", "滚"}));
    // The checks above ran many times in this world, yet one component serves them all.
    EXPECT_EQ(f.w.find_components<ads::BadWordTest>().size(), 1u);
}

}  // namespace
