#pragma once
// The on-screen list of desktop keys (shown with F2 or the 键位 button).
#include "engine/core/object.h"

namespace content {

/// Builds the help panel (hidden) and its toggle button on `canvas`; returns the panel.
engine::Object& build_help_panel(engine::Object& canvas);

}  // namespace content
