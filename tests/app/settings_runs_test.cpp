// Settings kept between runs: the first run remaps the accelerator through the settings panel
// and turns the volume down; the second, on the same preference file, drives with the new key
// (the old one does nothing) and finds the volume as it was left.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "tests/app/program_run.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* kFirstRun = R"(wait 0.5
press SettingsOpen
press Setting_MasterVolume/Down
expect text Setting_MasterVolume/Value == "90%"
press NextPage
press Bind_Accelerate/Key
key down F
frames 1
key up F
frames 1
expect text Bind_Accelerate/Key/caption == "F"
expect pref text Bind.Accelerate.key == "F"
)";

constexpr const char* kSecondRun = R"(scene Parking
wait 0.5
key down B
key up B
wait 0.1
key down I
key up I
wait 0.1
key down Space
key up Space
wait 0.1
key down S
wait 0.1
key down 4
key up 4
frames 30
key up S
key down W
wait 1
expect CarControleScriptAndroid.currentSpeed < 1
key up W
key down F
wait 5
expect CarControleScriptAndroid.currentSpeed >= 15
key up F
press PauseButton
press SettingsOpen
expect text Setting_MasterVolume/Value == "90%"
)";

TEST(SettingsRuns, ARemappedKeyDrivesAfterARestart) {
    const fs::path dir =
        fs::temp_directory_path() / ("jiakao_settings_" + std::to_string(getpid()));
    fs::create_directories(dir);
    const std::string prefs = (dir / "prefs.sqlite3").string();
    const std::string first = (dir / "first.txt").string(), second = (dir / "second.txt").string();
    std::ofstream(first) << kFirstRun;
    std::ofstream(second) << kSecondRun;
    for (const std::string& script : {first, second}) {
        const test_app::ProgramRun r =
            test_app::run_program({"--headless", "--prefs", prefs, "--script", script});
        EXPECT_EQ(r.status, 0) << script << "\n" << r.out;
    }
    fs::remove_all(dir);
}

}  // namespace
