#pragma once
// Scenario scripts: one command a line, run headless against a live world. See
// docs/ARCHITECTURE.md for the command list.
#include <functional>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/world.h"

namespace jiakao {

struct ScriptLine {
    int number = 0;
    std::string text;                ///< the line as written
    std::vector<std::string> words;  ///< quoted parts keep their spaces, dots and slashes
    std::vector<bool> quoted;        ///< the word was written wholly in quotes
};

struct ParsedScript {
    std::vector<ScriptLine> lines;
    std::string error;  ///< first parse error, with its line number; empty when fine
};

ParsedScript parse_script(const std::string& source);

class ScenarioRunner {
  public:
    /// `load_scene` loads a scene by name (false if unknown); `out` gets reports.
    ScenarioRunner(engine::World& world, double frame_seconds, std::ostream& out,
                   std::function<bool(const std::string&)> load_scene);
    /// Runs every line; 0 when the script ran to its end, 1 when a check or line failed.
    int run(const ParsedScript& script);

  private:
    bool execute(const ScriptLine& line);
    void frames(long n);
    bool fail(const ScriptLine& line, const std::string& why);

    engine::World& world_;
    double frame_seconds_;
    std::ostream& out_;
    std::function<bool(const std::string&)> load_scene_;
};

}  // namespace jiakao
