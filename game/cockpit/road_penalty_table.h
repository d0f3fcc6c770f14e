#pragma once
// The road-test penalty catalogue: what each code of `SceneJuhang::Gamjum` costs, what its
// panel says, which buttons the panel offers and which sound it plays. `Gamjum` runs every
// row the same way.
#include <span>

namespace game {

/// The panel a code opens: none (the tone and the score only), a deduction (confirm only), a
/// disqualification (restart and leave), or the verdict (leave only).
enum class RoadPanel { None, Deduction, Disqualification, End };

/// The examiner's sound a code plays as it is raised.
enum class RoadTone {
    Penalty,           ///< `gamjum`
    Disqualification,  ///< `silkyuck`
    Pass,              ///< `endment2`
    Fail,              ///< `endment3`
};

struct RoadPenalty {
    int code;
    RoadPanel kind;
    int points;              ///< taken off the score; a disqualification sets it to 0 instead
    const char* message;     ///< the panel's first line; null: the panel's texts are kept
    const char* score_text;  ///< the panel's second line ("-5分", "取消资格")
    RoadTone tone;
    bool game_over_advert;   ///< asks the host for its game-over advert once the texts are written
    bool ignored_in_u_turn;  ///< does nothing at all while a U-turn is under way (`GvarOut` 701)
};

/// Every code, in ascending order.
std::span<const RoadPenalty> road_penalties();
/// The row of `code`; null for a code the catalogue does not know.
const RoadPenalty* find_road_penalty(int code);

}  // namespace game
