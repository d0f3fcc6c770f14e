// The advert button registry "btnManager" (read from assets/ads/btnManager.txt by the
// publisher's advert manager) and ShowADManager, which listens to every button and toggle.
#include "game/ads/button_registry.h"

#include <fmt/format.h>

#include <algorithm>
#include <fstream>
#include <optional>
#include <sstream>

#include "engine/audio/asset_root.h"
#include "engine/scenes/scenes.h"
#include "game/ads/tavo_ad_manager.h"

namespace game::ads {

namespace {

// Indexed by ADType value, so the order must follow the enum. The same texts head the lists in the
// registry file, so changing one here makes existing files fail to read.
constexpr std::array<std::string_view, kADTypeCount> kTypeNames = {
    "OV都弹广告按钮", "OPPO广告的按钮", "VIVO广告的按钮", "测试原生的按钮", "测试插屏的按钮",
    "游戏操作的按钮", "激励广告的按钮", "不接广告的按钮", "更新列表的按钮",
};

/// The registry's name and how long a file and an element name may be.
constexpr const char* kRegistryName = "btnManager";
// 1,048,576 bytes; a text of exactly that size is still accepted.
constexpr size_t kMaxFileBytes = 1 << 20;
// Counted in bytes, not characters: a Chinese character usually takes three in UTF-8, so about 66
// of them fit.
constexpr size_t kMaxNameBytes = 200;

/// The key pairs that, held during a click, add the element to a list (tested in this order).
struct AddKeys {
    const char* key_1;
    const char* key_2;
    ADType list;
};
constexpr AddKeys kAddKeys[] = {
    {"A", "N", ADType::OV都弹广告按钮}, {"A", "O", ADType::OPPO广告的按钮},
    {"A", "V", ADType::VIVO广告的按钮}, {"T", "N", ADType::测试原生的按钮},
    {"T", "I", ADType::测试插屏的按钮}, {"T", "P", ADType::游戏操作的按钮},
    {"T", "V", ADType::激励广告的按钮}, {"H", "D", ADType::不接广告的按钮},
    {"T", "C", ADType::更新列表的按钮},
};
/// Held during a click, they take the element out of every list.
constexpr AddKeys kRemoveKeys{"T", "D", ADType::OV都弹广告按钮};

/// What a list asks for on a click, tested in this order; the catch-all comes after.
enum class Ask { OV, Advert, Refresh };
struct ClickRow {
    ADType list;
    Ask ask;
    Placement placement;  ///< for Ask::Advert
};
// Every row is tested, so a name in several lists makes several requests. The play, reward and
// no-advert lists have no row because ClickEvent tests them after the loop, where they decide
// whether the catch-all is asked for.
constexpr ClickRow kClickRows[] = {
    {ADType::OV都弹广告按钮, Ask::OV, {}},
    {ADType::OPPO广告的按钮, Ask::Advert, Placement::ShowOPPO},
    {ADType::VIVO广告的按钮, Ask::Advert, Placement::ShowVIVO},
    {ADType::测试原生的按钮, Ask::Advert, Placement::ShowTestNative},
    {ADType::测试插屏的按钮, Ask::Advert, Placement::ShowTestTable},
    {ADType::更新列表的按钮, Ask::Refresh, {}},
};

/// ShowADManager's class-wide members, one set per world; it also counts scene loads, so
/// that a scene loaded again is a new scene.
struct RegistryState : engine::System {
    Ref<ShowADManager> instance;
    int scene_loads = 0;
    // Set once the scene-load listener is added, so a later ShowADManager in the same world does
    // not add a second one.
    bool hears_loads = false;
    void scene_unloading(engine::World&) override { ++scene_loads; }
};

RegistryState& state(engine::World& w) {
    if (auto* s = w.system<RegistryState>()) return *s;
    return *w.add_system<RegistryState>();
}

std::string_view trimmed(std::string_view s) {
    // The carriage return is included so that files with Windows line endings give the same names.
    const auto space = [](char c) { return c == ' ' || c == '\t' || c == '\r'; };
    while (!s.empty() && space(s.front())) s.remove_prefix(1);
    while (!s.empty() && space(s.back())) s.remove_suffix(1);
    return s;
}

std::optional<ADType> type_named(std::string_view name) {
    for (size_t i = 0; i < kADTypeCount; ++i)
        if (kTypeNames[i] == name) return static_cast<ADType>(i);
    return std::nullopt;
}

/// Why `line` cannot be an element name; empty when it can.
std::string name_problem(std::string_view line) {
    if (line.size() > kMaxNameBytes)
        return fmt::format("an element name is longer than {} bytes", kMaxNameBytes);
    // Read as unsigned, because UTF-8 bytes from 0x80 up would be negative in a signed char and
    // count as control characters. A tab inside a name is refused too, since trimming only takes
    // it off the ends.
    for (unsigned char c : line)
        if (c < 0x20 || c == 0x7f) return fmt::format("control character 0x{:02x}", c);
    return {};
}

}  // namespace

std::string_view ad_type_name(ADType t) {
    return kTypeNames[static_cast<size_t>(t)];
}

bool BtnList::Contains(std::string_view btn_name) const {
    return std::find(按钮列表.begin(), 按钮列表.end(), btn_name) != 按钮列表.end();
}

void BtnList::Add(std::string_view btn_name) {
    if (!Contains(btn_name)) 按钮列表.emplace_back(btn_name);
}

void BtnList::Remove(std::string_view btn_name) {
    std::erase(按钮列表, btn_name);
}

// ---------------------------------------------------------------- ADList

void ADList::describe(engine::TypeBuilder<ADList>& t) {
    t.field("关闭Log", &ADList::关闭Log)
        .field("打印按钮名字", &ADList::打印按钮名字)
        .field("接口Log", &ADList::接口Log);
}

void ADList::clear() {
    关闭Log = false;
    打印按钮名字 = true;
    接口Log = false;
    按钮列表 = empty_lists();
}

// Puts each list at the index of its ADType value; list() and read_ad_list index by the enum and
// rely on this.
std::vector<BtnList> ADList::empty_lists() {
    std::vector<BtnList> lists;
    for (size_t i = 0; i < kADTypeCount; ++i) lists.emplace_back(static_cast<ADType>(i));
    return lists;
}

// Parses into local lists and flags and hands them over only after the last line. A fault halfway
// therefore leaves `into` in the cleared state set at the start, never with part of a file.
std::string read_ad_list(std::string_view text, ADList& into) {
    struct Flag {
        const char* name;
        bool ADList::*field;
    };
    static constexpr Flag kFlags[] = {{"关闭Log", &ADList::关闭Log},
                                      {"打印按钮名字", &ADList::打印按钮名字},
                                      {"接口Log", &ADList::接口Log}};
    into.clear();
    if (text.size() > kMaxFileBytes) return fmt::format("longer than {} bytes", kMaxFileBytes);

    std::vector<BtnList> lists = ADList::empty_lists();
    bool flags[std::size(kFlags)];
    // Starts from the defaults that clear() has just restored, so a flag the text does not mention
    // keeps its default.
    for (size_t i = 0; i < std::size(kFlags); ++i) flags[i] = into.*kFlags[i].field;
    // Null until the first heading; this alone decides whether a line is read as a flag or as an
    // element name.
    BtnList* current = nullptr;
    int number = 0;
    const auto fault = [&](const std::string& why) {
        return fmt::format("line {}: {}", number, why);
    };
    while (!text.empty()) {
        // The cap turns "not found" into the text's length, so a last line without a newline is
        // still read.
        const size_t end = std::min(text.find('\n'), text.size());
        const std::string_view line = trimmed(text.substr(0, end));
        // Drops the line and its newline. For "ab\ncd" the first pass has end 2 and removes 3
        // bytes, leaving "cd"; the second has end 2 again, and the cap removes 2 rather than 3.
        text.remove_prefix(std::min(end + 1, text.size()));
        ++number;
        if (line.empty() || line.front() == '#') continue;
        if (std::string why = name_problem(line); !why.empty()) return fault(why);
        if (line.front() == '[') {
            // A lone "[" also fails here, so the line has at least two characters when the
            // brackets are cut off below.
            if (line.back() != ']') return fault("a list heading must end with ']'");
            const auto type = type_named(trimmed(line.substr(1, line.size() - 2)));
            if (!type) return fault(fmt::format("no advert type is called {}", line));
            // A heading that comes twice continues the same list. The pointer stays valid because
            // `lists` does not grow during the loop.
            current = &lists[static_cast<size_t>(*type)];
            continue;
        }
        // After the first heading even "接口Log = 1" is an element name, so flags must come first.
        if (current) {
            current->Add(line);
            continue;
        }
        const size_t eq = line.find('=');
        // Without "=" the cap makes the whole line the key, and the test below then refuses it
        // even if it is a flag's name.
        const std::string_view key = trimmed(line.substr(0, std::min(eq, line.size())));
        const auto flag = std::find_if(std::begin(kFlags), std::end(kFlags),
                                       [&](const Flag& f) { return key == f.name; });
        if (eq == std::string_view::npos || flag == std::end(kFlags))
            return fault("an element name before the first [list] heading");
        const std::string_view value = trimmed(line.substr(eq + 1));
        if (value != "0" && value != "1")
            return fault(fmt::format("{} must be 0 or 1, not \"{}\"", key, value));
        flags[flag - std::begin(kFlags)] = value == "1";
    }
    for (size_t i = 0; i < std::size(kFlags); ++i) into.*kFlags[i].field = flags[i];
    into.按钮列表 = std::move(lists);
    return {};
}

std::filesystem::path button_registry_path() {
    return engine::asset_root() / "ads" / (std::string(kRegistryName) + ".txt");
}

// Gathers both kinds of failure, an unreadable file and a fault in its text, into one reason and
// one warning.
bool read_ad_list_file(engine::World& w, const std::filesystem::path& path, ADList& into) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    // An empty file sets the failure state of `text`, not of `in`, so it still counts as read and
    // gives nine empty lists without a warning.
    if (in) text << in.rdbuf();
    std::string why = "cannot be read";
    if (in) {
        why = read_ad_list(text.str(), into);
    } else {
        // read_ad_list clears `into` itself, but it is not called on this path, so old entries
        // have to be dropped here.
        into.clear();
    }
    if (why.empty()) return true;
    w.log().warning(
        fmt::format("advert button registry {}: {}; no element is listed", path.string(), why));
    return false;
}

void load_button_registry(engine::World& w, TavoADManager& m) {
    // Under the manager, the registry lives as long as it does (across scenes with it).
    engine::Object* o = w.create(kRegistryName, &m.object());
    // registry() reaches the lists through this reference.
    m._ADList = o;
    // The component is added whatever the read returns, so after a failure the empty lists exist
    // and the held keys can still fill them.
    read_ad_list_file(w, button_registry_path(), *o->add<ADList>());
}

// ---------------------------------------------------------------- ShowADManager

void ShowADManager::describe(engine::TypeBuilder<ShowADManager>& t) {
    t.field("_thisScene", &ShowADManager::_thisScene)
        .op("isNewScene", &ShowADManager::isNewScene)
        .op("CreateListener", &ShowADManager::CreateListener)
        .op("RefreshBtnList", &ShowADManager::RefreshBtnList)
        .op("RefreshBtnList_Con", &ShowADManager::RefreshBtnList_Con)
        .op("ClickEvent", &ShowADManager::ClickEvent);
}

ShowADManager* ShowADManager::ShowADOnAnyWhereInstance(engine::World& w) {
    return state(w).instance.get();
}

void ShowADManager::on_create() {
    RegistryState& s = state(world());
    // The first live instance wins. A second destroys its own object and returns before listening,
    // since two would each answer every click.
    if (ShowADManager* live = s.instance.get(); live && live != this) {
        object().destroy();
        return;
    }
    s.instance = Ref<ShowADManager>(this);
    object().set_position({0, 0, 0});
    object().set_rotation(engine::quat_from_euler({0, 0, 0}));
    world().log().line("按钮检测器已就绪");
    object().keep_across_scenes();
    if (!s.hears_loads) {
        if (auto* scenes = engine::scenes(world())) {
            s.hears_loads = true;
            // Captures the world's state rather than `this`: the instance is looked up at each
            // load, so a destroyed one is skipped and a later one is served.
            scenes->on_loaded([&s](const std::string&) {
                if (ShowADManager* m = s.instance.get()) m->isNewScene();
            });
        }
    }
    // Covers the elements already present, which would otherwise get no listener until the next
    // scene load.
    isNewScene();
}

// The manager, its registry object or the component may each be missing. Callers take nullptr as
// "in no list", so clicks then go to the catch-all and key edits do nothing.
ADList* ShowADManager::registry() {
    TavoADManager* m = TavoADManager::instance(world());
    engine::Object* o = m ? m->_ADList.get() : nullptr;
    return o ? o->get<ADList>() : nullptr;
}

bool ShowADManager::checkButton(ADType ad_type, std::string_view btn_name,
                                const std::function<void()>& ADMethpd) {
    ADList* r = registry();
    if (!r || !r->list(ad_type).Contains(btn_name)) return false;
    if (ADMethpd) ADMethpd();
    return true;
}

void ShowADManager::AdAddBtn(std::string_view key_1, std::string_view key_2, ADType adType,
                             std::string_view btn_name) {
    const engine::Input& in = world().input();
    if (ADList* r = registry(); r && in.key(key_1) && in.key(key_2)) r->list(adType).Add(btn_name);
}

void ShowADManager::AdRemoveBtn(std::string_view key_1, std::string_view key_2,
                                std::string_view btn_name) {
    const engine::Input& in = world().input();
    if (ADList* r = registry(); r && in.key(key_1) && in.key(key_2))
        for (BtnList& l : r->按钮列表) l.Remove(btn_name);
}

// Key edits come first, so they count for the click that makes them. With A and O held, a click on
// an unlisted "Start" adds it to the OPPO list and asks for ShowOPPO at once. Row requests do not
// end the method: the same click goes on to ShowADOnAnyWhere, unless the play, reward or no-advert
// list holds the name.
void ShowADManager::ClickEvent(const std::string& btn_name) {
    for (const AddKeys& k : kAddKeys) AdAddBtn(k.key_1, k.key_2, k.list, btn_name);
    // Runs after the adds, so when T, D and N are held together the name ends up in no list.
    AdRemoveBtn(kRemoveKeys.key_1, kRemoveKeys.key_2, btn_name);

    engine::World& w = world();
    for (const ClickRow& row : kClickRows) {
        // checkButton runs this before it returns or not at all, so capturing the row by reference
        // is enough.
        checkButton(row.list, btn_name, [&] {
            switch (row.ask) {
                case Ask::OV:
                    TavoADManager::ShowOV(w);
                    break;
                case Ask::Advert:
                    TavoADManager::Show(w, row.placement);
                    break;
                case Ask::Refresh:
                    RefreshBtnList();
                    break;
            }
        });
    }
    // Tested before the two quiet lists, so a name in both this list and one of those still asks
    // for ShowADOnPlay.
    if (checkButton(ADType::游戏操作的按钮, btn_name)) {
        TavoADManager::Show(w, Placement::ShowADOnPlay);
        return;
    }
    // These lists hold back only the catch-all; a name that is also in a row's list has already
    // made that request above.
    if (checkButton(ADType::激励广告的按钮, btn_name) ||
        checkButton(ADType::不接广告的按钮, btn_name))
        return;
    TavoADManager::Show(w, Placement::ShowADOnAnyWhere);
}

void ShowADManager::RefreshBtnList() {
    world().log().line("更新列表");
    // The text is the op name registered in describe; the two must stay the same.
    if (ShowADManager* m = ShowADOnAnyWhereInstance(world())) m->invoke("RefreshBtnList_Con", 1);
}

// Scene name plus the count of unloads: "Main" after two unloads gives "Main#2", so loading "Main"
// again gives a different key.
std::string ShowADManager::scene_key() const {
    const auto* scenes = engine::scenes(world());
    return fmt::format("{}#{}", scenes ? scenes->active() : "", state(world()).scene_loads);
}

// A scene is whole when its load reports it (loads build a scene in one go), so the wait
// for a scene still loading has nothing to wait for here.
void ShowADManager::isNewScene() {
    world().log().line("检测场景加载是否完成");
    // on_create and the load event can both come for one scene; without this test its elements
    // would get two listeners and each click would count twice.
    if (scene_key() == _thisScene) return;
    CreateListener();
}

void ShowADManager::listen(ui::Button& b) {
    // The name is taken when the listener is added, so renaming the object later does not change
    // which lists a click looks in. The Ref makes the handler do nothing once the manager is gone.
    b.on_click.add([self = Ref<ShowADManager>(this), name = b.object().name()] {
        if (ShowADManager* m = self.get()) m->ClickEvent(name);
    });
    _allButton.emplace_back(&b);
}

void ShowADManager::listen(ui::Toggle& t) {
    // The new value is ignored, so switching on and switching off each count as a click.
    t.on_value_changed.add([self = Ref<ShowADManager>(this), name = t.object().name()](bool) {
        if (ShowADManager* m = self.get()) m->ClickEvent(name);
    });
    _allToggle.emplace_back(&t);
}

void ShowADManager::CreateListener() {
    _allButton.clear();
    _allToggle.clear();
    // Recorded at attachment, so further isNewScene calls for this scene return early.
    _thisScene = scene_key();
    const auto* scenes = engine::scenes(world());
    world().log().line("新场景已加载，场景名字" + (scenes ? scenes->active() : std::string()));
    for (ui::Button* b : world().find_components<ui::Button>(true)) listen(*b);
    for (ui::Toggle* t : world().find_components<ui::Toggle>(true)) listen(*t);
}

// Gives listeners only to elements that neither CreateListener nor an earlier re-scan recorded, so
// repeated refreshes do not double them. A reference to a destroyed element yields null and
// matches nothing.
void ShowADManager::RefreshBtnList_Con() {
    const auto known = [](const auto& refs, const auto* c) {
        return std::any_of(refs.begin(), refs.end(), [c](const auto& r) { return r.get() == c; });
    };
    for (ui::Button* b : world().find_components<ui::Button>(true))
        if (!known(_allButton, b)) listen(*b);
    for (ui::Toggle* t : world().find_components<ui::Toggle>(true))
        if (!known(_allToggle, t)) listen(*t);
}

}  // namespace game::ads
