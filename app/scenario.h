#pragma once
// Scenario scripts: one command a line, run headless against a live world. See
// docs/ARCHITECTURE.md for the command list.
#include <functional>
#include <iosfwd>
#include <memory>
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

/// Checks every line before anything runs; `frame_seconds` bounds `frames` counts.
ParsedScript parse_script(const std::string& source, double frame_seconds = 1.0 / 60);
/// Reads a script file: a regular file of at most 4 MiB. False with a message otherwise.
bool read_script(const std::string& path, std::string& text, std::string& error);

struct ScriptLog;

class ScenarioRunner {
  public:
    /// `load_scene` loads a scene by name (false if unknown); `out` gets reports.
    ScenarioRunner(engine::World& world, double frame_seconds, std::ostream& out,
                   std::function<bool(const std::string&)> load_scene);
    ~ScenarioRunner();
    ScenarioRunner(const ScenarioRunner&) = delete;
    ScenarioRunner& operator=(const ScenarioRunner&) = delete;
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
    std::shared_ptr<ScriptLog> log_;  ///< every event of the run, for `log` probes
};

}  // namespace jiakao
