#include "game/course/road_links.h"

#include <fmt/format.h>

#include <string>

#include "engine/core/world.h"
#include "engine/reflect/type.h"

namespace game::course {

void RoadLinks::report(const engine::Component& volume, std::string_view field) {
    if (reported_) return;
    reported_ = true;
    volume.world().log().error(
        fmt::format("{}: {} without {}", volume.object().path(), volume.type().name, field));
}

void RoadLinks::raise(const engine::Component& volume, const Ref<SceneJuhang>& examiner,
                      RoadPenalty p) {
    SceneJuhang* s = need(volume, examiner, "imt4");
    if (!s) return;
    s->world().log().event("gamjum", std::to_string(code(p)));
    s->Gamjum(code(p));
}

}  // namespace game::course
