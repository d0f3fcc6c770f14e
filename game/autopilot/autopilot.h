#pragma once
// The autopilot: a driver on the player car that takes the skills test or the road test
// through the player's own controls. It presses the cockpit's switch buttons, the pedals and
// the lever as the keyboard and a touch player do, and holds and turns the touch wheel as the
// desktop keys do: its ±540 degrees turn the front wheels 29.5 degrees, enough for the yard's
// corners and bay (a wheel with less lock is steered by tilting, as a phone player does,
// which is not held to the wheel's stop). It reads the car's pose and speed, the examiner's
// step, hint arrows and panels and the signal heads, and writes nothing else. It follows a
// route (game/autopilot/route.h) leg by leg.
#include <string>

#include "engine/core/world.h"
#include "game/autopilot/route.h"
#include "game/names.h"

namespace game {

class GearSwich;
class CarControleScriptAndroid;
class SteeringWheel;

namespace autopilot {

/// A deliberate mistake the autopilot makes on request, to show the examiner judging it.
enum class Fault {
    None,
    SkipSignal,  ///< drives off without the left signal
    RollBack,    ///< lets the car roll back after the hill's hold
    YellowLine,  ///< wanders onto the edge line on the way to the hill
    RedLight,    ///< drives over the crossroads' stop line whatever the light shows
};
/// The fault of a name ("skip_signal", "roll_back", "yellow_line", "red_light", "none").
bool fault_named(std::string_view name, Fault& out);
/// The names `fault_named` knows, for messages.
std::string fault_names();

}  // namespace autopilot

class Autopilot : public engine::Component {
    JIAKAO_COMPONENT(Autopilot)
  public:
    Ref<GearSwich> cockpit;
    Ref<CarControleScriptAndroid> car;
    Ref<SteeringWheel> wheel;
    int leg = 0;              ///< the leg being driven
    std::string target;       ///< stop at the end of the leg of this name and hand back; empty: all
    int arrived = 0;          ///< 1 once the target leg's end is reached
    std::string fault;        ///< the deliberate mistake's name
    float look_ahead = 2.5f;  ///< metres at a standstill; grows with speed

    /// The autopilot of the scene's player car, made (disabled) when it has none yet;
    /// nullptr when the scene has no player car with a cockpit.
    static Autopilot* of_player(engine::World& w);
    /// The names of the legs of the route, for messages.
    std::string leg_names() const;
    const autopilot::Route& route() const { return route_; }

    void on_create() override;
    void on_enable() override;
    void on_disable() override;
    void update() override;

  private:
    enum class Phase { Driving, Standing, Done };
    void exam_reactions();
    bool act(int action);
    void drive();
    void follow(const autopilot::Leg& l);
    void stand(const autopilot::Leg& l, float dt);
    void next_leg();
    void start_where_placed();
    void hand_back();
    bool gate_open(autopilot::Gate g) const;
    bool held_by_drill() const;
    bool lane_go_now(const autopilot::Leg& l) const;
    bool set_signal(autopilot::Signal s);
    void pedals(bool accel, bool brake);
    void steer(float wheel_degrees);
    void shift(int lever);
    bool press(engine::Object* o);
    template <class T>
    bool press(const engine::Ref<T>& r) {
        auto* t = r.get();
        return t && press(&object_of(*t));
    }
    static engine::Object& object_of(engine::Object& o) { return o; }
    static engine::Object& object_of(engine::Component& c) { return c.object(); }
    autopilot::Fault fault_kind() const;

    autopilot::Route route_;
    autopilot::CarShape shape_;
    Phase phase_ = Phase::Driving;
    bool moving_off_ = false;  ///< the examiner has let the car go
    bool accel_ = false, brake_ = false;
    int step_seen_ = -1;
    unsigned done_rows_ = 0;  ///< reaction rows done in this step, one bit each
    size_t nearest_ = 0;      ///< index of the leg's point nearest the car
    float opened_ = 0;        ///< seconds since the gate opened
    float waited_ = 0;        ///< seconds since the start signal went on
    float roll_ = 0;          ///< seconds of the deliberate roll back left
    bool leg_signalled_ = false;
    bool road_ = false;        ///< the road test (its own instructions), not the skills test
    bool passing_ = false;     ///< the leg's stop line is driven through on its go
    bool touch_wheel_ = true;  ///< the wheel was in touch mode before the autopilot took it
    bool by_touch_ = true;     ///< steering by the touch wheel's angle, not by tilt
    engine::Vec3 tilt_before_{0, -1, 0};
};

}  // namespace game
