// Traffic cars in small worlds: the sensor's reach, braking for a stop wall and driving on,
// a building ahead, the loop's wrap, the walls' tables, the managers' band and the respawn.
#include <gtest/gtest.h>

#include "content/kit/signal_heads.h"
#include "content/kit/traffic_cars.h"
#include "engine/core/gizmos.h"
#include "engine/physics/physics.h"
#include "game/traffic/ai_managers.h"
#include "game/traffic/ai_stop_walls.h"

namespace traffic_test {
namespace {

using engine::Object;
using engine::Vec3;
namespace g = game;

// From 20 km/h up the speed alone sets the new length: 45 and 40 both give 15, whatever the length
// was before. At 10 km/h and below the old length stays, as the rows with 12, 6 and 9 show.
TEST(AiCarSensor, ClearRayTakesItsLengthFromTheSpeed) {
    struct Case {
        float speed_kmh, before_m, after_m;
    };
    for (const Case& c : {Case{45, 12, 15}, Case{40, 6, 15}, Case{35, 12, 10}, Case{25, 12, 7},
                          Case{20, 15, 7}, Case{10, 12, 12}, Case{10, 6, 6}, Case{0, 9, 9}}) {
        SCOPED_TRACE(c.speed_kmh);
        EXPECT_EQ(g::sensor_length_after_clear(c.before_m, c.speed_kmh), c.after_m);
    }
}

/// A flat road with a traffic car on it facing +Z.
class TrafficWorld : public ::testing::Test {
  protected:
    engine::World w;
    // Initialised from w, so it has to stay declared after it.
    engine::PhysicsWorld& physics = engine::install_physics(w);
    Object* player = nullptr;
    g::AICAR* car = nullptr;

    void SetUp() override {
        Object* ground = w.create("Ground");
        // The slab is 1 m thick and centred at -0.5, which puts its upper face at y = 0, where the
        // car and the boxes stand.
        ground->set_position({0, -0.5f, 0});
        ground->add<engine::BoxCollider>()->size = {400, 1, 800};
        player = w.create("Player");
        player->set_position({0, 0, -300});
        // A straight loop far ahead, so the car drives on.
        car = content::kit::build_traffic_car(w, nullptr, "AICar", content::kit::TrafficKind::Sedan,
                                              {0, 0, 0}, 0)
                  .driver;
        car->MainCar = player;
        for (int i = 0; i < 5; ++i) {
            Object* p = w.create("Point", nullptr);
            p->set_position({0, 0.7f, 100.0f + 50 * i});
            car->path.push_back(p);
        }
    }
    // Steps the world at 50 frames a second. Adding 0.5 rounds to the nearest whole frame: 0.25 s
    // is 12.5 frames and runs 13.
    void run(double seconds) {
        for (int i = 0; i < int(seconds * 50 + 0.5); ++i) w.frame(0.02);
    }
    // Stands a box on the road: 2.4 m high with its centre at 1.2, so it reaches from the ground
    // upwards. The stop wall is made a trigger and the building a solid body; the tag tells the
    // car which is which.
    Object* box_ahead(const char* name, const char* tag, float z, bool trigger) {
        Object* o = w.create(name);
        o->set_tag(tag);
        o->set_position({0, 1.2f, z});
        auto* b = o->add<engine::BoxCollider>();
        b->size = {3, 2.4f, 1};
        b->is_trigger = trigger;
        return o;
    }
    float brake(const engine::Ref<engine::WheelCollider>& wheel) { return wheel->brake_torque; }
};

TEST_F(TrafficWorld, BrakesForAStopWallAndDrivesOnWhenItGoes) {
    run(8);
    ASSERT_GT(car->currentSpeed, 15) << "the car gets going";
    const float z = car->object().position().z;
    // 30 m is twice the longest length in the sensor table above, so the car first drives on and
    // meets the wall with its ray later.
    Object* wall = box_ahead("Wall", "AIStopWall", z + 30, true);
    run(8);
    EXPECT_TRUE(car->isBraking);
    for (auto* wheel : {&car->WheelFL, &car->WheelFR, &car->WheelRL, &car->WheelRR})
        EXPECT_EQ(brake(*wheel), g::AICAR::kBrakeTorque);
    EXPECT_EQ(car->BrakVar, 1) << "brake lamps on";
    EXPECT_EQ(car->currentSpeed, 0);
    EXPECT_EQ(car->sensor_length(), g::kStandingSensor);
    EXPECT_LT(car->object().position().z, wall->position().z - 1) << "it stops before the wall";

    wall->set_active(false);
    w.frame(0.02);
    EXPECT_FALSE(car->isBraking) << "the next frame sees the way clear";
    // The flag clears in one frame, but the wheels and lamps get a quarter of a second to follow.
    run(0.25);
    EXPECT_EQ(brake(car->WheelRR), 0);
    EXPECT_EQ(car->WheelRL->motor_torque, car->maxTorque);
    EXPECT_EQ(car->BrakVar, 0);
    const float stopped = car->object().position().z;
    run(3);
    EXPECT_GT(car->object().position().z, stopped + 2) << "it drives on";
}

// The ray hits something that is neither a stop wall nor a clear road, so the braking state must
// stay as it was. The test sets that state by hand both ways, since a single direction would not
// show that nothing changes.
TEST_F(TrafficWorld, ABuildingAheadNeitherBrakesNorReleases) {
    run(0.5);
    box_ahead("Building", "Untagged", 8, false);
    car->isBraking = true;
    car->WheelRR->brake_torque = g::AICAR::kBrakeTorque;
    // The near face of the building is at z = 7.5 and the car has had half a second to move, so 10
    // m of ray reaches it.
    car->set_sensor_length(10);
    w.frame(0.02);
    EXPECT_TRUE(car->isBraking) << "not released";
    car->isBraking = false;
    w.frame(0.02);
    EXPECT_FALSE(car->isBraking) << "not braked";
    EXPECT_EQ(car->sensor_length(), 10) << "nor does the ray change its length";
}

TEST_F(TrafficWorld, TheLastWaypointLeadsBackToTheFirst) {
    // Index 4 is the last of the five points. It is put 8 m ahead so that it counts as reached,
    // and the next index wraps to 0. Point 0 still lies at z = 100, so the second call does not
    // advance.
    car->currentPathObj = 4;
    car->path[4]->set_position(car->object().position() + Vec3{0, 0, 8});
    car->GetSteer();
    EXPECT_EQ(car->currentPathObj, 0);
    car->GetSteer();
    EXPECT_EQ(car->currentPathObj, 0) << "waypoint 0 is far: it stays the target";
}

TEST_F(TrafficWorld, ACrashNearThePlayerWaitsAndRetriesEveryFiveSeconds) {
    // Both arguments are squared distances and both must be large enough: 100 m paired with 200 m
    // fails either way round, while 160 m twice passes.
    EXPECT_FALSE(g::may_respawn(100 * 100, 200 * 200));
    EXPECT_FALSE(g::may_respawn(200 * 200, 100 * 100));
    EXPECT_TRUE(g::may_respawn(160 * 160, 160 * 160));

    run(3);  // the car drives off its start
    Object* other = w.create("Other");
    other->set_tag("AI");
    player->set_position(car->object().position() + Vec3{100, 0, 0});
    // The handler is called directly, so the other object needs only its tag and no collider.
    car->on_collision_start({other});
    const Vec3 crashed = car->object().position();
    EXPECT_TRUE(car->is_invoking("InvokeCollision"));
    // Just over five seconds, so one retry has passed while the player was still close. The
    // further 5 s below take the total to 10.1 and cover the next one.
    run(5.1);
    EXPECT_GT(glm::length(car->object().position() - car->BackUpPosition), 1) << "not respawned";
    player->set_position({300, 0, -600});  // far from the start and the car
    run(5);
    EXPECT_LT(glm::length(car->object().position() - car->BackUpPosition), 0.5f);
    EXPECT_FALSE(car->is_invoking("InvokeCollision"));
    (void)crashed;
}

TEST_F(TrafficWorld, IndicatorVolumesBlinkTheirSideUntilLeft) {
    Object* left = w.create("Left");
    left->set_tag("ArrowLigStart2");
    // Entering the volume only records its code, 41; the blinking starts in the frame that
    // follows.
    car->on_trigger_enter(*left);
    EXPECT_EQ(car->AICarLightColName, 41);
    w.frame(0.02);
    EXPECT_TRUE(car->is_invoking("allowlightL1"));
    EXPECT_FALSE(car->is_invoking("allowlightR1"));
    run(0.5);  // off at once, on 0.4 s later
    EXPECT_TRUE(car->LensFL->enabled());
    EXPECT_TRUE(car->LensRL->enabled());
    EXPECT_FALSE(car->LensFR->enabled());
    car->on_trigger_leave(*left);
    EXPECT_FALSE(car->is_invoking("allowlightL2"));
    EXPECT_FALSE(car->LensFL->enabled());
    EXPECT_EQ(car->AICarLightColName, 0);

    // The volume is the same as before, so this field alone now keeps the left side dark.
    car->LeftTurnCar = 3;  // a car that may not blink left
    car->on_trigger_enter(*left);
    w.frame(0.02);
    EXPECT_FALSE(car->is_invoking("allowlightL1"));
}

TEST(StopWalls, TablesByPhaseCode) {
    using C = g::WallChange;
    struct Case {
        int lane;
        float code;
        C change;
    };
    // The same code can mean different things to different lanes: 0.21 hides the walls of 42 and
    // 43, shows that of 41 and leaves 31 as it is. A lane without a table, such as 99, keeps its
    // wall.
    const Case cases[] = {
        {31, 0.345f, C::Hide}, {31, 0.78f, C::Show}, {32, 0.56f, C::Show},  {31, 0.21f, C::Keep},
        {41, 0.415f, C::Hide}, {41, 0.21f, C::Show}, {41, 0.79f, C::Show},  {41, 0.345f, C::Keep},
        {42, 0.21f, C::Hide},  {43, 0.21f, C::Hide}, {42, 0.415f, C::Show}, {43, 0.01f, C::Show},
        {42, 0.5f, C::Keep},   {99, 0.21f, C::Keep},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.lane << " at " << c.code);
        EXPECT_EQ(g::stop_wall_change(c.lane, c.code), c.change);
    }
}

TEST(StopWalls, AWallOfTheLeftArrowFollowsItsHead) {
    engine::World w;
    auto* head =
        content::kit::vehicle_signal<g::SignLightAniILBAN>(w, nullptr, "Head", {0, 0, 0}, 0).head;
    Object* wall = w.create("Wall");
    auto* c = w.create("WallSwitch")->add<g::AiCarStopCollUp>();
    c->imtS = head;
    c->CollinderN = wall;
    c->CollName = 41;
    // The order matters, as the wall carries its state from one step to the next. It is hidden,
    // shown, still shown at 0.5, hidden again and shown again.
    for (auto [code, shown] :
         {std::pair{0.415f, false}, {0.6f, true}, {0.5f, true}, {0.415f, false}, {0.21f, true}}) {
        head->vPos = code;
        // Polled by hand, so each new code takes effect at once, without waiting for frames.
        c->Poll();
        EXPECT_EQ(wall->active_self(), shown) << code;
        EXPECT_EQ(c->StopLineY, code);
    }
}

TEST(TrafficManagers, ABandShowsAndBeyondItResetsAndHides) {
    using A = g::Activation;
    // The first argument is a squared distance, the second says whether the car is active now. At
    // 105 m a hidden car is shown; at 111 m an active one is reset and hidden. The other pairs
    // change nothing.
    EXPECT_EQ(g::activation(105 * 105, false), A::Show);
    EXPECT_EQ(g::activation(105 * 105, true), A::Keep);
    EXPECT_EQ(g::activation(111 * 111, true), A::ResetAndHide);
    EXPECT_EQ(g::activation(111 * 111, false), A::Keep);
    EXPECT_EQ(g::activation(50 * 50, false), A::Keep) << "a car never pops up close by";
    // The wait grows with the argument, and the last two lines pin a step that falls exactly at
    // 2000000.
    EXPECT_EQ(g::next_poll(12000), 0.51f);
    EXPECT_EQ(g::next_poll(140000), 0.52f);
    EXPECT_EQ(g::next_poll(1999999), 6.16f);
    EXPECT_EQ(g::next_poll(2000000), 8.19f);

    engine::World w;
    Object* player = w.create("Player");
    Object* car = w.create("AICar");
    auto* driver = car->add<g::AICAR>();
    driver->path = {w.create("P0"), w.create("P1"), w.create("P2")};
    auto* m = w.create("Manager")->add<g::AICARM>();
    m->MainCar = player;
    m->AICarObject = car;
    player->set_position({0, 0, -105});
    car->set_active(false);
    // The first look records this index as the driver's start. It is set to 2 afterwards so that
    // the rewind to 1 can be seen.
    driver->currentPathObj = 1;
    w.frame(0.02);  // the manager captures its pose (the origin) and looks
    EXPECT_TRUE(car->active_self()) << "105 m: shown";
    driver->currentPathObj = 2;
    // The player stands at z = -105, so moving the car to 6 makes the distance 111 m.
    car->set_position({0, 0, 6});
    // 40 frames are 0.8 s, time for the manager to look again; the wait checked above for 12000 is
    // 0.51 s.
    for (int i = 0; i < 40; ++i) w.frame(0.02);
    EXPECT_FALSE(car->active_self()) << "111 m: hidden";
    EXPECT_EQ(car->position(), Vec3(0));
    EXPECT_EQ(driver->currentPathObj, 1) << "the driver rewinds to its start";
}

}  // namespace

// A path shows only while someone looks: its loop (the last point back to the first) and a
// cross at each point, in its colour.
TEST(PathScript, DrawsItsLoopOnlyWhileTheInspectorLooks) {
    engine::World w;
    Object* path = w.create("SideCarPath");
    auto* script = path->add<g::PathScript>();
    script->rayColor = {1, 0, 0, 1};
    // The points are children of the path object and lie at z = 0, 10 and 20.
    for (int i = 0; i < 3; ++i) w.create("Point", path)->set_position({0, 0, 10.0f * i});
    engine::Gizmos& gizmos = engine::gizmos(w);
    w.frame(0.02);
    EXPECT_TRUE(gizmos.lines().empty());
    gizmos.set_wanted(true);
    w.frame(0.02);
    ASSERT_EQ(gizmos.lines().size(), 9u);  // three legs, two strokes of a cross each
    EXPECT_EQ(gizmos.lines()[6].a, Vec3(0, 0, 20));
    EXPECT_EQ(gizmos.lines()[6].b, Vec3(0, 0, 0));
    EXPECT_EQ(gizmos.lines()[0].colour, engine::Color(1, 0, 0, 1));
    // The lines do not linger: one frame after nobody looks the list is empty again.
    gizmos.set_wanted(false);
    w.frame(0.02);
    EXPECT_TRUE(gizmos.lines().empty());
}

}  // namespace traffic_test
