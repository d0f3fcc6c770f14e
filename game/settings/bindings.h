#pragma once
// Which key and which controller button or stick works each desktop action. One table holds
// the actions with their words and default inputs; the world keeps the player's bindings,
// read from the preference store when first asked for and kept there at every change. A key
// is a key name of engine/input ("W", "Up", "Space"); a controller input is a button ("PadA")
// or a stick or trigger pushed one way ("RightTrigger+", "LeftStickX-").
#include <array>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "engine/core/world.h"
#include "engine/input/input.h"

namespace game::settings {

enum class Action : uint8_t {
    Accelerate,
    Brake,
    Clutch,
    SteerLeft,
    SteerRight,
    Ignition,
    SeatBelt,
    ParkingBrake,
    LowBeam,
    HighBeam,
    Wipers,
    Hazard,
    SignalLeft,
    SignalRight,
    LeverP,
    LeverR,
    LeverN,
    LeverD,
    LeverUp,
    LeverDown,
    Gear0,
    Gear1,
    Gear2,
    Gear3,
    Gear4,
    Gear5,
    Gear6,
    Pause,
    SubtitlesToggle,
    Help,
};
inline constexpr int kActionCount = 30;

/// The three inputs an action may have.
enum class Slot : uint8_t { Key, AltKey, Pad };
inline constexpr int kSlotCount = 3;

/// When an action works: the automatic lever's and the manual stick's keys may be the same,
/// since a car has one or the other.
enum class Context : uint8_t { Always, Lever, Stick };

struct ActionRow {
    Action action;
    const char* name;   ///< in the preference keys
    const char* label;  ///< what the panel calls it
    Context context;
    std::array<const char*, kSlotCount> defaults;  ///< by Slot; "" none
};

std::span<const ActionRow> actions();
const ActionRow& action_row(Action a);
/// "Bind.<name>.key", ".key2" or ".pad".
std::string pref_key(Action a, Slot s);

/// The words the panel shows for an input: "W", "↑", "空格", "右扳机"; "—" for none.
std::string shown_input(std::string_view input);
/// Whether `input` may go into `slot`: a known key for the key slots, a known controller
/// button or stick direction for the pad slot (or "" for none).
bool fits(Slot slot, std::string_view input);
/// The inputs the panel listens for when a new one is asked for, in order: keys for the key
/// slots (not Escape, which cancels, nor F1 and F11, which the window keeps), the controller's
/// for the pad slot.
std::span<const std::string> listened(Slot slot);
/// How far `input` is pushed: 0 or 1 for a key or button, 0..1 for a stick or trigger.
float level(const engine::Input& in, std::string_view input);

class Bindings;
Bindings& bindings(engine::World& w);

class Bindings {
  public:
    Bindings();  ///< the defaults

    const std::string& input(Action a, Slot s) const {
        return inputs_[static_cast<size_t>(a)][static_cast<size_t>(s)];
    }
    /// The action other than `a` in `s` that holds `input` where `a` also works; nullopt when
    /// none does (an empty input is held by none).
    std::optional<Action> holder(Action a, Slot s, std::string_view input) const;
    /// Puts `input` into the slot unless another action or slot holds it; returns that holder
    /// (and changes nothing) when one does.
    std::optional<Action> bind(Action a, Slot s, std::string input);
    void reset();

    /// How far the action's keys (`keys`) and controller input (`pad`) push it: the strongest.
    float level(const engine::Input& in, Action a, bool keys = true, bool pad = true) const;
    bool held(const engine::Input& in, Action a) const;
    /// One of its inputs went down this frame (a stick or trigger: never).
    bool pressed(const engine::Input& in, Action a) const;

  private:
    friend Bindings& bindings(engine::World& w);
    void clear();
    std::array<std::array<std::string, kSlotCount>, kActionCount> inputs_;
};

/// The world's bindings, read from its store the first time (a damaged value is a warning
/// and the default).
Bindings& bindings(engine::World& w);
/// Binds and keeps the change in the store; the holder when refused.
std::optional<Action> rebind(engine::World& w, Action a, Slot s, const std::string& input);
/// Every action back to its default inputs, kept in the store.
void reset_bindings(engine::World& w);

}  // namespace game::settings
