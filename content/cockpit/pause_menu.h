#pragma once
// The pause menu of a driving scene ("Panel" with its eight children), the pause button and
// the fade shown on the way home on a canvas of their own ("PauseCanvas", over every other),
// and the camera button on the cockpit's controls.
#include "content/cockpit/cockpit_kit.h"

namespace content {

/// What the pause menu's restart does in this scene.
enum class Restart {
    Test,     ///< the skills or road test again (`playagainbtn`)
    Parking,  ///< the parking lot again (`playagainbtnParking`)
    Highway,  ///< the highway again (`playagainbtnHighway`)
};

/// Adds the pause menu, the pause and camera buttons and the home fade to `cockpit`; after
/// the road examiner where the scene has one (the back key on its panel then pauses too).
void add_pause_menu(engine::World& w, const Cockpit& cockpit, Restart again);

}  // namespace content
