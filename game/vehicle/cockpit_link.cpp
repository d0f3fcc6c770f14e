// The vehicle's half of game/link/cockpit_link.h.
#include "game/link/cockpit_link.h"

#include "game/vehicle/car_catalogue.h"
#include "game/vehicle/car_number.h"

namespace game {

CarFacts car_facts(int car) {
    const CarInfo& info = car_info(car);
    // Filled by position: the order must match the fields of CarFacts.
    return {info.manual(), info.kind == CarKind::Motorbike, info.released_brake_nm,
            info.engine_recording};
}

int chosen_car(engine::World& w) {
    // An out-of-range number becomes car 0 without a log line.
    return read_car_number(w, false);
}

}  // namespace game
