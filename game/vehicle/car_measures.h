#pragma once
// What the start step sets per car number on the cockpit and the body: the steering-wheel
// picture, the engine clip, the collision box, the driver's camera, the mirrors and the
// lamp flares. Positions are in the car's measuring frame: x right, y up, z forward, metres,
// its origin `frame_height_m()` above the road at the car's origin.
#include <array>

#include "engine/core/math.h"
#include "game/vehicle/car_number.h"

namespace game {

/// The steering-wheel sprites `Handle_1`, `Handle_3` ... `Handle_9` by their number.
enum class HandleSprite { H1 = 1, H3 = 3, H4, H5, H6, H7, H8, H9 };
/// Which clip the car's engine source gets: the common loop, or none (the super cars heard
/// through the cockpit's own engine-sound objects).
enum class EngineClip { Loop, None };

struct CarMeasures {
    HandleSprite handle;
    EngineClip engine_clip;
    engine::Vec2 box_centre_m;  ///< y, z (x is 0)
    engine::Vec3 box_size_m;
    engine::Vec3 down_camera_m;
    engine::Vec3 back_mirror_m;  ///< x is always 0
    engine::Vec3 side_mirror_l_m, side_mirror_r_m;
    engine::Vec3 flare_fl_m, flare_fr_m, flare_rl_m, flare_rr_m;
    /// Kilograms on the car's rigid body: light enough for every car to pull away on its
    /// drive torque (the catalogue keeps the real vehicles' kerb weights).
    float body_mass_kg;

    /// The collision box's centre in the car's own frame (origin on the road).
    engine::Vec3 box_centre() const;
    /// Metres from the road up to the measuring frame (`kFrameHeight`).
    float frame_height_m() const;
    /// A point of the measuring frame in the car's own frame.
    engine::Vec3 in_car(engine::Vec3 measured) const;
};

/// Metres from the road up to every car's measuring frame: about the height of a saloon's
/// head lamps, which puts the drivers' eyes, the mirrors and the lamps where they sit on
/// real vehicles of the kind.
inline constexpr float kFrameHeight = 0.7f;
/// Metres from the road to the underside of the bodies' shells.
inline constexpr float kGroundClearance = 0.12f;

/// The row of car `car` (0..12; the motorbike's car object takes car 8's). Out of range:
/// car 0's.
const CarMeasures& car_measures(int car);

}  // namespace game
