#include "content/catalog.h"

#include "content/start/start_scene.h"

namespace content {

engine::SceneCatalog scene_catalog() {
    engine::SceneCatalog c;
    c.add("StartScene", 0, build_start_scene);
    return c;
}

void register_resources(engine::World& w) { (void)engine::resources(w); }

}  // namespace content
