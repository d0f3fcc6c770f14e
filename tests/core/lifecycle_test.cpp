/*
 * Builds small worlds, steps frames by hand where needed, and checks the resulting hook order,
 * lookups, references, transforms and messages. Probes write to the shared journal and take()
 * drains it, so each comparison covers one stretch of the run. Tests that read the journal clear
 * it first, because entries from earlier tests stay in it. Local components and a system that adds
 * more systems provoke changes in the middle of a frame.
 */
#include <gtest/gtest.h>

#include "tests/core/fixture.h"

using test::journal;
using test::Probe;

namespace {

// Copies the journal before emptying it, so a call returns just the entries noted since the last
// take or clear.
std::vector<std::string> take() {
    auto j = journal();
    journal().clear();
    return j;
}

TEST(Lifecycle, BatchCreatesAllBeforeAnyStartThenUpdatesInOrder) {
    journal().clear();
    engine::World w;
    w.begin_batch();
    w.create("a")->add<Probe>("a");
    w.create("b")->add<Probe>("b");
    EXPECT_TRUE(journal().empty());  // nothing runs while the scene is being built
    w.end_batch();
    EXPECT_EQ(take(), (std::vector<std::string>{"a:create", "a:enable", "b:create", "b:enable"}));
    w.frame(test::kFrame);
    EXPECT_EQ(take(), (std::vector<std::string>{"a:start", "b:start", "a:update", "b:update"}));
}

TEST(Lifecycle, ObjectsMadeAndDestroyedDuringAFrame) {
    journal().clear();
    engine::World w;
    struct Spawner : engine::Component {
        // The flag limits the work to the first update. Without it each frame would add another
        // "late" object and call destroy through a victim pointer whose object is gone.
        void update() override {
            if (!spawned) {
                spawned = true;
                world().create("late")->add<Probe>("late");
                victim->destroy();
            }
        }
        bool spawned = false;
        engine::Object* victim = nullptr;
    };
    // The victim is made before the spawner, so its update comes before the spawner acts and
    // v:update precedes late:create in the expected list.
    engine::Object* v = w.create("victim");
    v->add<Probe>("v");
    auto* s = w.create("spawner")->add<Spawner>();
    s->victim = v;
    engine::Ref<engine::Object> vref(v);
    // Discards v:create and v:enable, which ran during setup, so that the next take shows the
    // frame alone.
    take();
    w.frame(test::kFrame);
    // The new object is created at once but starts next frame; the victim goes at the
    // frame's end.
    EXPECT_EQ(take(), (std::vector<std::string>{"v:start", "v:update", "late:create", "late:enable",
                                                "v:disable", "v:destroy"}));
    EXPECT_FALSE(vref);
    w.frame(test::kFrame);
    EXPECT_EQ(take(), (std::vector<std::string>{"late:start", "late:update"}));
}

TEST(Lifecycle, InactiveObjectIsCreatedOnFirstActivationAndDisabledOnHide) {
    journal().clear();
    engine::World w;
    engine::Object* parent = w.create("parent");
    engine::Object* child = w.create("child", parent);
    parent->set_active(false);
    // The component is added under a hidden parent, so even its create hook waits. The child's own
    // flag stays on; only the combined state in the hierarchy is off.
    child->add<Probe>("c");
    w.frame(test::kFrame);
    EXPECT_TRUE(take().empty());
    EXPECT_FALSE(child->active_in_hierarchy());
    EXPECT_TRUE(child->active_self());
    parent->set_active(true);
    w.frame(test::kFrame);
    EXPECT_EQ(take(), (std::vector<std::string>{"c:create", "c:enable", "c:start", "c:update"}));
    parent->set_active(false);
    EXPECT_EQ(take(), (std::vector<std::string>{"c:disable"}));
    // The component is switched off while its parent is hidden. Its disable hook has already run,
    // so this adds no entry, and showing the parent again must not enable it.
    child->get<Probe>()->set_enabled(false);
    parent->set_active(true);
    EXPECT_TRUE(take().empty());  // a disabled component stays quiet
}

TEST(Lifecycle, FindSeesActiveObjectsButChildLookupSeesAll) {
    engine::World w;
    engine::Object* panel = w.create("Panel");
    engine::Object* back = w.create("menuback", panel);
    back->set_active(false);
    back->set_tag("Wheel");
    EXPECT_EQ(w.find("Panel"), panel);
    EXPECT_EQ(w.find("menuback"), nullptr);
    EXPECT_EQ(w.find("Panel/menuback"), nullptr);
    EXPECT_EQ(panel->find_child("menuback"), back);
    // Takes the same path that find just refused, but also accepts inactive objects.
    EXPECT_EQ(w.find_any("Panel/menuback"), back);
    EXPECT_EQ(w.find_with_tag("Wheel"), nullptr);
    back->set_active(true);
    EXPECT_EQ(w.find("Panel/menuback"), back);
    EXPECT_EQ(w.find_with_tag("Wheel"), back);
    back->add<Probe>("p");
    EXPECT_EQ(w.find_component<Probe>(), back->get<Probe>());
    EXPECT_EQ(back->path(), "Panel/menuback");
}

TEST(Lifecycle, CopiesAreNamedCloneAndPointIntoThemselves) {
    engine::World w;
    engine::Object* tmpl = w.create("CityOnOff");
    engine::Object* part = w.create("part", tmpl);
    engine::Object* outside = w.create("outside");
    auto* a = tmpl->add<Probe>("a");
    auto* b = part->add<Probe>("b");
    // Covers both kinds of inner reference, one to an object and one to a component. In the copy
    // each has to lead to the copied counterpart, not back into the template.
    a->target = part;
    a->peer = b;
    b->target = outside;
    engine::Object* copy = w.instantiate(*tmpl);
    EXPECT_EQ(copy->name(), "CityOnOff(Clone)");
    ASSERT_EQ(copy->children().size(), 1u);
    auto* ca = copy->get<Probe>();
    engine::Object* cpart = copy->children()[0];
    EXPECT_EQ(ca->target.get(), cpart);
    EXPECT_EQ(ca->peer.get(), cpart->get<Probe>());
    EXPECT_EQ(cpart->get<Probe>()->target.get(), outside);  // outside stays outside
    EXPECT_EQ(w.find("CityOnOff(Clone)"), copy);
}

TEST(Lifecycle, HandlesEmptyWhenTargetsDieAndFollowingOneThrows) {
    engine::World w;
    engine::Object* o = w.create("o");
    engine::Ref<Probe> r = o->add<Probe>("p");
    EXPECT_TRUE(r);
    w.destroy_now(*o);
    EXPECT_FALSE(r);
    EXPECT_EQ(r.get(), nullptr);
    // Access through the arrow throws for an empty handle, whereas get() returns null and leaves
    // the check to the caller.
    EXPECT_THROW(r->Hit(), engine::MissingReference);
}

TEST(Lifecycle, AFailingHookIsLoggedAndTheFrameGoesOn) {
    engine::World w;
    // The handle is never assigned, so update throws on following it. The world has to catch that,
    // log an error naming the object, and still update the components after it.
    struct Broken : engine::Component {
        engine::Ref<Probe> missing;
        void update() override { missing->Hit(); }
    };
    w.create("broken")->add<Broken>();
    auto* after = w.create("after")->add<Probe>("after");
    std::vector<std::string> errors;
    w.log().add_sink([&](const engine::LogEvent& e) {
        if (e.kind == "error") errors.push_back(e.text);
    });
    journal().clear();
    w.frame(test::kFrame);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("broken"), std::string::npos);
    EXPECT_EQ(journal().back(), "after:update");
    (void)after;
}

TEST(Lifecycle, TransformsConvertBetweenLocalAndWorld) {
    engine::World w;
    engine::Object* p = w.create("p");
    engine::Object* c = w.create("c", p);
    p->set_position({10, 0, 0});
    p->set_euler_angles({0, 90, 0});
    // The parent's turn takes the local offset (0, 0, 2) to (2, 0, 0), and adding its position
    // (10, 0, 0) gives the world position (12, 0, 0).
    c->set_local_position({0, 0, 2});
    // +90 about Y turns forward (+Z) into right (+X).
    EXPECT_NEAR(c->position().x, 12, 1e-4);
    EXPECT_NEAR(c->position().z, 0, 1e-4);
    EXPECT_NEAR(p->forward().x, 1, 1e-5);
    EXPECT_NEAR(p->euler_angles().y, 90, 1e-3);
    // Undoes the same turn and shift, so the world point (12, 0, 0) comes back as the local (0, 0,
    // 2).
    const engine::Vec3 back = p->inverse_transform_point(c->position());
    EXPECT_NEAR(back.z, 2, 1e-4);
    c->set_parent(nullptr);  // keeps its world pose
    EXPECT_NEAR(c->position().x, 12, 1e-4);
    c->look_at({12, 0, 10});
    EXPECT_NEAR(c->forward().z, 1, 1e-5);
    // Pitch stays at 30, away from 90, where Euler angles stop being unique, so each angle can be
    // compared directly. A yaw of 300 must come back as 300, not as the equal turn -60.
    for (float yaw : {0.f, 45.f, 180.f, 300.f}) {
        const engine::Vec3 e = engine::euler_from_quat(engine::quat_from_euler({30, yaw, 10}));
        EXPECT_NEAR(e.x, 30, 1e-3);
        EXPECT_NEAR(e.y, yaw, 1e-3);
        EXPECT_NEAR(e.z, 10, 1e-3);
    }
}

TEST(Lifecycle, MessagesReachOnlyOutsideCallableOperations) {
    engine::World w;
    auto* p = w.create("Demo manager")->add<Probe>("p");
    EXPECT_TRUE(w.send_message("Demo manager", "Hit"));
    // Had this call gone through, the counter would end at 1 + 3 = 4 instead of 1.
    EXPECT_FALSE(w.send_message("Demo manager", "Named", engine::Value(3)));
    EXPECT_FALSE(w.send_message("Nobody", "Hit"));
    EXPECT_EQ(p->calls, 1);
}

}  // namespace

namespace {

/// A system whose input pass adds many more (as a button loading a scene may): the list grows
/// under the frame's loop.
struct Counting : engine::System {
    // Points to the test's own counter, which the systems added later share, so it totals the
    // passes of them all.
    int* passes;
    int spawn;
    explicit Counting(int* p, int n = 0) : passes(p), spawn(n) {}
    void input_pass(engine::World& w) override {
        ++*passes;
        // Counting down to zero makes this happen in the first pass only, and the new systems get
        // a spawn of 0 and add none. The loop reads its own members after each add, so a system
        // must keep its address while the list grows.
        for (; spawn > 0; --spawn) w.add_system<Counting>(passes);
    }
};

}  // namespace

TEST(Lifecycle, SystemsAddedDuringAPassJoinFromTheNextPass) {
    engine::World w;
    int passes = 0;
    w.add_system<Counting>(&passes, 64);
    w.add_system<Counting>(&passes);  // reached after the list has moved
    w.frame(test::kFrame);
    EXPECT_EQ(passes, 2);  // the new ones wait for the next pass
    w.frame(test::kFrame);
    // The first frame leaves 2 + 64 = 66 systems, and each of them adds one pass in the second
    // frame.
    EXPECT_EQ(passes, 2 + 66);
}
