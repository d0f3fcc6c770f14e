#pragma once
#include "engine/core/world.h"

namespace content {

/// "HighWay": for now a straight dual carriageway to drive along freely.
void build_highway_scene(engine::World& w);

}  // namespace content
