/*
 * Checks clocks, delayed calls, routines, scene changes and the order of work within a frame by
 * stepping worlds by hand. Component counters and shared string lists record what ran. Delayed
 * calls and routines are started by name, so describe() has to register them first. The scene
 * tests fill a catalog, add a SceneManager built from it as a world system, load by name or index,
 * and then look up which objects remain.
 */
#include <gtest/gtest.h>

#include "engine/audio/audio.h"
#include "engine/scenes/scenes.h"
#include "tests/core/fixture.h"

using test::Probe;

namespace {

class Timers : public engine::Component {
    JIAKAO_COMPONENT(Timers)
  public:
    int fixed_steps = 0, game_waits = 0, real_waits = 0, frames_seen = 0, ticks = 0;
    void fixed_update() override { ++fixed_steps; }
    void update() override { ++frames_seen; }
    void Tick() { ++ticks; }
    // This wait follows game time and stalls while the scale is 0; the one in RealWait runs on
    // regardless.
    engine::Routine GameWait() {
        co_await engine::seconds(1);
        ++game_waits;
    }
    engine::Routine RealWait() {
        co_await engine::realtime_seconds(1);
        ++real_waits;
    }
    // Counts before it waits, so starting it adds one tick and each later frame adds another. The
    // loop has no exit of its own; it ends by being stopped or with its object.
    engine::Routine Forever() {
        for (;;) {
            ++ticks;
            co_await engine::next_frame();
        }
    }
};
void Timers::describe(engine::TypeBuilder<Timers>& t) {
    t.op("Tick", &Timers::Tick)
        .op("GameWait", &Timers::GameWait)
        .op("RealWait", &Timers::RealWait)
        .op("Forever", &Timers::Forever);
}

void run(engine::World& w, double seconds) {
    // Adding 0.5 rounds to the nearest whole frame, so 1.2 s gives 72 frames and 0.05 s gives 3.
    // Plain truncation could lose a frame to floating-point error.
    for (int i = 0; i < static_cast<int>(seconds * 60 + 0.5); ++i) w.frame(test::kFrame);
}

TEST(Time, ScaleZeroFreezesGameTimeButNotFramesRealWaitsOrSound) {
    engine::World w;
    auto* t = w.create("t")->add<Timers>();
    auto* voice = w.create("voice")->add<engine::AudioSource>();
    voice->clip = engine::silent_clip("voice", 1.5);
    w.frame(test::kFrame);
    t->invoke("Tick", 0.5f);
    t->start_routine("GameWait");
    t->start_routine("RealWait");
    voice->play();
    ASSERT_TRUE(w.clock().set_scale(0));
    // Taken after the first frame, which already counted, so that later checks compare
    // differences.
    const int steps = t->fixed_steps, frames = t->frames_seen;
    // Long enough for the 1 s real wait, yet short of the 1.5 s clip. The next 0.4 s brings the
    // total to 1.6 s, past its end.
    run(w, 1.2);
    EXPECT_EQ(t->fixed_steps, steps);
    EXPECT_EQ(t->ticks, 0);
    EXPECT_EQ(t->game_waits, 0);
    EXPECT_EQ(t->real_waits, 1);
    EXPECT_EQ(t->frames_seen, frames + 72);
    EXPECT_TRUE(voice->is_playing());
    run(w, 0.4);
    EXPECT_FALSE(voice->is_playing());  // sound ignores the time scale
    w.clock().set_scale(1);
    run(w, 1.01);
    EXPECT_EQ(t->ticks, 1);
    EXPECT_EQ(t->game_waits, 1);
    // 61 frames make just under 1.02 s, or about 50 fixed steps of 0.02 s. The margin of one
    // allows for time left over between steps.
    EXPECT_NEAR(t->fixed_steps - steps, 50, 1);
    EXPECT_FALSE(w.clock().set_scale(-1));
}

TEST(Time, DelayedCallsByNameCancelAndRepeat) {
    engine::World w;
    auto* t = w.create("t")->add<Timers>();
    w.frame(test::kFrame);
    t->invoke("Tick", 0.2f);
    t->invoke("Tick", 0.4f);
    EXPECT_TRUE(t->is_invoking("Tick"));
    // One cancel by name drops both pending calls, the one at 0.2 s and the one at 0.4 s.
    t->cancel_invoke("Tick");
    EXPECT_FALSE(t->is_invoking("Tick"));
    run(w, 1);
    EXPECT_EQ(t->ticks, 0);
    t->invoke_repeating("Tick", 0.1f, 0.25f);
    run(w, 1.05);  // at 0.1, 0.35, 0.6, 0.85
    EXPECT_EQ(t->ticks, 4);
    t->set_enabled(false);  // delayed calls survive disabling
    // Brings the time since the start to 1.3 s, which takes in the call due at 1.1 s but not the
    // next at 1.35 s.
    run(w, 0.25);
    EXPECT_EQ(t->ticks, 5);
    // Without a name it cancels whatever is pending on the component.
    t->cancel_invoke();
    run(w, 1);
    EXPECT_EQ(t->ticks, 5);
    t->invoke("NoSuchOperation", 0);  // logged, nothing else
}

TEST(Time, RoutinesStopByNameAndEndWithTheirObject) {
    engine::World w;
    engine::Object* o = w.create("o");
    auto* t = o->add<Timers>();
    w.frame(test::kFrame);
    t->start_routine("Forever");
    EXPECT_EQ(t->ticks, 1);  // runs at once up to its first wait
    run(w, 0.05);
    EXPECT_EQ(t->ticks, 4);
    t->stop_routine("Forever");
    run(w, 0.05);
    EXPECT_EQ(t->ticks, 4);
    t->start_routine("Forever");
    // No frame runs between the start and this, so the restarted routine adds only its immediate
    // tick, from 4 to 5.
    o->set_active(false);
    o->set_active(true);
    run(w, 0.05);
    EXPECT_EQ(t->ticks, 5);  // deactivation ended it
    t->start_routine("Forever");
    // The routine ended by deactivation has left the list, so just the new one is counted.
    EXPECT_EQ(w.routines().size(), 1u);
    w.destroy_now(*o);
    run(w, 0.05);
    EXPECT_EQ(w.routines().size(), 0u);
}

class Singleton : public engine::Component {
  public:
    static inline engine::Ref<Singleton> first;
    void on_create() override {
        // An empty handle means that no holder is alive, so the newcomer takes the place. A later
        // copy asks for its own destruction and returns before it can claim the handle or be kept
        // across scenes.
        if (first && first.get() != this) {
            object().destroy();
            return;
        }
        first = this;
        object().keep_across_scenes();
    }
};

TEST(Scenes, SurvivorsStayAndLaterCopiesDestroyThemselves) {
    engine::World w;
    // The handle is static and outlives the world, so it is emptied before use.
    Singleton::first = nullptr;
    engine::SceneCatalog cat;
    auto build = [](engine::World& world) {
        world.create("music")->add<Singleton>();
        world.create("ground");
    };
    cat.add("A", 0, build);
    cat.add("B", 1, build);
    auto* sm = w.add_system<engine::SceneManager>(cat);
    ASSERT_TRUE(sm->load(w, "A"));
    engine::Ref<engine::Object> music(w.find("music"));
    engine::Ref<engine::Object> ground(w.find("ground"));
    w.frame(test::kFrame);
    // Building B makes a second music object, which finds the first alive and destroys itself,
    // while the old ground goes with scene A.
    ASSERT_TRUE(sm->load(w, 1));
    w.frame(test::kFrame);
    EXPECT_TRUE(music);
    EXPECT_FALSE(ground);
    int musics = 0;
    // Destroyed objects may still be in the list, so they are left out of the count.
    for (auto& o : w.objects()) musics += o->name() == "music" && !o->destroyed();
    EXPECT_EQ(musics, 1);
    EXPECT_NE(w.find("ground"), nullptr);
    EXPECT_EQ(sm->active(), "B");
    EXPECT_FALSE(sm->load(w, "Nope"));
    EXPECT_FALSE(sm->load(w, 7));
    EXPECT_EQ(sm->active(), "B");
}

TEST(Scenes, AsyncLoadReportsRisingProgressThenReplaces) {
    engine::World w;
    engine::SceneCatalog cat;
    cat.add("A", 0, [](engine::World& world) { world.create("a"); });
    cat.add("B", 1, [](engine::World& world) { world.create("b"); });
    auto* sm = w.add_system<engine::SceneManager>(cat);
    sm->load(w, "A");
    auto load = sm->load_async(w, "B");
    ASSERT_TRUE(load);
    std::vector<float> seen;
    // Progress comes from the frames run here. Until done is set the old scene has to stay
    // findable, and the frame that sets it also brings progress to 1.
    while (!load->done) {
        w.frame(test::kFrame);
        seen.push_back(load->progress);
        if (!load->done) {
            EXPECT_NE(w.find("a"), nullptr);
        }
    }
    EXPECT_GE(seen.size(), 3u);
    EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end()));
    EXPECT_EQ(seen.back(), 1.0f);
    EXPECT_EQ(w.find("a"), nullptr);
    EXPECT_NE(w.find("b"), nullptr);
    EXPECT_EQ(sm->load_async(w, "Nope"), nullptr);
}

TEST(Scenes, ResourcesBuildByNameAndRefuseUnknownNames) {
    engine::World w;
    auto& res = engine::resources(w);
    // The builder calls its object "x", but the instance is named after the resource.
    res.add_object("CityOnOff", [](engine::World& world) { return world.create("x"); });
    engine::Object* o = res.instantiate(w, "CityOnOff");
    ASSERT_NE(o, nullptr);
    EXPECT_EQ(o->name(), "CityOnOff(Clone)");
    EXPECT_EQ(res.instantiate(w, "../etc/passwd"), nullptr);
}

}  // namespace

namespace {

class Phases : public engine::Component {
    JIAKAO_COMPONENT(Phases)
  public:
    // The hooks follow this pointer unchecked, so it must be set before the first frame.
    std::vector<std::string>* seen = nullptr;
    void fixed_update() override { seen->push_back("fixed"); }
    void update() override { seen->push_back("update"); }
    void late_update() override { seen->push_back("late"); }
    void Call() { seen->push_back("call"); }
    engine::Routine Wait() {
        for (;;) {
            // Waits before recording, so starting the routine adds no entry and its first one
            // falls in the next frame.
            co_await engine::next_frame();
            seen->push_back("routine");
        }
    }
};
void Phases::describe(engine::TypeBuilder<Phases>& t) {
    t.op("Call", &Phases::Call).op("Wait", &Phases::Wait);
}

struct Recorder : engine::System {
    std::vector<std::string>* seen = nullptr;
    void input_pass(engine::World&) override { seen->push_back("input"); }
    void fixed_step(engine::World&, float) override { seen->push_back("step"); }
    void render_pass(engine::World&) override { seen->push_back("render"); }
};

TEST(Time, OneFrameRunsItsTurnsInTheWrittenOrder) {
    engine::World w;
    std::vector<std::string> seen;
    w.add_system<Recorder>()->seen = &seen;
    auto* p = w.create("p")->add<Phases>();
    p->seen = &seen;
    // A first frame gets setup out of the way; its entries are cleared below, so the comparison
    // sees one later frame only.
    w.frame(0.02);
    p->start_routine("Wait");
    p->invoke("Call", 0);
    seen.clear();
    w.frame(0.02);  // exactly one fixed step
    EXPECT_EQ(seen, (std::vector<std::string>{"input", "fixed", "step", "update", "call", "routine",
                                              "late", "render"}));
}

}  // namespace
