/*
 * Logs a road penalty, shows it to an optional watch and then gives it to the examiner.
 */
#include "game/course/road_links.h"

#include <string>
#include <utility>

#include <fmt/format.h>

#include "engine/core/world.h"
#include "engine/reflect/type.h"

namespace game::course {

namespace {
RoadPenaltyWatch& watcher() {
    static RoadPenaltyWatch w;
    return w;
}
}  // namespace

void road_penalty(SceneJuhang& s, int code) {
    s.world().log().event("road penalty", std::to_string(code));
    if (const auto& w = watcher()) w(s, code);
    s.Gamjum(code);
}

// Returns the former watch, so a caller can put it back afterwards.
RoadPenaltyWatch watch_road_penalties(RoadPenaltyWatch watch) {
    return std::exchange(watcher(), std::move(watch));
}

// A volume's fields share one flag: once `imt4` is reported, a missing `imt3` stays silent.
void report_unlinked(const engine::Component& who, const char* field, bool& reported) {
    if (reported) return;
    reported = true;
    who.world().log().error(
        fmt::format("{}: {} without {}", who.object().path(), who.type().name, field));
}

}  // namespace game::course
