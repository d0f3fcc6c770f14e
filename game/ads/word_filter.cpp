/*
 * Tells whether a text contains or equals a listed word. Each query first passes through ready(),
 * which finds or makes the filter object, then loads the text and splits it into the list if that
 * has not been done; later queries reuse both. The instance is held in a system of the world, so
 * separate worlds have separate filters.
 */
#include "game/ads/word_filter.h"

#include <algorithm>
#include <array>

#include "engine/scenes/scenes.h"

namespace game::ads {

namespace {

// Strings rather than characters, because "、" takes several bytes in UTF-8. None may be empty: it
// would match without consuming anything and split_words would not end.
constexpr std::array<std::string_view, 3> kSeparators = {"、", ",", "\n"};

struct FilterState : engine::System {
    Ref<BadWordTest> instance;
};

FilterState& state(engine::World& w) {
    if (auto* s = w.system<FilterState>()) return *s;
    return *w.add_system<FilterState>();
}

}  // namespace

// "a、b,,c" gives "a", "b" and "c": the second comma meets an empty word and adds nothing.
std::vector<std::string> split_words(std::string_view text) {
    std::vector<std::string> words;
    std::string word;
    while (!text.empty()) {
        const auto sep = std::find_if(kSeparators.begin(), kSeparators.end(),
                                      [&](std::string_view s) { return text.starts_with(s); });
        if (sep == kSeparators.end()) {
            word.push_back(text.front());
            text.remove_prefix(1);
            continue;
        }
        if (!word.empty()) words.push_back(std::exchange(word, {}));
        text.remove_prefix(sep->size());
    }
    // The last word has no separator after it to push it.
    if (!word.empty()) words.push_back(std::move(word));
    return words;
}

void BadWordTest::describe(engine::TypeBuilder<BadWordTest>& t) {
    t.field("BadWordList", &BadWordTest::BadWordList);
}

void BadWordTest::on_create() {
    FilterState& s = state(world());
    // CreateBadWordTestManager may already have registered this component, so finding itself here
    // is no duplicate.
    if (BadWordTest* live = s.instance.get(); live && live != this) {
        object().destroy();
        return;
    }
    s.instance = Ref<BadWordTest>(this);
    object().set_name(kObjectName);
    object().set_position({0, 0, 0});
    object().set_rotation(engine::quat_from_euler({0, 0, 0}));
    world().log().line("敏感词检测器已就绪");
}

BadWordTest& BadWordTest::CreateBadWordTestManager(engine::World& w) {
    if (BadWordTest* live = state(w).instance.get()) return *live;
    w.log().line("敏感词检测器不存在，创建敏感词检测器");
    auto* made = w.create(kObjectName)->add<BadWordTest>();
    state(w).instance = Ref<BadWordTest>(made);  // inside a scene build its set-up waits
    w.log().line("敏感词检测器已创建");
    return *made;
}

BadWordTest& BadWordTest::ready(engine::World& w) {
    BadWordTest& f = CreateBadWordTestManager(w);
    // Tests whether a text was stored, not whether it has content, so a missing resource is looked
    // up once and not at each query.
    if (f.badWordText) {
        w.log().line("已加载屏蔽词文件");
    } else {
        w.log().line("没有加载屏蔽词文件");
        // A missing resource is reported by the table and reads as no words.
        f.badWordText = engine::resources(w).text(w, kResource).value_or("");
        w.log().line("屏蔽词文件加载成功");
    }
    // Kept as a flag because an empty list is a valid result and would otherwise be rebuilt at
    // every query.
    if (f.list_built) {
        w.log().line("已加载屏蔽词列表");
    } else {
        w.log().line("没有加载屏蔽词列表");
        f.BadWordList = split_words(*f.badWordText);
        f.list_built = true;
        w.log().line("屏蔽词列表加载成功");
    }
    return f;
}

bool BadWordTest::HaveBadWord(engine::World& w, std::string_view str) {
    const auto& words = ready(w).BadWordList;
    // Relies on the list having no empty entry, since find would report one in any text.
    return std::any_of(words.begin(), words.end(),
                       [&](const std::string& word) { return str.find(word) != str.npos; });
}

// With "ab" listed, "ab" is a bad word here but "cabd" is not, though HaveBadWord reports both.
bool BadWordTest::IsBadWord(engine::World& w, std::string_view str) {
    const auto& words = ready(w).BadWordList;
    return std::find(words.begin(), words.end(), str) != words.end();
}

}  // namespace game::ads
