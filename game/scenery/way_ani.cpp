/*
 * Adds up the frame times and uses the sum as the horizontal texture offset; the renderer is
 * fetched on creation, and again in update while there is none.
 */
#include "game/scenery/way_ani.h"

#include "engine/render/mesh_renderer.h"

namespace game {

void WayAni::describe(engine::TypeBuilder<WayAni>& t) {
    t.field("mytimerSign", &WayAni::mytimerSign).field("vPos", &WayAni::vPos);
}

void WayAni::on_create() {
    WalkR = object().get<engine::render::MeshRenderer>();
}

void WayAni::update() {
    mytimerSign += world().clock().delta();
    if (!WalkR) WalkR = object().get<engine::render::MeshRenderer>();
    if (WalkR) WalkR->material()->set_texture_offset({mytimerSign, 0});
}

}  // namespace game
