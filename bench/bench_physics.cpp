// Physics step costs: a road with traffic, and our wheel model next to Bullet's raycast
// vehicle on the same car and road. Medians of single steps are reported as counters.
#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <memory>
#include <vector>

#include "engine/physics/physics.h"
#include "tests/physics/test_car.h"

namespace {

using engine::Object;
using engine::Vec3;

// Seconds per step, used for both engines so that their times compare.
constexpr float kStep = 0.02f;
constexpr float kRoadLength = 2000;  // metres along +Z
constexpr float kRoadHalfWidth = 6;

/// A 2 km road, a raised kerb on each side, gently rolling: 5 m segments.
struct Road {
    std::vector<Vec3> vertices;
    std::vector<uint32_t> indices;

    // Lays out 401 rows of 6 vertices and joins them into 4000 triangles.
    Road() {
        // Each road edge appears twice, once at kerb height and once at road level, which makes
        // the kerb's inner face vertical.
        const float across[] = {-kRoadHalfWidth - 1, -kRoadHalfWidth, -kRoadHalfWidth,
                                kRoadHalfWidth,      kRoadHalfWidth,  kRoadHalfWidth + 1};
        const float lift[] = {0.15f, 0.15f, 0, 0, 0.15f, 0.15f};
        const int columns = 6, rows = static_cast<int>(kRoadLength / 5) + 1;
        for (int r = 0; r < rows; ++r) {
            const float z = 5.0f * r;
            const float y = 0.5f * std::sin(z / 60);
            for (int c = 0; c < columns; ++c) vertices.push_back({across[c], y + lift[c], z});
        }
        for (int r = 0; r + 1 < rows; ++r)
            for (int c = 0; c + 1 < columns; ++c) {
                // a and b are on this row, d and e on the next: r = 1, c = 2 gives 8, 9, 14, 15.
                // The winding makes the triangles face up.
                const uint32_t a = r * columns + c, b = a + 1, d = a + columns, e = d + 1;
                indices.insert(indices.end(), {a, d, b, b, d, e});
            }
    }
    // Must stay the same formula as the rows' y above, since cars and volumes are placed by it.
    // Between rows the flat triangles differ from it by less than a millimetre.
    float height(float z) const { return 0.5f * std::sin(z / 60); }
};

const Road& road() {
    // Built on the first call and then shared, so both engines drive on identical geometry.
    static const Road r;
    return r;
}

/// A driver: holds `target` metres per second with the motor torque per wheel...
float cruise_torque(float speed, float target, float most) {
    // At target 12, a speed of 11.5 gives 100, while standing still asks for 2400 and gets `most`.
    // Above the target the torque turns negative and slows the car.
    return std::clamp(200 * (target - speed), -most, most);
}

/// ...and its lane with the steering, degrees (positive turns right).
float lane_steer(float x, float lane, float heading_x) {
    // Half a metre right of the lane gives -4 degrees. The heading term steers back as the car
    // turns towards its lane, which damps weaving.
    return std::clamp(-8 * (x - lane) - 40 * heading_x, -10.0f, 10.0f);
}

struct OurCar : physics_test::Car {
    float lane = 0;
};

OurCar build_car(engine::World& w, Vec3 at, bool wheel_volumes) {
    OurCar c;
    // Assigning through the base reference fills in the test car's part and leaves `lane` to be
    // set from the start position.
    static_cast<physics_test::Car&>(c) = physics_test::build_test_car(w, at);
    c.lane = at.x;
    c.root->set_layer(1);
    // The comparison with Bullet goes without these volumes, as BulletCar has none.
    if (!wheel_volumes) return c;
    for (auto* wheel : c.wheels) {
        Object* v = w.create("WheelVolume", c.root);  // kerb contact, as the game's cars carry
        v->set_local_position(wheel->object().local_position() - Vec3(0, 0.35f, 0));
        v->set_tag("Wheel");
        v->set_layer(2);
        auto* b = v->add<engine::BoxCollider>();
        b->size = {0.3f, 0.3f, 0.7f};
        b->is_trigger = true;
    }
    return c;
}

/// Drives along the road and starts again at its beginning when it reaches the end.
void drive(OurCar& c, float target) {
    // Signed speed along the car's nose, so rolling backwards reads as negative and calls for more
    // torque.
    const float speed = glm::dot(c.body->velocity(), c.root->forward());
    for (auto* w : c.wheels) w->motor_torque = cruise_torque(speed, target, 150);
    const Vec3 p = c.root->position();
    c.wheels[0]->steer_angle = c.wheels[1]->steer_angle =
        lane_steer(p.x, c.lane, c.root->forward().x);
    if (p.z > kRoadLength - 20) {
        // Keeping the forward speed while clearing the spin lets the car carry on at cruising
        // pace, so the steps after a restart cost much like the others.
        c.body->teleport({c.lane, road().height(20) + 0.05f, 20}, engine::Quat(1, 0, 0, 0));
        c.body->set_velocity({0, 0, speed});
        c.body->set_angular_velocity(Vec3(0));
    }
}

Object* build_road(engine::World& w) {
    Object* g = w.create("Road");
    g->add<engine::MeshCollider>()->set_mesh(road().vertices, road().indices);
    return g;
}

/// Counts what the rule volumes hear, as the game's rule components would.
struct RuleVolume : engine::Component {
    int heard = 0;
    void on_trigger_enter(Object&) override { ++heard; }
    void on_trigger_stay(Object&) override { ++heard; }
    void on_trigger_leave(Object&) override { ++heard; }
};

// Takes a copy because it sorts. An even count gives the upper middle value (1, 2, 3, 4 gives 3),
// and no samples give 0.
double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

template <class F>
double seconds_of(F&& f) {
    const auto t0 = std::chrono::steady_clock::now();
    f();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

void BM_RoadWithTrafficStep(benchmark::State& state) {
    engine::World w;
    engine::PhysicsWorld& physics = engine::install_physics(w);
    // These must match the layer numbers that build_car writes as literals: 1 for the car's root,
    // 2 for its wheel volumes.
    constexpr int kBody = 1, kWheel = 2, kRules = 3;
    physics.set_layers_collide(kRules, kWheel, false);
    (void)kBody;
    build_road(w);
    for (int i = 0; i < 300; ++i) {
        Object* v = w.create("RuleVolume");
        // Volumes run from z = 10 to 1983.4 and span the full road width, so cars in both lanes
        // cross them.
        const float z = 10 + 6.6f * i;
        v->set_position({0, road().height(z) + 1, z});
        v->set_layer(kRules);
        auto* b = v->add<engine::BoxCollider>();
        b->size = {2 * kRoadHalfWidth, 2, 0.3f};
        b->is_trigger = true;
        v->add<RuleVolume>();
    }
    std::vector<OurCar> cars;
    for (int i = 0; i < 31; ++i) {
        // Cars stand 62 m apart from z = 30 to 1890, alternating between the lanes at -3 and 3.
        const float z = 30 + 62.0f * i;
        cars.push_back(build_car(w, {i % 2 ? 3.0f : -3.0f, road().height(z) + 0.05f, z}, true));
    }
    for (int i = 0; i < 100; ++i) {  // settle and pull away
        for (auto& c : cars) drive(c, 12);
        physics.fixed_step(w, kStep);
    }
    std::vector<double> steps;
    for (auto _ : state) {
        // Driving stays outside seconds_of, so the median covers the physics step alone; the
        // benchmark's own time includes both.
        for (auto& c : cars) drive(c, 12);
        steps.push_back(seconds_of([&] { physics.fixed_step(w, kStep); }));
    }
    state.counters["median_step_us"] = median(steps) * 1e6;
}
BENCHMARK(BM_RoadWithTrafficStep)->Unit(benchmark::kMicrosecond)->MinTime(2);

/// The same car on Bullet's raycast vehicle, tuned to match: the same mass, centre of mass,
/// wheel spots, radius and travel.
struct BulletCar {
    // The world takes the addresses of the four parts declared before it, and members are
    // constructed in declaration order.
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
    // The triangle array points into these two vectors instead of copying them, so they must not
    // grow once it is built.
    std::vector<btVector3> vertices;
    std::vector<int> indices;
    std::unique_ptr<btTriangleIndexVertexArray> triangles;
    std::unique_ptr<btBvhTriangleMeshShape> road_shape;
    std::unique_ptr<btRigidBody> road_object;  // its raycaster only sees rigid bodies
    // Bullet takes half extents: the shell is 1.8 m wide, 1 m high and 4.2 m long.
    btBoxShape shell{btVector3(0.9f, 0.5f, 2.1f)};
    btCompoundShape chassis_shape;
    std::unique_ptr<btRigidBody> chassis;
    btDefaultVehicleRaycaster raycaster{&world};
    btRaycastVehicle::btVehicleTuning tuning;
    std::unique_ptr<btRaycastVehicle> vehicle;

    BulletCar() {
        world.setGravity(btVector3(0, -9.81f, 0));
        for (Vec3 v : road().vertices) vertices.emplace_back(v.x, v.y, v.z);
        indices.assign(road().indices.begin(), road().indices.end());
        // The strides step over whole triangles and whole btVector3s, which hold a fourth, unused
        // float.
        triangles = std::make_unique<btTriangleIndexVertexArray>(
            static_cast<int>(indices.size() / 3), indices.data(), 3 * sizeof(int),
            static_cast<int>(vertices.size()), vertices[0].m_floats, sizeof(btVector3));
        road_shape = std::make_unique<btBvhTriangleMeshShape>(triangles.get(), true);
        // Zero mass makes the road static.
        road_object = std::make_unique<btRigidBody>(
            btRigidBody::btRigidBodyConstructionInfo(0, nullptr, road_shape.get()));
        world.addRigidBody(road_object.get());

        // Centre of mass 0.5 m below the shell's centre and 0.1 m ahead of it.
        const btVector3 com(0, 0.5f, 0.1f);
        // A Bullet body's origin is its centre of mass, so the shell, 1 m above the car's origin,
        // is shifted to (0, 0.5, -0.1).
        chassis_shape.addChildShape(
            btTransform(btQuaternion::getIdentity(), btVector3(0, 1, 0) - com), &shell);
        btVector3 inertia;
        shell.calculateLocalInertia(1500, inertia);
        chassis = std::make_unique<btRigidBody>(
            btRigidBody::btRigidBodyConstructionInfo(1500, nullptr, &chassis_shape, inertia));
        chassis->setCenterOfMassTransform(btTransform(
            btQuaternion::getIdentity(), btVector3(-3, road().height(30) + 0.05f, 30) + com));
        // Keeps Bullet from putting the chassis to sleep.
        chassis->setActivationState(DISABLE_DEACTIVATION);
        world.addRigidBody(chassis.get());

        tuning.m_suspensionStiffness = 35000.0f / 375;  // per kilogram of the car
        tuning.m_suspensionDamping = 4500.0f / 375 / 2;
        tuning.m_suspensionCompression = 4500.0f / 375 / 2;
        tuning.m_frictionSlip = 1;
        // Given in centimetres: 0.3 m, equal to the rest length passed to addWheel.
        tuning.m_maxSuspensionTravelCm = 30;
        vehicle = std::make_unique<btRaycastVehicle>(tuning, chassis.get(), &raycaster);
        // Axis indices for right, up and forward: x, y, z.
        vehicle->setCoordinateSystem(0, 1, 2);
        world.addAction(vehicle.get());
        // Spots are measured from the car's origin, and subtracting com moves them to the body's
        // frame: the first becomes (-0.8, 0, 1.2). The first two are the front wheels.
        const btVector3 spots[] = {
            {-0.8f, 0.5f, 1.3f}, {0.8f, 0.5f, 1.3f}, {-0.8f, 0.5f, -1.3f}, {0.8f, 0.5f, -1.3f}};
        for (int i = 0; i < 4; ++i)
            vehicle->addWheel(spots[i] - com, btVector3(0, -1, 0), btVector3(-1, 0, 0), 0.3f, 0.35f,
                              tuning, i < 2);
    }

    void drive(float target) {
        const float speed = vehicle->getCurrentSpeedKmHour() / 3.6f;
        // Bullet wants a force, so torque is divided by the wheel radius: 150 becomes about 429 N.
        for (int i = 0; i < 4; ++i)
            vehicle->applyEngineForce(cruise_torque(speed, target, 150) / 0.35f, i);
        const btTransform t = chassis->getCenterOfMassTransform();
        // Column 2 of the basis is the car's forward direction, matching forward().x on our side.
        const float steer = lane_steer(t.getOrigin().x(), -3, t.getBasis().getColumn(2).x());
        for (int i = 0; i < 2; ++i) vehicle->setSteeringValue(glm::radians(steer), i);
        if (t.getOrigin().z() > kRoadLength - 20) {
            // The same restart spot as our car's, plus the centre of mass offset: 0.05 + 0.5 up
            // and 20 + 0.1 ahead.
            const btVector3 start(-3, road().height(20) + 0.55f, 20.1f);
            chassis->setCenterOfMassTransform(btTransform(btQuaternion::getIdentity(), start));
            chassis->setLinearVelocity(btVector3(0, 0, speed));
            chassis->setAngularVelocity(btVector3(0, 0, 0));
        }
    }
    // Zero substeps makes Bullet take exactly one step of the given length, with no accumulated
    // time or interpolation.
    void step() { world.stepSimulation(kStep, 0, kStep); }
};

void BM_OneCarOurWheelVersusRaycastVehicle(benchmark::State& state) {
    engine::World w;
    engine::PhysicsWorld& physics = engine::install_physics(w);
    build_road(w);
    // Lane and start must match those fixed inside BulletCar.
    OurCar ours = build_car(w, {-3, road().height(30) + 0.05f, 30}, false);
    BulletCar theirs;
    // Two simulated seconds let both cars settle and gather speed before timing.
    for (int i = 0; i < 100; ++i) {
        drive(ours, 12);
        physics.fixed_step(w, kStep);
        theirs.drive(12);
        theirs.step();
    }
    std::vector<double> our_steps, their_steps;
    for (auto _ : state) {
        // The engines take turns within an iteration, so a slow spell of the machine tends to
        // touch both medians.
        drive(ours, 12);
        our_steps.push_back(seconds_of([&] { physics.fixed_step(w, kStep); }));
        theirs.drive(12);
        their_steps.push_back(seconds_of([&] { theirs.step(); }));
    }
    // A ratio above 1 means our step is the slower one.
    const double a = median(our_steps), b = median(their_steps);
    state.counters["ours_us"] = a * 1e6;
    state.counters["raycast_vehicle_us"] = b * 1e6;
    state.counters["ratio"] = b > 0 ? a / b : 0;
    // Both cars are really driving: metres per second at the end.
    state.counters["ours_speed"] = glm::length(ours.body->velocity());
    state.counters["raycast_vehicle_speed"] = theirs.vehicle->getCurrentSpeedKmHour() / 3.6f;
}
BENCHMARK(BM_OneCarOurWheelVersusRaycastVehicle)->Unit(benchmark::kMicrosecond)->MinTime(2);

}  // namespace
