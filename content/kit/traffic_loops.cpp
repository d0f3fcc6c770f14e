/*
 * Places traffic on a closed loop of ground points, where the y of a `Vec2` is world z.
 * `lay_waypoints` turns the points into objects, and `add_loop_car` then takes those objects as
 * the car's path, so both calls need the same list in the same order. Each car gets a manager
 * object that starts at its pose.
 */
#include "content/kit/traffic_loops.h"

#include <cmath>

#include <fmt/format.h>

#include "engine/physics/colliders.h"
#include "game/traffic/ai_managers.h"

namespace content::kit {

using engine::Object;
using engine::Vec2;

// Takes side lengths off `along` until the rest fits on a side, for two laps at most; beyond that
// it returns the start. On a square loop of 10 m sides, 25 leaves 5 m on the third side with
// `next` 3, and 45 lies 5 m along the first. A corner counts as the end of its side. Needs at
// least two points.
LoopPlace place_on(const std::vector<Vec2>& pts, float along) {
    const size_t n = pts.size();
    for (int lap = 0; lap < 2; ++lap)
        for (size_t i = 0; i < n; ++i) {
            const Vec2 a = pts[i], b = pts[(i + 1) % n];
            const float len = glm::length(b - a);
            if (along <= len) {
                // Coinciding points give a side of length 0; the floor avoids a division by it.
                const Vec2 d = (b - a) / std::max(len, 1e-3f);
                return {a + d * along, d, int((i + 1) % n)};
            }
            along -= len;
        }
    return {pts[0], glm::normalize(pts[1] - pts[0]), 1};
}

float loop_length(const std::vector<Vec2>& points) {
    float total = 0;
    for (size_t i = 0; i < points.size(); ++i)
        total += glm::length(points[(i + 1) % points.size()] - points[i]);
    return total;
}

Object* lay_waypoints(engine::World& w, Object* parent, const char* name,
                      const std::vector<Vec2>& points) {
    Object* group = w.create(name, parent);
    group->add<game::PathScript>();
    int i = 0;
    for (Vec2 p : points) {
        Object* o = w.create(fmt::format("Point{}", ++i), group);
        o->set_position({p.x, 0.75f, p.y});
    }
    return group;
}

game::AICAR* add_loop_car(engine::World& w, Object* root, Object* group,
                          const std::vector<Vec2>& points, TrafficKind kind, float along,
                          int number, LoopDriving driving, Object* player, float hidden_beyond) {
    const LoopPlace at = place_on(points, along);
    // Yaw 0 faces +Z, so x comes first: a direction of {1, 0} gives 90.
    const float yaw = glm::degrees(std::atan2(at.dir.x, at.dir.y));
    TrafficCar c = build_traffic_car(w, root, fmt::format("AICar{}", number).c_str(), kind,
                                     {at.at.x, 0.05f, at.at.y}, yaw);
    game::AICAR& d = *c.driver;
    d.MainCar = player;
    d.pathGroup = group;
    for (Object* p : group->children()) d.path.push_back(p);
    d.currentPathObj = at.next;
    d.maxSteer = driving.max_steer;
    d.sensorLayers = driving.sensor_layers;
    if (driving.top_speed > 0) d.topSpeed = driving.top_speed;
    if (driving.drive_nm > 0) d.maxTorque = driving.drive_nm;
    c.car->add<game::ScripOnOff>()->CARscript = &d;
    Object* manager = w.create(fmt::format("AICarManager{}", number), root);
    manager->set_position(c.car->position());
    manager->set_rotation(c.car->rotation());
    if (driving.showing == LoopShowing::ByDistance) {
        auto* m = manager->add<game::AICARM>();
        m->MainCar = player;
        m->AICarObject = c.car;
        return &d;
    }
    manager->set_layer(driving.volume_layer);
    auto* box = manager->add<engine::BoxCollider>();
    box->is_trigger = true;
    box->size = traffic_kind(kind).body;
    auto* m = manager->add<game::AICarOnOff>();
    m->AICarBody = c.car;
    m->pathGroup2 = group;
    m->currentPathObj = at.next;
    m->imt7 = &d;
    // The default `hidden_beyond` of 0 hides the car at any distance; without a player it stays
    // shown.
    if (player && glm::length(Vec2(player->position().x - at.at.x,
                                   player->position().z - at.at.y)) > hidden_beyond)
        c.car->set_active(false);
    return &d;
}

Object* add_activation_volume(engine::World& w, Object* root, Object* player, float half,
                              float height, int layer) {
    // An existing marker is reused and moved to half the height, so that the volume, centred on
    // it, reaches from the player's origin upwards.
    Object* marker = player->find_child("CarDistanceObj_Car");
    if (!marker) marker = w.create("CarDistanceObj_Car", player);
    marker->set_local_position({0, height / 2, 0});
    Object* chk = w.create("AICarChk", root);
    chk->set_position(marker->position());
    chk->set_tag("AICarChk");
    chk->set_layer(layer);
    auto* box = chk->add<engine::BoxCollider>();
    box->is_trigger = true;
    box->size = {2 * half, height, 2 * half};
    chk->add<game::CarDistanceLink>();
    return chk;
}

}  // namespace content::kit
