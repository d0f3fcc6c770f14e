/*
 * Runs scenario scripts against a complete headless world and checks the exit status, the runner's
 * output and the event log. run_script does the work for both tests: it builds a world, loads the
 * program's set-up, runs the parsed script and returns the three results as values. The first test
 * takes one long script that must pass and a table of short ones that must fail with a telling
 * message. The second runs one script twice and compares the logs.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "app/game.h"
#include "app/scenario.h"

namespace {

struct ScriptRun {
    int status;
    std::string out;
    std::string log;
};

// Each call gets its own world and in-memory preferences, so no script sees what an earlier one
// changed.
ScriptRun run_script(const std::string& source, unsigned seed = 1) {
    engine::World w;
    std::ostringstream log;
    // The sink goes in before set-up so that events logged while the first scene loads are
    // captured too.
    w.log().add_sink(
        [&](const engine::LogEvent& e) { log << engine::EventLog::format(e) << "\n"; });
    jiakao::Options o;
    o.prefs = ":memory:";
    o.seed = seed;
    std::string error;
    // EXPECT is used because the ASSERT macros return without a value, which a function returning
    // ScriptRun cannot do.
    EXPECT_TRUE(jiakao::set_up_world(w, o, error)) << error;
    std::ostringstream out;
    // The runner steps the world by a fixed 1/60 second, and uses the callback to load the scenes
    // a script names.
    jiakao::ScenarioRunner r(w, 1.0 / 60, out,
                             [&w](const std::string& n) { return jiakao::load_scene(w, n); });
    const int status = r.run(jiakao::parse_script(source));
    return {status, out.str(), log.str()};
}

TEST(Scenario, ChecksFieldsPrefsAndTimeAndFailsClearly) {
    // The pieces join into one script, so each line relies on the state left by those before it.
    // The three "tick" log entries are the two timed ticks and the one made by call; setting ticks
    // to 40 logs none. The heading check wraps round the circle: 0 and 359.9 are 0.1 apart, inside
    // the tolerance of 0.2.
    ScriptRun ok = run_script(
        // The first tick comes while the count-down shows 2 and goes to 1 just after.
        "until StartClock.ticks == probe StartClock.countdown timeout 3\n"
        "expect StartClock.ticks == 1\n"
        "until StartClock.ticks == 2 timeout 3\n"
        "expect StartClock.countdown == 0\n"
        "expect time >= 2\n"
        "expect scene == \"StartScene\"\n"
        "pref set carnum 3\n"
        "expect pref carnum == 3\n"
        "pref set text Color_3 \"Un Locked\"\n"
        "expect pref text Color_3 == \"Un Locked\"\n"
        "set @StartClock[0].ticks 40\n"
        "expect @StartClock.ticks == 40\n"
        "call StartClock.Tick\n"
        "expect StartClock.ticks == 41\n"
        "hide StartClock\n"
        "expect active StartClock == 0\n"
        "show StartClock\n"
        "expect tag StartClock == \"Untagged\"\n"
        // The log since set-up, the time scale, poses with a tolerance, two probes.
        "expect log scene \"StartScene\" == 1\n"
        "expect log log \"tick\" == 3\n"
        "expect log penalty \"\" == 0\n"
        "expect timescale == 1\n"
        "expect position StartClock == 0 0 0 within 0.001\n"
        "expect position StartClock != 0 0.1 0 within 0.05\n"
        "expect heading StartClock == 359.9 within 0.2\n"
        "expect StartClock.ticks > probe StartClock.countdown\n");
    EXPECT_EQ(ok.status, 0) << ok.out;
    EXPECT_NE(ok.log.find("pref    carnum = 3"), std::string::npos) << ok.log;

    // Each script fails for one reason, and needle is the part of the message that must name it.
    // The 0.5 second timeout runs out before the first tick, hence the 0 in its message.
    struct Case {
        const char* script;
        const char* needle;
    } bad[] = {
        {"until StartClock.ticks == 99 timeout 0.5\n",
         "until (timed out) failed: saw StartClock.ticks = 0"},
        {"expect StartClock.nothing == 1\n", "StartClock has no field nothing"},
        {"call StartClock.Explode\n", "StartClock has no operation Explode"},
        {"call Nobody/StartClock.Tick\n", "no object named \"Nobody\""},
        {"expect @NoType.x == 1\n", "no component type \"NoType\""},
        {"set StartClock.ticks many\n", "\"many\" is not a whole number"},
        {"scene NoSuchScene\n", "no scene named \"NoSuchScene\""},
        {"press StartClock\n", "cannot take a pointer"},
        {"press \"\"\n", "\"\" names no object"},
        {"expect playing StartClock == 0\n", "StartClock has no sound source"},
        {"expect position StartClock == 1 2\n", "3 numbers needed"},
        {"expect scene == probe time\n", "not of one kind"},
        {"expect heading StartClock == 10 within 5\n", "saw heading StartClock = 0"},
        {"expect StartClock.ticks == probe StartClock.countdown\n",
         "saw StartClock.ticks = 0, StartClock.countdown = 3"},
    };
    for (const auto& c : bad) {
        ScriptRun r = run_script(c.script);
        EXPECT_EQ(r.status, 1) << c.script;
        // The needle is searched for, not compared whole, so the runner may print more around it.
        EXPECT_NE(r.out.find(c.needle), std::string::npos) << c.script << " gave " << r.out;
    }
}

TEST(Scenario, SameScriptAndSeedGiveTheSameLog) {
    const char* script = "wait 2.5\ncall StartClock.Tick\nwait 1\n";
    ScriptRun a = run_script(script, 7), b = run_script(script, 7);
    EXPECT_EQ(a.status, 0);
    // Without this check two empty logs would compare equal and the test would pass having shown
    // nothing.
    EXPECT_FALSE(a.log.empty());
    EXPECT_EQ(a.log, b.log);
}

}  // namespace
