#pragma once
// The intermediate scenes between a menu and a driving scene: each holds only its forwarder.
#include "engine/scenes/scenes.h"

namespace content {

/// Adds "MiddleScene_Ginung", "MiddleScene_Juhang", "MiddleScene_HighWay" and
/// "MiddleScene_Parking" (loaded by name only) to `c`.
void add_middle_scenes(engine::SceneCatalog& c);

}  // namespace content
