/*
 * Reads, checks, stores and applies the player's settings. One table describes each setting's key,
 * range, default and words. No value is cached here: get reads the preference store at each call
 * and falls back to the default when the entry is absent or damaged. set clamps and writes, then
 * calls apply, which reads the value back through get, so the write has to come first. A damaged
 * entry is reported through warn_damaged and left in the store until something sets it.
 */
#include "game/settings/settings.h"

#include <algorithm>
#include <limits>
#include <optional>
#include <set>

#include <fmt/format.h>

#include "engine/audio/audio.h"
#include "engine/render/render_system.h"
#include "engine/store/world_prefs.h"
#include "game/flow/pref_keys.h"

namespace game::settings {

namespace {

// row() indexes by the value of Setting, so rows must follow its order. Sound is inverted: on is 1
// here and 0 in the store. Quality alone has stored words and is kept as text.
constexpr std::array<Row, kSettingCount> kRows{{
    {Setting::MasterVolume,
     "主音量",
     pref::kMasterVolume,
     Kind::Range,
     0,
     100,
     10,
     100,
     {},
     {},
     false,
     "%"},
    {Setting::Sound, "声音", pref::kAudioActive, Kind::Toggle, 0, 1, 1, 1, {"关", "开"}, {}, true},
    {Setting::Subtitles, "字幕", pref::kSubtitles, Kind::Toggle, 0, 1, 1, 1, {"关", "开"}},
    {Setting::Quality,
     "画质",
     pref::kQuality,
     Kind::Choice,
     0,
     2,
     1,
     1,
     {"低", "中", "高"},
     {"low", "medium", "high"}},
    {Setting::SteeringSensitivity,
     "转向灵敏度",
     pref::kSteeringSensitivity,
     Kind::Range,
     50,
     200,
     10,
     100,
     {},
     {},
     false,
     "%"},
    {Setting::SteeringMode,
     "转向方式",
     pref::kSteeringMode,
     Kind::Choice,
     0,
     2,
     1,
     0,
     {"按键", "鼠标拖动", "手柄"}},
    {Setting::FullScreen, "全屏", pref::kFullScreen, Kind::Toggle, 0, 1, 1, 0, {"关", "开"}},
}};

/// What a run has already warned about: a damaged value is told once, not every frame.
struct Warned : engine::System {
    // Holds whole messages, so a different bad value under the same key is still reported.
    std::set<std::string> lines;
};

/// What the store holds under a key: nothing, an integer or a text.
struct Stored {
    bool present = false;
    bool text = false;
    int number = 0;
    std::string words;
};

Stored read(const engine::store::Prefs& p, const char* key) {
    if (!p.has(key)) return {};
    // An integer reads the same whatever the fallback; a text reads as the fallback.
    constexpr int kProbe = std::numeric_limits<int>::min();
    const int a = p.get_int(key, kProbe), b = p.get_int(key, kProbe + 1);
    // For the text "low" the two calls give the two fallbacks, which differ; for a stored 70 both
    // give 70.
    if (a == b) return {true, false, a, {}};
    return {true, true, 0, p.get_text(key)};
}

// The first word decides for the whole row, so a row that has it needs a word for each of its
// values.
bool kept_as_text(const Row& r) {
    return r.stored[0] != nullptr;
}

/// The value as the store keeps it, as a script would write it.
std::string stored_form(const Row& r, int value) {
    if (kept_as_text(r)) return r.stored[static_cast<size_t>(value)];
    return std::to_string(r.inverted ? 1 - value : value);
}

std::string expected(const Row& r) {
    if (kept_as_text(r)) return fmt::format("{}, {} or {}", r.stored[0], r.stored[1], r.stored[2]);
    if (r.kind == Kind::Toggle) return "0 or 1";
    return fmt::format("{} to {}", r.min, r.max);
}

/// The value the store's contents stand for; nullopt when they are none the setting takes.
std::optional<int> value_of(const Row& r, const Stored& s) {
    if (kept_as_text(r)) {
        // An integer is refused even when it is in range: Quality takes "medium" for 1 but not the
        // number 1.
        if (!s.text) return std::nullopt;
        for (int i = r.min; i <= r.max; ++i)
            if (s.words == r.stored[static_cast<size_t>(i)]) return i;
        return std::nullopt;
    }
    if (s.text) return std::nullopt;
    const int v = r.inverted ? 1 - s.number : s.number;
    if (s.number < r.min || s.number > r.max) return std::nullopt;
    return v;
}

}  // namespace

std::span<const Row> rows() {
    return kRows;
}

const Row& row(Setting s) {
    return kRows[static_cast<size_t>(s)];
}

void warn_damaged(engine::World& w, const std::string& key, const std::string& stored,
                  const std::string& expected_words, const std::string& used) {
    auto* warned = w.system<Warned>();
    if (!warned) warned = w.add_system<Warned>();
    const std::string line =
        fmt::format("preference {} is {}, not {}; {} used", key, stored, expected_words, used);
    if (warned->lines.insert(line).second) w.log().warning(line);
}

int get(engine::World& w, Setting s) {
    const Row& r = row(s);
    const Stored stored = read(engine::store::prefs(w), r.key);
    if (!stored.present) return r.fallback;
    if (auto v = value_of(r, stored)) return *v;
    warn_damaged(w, r.key,
                 stored.text ? fmt::format("\"{}\"", stored.words) : std::to_string(stored.number),
                 expected(r), stored_form(r, r.fallback));
    return r.fallback;
}

void set(engine::World& w, Setting s, int value) {
    const Row& r = row(s);
    // Clamps to the range but does not round to the step: a volume of 130 becomes 100, while 55
    // stays 55.
    value = std::clamp(value, r.min, r.max);
    auto& p = engine::store::prefs(w);
    if (kept_as_text(r))
        p.set_text(r.key, stored_form(r, value));
    else
        p.set_int(r.key, r.inverted ? 1 - value : value);
    apply(w, s);
}

void apply(engine::World& w, Setting s) {
    switch (s) {
        case Setting::MasterVolume:
        case Setting::Sound: {
            // Both settings feed one listener volume, so a change to either works it out from
            // both: 70 gives 0.7 with sound on and 0 with it off.
            const bool on = get(w, Setting::Sound) != 0;
            const float volume = static_cast<float>(get(w, Setting::MasterVolume)) / 100.0f;
            engine::audio(w).set_listener_volume(on ? volume : 0.0f);
            break;
        }
        case Setting::Quality:
            // The values 0 to 2 are cast as they are, so the choices must match the order of the
            // engine's Quality.
            engine::render::set_quality(engine::render::render_settings(w),
                                        static_cast<engine::render::Quality>(get(w, s)));
            break;
        case Setting::Subtitles:            // read by the subtitles each frame
        case Setting::SteeringSensitivity:  // read by the desktop controls each frame
        case Setting::SteeringMode:
        case Setting::FullScreen:  // asked by the window each frame
            get(w, s);             // tells of a damaged value
            break;
    }
}

void apply_all(engine::World& w) {
    for (const Row& r : kRows) apply(w, r.id);
}

void reset_all(engine::World& w) {
    // Writes each default into the store rather than removing the entry, and applies it.
    for (const Row& r : kRows) set(w, r.id, r.fallback);
}

std::string shown(Setting s, int value) {
    const Row& r = row(s);
    if (r.kind == Kind::Range) return fmt::format("{}{}", value, r.unit);
    // Clamped before indexing, so an out-of-range value shows the nearest choice; a Range value is
    // printed as given.
    const auto i = static_cast<size_t>(std::clamp(value, r.min, r.max));
    return r.choices[i] ? r.choices[i] : "";
}

}  // namespace game::settings
