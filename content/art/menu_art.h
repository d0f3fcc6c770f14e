#pragma once
// The main menu's pictures, painted in code: a scene for each mode of the carousel, the
// padlock of a locked entry and the licence card.
#include "engine/ui/texture.h"

namespace content::art {

/// The carousel's modes, in the order the player opens them.
enum class MenuMode { Skills, Road, FreeDrive, Parking, HighWay };
inline constexpr int kMenuModes = 5;

/// A small landscape of the mode (256 × 160).
engine::ui::SpriteRef mode_picture(MenuMode mode);
/// A padlock.
engine::ui::SpriteRef padlock();
/// A licence card without its words: header band, photo, lines and a seal.
engine::ui::SpriteRef licence_card();
/// A soft dark band that fades out towards its top: the ground under the carousel.
engine::ui::SpriteRef shade_band();

}  // namespace content::art
