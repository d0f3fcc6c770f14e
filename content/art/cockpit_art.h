#pragma once
// The cockpit's pictures, painted in code.
#include "engine/ui/texture.h"

namespace content::art {

/// A switch face: dark when off, lit in `lit` when on.
engine::ui::SpriteRef switch_face(bool on, engine::Color lit);
/// A turn-signal arrow pointing left or right, green when on.
engine::ui::SpriteRef signal_arrow(bool left, bool on);
engine::ui::SpriteRef accelerator_pedal();
engine::ui::SpriteRef brake_pedal();
engine::ui::SpriteRef steering_wheel();
/// A yellow arrow pointing down.
engine::ui::SpriteRef hint_arrow();
/// The H-gate of the manual stick and its knob.
engine::ui::SpriteRef gear_gate();
engine::ui::SpriteRef gear_knob();
/// A rounded panel, its corners a sliced border.
engine::ui::SpriteRef panel(engine::Color fill);

}  // namespace content::art
