#pragma once
// The start scene (list position 0): a yard corner behind the title, and the publisher's
// start canvas whose start button loads the main menu.
#include "engine/core/world.h"
#include "engine/time/routine.h"

namespace content {

/// Ticks once a second by a repeating call and counts a routine down, logging both: the
/// engine's timers at work from the first frame of every run.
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
