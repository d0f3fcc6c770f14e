// The settings' table read from the store (defaults, damaged values per kind, ranges), and the
// key bindings' refusal of an input another action holds.
#include <gtest/gtest.h>

#include <string>

#include "engine/audio/audio.h"
#include "engine/render/render_system.h"
#include "engine/store/world_prefs.h"
#include "game/controls/desktop_controls.h"
#include "game/settings/bindings.h"
#include "game/settings/key_list.h"
#include "game/settings/settings.h"
#include "game/vehicle/steering_wheel.h"
#include "tests/game/game_world.h"

namespace {

namespace gs = game::settings;
using gs::Action;
using gs::Setting;
using gs::Slot;

int warnings(engine::World& w, const std::string& part) {
    int n = 0;
    for (const auto& e : w.log().recent())
        n += e.kind == "warning" && e.text.find(part) != e.text.npos;
    return n;
}

TEST(Settings, AFreshStoreReadsEveryDefaultWithoutAWord) {
    engine::World w;
    engine::store::install_prefs(w, ":memory:");
    gs::apply_all(w);
    for (const gs::Row& r : gs::rows()) EXPECT_EQ(gs::get(w, r.id), r.fallback) << r.key;
    EXPECT_EQ(warnings(w, ""), 0);
    EXPECT_EQ(engine::audio(w).listener_volume(), 1.0f);
    EXPECT_EQ(engine::render::render_settings(w).quality, engine::render::Quality::Medium);
    EXPECT_EQ(gs::shown(Setting::Quality, 1), "中");
    EXPECT_EQ(gs::shown(Setting::MasterVolume, 80), "80%");
}

struct Stored {
    Setting setting;
    const char* text;  ///< kept as this text; nullptr: as `number`
    int number;
    int read;             ///< what the setting reads as
    const char* warning;  ///< a part of the one warning line; nullptr: none
};

// A damaged value of each kind, and one out of range, falls back to its default with one
// line naming the key and the value; a good value reads as itself; other keys keep theirs.
TEST(Settings, ADamagedOrOutOfRangeValueIsItsDefaultWithOneWarning) {
    const Stored cases[] = {
        {Setting::MasterVolume, nullptr, 250, 100, "MasterVolume is 250"},
        {Setting::MasterVolume, "loud", 0, 100, "MasterVolume is \"loud\""},
        {Setting::MasterVolume, nullptr, 40, 40, nullptr},
        {Setting::Sound, nullptr, 7, 1, "AudioActive is 7"},
        {Setting::Sound, nullptr, 1, 0, nullptr},  // "AudioActive" 1: muted
        {Setting::Subtitles, "yes", 0, 1, "Subtitles is \"yes\""},
        {Setting::Quality, "ultra", 0, 1, "Quality is \"ultra\""},
        {Setting::Quality, nullptr, 2, 1, "Quality is 2"},
        {Setting::Quality, "low", 0, 0, nullptr},
        {Setting::SteeringSensitivity, nullptr, 10, 100, "SteeringSensitivity is 10"},
        {Setting::SteeringMode, nullptr, -1, 0, "SteeringMode is -1"},
        {Setting::SteeringMode, nullptr, 2, 2, nullptr},
        {Setting::FullScreen, nullptr, 3, 0, "FullScreen is 3"},
    };
    for (const Stored& c : cases) {
        engine::World w;
        auto& p = engine::store::install_prefs(w, ":memory:");
        const char* key = gs::row(c.setting).key;
        c.text ? p.set_text(key, c.text) : p.set_int(key, c.number);
        p.set_int("carnum", 5);
        gs::apply_all(w);
        EXPECT_EQ(gs::get(w, c.setting), c.read) << key;
        EXPECT_EQ(warnings(w, ""), c.warning ? 1 : 0) << key;  // read again: still one line
        if (c.warning) {
            EXPECT_EQ(warnings(w, c.warning), 1) << key;
        }
        EXPECT_EQ(p.get_int("carnum"), 5);
        EXPECT_TRUE(p.has(key));  // the store keeps it until the player changes the setting
    }
}

TEST(Settings, AChangeIsClampedKeptAndAppliedAtOnce) {
    engine::World w;
    auto& p = engine::store::install_prefs(w, ":memory:");
    gs::set(w, Setting::MasterVolume, 250);
    EXPECT_EQ(p.get_int("MasterVolume"), 100);
    gs::set(w, Setting::MasterVolume, 40);
    EXPECT_FLOAT_EQ(engine::audio(w).listener_volume(), 0.4f);
    gs::set(w, Setting::Sound, 0);
    EXPECT_EQ(p.get_int("AudioActive"), 1);
    EXPECT_EQ(engine::audio(w).listener_volume(), 0.0f);
    gs::set(w, Setting::SteeringSensitivity, 10);
    EXPECT_EQ(p.get_int("SteeringSensitivity"), 50);
    gs::set(w, Setting::Quality, 0);
    EXPECT_EQ(p.get_text("Quality"), "low");
    EXPECT_FALSE(engine::render::render_settings(w).shadows);
    gs::reset_all(w);
    EXPECT_EQ(engine::audio(w).listener_volume(), 1.0f);
    EXPECT_EQ(p.get_text("Quality"), "medium");
}

struct Bind {
    Action action;
    Slot slot;
    const char* input;
    std::optional<Action> holder;  ///< who refuses it; nullopt: taken
};

// An input another action holds where both work is refused, naming that action; the
// automatic lever's keys and the manual stick's may be the same.
TEST(Bindings, AnInputAnotherActionHoldsIsRefused) {
    const Bind cases[] = {
        {Action::Brake, Slot::Key, "W", Action::Accelerate},
        {Action::Ignition, Slot::Key, "1", Action::LeverP},
        {Action::Accelerate, Slot::AltKey, "W", Action::Accelerate},
        {Action::Brake, Slot::Pad, "RightTrigger+", Action::Accelerate},
        {Action::Gear2, Slot::Key, "1", Action::Gear1},
        {Action::LeverP, Slot::Key, "5", std::nullopt},
        {Action::Accelerate, Slot::Key, "F", std::nullopt},
        {Action::Accelerate, Slot::Key, "W", std::nullopt},  // its own slot
    };
    for (const Bind& c : cases) {
        gs::Bindings b;
        const std::string before = b.input(c.action, c.slot);
        EXPECT_EQ(b.bind(c.action, c.slot, c.input), c.holder) << c.input;
        EXPECT_EQ(b.input(c.action, c.slot), c.holder ? before : std::string(c.input)) << c.input;
    }
}

TEST(Bindings, TheStoreIsReadOnceAndADamagedBindingIsItsDefault) {
    engine::World w;
    auto& p = engine::store::install_prefs(w, ":memory:");
    p.set_text("Bind.Accelerate.key", "F");  // the player moved W ...
    p.set_text("Bind.Brake.key", "W");       // ... to the brake
    p.set_text("Bind.Clutch.key", "NoSuchKey");
    p.set_text("Bind.Clutch.pad", "X");    // a key where a controller input belongs
    p.set_int("Bind.Horn.key", 3);         // no such action: never read
    p.set_text("Bind.Ignition.key", "F");  // held by the accelerator already
    const gs::Bindings& b = gs::bindings(w);
    EXPECT_EQ(b.input(Action::Accelerate, Slot::Key), "F");
    EXPECT_EQ(b.input(Action::Brake, Slot::Key), "W");
    EXPECT_EQ(b.input(Action::Clutch, Slot::Key), "C");
    EXPECT_EQ(b.input(Action::Clutch, Slot::Pad), "PadLeftShoulder");
    EXPECT_EQ(b.input(Action::Ignition, Slot::Key), "I");
    EXPECT_EQ(warnings(w, "Bind.Clutch.key is \"NoSuchKey\""), 1);
    EXPECT_EQ(warnings(w, "Bind.Clutch.pad is \"X\""), 1);
    EXPECT_EQ(warnings(w, "Bind.Ignition.key is \"F\""), 1);
    EXPECT_EQ(warnings(w, ""), 3);
    // a refused rebind keeps the store as it was; a taken one is kept at once
    EXPECT_EQ(gs::rebind(w, Action::Wipers, Slot::Key, "W"), Action::Brake);
    EXPECT_FALSE(p.has("Bind.Wipers.key"));
    EXPECT_EQ(gs::rebind(w, Action::Wipers, Slot::Key, "G"), std::nullopt);
    EXPECT_EQ(p.get_text("Bind.Wipers.key"), "G");
    gs::reset_bindings(w);
    EXPECT_EQ(b.input(Action::Accelerate, Slot::Key), "W");
    EXPECT_EQ(p.get_text("Bind.Wipers.key"), "V");
}

TEST(Bindings, KeysAndSticksPushAnAction) {
    engine::Input in;
    gs::Bindings b;
    in.set_controller_axis("LeftStickX", -0.5f);
    EXPECT_FLOAT_EQ(b.level(in, Action::SteerLeft), 0.5f);
    EXPECT_EQ(b.level(in, Action::SteerRight), 0.0f);
    EXPECT_EQ(b.level(in, Action::SteerLeft, true, false), 0.0f);
    in.press_key("Up");
    EXPECT_TRUE(b.held(in, Action::Accelerate));
    EXPECT_TRUE(b.pressed(in, Action::Accelerate));
    EXPECT_EQ(gs::shown_input("Up"), "↑");
    EXPECT_EQ(gs::shown_input("RightTrigger+"), "右扳机");
    EXPECT_FALSE(gs::fits(Slot::Key, "PadA"));
    EXPECT_TRUE(gs::fits(Slot::Pad, "PadA"));
}

}  // namespace

namespace {

TEST(Bindings, TheKeyListShowsTheKeysAsBound) {
    gs::Bindings b;
    const std::string before = gs::key_list_text(b);
    EXPECT_NE(before.find("W / ↑   油门"), std::string::npos) << before;
    ASSERT_EQ(b.bind(Action::SignalLeft, Slot::Key, "Z"), std::nullopt);
    const std::string after = gs::key_list_text(b);
    EXPECT_NE(after.find("Z   左转向灯"), std::string::npos) << after;
    EXPECT_EQ(after.find("Q   左转向灯"), std::string::npos) << after;
}

}  // namespace

namespace {

struct Steer {
    gs::SteeringMode mode;
    int sensitivity;  ///< percent
    const char* key;  ///< held; nullptr: none
    float stick;      ///< the left stick across
    float mouse_dx;   ///< pixels moved with the right button held; 0: not held
    float angle;      ///< the wheel after 6 frames, degrees
};

// Each steering mode turns the wheel by its own input, scaled by the sensitivity; the stick
// steers in the keys' mode too (a controller works before the setting is found).
TEST(Settings, TheSteeringModeChoosesWhatTurnsTheWheel) {
    using M = gs::SteeringMode;
    constexpr float kKeyTurn = 420.0f * 6 / 60;  // the keys' speed for 6 frames
    const Steer cases[] = {
        {M::Keys, 100, "D", 0, 0, kKeyTurn},
        {M::Keys, 200, "D", 0, 0, 2 * kKeyTurn},
        {M::Keys, 100, nullptr, 0.5f, 0, 100},
        {M::Controller, 100, nullptr, 0.5f, 0, 100},
        {M::Controller, 200, nullptr, -0.75f, 0, -200},
        {M::Controller, 100, "D", 0, 0, 0},
        {M::MouseDrag, 100, nullptr, 0, 50, 60},
        {M::MouseDrag, 50, "D", 0, 50, 30},
        {M::MouseDrag, 100, nullptr, 0.5f, 0, 0},
    };
    for (const Steer& c : cases) {
        test::GameWorld gw;
        gs::set(gw.w, Setting::SteeringMode, static_cast<int>(c.mode));
        gs::set(gw.w, Setting::SteeringSensitivity, c.sensitivity);
        auto* wheel = gw.w.create("Wheel")->add<game::SteeringWheel>();
        gw.w.create("Keys")->add<game::DesktopControls>()->wheel = wheel;
        gw.frames(1);
        auto& in = gw.w.input();
        if (c.key) in.press_key(c.key);
        in.set_controller_axis("LeftStickX", c.stick);
        if (c.mouse_dx != 0) in.mouse_down(1);
        for (int i = 0; i < 6; ++i) {
            in.set_mouse({100 + c.mouse_dx * static_cast<float>(i) / 5, 100});
            gw.frames(1);
        }
        EXPECT_NEAR(wheel->wheelAngle, c.angle, 0.5f)
            << static_cast<int>(c.mode) << " " << c.sensitivity;
    }
}

}  // namespace
