#pragma once
// The cockpit's penalty panel: a raised code taken off the score and shown as the penalty
// table says, the tone-then-freeze step, the player's confirmation and the verdict. The one
// writer of `score` (through `set_score`), `gamjumtxt`, `gamjumtxt2`, `gamjumkey` and
// `gamjumokchk`.
#include "game/cockpit/gear_swich.h"

namespace game {

struct PenaltyPanel {
    GearSwich& g;

    void apply(int code);
    void set_score(int points);
    /// The panel's tone-then-freeze step, run every frame of a test.
    void panel_freeze_step();
    void gamjumokwin();
    void EndInvoke();
};

}  // namespace game
