#include "game/autopilot/autopilot.h"

#include <cmath>
#include <span>

#include <fmt/format.h>

#include "engine/physics/rigid_body.h"
#include "engine/ui/selectable.h"
#include "engine/ui/slider.h"
#include "game/autopilot/yard_course.h"
#include "game/cockpit/gear_swich.h"
#include "game/cockpit/scene_juhang.h"
#include "game/course/road_codes.h"
#include "game/course/road_stop_lines.h"
#include "game/course/road_zones.h"
#include "game/exam/road_step.h"
#include "game/traffic/vehicle_heads.h"
#include "game/vehicle/car_catalogue.h"
#include "game/vehicle/car_controle_script_android.h"
#include "game/vehicle/steering_wheel.h"

namespace game {

namespace autopilot {
namespace {
struct FaultName {
    const char* name;
    Fault fault;
};
constexpr FaultName kFaults[] = {
    {"none", Fault::None},          {"skip_signal", Fault::SkipSignal},
    {"roll_back", Fault::RollBack}, {"yellow_line", Fault::YellowLine},
    {"red_light", Fault::RedLight},
};
}  // namespace

bool fault_named(std::string_view name, Fault& out) {
    for (const FaultName& f : kFaults)
        if (name == f.name) {
            out = f.fault;
            return true;
        }
    return false;
}

std::string fault_names() {
    std::string s;
    for (const FaultName& f : kFaults) s += (s.empty() ? "" : ", ") + std::string(f.name);
    return s;
}

}  // namespace autopilot

using autopilot::Direction;
using autopilot::Fault;
using autopilot::Gate;
using autopilot::Leg;
using autopilot::Signal;
using S = ExamStep;

/// Wheel degrees the autopilot turns to at most either way: the yard's corners and bay need
/// this much lock. A touch wheel that turns as far is turned by its angle, as the desktop
/// keys turn it; a smaller one is steered by tilting, which is not held to the wheel's stop.
constexpr float kLock = 510;

void Autopilot::describe(engine::TypeBuilder<Autopilot>& t) {
    t.field("cockpit", &Autopilot::cockpit)
        .field("car", &Autopilot::car)
        .field("wheel", &Autopilot::wheel)
        .field("leg", &Autopilot::leg)
        .field("target", &Autopilot::target)
        .field("arrived", &Autopilot::arrived)
        .field("fault", &Autopilot::fault)
        .field("look_ahead", &Autopilot::look_ahead);
}

namespace {

constexpr float kFrontToCentre = 0;        // the car's origin is the middle of its body
constexpr float kReverseLookAhead = 1.2f;  // metres: short, or the rear cuts into the bay
constexpr float kWanderBy = 0.8f;          // metres off the lane's middle for the yellow-line fault
// The pace: metres a second below and above a leg's speed where the accelerator and the
// brake come in (the acceleration section leaves no more room under its limit).
constexpr float kPaceBelow = 0.08f, kPaceAbove = 0.12f;
constexpr float kPlannedStop = 2;        // metres a second squared a stop is planned with
constexpr float kFullBrake = 6;          // metres a second squared the held brake gives
constexpr float kBrakeLatency = 0.04f;   // seconds before it bites
constexpr float kStandingSpeed = 0.05f;  // metres a second
constexpr float kSignalLead = 1.5f;      // seconds a signal shows before the car moves
constexpr float kRollBackFor = 1.2f;     // seconds the deliberate roll back lasts
constexpr float kPassDecision = 25;      // metres before a stop line the go is judged
constexpr float kPlacedWithin = 6;       // metres from a leg a placed car starts on it

bool on_screen(const ObjRef& o) {
    auto* obj = o.get();
    return obj && obj->active_in_hierarchy();
}

// ---- what the autopilot does when the examiner asks -----------------------------------

enum class Act {
    CloseIntro,
    ConfirmPanel,
    Belt,
    Key,
    BrakeAndD,
    PAndRelease,
    Lamp,
    HighBeam,
    LeftSignal,
    RightSignal,
    Wipers,
    PullAway,
    Hazard,
    ParkingBrake,
    ConfirmPenalty,
    ReleaseParkingBrake,
    Park,
};

struct Reaction {
    bool (*when)(const GearSwich& g, const CarControleScriptAndroid& c);
    Act act;
};

bool at(const GearSwich& g, S s) {
    return g.step() == s;
}

// In the order the test asks; each row acts while its condition holds (its own act makes
// the condition false).
const Reaction kReactions[] = {
    {[](const GearSwich& g, auto&) { return on_screen(g.scrollp); }, Act::CloseIntro},
    {[](const GearSwich& g, auto&) { return on_screen(g.ButtonCh1); }, Act::ConfirmPanel},
    {[](const GearSwich& g, auto&) { return at(g, S::Seated) && g.safebeltsw == 0; }, Act::Belt},
    {[](const GearSwich& g, auto&) {
         return (at(g, S::StartEngine) || at(g, S::StartEngineAgain)) && g.keyready == 1 &&
                g.keyswnum == 0 && on_screen(g.pointer2);
     },
     Act::Key},
    {[](const GearSwich& g, auto&) { return at(g, S::ShiftForward) && g.lever() != kLeverD; },
     Act::BrakeAndD},
    {[](const GearSwich& g, auto&) { return at(g, S::ShiftBack) && g.lever() != kLeverP; },
     Act::PAndRelease},
    {[](const GearSwich& g, auto&) { return at(g, S::HeadlightsOn) && g.lightsw == 0; }, Act::Lamp},
    {[](const GearSwich& g, auto&) {
         return at(g, S::HighBeamOn) && g.lightupsw == 0 && on_screen(g.pointer5);
     },
     Act::HighBeam},
    {[](const GearSwich& g, auto&) {
         return at(g, S::LowBeamOn) && g.lightupsw == 1 && on_screen(g.pointer4);
     },
     Act::Lamp},
    {[](const GearSwich& g, auto&) {
         return at(g, S::HeadlightsOff) && (g.lightsw == 1 || g.lightupsw == 1);
     },
     Act::Lamp},
    // The signal asked for is the one whose hint arrow shows.
    {[](const GearSwich& g, auto&) {
         return (at(g, S::SignalOn) || at(g, S::SignalOff)) &&
                g.arrowlight1 == (at(g, S::SignalOn) ? 0 : 1) && on_screen(g.pointer11);
     },
     Act::LeftSignal},
    {[](const GearSwich& g, auto&) {
         return (at(g, S::SignalOn) || at(g, S::SignalOff)) &&
                g.arrowlight2 == (at(g, S::SignalOn) ? 0 : 1) && on_screen(g.pointer10);
     },
     Act::RightSignal},
    {[](const GearSwich& g, auto&) {
         return at(g, S::WipersOn) && g.wipersw2 == 0 && on_screen(g.pointer6);
     },
     Act::Wipers},
    {[](const GearSwich& g, auto&) {
         return at(g, S::WipersOff) && g.wipersw2 == 1 && on_screen(g.pointer6);
     },
     Act::Wipers},
    {[](const GearSwich& g, auto&) {
         return at(g, S::PullAway) && on_screen(g.pointer3) &&
                (g.sidegearswnum == 0 || g.lever() != kLeverD);
     },
     Act::PullAway},
    // A practice item at a station: the parking brake off and D, as its hint asks.
    {[](const GearSwich& g, auto&) {
         return at(g, S::CourseDrive) && g.Buttoncheck >= 2 && g.Buttoncheck <= 7 &&
                on_screen(g.pointer3) && g.TparkingChk == 0 &&
                (g.sidegearswnum == 0 || g.lever() != kLeverD);
     },
     Act::PullAway},
    // The start box asks for the left signal off once the car is out of it.
    {[](const GearSwich& g, auto&) { return g.z == 2 && g.arrowlight1 == 1; }, Act::LeftSignal},
    {[](const GearSwich& g, auto&) { return at(g, S::EmergencyHazard) && g.dangerlight == 0; },
     Act::Hazard},
    {[](const GearSwich& g, auto&) { return at(g, S::HazardOffAndGo) && g.dangerlight == 1; },
     Act::Hazard},
    // Parked in the bay: the parking brake.
    {[](const GearSwich& g, const CarControleScriptAndroid& c) {
         return g.TparkingChk == 1 && g.sidegearswnum == 1 && c.currentSpeed == 0;
     },
     Act::ParkingBrake},
    {[](const GearSwich& g, const CarControleScriptAndroid& c) {
         return at(g, S::FinishSignal) && g.arrowlight2 == 1 && on_screen(g.pointer3) &&
                g.sidegearswnum == 1 && c.currentSpeed == 0;
     },
     Act::ParkingBrake},
};

bool at(const GearSwich& g, RoadStep s) {
    return g.audiovar == static_cast<int>(s);
}
bool standing(const CarControleScriptAndroid& c) {
    return c.currentSpeed == 0;
}

// The road test's instructions at the start and the end, and its penalty panel.
const Reaction kRoadReactions[] = {
    {[](const GearSwich& g, auto&) {
         return g.imt4 && on_screen(g.imt4->PanelAnim) && on_screen(g.imt4->ButtonCh);
     },
     Act::ConfirmPenalty},
    {[](const GearSwich& g, auto&) { return at(g, RoadStep::Seated) && g.safeswnum == 0; },
     Act::Belt},
    {[](const GearSwich& g, auto&) { return at(g, RoadStep::StartEngine) && g.keyswnum == 0; },
     Act::Key},
    {[](const GearSwich& g, auto&) {
         return at(g, RoadStep::ReleaseParkingBrake) && g.sidegearswnum == 0;
     },
     Act::ReleaseParkingBrake},
    {[](const GearSwich& g, auto&) {
         return at(g, RoadStep::ShiftToDrive) && g.lever() != kLeverD;
     },
     Act::BrakeAndD},
    {[](const GearSwich& g, auto&) { return at(g, RoadStep::LeftSignal) && g.arrowlight1 == 0; },
     Act::LeftSignal},
    {[](const GearSwich& g, auto&) {
         return at(g, RoadStep::Stopping) && g.arrowlight2 == 0 && on_screen(g.pointer10);
     },
     Act::RightSignal},
    {[](const GearSwich& g, const CarControleScriptAndroid& c) {
         return at(g, RoadStep::Stopping) && on_screen(g.pointer3) && g.sidegearswnum == 1 &&
                standing(c);
     },
     Act::ParkingBrake},
    {[](const GearSwich& g, const CarControleScriptAndroid& c) {
         return at(g, RoadStep::Stopping) && g.sidegearswnum == 0 && g.lever() != kLeverP &&
                standing(c);
     },
     Act::Park},
};

/// What a lane's stop line waits for: the code its head shows for go, read from the vehicle
/// head or, for a right turn, the crosswalk's pedestrian head (don't walk lets it go).
struct LaneGo {
    bool pedestrian;
    float go;
};
LaneGo lane_go(int lane) {
    constexpr float kDontWalk = code_of(kPedestrianCodes, SignalPhase::DontWalk);
    constexpr float kArrow = SignLightAniILBAN::code(SignalPhase::RedLeftArrow);
    constexpr float kGreen = SignLightAniILBAN::code(SignalPhase::Green);
    constexpr float kLeftGreen = SignLightAniDONGSI1::code(SignalPhase::Green);
    const int arm = lane / 10, unit = lane % 10;
    const bool through_arm = arm % 2 == 1;  // arms 1 and 3: the ordinary head
    if (unit == (through_arm ? 4 : 3)) return {true, kDontWalk};
    if (!through_arm) return {false, kLeftGreen};
    return {false, unit == 1 ? kArrow : kGreen};
}

/// The phase code a stop-line volume would copy from its head now, and the seconds the phase
/// has left (a volume without a head keeps its codes for ever).
struct HeadNow {
    float vehicle, pedestrian, left;
};
template <class Member>
bool read_member(engine::Component* c, HeadNow& out) {
    auto* m = dynamic_cast<Member*>(c);
    if (!m) return false;
    if (auto* h = m->imtS.get())
        out = {h->vPos, h->vPos, h->mytimerSign};
    else
        out = {m->StopLineY, m->StopLineX, 1e9f};
    return true;
}
bool read_head(engine::Component* c, HeadNow& out) {
    if (auto* v = dynamic_cast<StopLinecolliderCrossOut*>(c)) {
        out = {v->StopLineY, v->StopLineX, 1e9f};
        return true;
    }
    return read_member<StopLinecolliderIlban>(c, out) ||
           read_member<StopLinecolliderDongSi1>(c, out) ||
           read_member<StopLinecolliderDongSi2>(c, out) ||
           read_member<StopLinecolliderDongSiWalk1>(c, out) ||
           read_member<StopLinecolliderDongSiWalk2>(c, out) ||
           read_member<StopLinecolliderIlbanWalk>(c, out) ||
           read_member<StopLinecolliderIlbanWalk2>(c, out);
}
constexpr const char* kStopLineTypes[] = {
    "StopLinecolliderCrossOut",  "StopLinecolliderIlban",       "StopLinecolliderDongSi1",
    "StopLinecolliderDongSi2",   "StopLinecolliderDongSiWalk1", "StopLinecolliderDongSiWalk2",
    "StopLinecolliderIlbanWalk", "StopLinecolliderIlbanWalk2",
};
/// Seconds of go a car needs left to cross a stop line.
constexpr float kGoLeft = 6;

}  // namespace

// ---- set-up --------------------------------------------------------------------------

Autopilot* Autopilot::of_player(engine::World& w) {
    for (engine::Component* c : w.components_named("CarControleScriptAndroid", false)) {
        auto* car = static_cast<CarControleScriptAndroid*>(c);
        if (!car->imt2) continue;
        if (auto* a = car->object().get<Autopilot>()) return a;
        engine::Object& o = car->object();
        auto* a = o.add<Autopilot>();
        a->set_enabled(false);
        return a;
    }
    return nullptr;
}

void Autopilot::on_create() {
    auto* c = object().get<CarControleScriptAndroid>();
    car = c;
    if (c) {
        cockpit = dynamic_cast<GearSwich*>(c->imt2.get());
        wheel = c->imt3;
        const CarInfo& info = car_info(c->SaveData);
        shape_.wheelbase = info.wheelbase_m;
    }
    // The car turns its front wheels by the wheel's angle times 6/110 degrees.
    const float steer = glm::radians(kLock * 6.0f / 110.0f);
    shape_.min_radius = shape_.wheelbase / std::tan(steer);
    if (auto* g = cockpit.get()) {
        // 0 is also a cockpit's own default: only the road examiner makes it the road test.
        road_ = g->checkScene == 0 && g->imt4;
        const int scene = road_ || g->checkScene != 0 ? g->checkScene : -1;
        if (const autopilot::RouteSource* source = autopilot::route_source(scene))
            route_ = source->plan(shape_);
    }
}

std::string Autopilot::leg_names() const {
    std::string s;
    for (const Leg& l : route_.legs) s += (s.empty() ? "" : ", ") + l.name;
    return s;
}

void Autopilot::on_enable() {
    if (auto* w = wheel.get()) {
        touch_wheel_ = !w->CarControlChk;
        by_touch_ = w->maximumSteeringAngle >= kLock;
        tilt_before_ = world().input().acceleration();
        if (by_touch_) {
            w->WheelSelect();
            w->wheelBeingHeld = true;
        } else {
            w->TiltSelect();
        }
    }
    arrived = 0;
    phase_ = Phase::Driving;
    opened_ = 0;
    if (leg == 0 && !moving_off_) start_where_placed();
}

void Autopilot::start_where_placed() {
    // A practice item puts the car at a station: the drive starts on the leg that passes
    // nearest the car, heading its way.
    const engine::Vec3 p3 = object().position(), f3 = object().forward();
    const engine::Vec2 at{p3.x, p3.z}, fwd = glm::normalize(engine::Vec2(f3.x, f3.z) + 1e-6f);
    float best = kPlacedWithin;
    for (size_t i = 0; i < route_.legs.size(); ++i) {
        const Leg& l = route_.legs[i];
        if (l.direction != Direction::Forward) continue;
        for (size_t k = 0; k + 1 < l.points.size(); ++k) {
            const engine::Vec2 d = l.points[k + 1] - l.points[k];
            const float dist = glm::distance(l.points[k], at);
            if (dist >= best || glm::length(d) < 1e-4f || glm::dot(glm::normalize(d), fwd) < 0.7f)
                continue;
            best = dist;
            leg = static_cast<int>(i);
            nearest_ = k;
        }
    }
}

void Autopilot::on_disable() {
    // Hands the car back as it stands: the wheel let go, the pedals up, but the brake kept
    // on a car that has arrived at its stop.
    pedals(false, arrived == 1 && brake_);
    auto* w = wheel.get();
    if (!w) return;
    if (by_touch_) {
        w->wheelBeingHeld = false;
        if (!touch_wheel_) w->TiltSelect();
    } else if (touch_wheel_) {
        w->WheelSelect();
        world().input().set_acceleration(tilt_before_);
    }
}

autopilot::Fault Autopilot::fault_kind() const {
    Fault f = Fault::None;
    autopilot::fault_named(fault, f);
    return f;
}

// ---- controls, as the player works them ---------------------------------------------

bool Autopilot::press(engine::Object* obj) {
    auto* b = obj ? obj->get<ui::Button>() : nullptr;
    if (!b) return false;
    b->press();
    return true;
}

void Autopilot::pedals(bool accel, bool brake) {
    auto* c = car.get();
    if (!c) return;
    // Let go before pressing, as the desktop keys do: the brake let go in D sets the creep,
    // so the accelerator is pressed after it.
    if (!accel && accel_) c->accelexit();
    const bool brake_up = !brake && brake_;
    if (brake_up) c->brakeexit();
    if (accel && (!accel_ || brake_up)) c->accelenter();
    // Pressed again should the car have let it go (the parking brake does).
    if (brake && (!brake_ || c->breakon == 0)) c->brakeenter();
    accel_ = accel;
    brake_ = brake;
}

void Autopilot::steer(float degrees) {
    auto* w = wheel.get();
    if (!w) return;
    const float wheel_deg = std::clamp(degrees, -kLock, kLock);
    if (by_touch_) {  // held and turned, as the desktop keys turn it
        w->wheelBeingHeld = true;
        w->wheelAngle = wheel_deg;
        return;
    }
    // Tilted as a phone player tilts: the wheel follows the tilt's roll times three.
    const float roll = glm::radians(wheel_deg / 3.0f - w->centreAngleOffset);
    const engine::Vec3 before = world().input().acceleration();
    world().input().set_acceleration({std::sin(roll), -std::cos(roll), before.z});
}

void Autopilot::shift(int lever) {
    auto* g = cockpit.get();
    if (!g) return;
    g->GearMsg();
    if (auto* s = g->slider.get(); s && s->is_interactable() && s->enabled())
        s->set_value(static_cast<float>(lever));
    g->ValueChangeCheck2();
}

bool Autopilot::set_signal(Signal s) {
    auto* g = cockpit.get();
    if (!g || s == Signal::Keep) return false;
    const bool left = g->arrowlight1 == 1, right = g->arrowlight2 == 1;
    if (s == Signal::Left && !left) return press(g->arrow1);
    if (s == Signal::Right && !right) return press(g->arrow2);
    if (s == Signal::Off && left) return press(g->arrow1);
    if (s == Signal::Off && right) return press(g->arrow2);
    return false;
}

// ---- the examiner's steps -------------------------------------------------------------

bool Autopilot::act(int action) {
    auto* g = cockpit.get();
    switch (static_cast<Act>(action)) {
        case Act::CloseIntro:
            if (auto* p = g->scrollp.get()) return press(p->find_child("ItemButton"));
            return false;
        case Act::ConfirmPanel:
            return press(g->ButtonCh1);
        case Act::Belt:
            return press(g->safeobject);
        case Act::Key:
            return press(g->keyobject);
        case Act::BrakeAndD:
            pedals(false, true);
            shift(kLeverD);
            return true;
        case Act::PAndRelease:
            pedals(false, true);
            shift(kLeverP);
            pedals(false, false);
            return true;
        case Act::Lamp:
            return press(g->lightobject);
        case Act::HighBeam:
            return press(g->lightupobject);
        case Act::LeftSignal:
            return press(g->arrow1);
        case Act::RightSignal:
            return press(g->arrow2);
        case Act::Wipers:
            return press(g->wiperobject);
        case Act::PullAway:
            if (g->sidegearswnum == 0) press(g->sidegearobject);
            pedals(false, true);
            shift(kLeverD);
            pedals(false, false);
            return true;
        case Act::Hazard:
            return press(g->dangerobject);
        case Act::ParkingBrake:
            pedals(false, true);
            return press(g->sidegearobject);
        case Act::ConfirmPenalty:
            return press(g->imt4->ButtonCh);
        case Act::ReleaseParkingBrake:
            return press(g->sidegearobject);
        case Act::Park:
            pedals(false, true);
            shift(kLeverP);
            return true;
    }
    return false;
}

void Autopilot::exam_reactions() {
    auto* g = cockpit.get();
    auto* c = car.get();
    if (!g || !c) return;
    for (const Reaction& r :
         road_ ? std::span<const Reaction>(kRoadReactions) : std::span<const Reaction>(kReactions))
        if (r.when(*g, *c)) act(static_cast<int>(r.act));
    // The examiner lets the car go: signal left, then move off. Switched on later in the
    // drive, or at a practice item's station, it goes on at once.
    const int step = g->audiovar;
    const bool driving_step =
        road_ ? step >= static_cast<int>(RoadStep::Driving)
              : (step >= code(S::CourseDrive) && step <= code(S::FinishSignal)) ||
                    step == code(S::EmergencyHazard);
    if (!moving_off_ && driving_step) {
        if (g->step() == S::CourseDrive && leg == 0 && fault_kind() != Fault::SkipSignal)
            set_signal(Signal::Left);
        moving_off_ = true;
        waited_ = g->step() == S::CourseDrive && leg == 0 ? 0 : kSignalLead;
    }
}

// ---- driving ------------------------------------------------------------------------

void Autopilot::update() {
    if (!cockpit || !car) return;
    exam_reactions();
    drive();
}

bool Autopilot::held_by_drill() const {
    const GearSwich& g = *cockpit;
    if (road_) return false;
    const S s = g.step();
    return s == S::EmergencyBrake || s == S::EmergencyHazard || s == S::EmergencyDone ||
           (s == S::HazardOffAndGo && g.dangerlight == 1);
}

bool Autopilot::gate_open(Gate gate) const {
    const GearSwich& g = *cockpit;
    switch (gate) {
        case Gate::None:
            return true;
        case Gate::HillHold:
            return g.Uvar == 77;
        case Gate::Green: {
            if (fault_kind() == Fault::RedLight) return true;
            for (engine::Component* c :
                 world().components_named("SignLightAniDONGSI_Ginung", false))
                return static_cast<SignLightAniDONGSI_Ginung*>(c)->phase() == SignalPhase::Green;
            return true;
        }
        case Gate::Parked:
            return g.TparkingChk == 2;
        case Gate::Finished:
            return false;
        case Gate::Lane:
            return lane_go_now(route_.legs[static_cast<size_t>(leg)]);
        case Gate::UturnArrow:
            for (engine::Component* c :
                 world().components_named("UturnLinecolliderIlban_1", false)) {
                const auto* u = static_cast<UturnLinecolliderIlban_1*>(c);
                return on_screen(u->C_Left) || !on_screen(u->H_Green);
            }
            return true;
    }
    return true;
}

bool Autopilot::lane_go_now(const Leg& l) const {
    // The stop line of the leg's lane nearest the leg's end.
    const engine::Vec2 end = l.points.empty() ? engine::Vec2(0) : l.points.back();
    HeadNow best{}, now{};
    float best_d = 1e30f;
    for (const char* type : kStopLineTypes)
        for (engine::Component* c : world().components_named(type, false)) {
            const auto* v = dynamic_cast<StopLineVolume*>(c);
            if (!v || v->InColl != l.lane) continue;
            const engine::Vec3 p = c->object().position();
            const float d = glm::distance(engine::Vec2(p.x, p.z), end);
            if (d < best_d && read_head(c, now)) {
                best_d = d;
                best = now;
            }
        }
    if (best_d > 30) return true;  // no stop line here: nothing to wait for
    const LaneGo go = lane_go(l.lane);
    const float code = go.pedestrian ? best.pedestrian : best.vehicle;
    // A pedestrian head's don't walk lasts its whole phase: any time left will do.
    return code == go.go && (go.pedestrian || best.left >= kGoLeft);
}

void Autopilot::drive() {
    const float dt = world().clock().delta();
    if (!moving_off_ || phase_ == Phase::Done || dt <= 0) return;
    if (waited_ < kSignalLead) {
        waited_ += dt;
        return;
    }
    if (held_by_drill()) {
        pedals(false, true);
        return;
    }
    if (leg < 0 || leg >= static_cast<int>(route_.legs.size())) {
        phase_ = Phase::Done;
        return;
    }
    const Leg& l = route_.legs[static_cast<size_t>(leg)];
    // A leg's signal goes on as it starts; one that leads into a turn goes on again should
    // the last turn's straightening have cancelled it (on the road, at once and at a stop too).
    const bool straight = road_ || (wheel && std::fabs(wheel->wheelAngle) < 10);
    if (!leg_signalled_ || (leg > 0 && straight && (phase_ == Phase::Driving || road_))) {
        if (!(l.signal == Signal::Left && leg == 0 && fault_kind() == Fault::SkipSignal))
            set_signal(l.signal);
        leg_signalled_ = true;
    }
    if (phase_ == Phase::Standing) {
        stand(l, dt);
    } else {
        follow(l);
    }
}

void Autopilot::follow(const Leg& l) {
    engine::Object& body = object();
    const engine::Vec3 p3 = body.position(), f3 = body.forward();
    engine::Vec2 fwd{f3.x, f3.z};
    if (glm::length(fwd) < 1e-4f) return;
    fwd = glm::normalize(fwd);
    const engine::Vec2 right{fwd.y, -fwd.x};
    float v = 0;
    if (auto* rb = car->rb.get()) {
        const engine::Vec3 vel = rb->velocity();
        v = glm::dot(engine::Vec2(vel.x, vel.z), fwd);
    }
    const bool reverse = l.direction == Direction::Reverse;
    const float speed = reverse ? -v : v;
    // The lever for the leg's way, shifted at a standstill with the brake held; a car parked
    // with the parking brake on stays parked.
    const int lever = reverse ? kLeverR : kLeverD;
    if (cockpit->lever() != lever) {
        pedals(false, true);
        if (std::fabs(v) < kStandingSpeed && cockpit->sidegearswnum == 1) shift(lever);
        return;
    }
    // Forward legs are drawn for the body's middle, reversing ones for the rear axle.
    const engine::Vec2 rear = engine::Vec2(p3.x, p3.z) - fwd * (shape_.wheelbase / 2);
    const engine::Vec2 pos = reverse ? rear : engine::Vec2(p3.x, p3.z);
    // The nearest point, searched forward from the last one.
    const auto& pts = l.points;
    const size_t n = pts.size();
    size_t best = nearest_;
    float best_d = 1e30f;
    for (size_t i = nearest_; i < n && i < nearest_ + 40; ++i) {
        const float d = glm::distance(pts[i], pos);
        if (d < best_d) {
            best_d = d;
            best = i;
        }
    }
    nearest_ = best;
    // Distance left to the leg's end along the path: from the nearest point on, less how far
    // the car is past that point (or, at the last point, how far it still has to go).
    float left_m = 0;
    for (size_t i = best; i + 1 < n; ++i) left_m += glm::distance(pts[i], pts[i + 1]);
    if (best + 1 < n) {
        left_m -= glm::dot(pos - pts[best], glm::normalize(pts[best + 1] - pts[best]));
    } else if (n >= 2) {
        left_m = glm::dot(pts[n - 1] - pos, glm::normalize(pts[n - 1] - pts[n - 2]));
    }
    // Look-ahead point, further out the faster the car goes.
    const float ahead = reverse ? kReverseLookAhead : look_ahead + 0.6f * std::fabs(speed);
    engine::Vec2 aim = pts.back();
    float run = 0;
    for (size_t i = best; i + 1 < n; ++i) {
        run += glm::distance(pts[i], pts[i + 1]);
        if (run >= ahead) {
            aim = pts[i + 1];
            break;
        }
    }
    if (run < ahead && n >= 2) {  // past the end: on along the last direction
        const engine::Vec2 d = glm::normalize(pts[n - 1] - pts[n - 2]);
        aim = pts.back() + d * (ahead - run);
    }
    // The deliberate wander: out of the start box, aim a little right of the lane's middle,
    // over the edge line but short of the kerb stones.
    if (fault_kind() == Fault::YellowLine && leg == 0 && cockpit->z >= 1 && n >= 2) {
        const engine::Vec2 d = glm::normalize(pts[n - 1] - pts[0]);
        aim += engine::Vec2(d.y, -d.x) * kWanderBy;
    }
    // Pure pursuit about the rear axle: the circle through it and the target.
    const engine::Vec2 to = aim - rear;
    const float lx = glm::dot(to, right), lz = glm::dot(to, fwd);
    const float d2 = std::max(lx * lx + lz * lz, 0.01f);
    const float curvature = 2 * lx / d2;
    const float steer_deg = glm::degrees(std::atan(curvature * shape_.wheelbase));
    steer(steer_deg * 110.0f / 6.0f);

    // A stop that waits for a lane's go is driven through when the go shows on the way in.
    if (l.stop && l.gate == Gate::Lane && !passing_ && left_m < kPassDecision && gate_open(l.gate))
        passing_ = true;
    const bool stop = l.stop && !passing_;
    // Pace: the leg's speed, and on a stopping leg no faster than the brakes can stop in
    // what is left.
    float want = l.speed;
    if (stop) want = std::min(want, std::sqrt(2 * kPlannedStop * std::max(0.0f, left_m)));
    const bool stopping =
        stop && left_m <= speed * speed / (2 * kFullBrake) + speed * kBrakeLatency;
    bool accel = false, brake = false;
    if (stopping) {
        brake = true;
    } else if (speed < want - kPaceBelow) {
        // Near a stop the creep is pace enough; rolling the wrong way is not.
        accel = want > 1.0f || left_m > 1.5f || !stop || speed < 0;
    } else if (speed > want + kPaceAbove) {
        brake = true;
    }
    pedals(accel, brake);
    if (stop && std::fabs(speed) < kStandingSpeed && (stopping || left_m < 0.3f)) {
        phase_ = Phase::Standing;
        opened_ = 0;
        if (l.name == target) hand_back();
        return;
    }
    if (!stop && (best + 1 >= n - 1 || left_m < 0.2f)) next_leg();
}

void Autopilot::stand(const Leg& l, float dt) {
    if (roll_ > 0) {  // the deliberate roll back: nothing pressed
        roll_ -= dt;
        pedals(false, false);
        if (roll_ <= 0) next_leg();
        return;
    }
    pedals(false, true);
    steer(0);
    // Waiting at a stop line: the brake held in N, as the waiting place asks.
    if (!gate_open(l.gate)) {
        if (l.gate == Gate::Lane && cockpit->lever() == kLeverD) shift(kLeverN);
        return;
    }
    if (cockpit->lever() == kLeverN) {
        shift(kLeverD);
        return;
    }
    opened_ += dt;
    if (opened_ < l.hold) return;
    if (l.gate == Gate::HillHold && fault_kind() == Fault::RollBack) {
        roll_ = kRollBackFor;
        return;
    }
    // Pull away: the parking brake off, then the brake up and the accelerator down in one
    // frame, so nothing rolls back.
    if (cockpit->sidegearswnum == 0) press(cockpit->sidegearobject);
    pedals(true, false);
    next_leg();
}

void Autopilot::next_leg() {
    leg += 1;
    nearest_ = 0;
    phase_ = Phase::Driving;
    leg_signalled_ = false;
    passing_ = false;
    if (leg <= static_cast<int>(route_.legs.size()) &&
        route_.legs[static_cast<size_t>(leg - 1)].name == target)
        hand_back();
}

void Autopilot::hand_back() {
    arrived = 1;
    world().log().line(fmt::format("autopilot: at {}, the controls handed back", target));
    set_enabled(false);
}

}  // namespace game
