#pragma once
// The sensitive-word filter offered for text input: the words of the text resource "BadWord",
// split at every ideographic comma, comma and line feed. One BadWordTest lives in a world, on
// "BadWordTestManager", made by the first query when there is none.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/names.h"

namespace game::ads {

class BadWordTest : public engine::Component {
    JIAKAO_COMPONENT(BadWordTest)
  public:
    static constexpr const char* kObjectName = "BadWordTestManager";
    static constexpr const char* kResource = "BadWord";

    std::optional<std::string> badWordText;  ///< the resource's text, once loaded
    std::vector<std::string> BadWordList;    ///< empty entries are dropped
    bool list_built = false;

    /// `str` contains a listed word (the first in list order decides).
    static bool HaveBadWord(engine::World& w, std::string_view str);
    /// `str` is a listed word exactly.
    static bool IsBadWord(engine::World& w, std::string_view str);
    static bool IsNotBadWord(engine::World& w, std::string_view str) { return !IsBadWord(w, str); }
    /// Makes the filter's object when there is none; the live instance.
    static BadWordTest& CreateBadWordTestManager(engine::World& w);

    void on_create() override;

  private:
    /// The instance with its text loaded and its list built.
    static BadWordTest& ready(engine::World& w);
};

/// `text` split at "、", "," and "\n", without empty entries.
std::vector<std::string> split_words(std::string_view text);

}  // namespace game::ads
