#pragma once
#include "engine/core/world.h"

namespace content {

/// "PracticeTrack" (by name; `jiakao --scene PracticeTrack`): an open square of tarmac with
/// two cars on the simpler controllers, the keyboard one (W/S or a stick to drive, A/D to
/// steer, Space the handbrake) followed by the main view, the touch one (its pedals and the
/// wheel it draws) by the picture at the top right.
void build_practice_scene(engine::World& w);

}  // namespace content
