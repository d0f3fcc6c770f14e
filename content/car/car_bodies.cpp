#include "content/car/car_bodies.h"

#include <fmt/format.h>

#include "content/bike/motorbike_model.h"
#include "engine/render/mesh_builders.h"
#include "engine/render/mesh_renderer.h"
#include "game/vehicle/car_number.h"

namespace content {

namespace render = engine::render;

engine::Object* build_vehicle_model(engine::World& w, int car, engine::Object* parent) {
    if (car < 0 || car >= game::kCarCount) {
        w.log().line(fmt::format("vehicle model {} does not exist; car 0 is built", car));
        car = 0;
    }
    if (car == 12) return build_motorbike_model(w, parent);
    engine::Object* root = w.create(fmt::format("Vehicle{}", car), parent);
    engine::Object* body = w.create("body", root);
    body->set_local_position({0, 0.7f, 0});
    body->add<render::MeshRenderer>(render::box_mesh({1.75f, 0.8f, 4.3f}),
                                    render::make_material({0.8f, 0.8f, 0.8f, 1}));
    return root;
}

}  // namespace content
