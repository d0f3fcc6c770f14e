/*
 * Passes an intermediate scene straight on to the scene named by the concrete class's target();
 * without a scene manager, on_start does nothing.
 */
#include "game/flow/scene_move.h"

#include "engine/scenes/scenes.h"

namespace game {

void SceneForwarder::on_start() {
    if (auto* scenes = engine::scenes(world())) scenes->load(world(), target());
}

void SceneMove_Gi::describe(engine::TypeBuilder<SceneMove_Gi>&) {}
void SceneMove_Ju::describe(engine::TypeBuilder<SceneMove_Ju>&) {}
void SceneMove_Hi::describe(engine::TypeBuilder<SceneMove_Hi>&) {}
void SceneMove_Pa::describe(engine::TypeBuilder<SceneMove_Pa>&) {}

}  // namespace game
