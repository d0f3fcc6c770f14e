#pragma once
// The start scene: for now a small clock that shows the engine's timers at work.
#include "engine/core/world.h"
#include "engine/time/routine.h"

namespace content {

/// Ticks once a second by a repeating call and counts a routine down, logging both.
class StartClock : public engine::Component {
    JIAKAO_COMPONENT(StartClock)
  public:
    int ticks = 0;
    int countdown = 3;
    void Tick();
    engine::Routine CountDown();
    void on_start() override;
};

void build_start_scene(engine::World& w);

}  // namespace content
