// Trigger volumes: enter, stay once per touching object per step, leave; who reports whom;
// fast bodies, layers, and volumes or bodies that go away while touching.
#include "physics_fixture.h"

namespace physics_test {
namespace {

using engine::BoxCollider;
using engine::RigidBody;

// Bodies made here keep a constant velocity until something pushes them, so the tests can work out
// from sizes and speeds when an overlap begins and ends.
class TriggerTest : public PhysicsTest {
  protected:
    /// A gravity-free body of `size` at `at` moving at `velocity`.
    Object* mover(const std::string& name, Vec3 at, Vec3 velocity, float size = 0.5f) {
        // The mass matters: box() adds a RigidBody only for a positive one, and the next two lines
        // dereference it.
        Object* o = box(name, at, Vec3(size), 10);
        o->get<RigidBody>()->use_gravity = false;
        o->get<RigidBody>()->set_velocity(velocity);
        return o;
    }
};

/// The frames of every notice with this text.
std::vector<uint64_t> frames_of(const Recorder& r, const std::string& text) {
    // Notices are recorded in order, so the frames come out ascending, and two notices in one
    // frame stay as equal neighbours. The tests rely on both.
    std::vector<uint64_t> out;
    for (auto& l : r.lines)
        if (l.text == text) out.push_back(l.frame);
    return out;
}

// The half sizes, 1 and 0.25, make the boxes overlap while the body's x runs from -1.25 to 1.25.
// Starting at -3 with 2 m/s, it enters after about 0.875 s and leaves after about 2.125 s, well
// within the run.
TEST_F(TriggerTest, EnterThenOneStayPerStepThenLeaveOnBothSides) {
    Object* volume = box("Volume", Vec3(0), Vec3(2), 0, true);
    auto* seen_by_volume = volume->add<Recorder>();
    Object* body = mover("Body", Vec3(-3, 0, 0), Vec3(2, 0, 0));
    auto* seen_by_body = body->add<Recorder>();
    run(4);

    for (auto [r, other] : {std::pair{seen_by_volume, "Body"}, std::pair{seen_by_body, "Volume"}}) {
        const auto enter = frames_of(*r, std::string("enter ") + other);
        const auto stay = frames_of(*r, std::string("stay ") + other);
        const auto leave = frames_of(*r, std::string("leave ") + other);
        ASSERT_EQ(enter.size(), 1u);
        ASSERT_EQ(leave.size(), 1u);
        ASSERT_FALSE(stay.empty());
        // Stays fill every step between enter and leave, one each.
        EXPECT_EQ(stay.front(), enter[0] + 1);
        EXPECT_EQ(stay.back(), leave[0] - 1);
        EXPECT_EQ(stay.size(), leave[0] - enter[0] - 1);
        // 2.5 m of overlap at 2 m/s is about 1.25 s of steps.
        EXPECT_NEAR(static_cast<float>(leave[0] - enter[0]) * kStep, 1.25f, 0.05f);
    }
}

// At 30 m/s a step covers 0.6 m, but the boxes overlap only within 0.175 m of centre. From z = -5
// the steps land at about -0.2 and then 0.4, both outside, so looking at the position after each
// step alone would miss the crossing.
TEST_F(TriggerTest, ABodyCrossingAThinVolumeAtThirtyMetresPerSecondIsSeen) {
    Object* line = box("StopLine", Vec3(0), Vec3(4, 4, 0.05f), 0, true);
    auto* seen = line->add<Recorder>();
    mover("Car", Vec3(0, 0, -5), Vec3(0, 0, 30), 0.3f);
    run(1);
    const auto enter = frames_of(*seen, "enter Car");
    const auto leave = frames_of(*seen, "leave Car");
    ASSERT_EQ(enter.size(), 1u);
    ASSERT_EQ(leave.size(), 1u);
    EXPECT_LT(enter[0], leave[0]);
}

TEST_F(TriggerTest, OnlyBodiesSetVolumesOff) {
    Object* volume = box("Volume", Vec3(0), Vec3(2), 0, true);
    auto* seen = volume->add<Recorder>();
    box("Wall", Vec3(0.5f, 0, 0), Vec3(1), 0);  // static, overlapping
    Object* lift = box("Lift", Vec3(-0.5f, 0, 0), Vec3(1), 5);
    lift->get<RigidBody>()->is_kinematic = true;
    run(0.2f);
    EXPECT_EQ(seen->count("enter Wall"), 0);
    EXPECT_EQ(seen->count("enter Lift"), 1);
    // A kinematic body moved by its transform leaves like any body.
    lift->set_position(Vec3(-5, 0, 0));
    run(0.1f);
    EXPECT_EQ(seen->count("leave Lift"), 1);
}

// Station ignores the wheel layer and Kerb the body layer, so each volume should name only the
// part of the car it can see. The car travels from z = -4 to about 4, which carries the body and
// all wheels from clear on one side to clear on the other.
TEST_F(TriggerTest, ChildCollidersReportTheirOwnObjectsAndLayersChooseWhoIsSeen) {
    constexpr int kBody = 1, kWheel = 2, kStation = 3, kKerb = 4;
    physics.set_layers_collide(kStation, kWheel, false);
    physics.set_layers_collide(kKerb, kBody, false);

    Object* station = box("Station", Vec3(0, 0.5f, 0), Vec3(6, 3, 1), 0, true);
    station->set_layer(kStation);
    auto* at_station = station->add<Recorder>();
    Object* kerb = box("Kerb", Vec3(0, 0.1f, 0), Vec3(6, 0.2f, 3), 0, true);
    kerb->set_layer(kKerb);
    auto* at_kerb = kerb->add<Recorder>();

    // A body with two boxes on its own object and four wheel-contact volumes below it.
    Object* car = mover("Car", Vec3(0, 0.5f, -4), Vec3(0, 0, 2), 1);
    car->set_layer(kBody);
    car->add<BoxCollider>()->center = {0, 0, 1};
    // The rear wheels reach Kerb at car z = -0.65, before the front ones leave it at 0.65. The
    // car's contact with it is therefore unbroken, which is why a single enter is expected.
    auto* at_car = car->add<Recorder>();
    const char* names[] = {"WheelFL", "WheelFR", "WheelRL", "WheelRR"};
    const Vec3 spots[] = {
        {-0.7f, -0.3f, 1}, {0.7f, -0.3f, 1}, {-0.7f, -0.3f, -1}, {0.7f, -0.3f, -1}};
    for (int i = 0; i < 4; ++i) {
        // The wheels have colliders but no RigidBody of their own; they move as children of the
        // car's body.
        Object* w = world.create(names[i], car);
        w->set_local_position(spots[i]);
        w->set_tag("Wheel");
        w->set_layer(kWheel);
        auto* b = w->add<BoxCollider>();
        b->size = Vec3(0.3f);
        b->is_trigger = true;
    }
    run(4);

    EXPECT_EQ(at_station->count("enter Car"), 1);
    EXPECT_EQ(at_station->count("leave Car"), 1);
    for (auto& l : at_station->lines) EXPECT_EQ(l.text.substr(l.text.find(' ')), " Car");
    // One stay per step although two of the car's boxes are inside.
    const auto stays = frames_of(*at_station, "stay Car");
    EXPECT_EQ(std::adjacent_find(stays.begin(), stays.end()), stays.end());

    for (const char* n : names) {
        EXPECT_EQ(at_kerb->count(std::string("enter ") + n), 1) << n;
        EXPECT_EQ(at_kerb->count(std::string("leave ") + n), 1) << n;
    }
    EXPECT_EQ(at_kerb->count("enter Car"), 0);
    // The car's own object hears of the kerb once, through its wheels.
    EXPECT_EQ(at_car->count("enter Kerb"), 1);
    EXPECT_EQ(at_car->count("enter Station"), 1);
}

TEST_F(TriggerTest, LayersThatDoNotCollideNeverMeet) {
    constexpr int kTraffic = 5, kPlayerOnly = 6;
    physics.set_layers_collide(kTraffic, kPlayerOnly, false);
    EXPECT_FALSE(physics.layers_collide(kPlayerOnly, kTraffic));
    Object* volume = box("Volume", Vec3(0), Vec3(2), 0, true);
    volume->set_layer(kPlayerOnly);
    auto* seen = volume->add<Recorder>();
    mover("Traffic", Vec3(-3, 0, 0), Vec3(3, 0, 0))->set_layer(kTraffic);
    // Three seconds at 3 m/s carry the body from x = -3 to 6, right through the volume, so silence
    // comes from the layers and not from a miss.
    run(3);
    EXPECT_TRUE(seen->lines.empty());
}

TEST_F(TriggerTest, GoingAwayWhileTouchingLeavesCleanly) {
    struct Case {
        const char* what;
        void (*act)(Object& volume, Object& body);
        const char* volume_hears;  // "" when the volume hears nothing more
        const char* body_hears;
    };
    // A disabled collider leaves both objects able to listen, so both hear a leave. A deactivated
    // object hears nothing while its partner does, and when one is destroyed even the survivor
    // hears nothing.
    const Case cases[] = {
        {"body collider disabled",
         [](Object&, Object& b) { b.get<BoxCollider>()->set_enabled(false); }, "leave Body",
         "leave Volume"},
        {"body deactivated", [](Object&, Object& b) { b.set_active(false); }, "leave Body", ""},
        {"volume deactivated", [](Object& v, Object&) { v.set_active(false); }, "", "leave Volume"},
        {"body destroyed", [](Object&, Object& b) { b.world().destroy_now(b); }, "", ""},
        {"volume destroyed", [](Object& v, Object&) { v.world().destroy_now(v); }, "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Object* volume = box("Volume", Vec3(0), Vec3(2), 0, true);
        auto* at_volume = volume->add<Recorder>();
        Object* body = mover("Body", Vec3(0), Vec3(0));
        auto* at_body = body->add<Recorder>();
        run(0.1f);
        ASSERT_EQ(at_volume->count("enter Body"), 1);
        // Only notices after this point are compared, and the expected lists hold no stay, so the
        // change has to take effect before the next step reports another one.
        const size_t heard_v = at_volume->lines.size(), heard_b = at_body->lines.size();
        // The recorders are raw pointers that die with their objects. The Refs, taken before the
        // act, turn false on destruction and so guard each later read.
        const engine::Ref<Object> v(volume), b(body);
        c.act(*volume, *body);
        run(0.1f);
        auto heard = [](const Recorder* r, size_t from) {
            std::vector<std::string> out;
            for (size_t i = from; i < r->lines.size(); ++i) out.push_back(r->lines[i].text);
            return out;
        };
        auto expected = [](const char* s) {
            return *s ? std::vector<std::string>{s} : std::vector<std::string>{};
        };
        if (v) {
            EXPECT_EQ(heard(at_volume, heard_v), expected(c.volume_hears));
        }
        if (b) {
            EXPECT_EQ(heard(at_body, heard_b), expected(c.body_hears));
        }
        // The cases share one world and the same two names, so leftovers are destroyed and a step
        // is run before the next pair is made.
        if (v) v->destroy();
        if (b) b->destroy();
        run(kStep);
    }
}

// Destroys what enters it and drops a new body into itself.
struct Shredder : engine::Component {
    // Also the limit on spawning: a new body on every enter would itself enter and spawn another,
    // without end.
    int entered = 0;
    void on_trigger_enter(Object& other) override {
        ++entered;
        world().destroy_now(other);
        if (entered == 1) {
            Object* o = world().create("Spawned");
            o->add<BoxCollider>()->size = Vec3(0.2f);
            o->add<RigidBody>()->use_gravity = false;
        }
    }
};

TEST_F(TriggerTest, CallbacksMayDestroyAndCreateObjects) {
    Object* volume = box("Volume", Vec3(0), Vec3(2), 0, true);
    auto* shredder = volume->add<Shredder>();
    // At 0.2 m apart all three bodies overlap the volume from the start, so a callback can destroy
    // one while others still wait for theirs.
    for (float x : {-0.2f, 0.0f, 0.2f}) {
        Object* o = mover("Body", Vec3(x, 0, 0), Vec3(0));
        o->add<Recorder>();
    }
    run(0.2f);
    EXPECT_EQ(shredder->entered, 4);  // three bodies, then the spawned one
    EXPECT_EQ(world.find("Body"), nullptr);
    EXPECT_TRUE(errors().empty());
}

// A car standing in a volume goes on staying there, asleep or not.
TEST_F(TriggerTest, ACarAsleepInAVolumeStaysEveryStep) {
    ground();
    Car c = car();
    Object* v = box("Station", Vec3(0, 1, 0), Vec3(4, 2, 6), 0, true);
    auto* r = v->add<Recorder>();
    run(5);  // long enough to fall asleep
    const Vec3 asleep = c.root->position();
    const size_t before = frames_of(*r, "stay Car").size();
    run(1);
    EXPECT_EQ(c.root->position(), asleep);
    // One second is 50 steps of 0.02 s, each owing one stay. Subtracting the earlier count leaves
    // out the time spent settling.
    EXPECT_EQ(frames_of(*r, "stay Car").size() - before, 50u);
    EXPECT_EQ(r->count("leave Car"), 0);
}

}  // namespace
}  // namespace physics_test
