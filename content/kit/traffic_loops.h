#pragma once
// Traffic on waypoint loops, for any scene: the loop's group of waypoints, a traffic car driven
// round it with its manager, and the activation volume that rides with the player car.
#include <vector>

#include "content/kit/traffic_cars.h"
#include "engine/core/world.h"
#include "engine/physics/physics_world.h"

namespace content::kit {

/// Where a point `along` metres round a closed loop lies, which way it faces and the index of
/// the waypoint after it.
struct LoopPlace {
    engine::Vec2 at, dir;
    int next;
};
LoopPlace place_on(const std::vector<engine::Vec2>& points, float along);
/// Metres round a closed loop.
float loop_length(const std::vector<engine::Vec2>& points);

/// A loop's group `name` under `parent` (a `PathScript`), one waypoint a point, numbered from 1.
engine::Object* lay_waypoints(engine::World& w, engine::Object* parent, const char* name,
                              const std::vector<engine::Vec2>& points);

/// What shows and hides a traffic car as the player comes and goes: its manager by the
/// player's distance (`AICARM`, for town speeds), or the activation volume reaching the
/// stand-in that carries it on while hidden (`AICarOnOff`, at any speed).
enum class LoopShowing { ByDistance, ByVolume };

/// How a traffic car drives round its loop.
struct LoopDriving {
    float max_steer = 20;                         ///< degrees
    uint32_t sensor_layers = engine::kAllLayers;  ///< what its forward rays look at
    float top_speed = 0;                          ///< km/h; 0 keeps the kind's
    float drive_nm = 0;                           ///< drive torque per wheel; 0 keeps the kind's
    LoopShowing showing = LoopShowing::ByDistance;
    int volume_layer = 0;  ///< the stand-in's layer (ByVolume)
};

/// Traffic car number `number` ("AICar<number>", with "AICarManager<number>") of kind `kind`
/// under `root`, `along` metres round the loop of `group` (its waypoints at `points`), driving
/// with `player` as the player's car; shown and hidden as `driving.showing` says (by volume, it
/// starts hidden when further than `hidden_beyond` metres from the player).
game::AICAR* add_loop_car(engine::World& w, engine::Object* root, engine::Object* group,
                          const std::vector<engine::Vec2>& points, TrafficKind kind, float along,
                          int number, LoopDriving driving, engine::Object* player,
                          float hidden_beyond = 0);

/// The square activation volume "AICarChk" (`half` metres either way, on `layer`) under `root`,
/// riding on the player car's marker "CarDistanceObj_Car" (made when missing), `height` metres
/// tall.
engine::Object* add_activation_volume(engine::World& w, engine::Object* root,
                                      engine::Object* player, float half, float height, int layer);

}  // namespace content::kit
