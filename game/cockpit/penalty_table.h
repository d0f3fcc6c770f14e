#pragma once
// The skills-test penalty catalogue: the one place that knows what each code costs, what its
// panel says, which kind of panel it opens and which tone it sounds. `GearSwich::apply` is
// the one way a code reaches the score and the panel.
#include <span>

namespace game {

/// Which ways out the panel offers: confirm only, confirm / restart / leave, or the verdict.
enum class PanelKind { Deduction, Disqualification, End };

/// The cockpit sound a code rings as its panel opens.
enum class PenaltyTone {
    None,
    Penalty,           ///< `gamjum`
    Disqualification,  ///< `silkyuck`
};

struct Penalty {
    int code;
    const char* message;     ///< the panel's first line
    const char* score_text;  ///< the panel's second line ("-5分", "合格")
    int points;              ///< taken off the score as the code is raised
    PanelKind kind;
    PenaltyTone tone;
    bool game_over_advert;  ///< asks the host for its game-over advert
};

/// Every code, in ascending order.
std::span<const Penalty> penalties();
/// The row of `code`; null for a code the catalogue does not know.
const Penalty* find_penalty(int code);

}  // namespace game
