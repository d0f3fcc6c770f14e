#include "content/start/start_scene.h"

#include <fmt/format.h>

namespace content {

void StartClock::describe(engine::TypeBuilder<StartClock>& t) {
    t.field("ticks", &StartClock::ticks)
        .field("countdown", &StartClock::countdown)
        .op("Tick", &StartClock::Tick, engine::FromOutside)
        .op("CountDown", &StartClock::CountDown);
}

void StartClock::on_start() {
    invoke_repeating("Tick", 1, 1);
    start_routine("CountDown");
}

void StartClock::Tick() {
    ++ticks;
    world().log().line(fmt::format("tick {}", ticks));
}

engine::Routine StartClock::CountDown() {
    while (countdown > 0) {
        world().log().line(fmt::format("countdown {}", countdown));
        co_await engine::seconds(0.5);
        --countdown;
    }
    world().log().line("countdown done");
}

void build_start_scene(engine::World& w) {
    engine::Object* clock = w.create("StartClock");
    clock->add<StartClock>();
}

}  // namespace content
