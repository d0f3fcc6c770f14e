#pragma once
// The publisher's start canvas "Tavo_Canvas", drawn above every other canvas.
#include "engine/core/world.h"
#include "game/flow/tavo_canvas.h"

namespace content {

/// Builds "Tavo_Canvas" with its home panel (the start button), loading panel (the bar)
/// and information panel (a line and a button that closes it).
game::Tavo_CanvasController& build_start_canvas(engine::World& w);

}  // namespace content
