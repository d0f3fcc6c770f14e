#pragma once
// The report card: one picture painted from an attempt and its course, which the report
// panel shows and the PNG file holds. The course map as the minimap draws it, drawn large,
// with a numbered mark where each fault happened; the score over the test's time as a line
// chart; the points lost at each station; the total and the verdict. With the list, the
// faults line by line beside them (the file); without it the panel lists them itself.
#include <vector>

#include "content/art/picture.h"
#include "game/report/attempt.h"
#include "game/report/course_plan.h"

namespace content::report {

/// Picture pixels of the card without the list, and of the list column added beside it.
inline constexpr int kCardWidth = 760, kCardHeight = 600, kListWidth = 480;

struct Card {
    art::Picture picture;
    std::vector<engine::Vec2> marks;  ///< each fault's mark on the map, picture pixels
};
Card paint_card(const game::report::Attempt& a, const game::report::CoursePlan& plan,
                bool with_list);

/// The card's picture as RGBA8, rows from the top.
std::vector<uint8_t> card_pixels(const art::Picture& p);

}  // namespace content::report
