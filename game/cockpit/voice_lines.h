#pragma once
// The examiner's words by voice clip: the table tools/voice_lines.tsv, from which
// tools/make_sounds.sh speaks the clips, built into the game for the subtitles.
#include <string>
#include <string_view>
#include <vector>

namespace game {

/// The words of the voice clip `clip` ("voice_gear_check"); empty for a clip with none.
std::string_view voice_words(std::string_view clip);
/// Rows of the table that are neither notes nor "voice_name<TAB>words" (a good table has
/// none; make_sounds.sh refuses them too).
const std::vector<std::string>& bad_voice_rows();

}  // namespace game
