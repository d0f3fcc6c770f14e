// Scenario scripts of any text run against the game: a script that parses is run in the
// parking lot (its own `scene` lines may go elsewhere), line by line as the program runs
// it. Lines that pass time are held short (wait and until at most 1 s, frames at most 60)
// so that one input stays quick. A line may fail with a message; nothing may crash.
#include <cstdlib>
#include <sstream>
#include <string>

#include "app/scenario.h"
#include "fuzz/game_world.h"

namespace {

/// Holds the number in `word` to at most `most`.
void hold_short(std::string& word, double most) {
    const double d = std::strtod(word.c_str(), nullptr);
    if (!(d <= most)) word = std::to_string(most);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    jiakao::ParsedScript s =
        jiakao::parse_script(std::string(reinterpret_cast<const char*>(data), size));
    if (!s.error.empty()) return 0;
    for (auto& l : s.lines) {
        auto& w = l.words;
        if ((w[0] == "wait" || w[0] == "frames") && w.size() > 1)
            hold_short(w[1], w[0] == "wait" ? 1.0 : 60.0);
        if (w[0] == "until" && w.size() > 2 && w[w.size() - 2] == "timeout")
            hold_short(w.back(), 1.0);
    }
    engine::World& world = fuzz::fresh_scene("Parking");
    std::ostringstream out;
    jiakao::ScenarioRunner runner(world, 1.0 / 60, out, [&world](const std::string& n) {
        return jiakao::load_scene(world, n);
    });
    runner.run(s);
    return 0;
}
