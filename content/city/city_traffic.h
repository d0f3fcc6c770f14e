#pragma once
// The city's traffic, laid from its plan: waypoint loops along the lanes (every junction is
// turned through by one of them), the traffic cars on them with their managers, stop walls
// before every stop line wired to the heads, indicator volumes before the turns, the
// activation volume that rides with the player car, and the parked truck on the route with its
// passing volumes. Every volume but the stop walls stands on the rule layer, which traffic
// sensors leave out.
#include <vector>

#include "content/city/city_layout.h"
#include "content/kit/traffic_cars.h"
#include "content/kit/traffic_loops.h"
#include "engine/core/world.h"

namespace game {
class SceneJuhang;
}

namespace content::city {

/// A waypoint loop: its group's name, the lane's points in driving order, and the cars it
/// carries.
struct TrafficLoop {
    const char* name;
    std::vector<Vec2> points;
    std::vector<kit::TrafficKind> cars;
    float max_steer;  ///< degrees
};
std::vector<TrafficLoop> traffic_loops();
using kit::loop_length;  ///< metres round a loop

/// Half the side of the square activation volume round the player car (metres): it reaches
/// past the distance at which managers hide cars.
inline constexpr float kActivationHalf = 120;
/// Where the parked truck stands: the avenue's northbound kerb lane, metres along it.
inline constexpr float kTruckAt = 280;

struct CityTraffic {
    engine::Object* root = nullptr;
    std::vector<game::AICAR*> cars;
    int stop_walls = 0;
    engine::Object* truck = nullptr;
};

/// Lays the traffic round `player` (the player car), the truck judged by `examiner`.
CityTraffic add_city_traffic(engine::World& w, engine::Object* player, game::SceneJuhang* examiner);

/// One more traffic car on loop `loop` (its group under `traffic.root`) `along` metres from its
/// first point, managed like the others.
game::AICAR* add_traffic_car(engine::World& w, CityTraffic& traffic, const TrafficLoop& loop,
                             kit::TrafficKind kind, float along, engine::Object* player);

}  // namespace content::city
