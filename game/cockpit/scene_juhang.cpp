#include "game/cockpit/scene_juhang.h"

#include "game/cockpit/gear_swich.h"

namespace game {

void SceneJuhang::describe(engine::TypeBuilder<SceneJuhang>& t) {
    t.field("imt", &SceneJuhang::imt).field("score", &SceneJuhang::score);
}

void SceneJuhang::on_create() {
    if (auto* g = world().find_component<GearSwich>()) {
        imt = g;
        g->checkScene = 0;
        g->keyready = 1;
    }
}

}  // namespace game
