/*
 * Reads the car and colour numbers from the preference store through one shared range check, so a
 * caller can index a table of that many rows with the result.
 */
#include "game/vehicle/car_number.h"

#include <fmt/format.h>

#include "engine/store/world_prefs.h"

namespace game {
namespace {
int read_in_range(engine::World& w, const char* key, int count, bool report) {
    const int n = engine::store::prefs(w).get_int(key);
    // Of 13 cars, 12 passes, while 13 and -1 become 0.
    if (n >= 0 && n < count) return n;
    if (report)
        w.log().line(
            fmt::format("\"{}\" = {} is not between 0 and {}; using 0", key, n, count - 1));
    return 0;
}
}  // namespace

int read_car_number(engine::World& w, bool report) {
    return read_in_range(w, "carnum", kCarCount, report);
}
int read_colour_number(engine::World& w, bool report) {
    return read_in_range(w, "carcolnum", kColourCount, report);
}

}  // namespace game
