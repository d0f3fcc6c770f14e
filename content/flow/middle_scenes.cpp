#include "content/flow/middle_scenes.h"

#include "engine/render/camera.h"
#include "game/flow/scene_move.h"

namespace content {

namespace {

/// A black screen for the one frame the scene shows, and its forwarder.
template <class Forwarder>
void middle_scene(engine::World& w) {
    engine::Object* o = w.create("SceneMove");
    auto* cam = o->add<engine::render::Camera>();
    cam->clear = engine::render::ClearMode::SolidColor;
    cam->background = {0, 0, 0, 1};
    o->add<Forwarder>();
}

}  // namespace

void add_middle_scenes(engine::SceneCatalog& c) {
    c.add("MiddleScene_Ginung", -1, middle_scene<game::SceneMove_Gi>);
    c.add("MiddleScene_Juhang", -1, middle_scene<game::SceneMove_Ju>);
    c.add("MiddleScene_HighWay", -1, middle_scene<game::SceneMove_Hi>);
    c.add("MiddleScene_Parking", -1, middle_scene<game::SceneMove_Pa>);
}

}  // namespace content
