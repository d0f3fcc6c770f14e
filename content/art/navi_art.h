#pragma once
// The road test's navigation pictures, painted in code: the strip of cells the examiner's
// navigation picture shows one of, and the arrows of the navigation prompt.
#include "engine/ui/texture.h"

namespace content::art {

/// What a navigation arrow tells the driver.
enum class NaviTurn { Left, Right, Straight, UTurn };

/// The strip: cells of 15 % of its height, from the top set 4 (lane markings) right,
/// straight on, left or U-turn, then set 3 (road signs) right, straight on, left; the rows
/// the examiner's `uvRect1` .. `uvRect6` pick.
engine::ui::TextureRef navi_strip();
/// A white arrow on a clear ground, for the prompt panel.
engine::ui::SpriteRef navi_arrow(NaviTurn turn);

}  // namespace content::art
