#include "content/kit/bad_words.h"

#include "engine/scenes/scenes.h"
#include "game/ads/word_filter.h"

namespace content::kit {

namespace {

/// Words kept out of the names players type: insults, separated as the filter splits them.
constexpr const char* kBadWords =
    "傻瓜、笨蛋、蠢货、白痴、混蛋、王八蛋、去死、滚蛋、废物、垃圾人\n"
    "脑残、智障、贱人,死全家\n";

}  // namespace

void add_bad_words(engine::World& w) {
    engine::resources(w).add_text(game::ads::BadWordTest::kResource, kBadWords);
}

}  // namespace content::kit
