/*
 * Switches traffic on and off around the player and holds the small scripts that go with it. One
 * manager polls the distance to its car and shows or resets it; another works by trigger volumes
 * and moves the hidden body along the waypoints itself until it is shown again. The stopped trucks
 * blink their hazards and report a penalty code when the player's car touches their trigger. The
 * remaining scripts follow the chosen car, move it to a fixed pose or draw a path's loop for
 * debugging. Cars that are moved to a set pose go through `put`, which also stops them.
 */
#include "game/traffic/ai_managers.h"

#include "engine/core/gizmos.h"
#include "engine/physics/rigid_body.h"
#include "engine/store/world_prefs.h"
#include "game/cockpit/scene_juhang.h"

namespace game {

namespace {

constexpr const char* kCheckTag = "AICarChk";

/// Puts a car (and its body, if it has one) at a pose, at rest.
void put(engine::Object& car, engine::Vec3 at, engine::Quat turn) {
    // A car with a body is moved through it and loses its speed, so it does not drive or spin on
    // from the new pose.
    if (auto* b = car.get<engine::RigidBody>()) {
        b->teleport(at, turn);
        b->set_velocity({0, 0, 0});
        b->set_angular_velocity({0, 0, 0});
    } else {
        car.set_position(at);
        car.set_rotation(turn);
    }
}

// Height counts too: a difference of (3, 4, 12) gives 169. The result is in squared metres, as the
// limits in `activation` and `next_poll` have to be.
float flat_distance2(engine::Vec3 a, engine::Vec3 b) {
    const engine::Vec3 d = a - b;
    return glm::dot(d, d);
}

}  // namespace

// Takes a squared distance. The first row it falls below wins, so the rows have to run from near
// to far.
float next_poll(float distance2) {
    for (const PollDelay& p : kPollDelays)
        if (distance2 < p.below2) return p.seconds;
    return kPollFar;
}

// Three bands. Nearer than `kShowFrom2` nothing changes, so a hidden car does not appear right
// beside the player; from there to `kShowTo2`, both ends included, a hidden car is shown; beyond
// it a shown car is reset and hidden.
Activation activation(float distance2, bool shown) {
    if (distance2 >= kShowFrom2 && distance2 <= kShowTo2)
        return shown ? Activation::Keep : Activation::Show;
    if (distance2 > kShowTo2 && shown) return Activation::ResetAndHide;
    return Activation::Keep;
}

void AICARM::describe(engine::TypeBuilder<AICARM>& t) {
    t.field("MainCar", &AICARM::MainCar)
        .field("AICarObject", &AICARM::AICarObject)
        .field("Cardistance", &AICARM::Cardistance)
        .field("BackUpPosition", &AICARM::BackUpPosition)
        .op("AIMove", &AICARM::AIMove);
}

// The manager's own pose, not the car's, is the place the car is reset to, so the manager has to
// stand where the car should start.
void AICARM::on_start() {
    BackUpPosition = object().position();
    BackUpRotation = object().rotation();
    started_ = true;
    AIMove();
}

void AICARM::on_enable() {
    // An enable that comes before `on_start` is skipped: the home pose is not saved yet, and
    // `on_start` makes the first call itself.
    if (started_) AIMove();
}

// Each run books the next one with a delay chosen from the distance. If the player or the car is
// gone it returns before booking, and the polling ends until the manager is enabled again.
void AICARM::AIMove() {
    const auto* player = MainCar.get();
    engine::Object* car = AICarObject.get();
    if (!player || !car) return;
    Cardistance = flat_distance2(player->position(), car->position());
    switch (activation(Cardistance, car->active_self())) {
        case Activation::Show:
            car->set_active(true);
            break;
        case Activation::ResetAndHide:
            // The car goes home before it is hidden, so it is already there when shown again.
            // `AICAR::on_enable` then saves that pose as its start.
            put(*car, BackUpPosition, BackUpRotation);
            car->set_active(false);
            break;
        case Activation::Keep:
            break;
    }
    invoke("AIMove", next_poll(Cardistance));
}

void AICarOnOff::describe(engine::TypeBuilder<AICarOnOff>& t) {
    t.field("AICarBody", &AICarOnOff::AICarBody)
        .field("pathGroup2", &AICarOnOff::pathGroup2)
        .field("currentPathObj", &AICarOnOff::currentPathObj)
        .field("imt7", &AICarOnOff::imt7)
        .op("Follow", &AICarOnOff::Follow);
}

// The group's children, in their order, become the waypoints. `Follow` then pulls this object,
// whose trigger does the switching, to the body twice a second.
void AICarOnOff::on_start() {
    path2_.clear();
    if (auto* g = pathGroup2.get())
        for (engine::Object* c : g->children()) path2_.push_back(c);
    invoke_repeating("Follow", 1, 0.5f);
}

void AICarOnOff::update() {
    engine::Object* body = AICarBody.get();
    // This stands in for the driver while the body is hidden; once the body is active it keeps out
    // of the way. The empty test also protects the modulo below.
    if (!body || body->active_self() || path2_.empty()) return;
    // The index can come from the driver's own path, so one that does not fit this list starts
    // again at 0.
    if (currentPathObj < 0 || currentPathObj >= int(path2_.size())) currentPathObj = 0;
    engine::Object* point = path2_[size_t(currentPathObj)].get();
    if (!point) return;
    // The step goes along the heading set by the last frame's `look_at`, and the body is turned to
    // the waypoint afterwards. Scaling by the frame time keeps the speed the same at any frame
    // rate.
    body->set_position(body->position() + body->forward() * (kSpeed * world().clock().delta()));
    engine::Vec3 target = point->position();
    // The target is taken at the body's own height, so the body stays level instead of tilting
    // towards the waypoint.
    target.y = body->position().y;
    body->look_at(target);
    engine::Vec3 own = point->position();
    own.y = object().position().y;
    // The distance is measured from this object, not the body. It catches up only every 0.5 s, so
    // a waypoint can count as reached a little after the body gets there.
    if (glm::length(own - object().position()) <= kDistFromPath)
        currentPathObj = (currentPathObj + 1) % int(path2_.size());
}

void AICarOnOff::Follow() {
    if (const auto* body = AICarBody.get()) object().set_position(body->position());
}

void AICarOnOff::on_trigger_enter(engine::Object& other) {
    if (other.tag() != kCheckTag) return;
    if (auto* body = AICarBody.get()) body->set_active(true);
}

void AICarOnOff::on_trigger_leave(engine::Object& other) {
    if (other.tag() != kCheckTag) return;
    // The waypoint is read before the body is switched off, because `AICAR::on_disable` puts the
    // driver's index back to its saved value.
    if (const AICAR* driver = imt7.get()) currentPathObj = driver->currentPathObj;
    if (auto* body = AICarBody.get()) body->set_active(false);
}

void ScripOnOff::describe(engine::TypeBuilder<ScripOnOff>& t) {
    t.field("CARscript", &ScripOnOff::CARscript)
        .op("DriverOn", &ScripOnOff::DriverOn)
        .op("DriverOff", &ScripOnOff::DriverOff);
}

// Entering and leaving use the same delay, so a quick pass through the volume still runs
// `DriverOn` before `DriverOff`.
void ScripOnOff::on_trigger_enter(engine::Object& other) {
    if (other.tag() == kCheckTag) invoke("DriverOn", kDelay);
}

void ScripOnOff::on_trigger_leave(engine::Object& other) {
    if (other.tag() == kCheckTag) invoke("DriverOff", kDelay);
}

void ScripOnOff::DriverOn() {
    if (auto* c = CARscript.get()) c->set_enabled(true);
}

void ScripOnOff::DriverOff() {
    if (auto* c = CARscript.get()) c->set_enabled(false);
}

// Turns a truck's `CollName` into the code handed to `Gamjum`: 444 gives 18 and 333 gives 19. Any
// other number gives 0, which `StopTruck` takes as no penalty.
int truck_penalty(int coll_name) {
    struct Row {
        int coll_name, code;
    };
    static constexpr Row kRows[] = {{444, 18}, {333, 19}};
    for (const Row& r : kRows)
        if (r.coll_name == coll_name) return r.code;
    return 0;
}

void StopTruck::describe(engine::TypeBuilder<StopTruck>& t) {
    t.field("CollName", &StopTruck::CollName)
        .field("imt4", &StopTruck::imt4)
        .field("Lens_RL", &StopTruck::Lens_RL)
        .field("Lens_RR", &StopTruck::Lens_RR)
        .field("Lens_FL", &StopTruck::Lens_FL)
        .field("Lens_FR", &StopTruck::Lens_FR)
        .op("HazardOff", &StopTruck::HazardOff)
        .op("HazardOn", &StopTruck::HazardOn);
}

// The lamps go dark at 0 and 0.8 s and light at 0.4 and 1.2 s, the same rhythm as the traffic
// cars' indicators because the period is theirs.
void StopTruck::on_start() {
    invoke_repeating("HazardOff", 0, AICAR::kBlinkPeriod);
    invoke_repeating("HazardOn", AICAR::kBlinkPeriod / 2, AICAR::kBlinkPeriod);
}

void StopTruck::hazard(bool on) {
    for (auto* l : {Lens_RL.get(), Lens_RR.get(), Lens_FL.get(), Lens_FR.get()})
        if (l) l->set_enabled(on);
}

void StopTruck::on_trigger_enter(engine::Object& other) {
    if (other.tag() != "MainCar") return;
    if (const int code = truck_penalty(CollName); code != 0)
        if (auto* e = imt4.get()) e->Gamjum(code);
}

void StopTruck2::describe(engine::TypeBuilder<StopTruck2>& t) {
    t.field("CollName", &StopTruck2::CollName).field("imt4", &StopTruck2::imt4);
}

// Reports only for 333, so the code passed on is 19; a 444 volume does nothing here.
void StopTruck2::on_trigger_enter(engine::Object& other) {
    if (other.tag() != "MainCar" || CollName != 333) return;
    if (auto* e = imt4.get()) e->Gamjum(truck_penalty(CollName));
}

void StopTruckOnOff::describe(engine::TypeBuilder<StopTruckOnOff>& t) {
    t.field("MainCar", &StopTruckOnOff::MainCar)
        .field("AICarBody", &StopTruckOnOff::AICarBody)
        .field("Cardistance", &StopTruckOnOff::Cardistance)
        .field("i", &StopTruckOnOff::i)
        .field("j", &StopTruckOnOff::j)
        .op("Check", &StopTruckOnOff::Check);
}

void StopTruckOnOff::on_start() {
    invoke_repeating("Check", 0.1f, 0.2f);
}

// `i` and `j` remember the last switch made, so the truck is switched when the player crosses
// `kShowWithin` and not on each check. The distance here is in plain metres, not squared.
void StopTruckOnOff::Check() {
    const auto* player = MainCar.get();
    engine::Object* truck = AICarBody.get();
    if (!player || !truck) return;
    Cardistance = glm::length(player->position() - truck->position());
    if (Cardistance <= kShowWithin && i == 0) {
        truck->set_active(true);
        i = 1;
        j = 0;
    }
    if (Cardistance >= kShowWithin && j == 0) {
        truck->set_active(false);
        i = 0;
        j = 1;
    }
}

void CarDistanceLink::describe(engine::TypeBuilder<CarDistanceLink>& t) {
    t.field("FindCar", &CarDistanceLink::FindCar)
        .field("SaveData", &CarDistanceLink::SaveData)
        .field("UpdateChk", &CarDistanceLink::UpdateChk)
        .op("Find", &CarDistanceLink::Find);
}

void CarDistanceLink::on_create() {
    SaveData = engine::store::prefs(world()).get_int("carnum");
}

void CarDistanceLink::on_start() {
    invoke("Find", 0.5f);
}

// Runs once, half a second after the start. If the car or its marker is not found, `UpdateChk` is
// not set here and there is no second try.
void CarDistanceLink::Find() {
    engine::Object* car = world().find(SaveData == 12 ? "Motorbike1" : "Car");
    engine::Object* marker = car ? car->find_child("CarDistanceObj_Car") : nullptr;
    if (!marker) return;
    FindCar = marker;
    UpdateChk = 1;
}

// Copies the marker's position each physics step; this object's rotation is left alone.
void CarDistanceLink::fixed_update() {
    if (UpdateChk != 1) return;
    if (const auto* marker = FindCar.get()) object().set_position(marker->position());
}

void CarMovePoint::describe(engine::TypeBuilder<CarMovePoint>& t) {
    t.field("MainCar", &CarMovePoint::MainCar).field("Position", &CarMovePoint::Position);
}

// No tag is checked: whatever enters, it is `MainCar` that is moved, and it arrives at rest.
void CarMovePoint::on_trigger_enter(engine::Object&) {
    engine::Object* car = MainCar.get();
    const auto* to = Position.get();
    if (car && to) put(*car, to->position(), to->rotation());
}

void PathScript::describe(engine::TypeBuilder<PathScript>& t) {
    t.field("rayColor", &PathScript::rayColor);
}

// The order of the children is the order of the loop, so moving a child among its siblings changes
// the drawn path.
std::vector<engine::Object*> PathScript::points() const {
    return object().children();
}

void PathScript::update() {
    engine::Gizmos& g = engine::gizmos(world());
    if (!g.wanted()) return;
    const std::vector<engine::Object*> p = points();
    constexpr float kCross = 0.6f;  // metres each way
    for (size_t i = 0; i < p.size(); ++i) {
        const engine::Vec3 at = p[i]->position();
        // The modulo joins the last point to the first: with 4 points, point 3 is joined to point
        // 0. An empty path does not enter the loop, so there is no modulo by zero.
        g.line(at, p[(i + 1) % p.size()]->position(), rayColor);  // a loop wraps round
        g.line(at - engine::Vec3(kCross, 0, 0), at + engine::Vec3(kCross, 0, 0), rayColor);
        g.line(at - engine::Vec3(0, 0, kCross), at + engine::Vec3(0, 0, kCross), rayColor);
    }
}

}  // namespace game
