#pragma once
// What a signal head shows, typed. Heads publish their phase as a float code in the reflected
// field `vPos` (and the skills head also as its lamp's texture offset); each head keeps its
// codes in one table of `PhaseCode` rows, and C++ readers go through that table (`phase()`,
// `phase_of`) instead of comparing codes.
#include <cstddef>

namespace game {

enum class SignalPhase {
    None,            ///< a code no table holds: the head shows no phase it knows
    Green,           ///< green (with the left arrow on heads whose green carries it)
    Yellow,          ///< yellow alone
    Red,             ///< red alone
    RedYellow,       ///< red and yellow together
    RedLeftArrow,    ///< red with the green left arrow
    CrossroadsOpen,  ///< the skills head's lamp a band up (yellow seen): every way may go
    Walk,            ///< pedestrian: walk
    DontWalk,        ///< pedestrian: don't walk
};

/// One row of a head's code table.
struct PhaseCode {
    SignalPhase phase;
    float code;
};

/// The phase `code` stands for in `table` (rows with a `phase` and a `code`), None if none.
template <class Row, size_t N>
constexpr SignalPhase phase_of(const Row (&table)[N], float code) {
    for (const Row& r : table)
        if (r.code == code) return r.phase;
    return SignalPhase::None;
}

/// The code of `phase` in `table`, worked out when compiling (a phase the table lacks does
/// not compile).
template <class Row, size_t N>
consteval float code_of(const Row (&table)[N], SignalPhase phase) {
    for (const Row& r : table)
        if (r.phase == phase) return r.code;
    throw "phase not in the table";
}

}  // namespace game
