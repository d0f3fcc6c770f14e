#pragma once
// The skills-yard stations as trigger volumes: one function per station places its volumes
// at a pose, with their codes set and wired to the examiner. Volumes only; the ramp, paint
// and kerbs the learner sees are scenery laid on the same numbers. Default sizes are those
// of a real practice yard for a 4.25 m by 1.72 m saloon.
//
// Station axes: origin on the road surface, +Z forward (the way the car drives in), +X to
// the driver's right, +Y up. Volumes judged on the car's body stand 2.5 m tall so that its
// shell meets them; wheel lines and kerbs are low, so that only the wheels (see
// add_wheel_feelers) meet them.
#include "engine/core/world.h"
#include "game/cockpit/gear_swich.h"
#include "game/course/drill_zone.h"
#include "game/course/finish_volumes.h"
#include "game/course/kerb_stone.h"
#include "game/course/start_box.h"
#include "game/course/station_volume.h"
#include "game/course/wheel_lines.h"
#include "game/traffic/vehicle_heads.h"
#include "game/vehicle/car_controle_script_android.h"

namespace content::kit {

/// What the volumes are wired to. Any may be missing: the volume then skips what needs it
/// (a volume without the signal reads no phase).
struct StationLinks {
    game::GearSwich* cockpit = nullptr;
    game::SceneGinung* marker = nullptr;
    game::CarControleScriptAndroid* car = nullptr;
    game::SignLightAniDONGSI_Ginung* signal = nullptr;  ///< the crossroads head
};

/// Where a station lies: `origin` in world metres, `yaw` degrees about +Y of its +Z axis.
struct StationPose {
    engine::Vec3 origin{0};
    float yaw = 0;
};

/// One station volume of `size` metres standing on `at`, both in `parent`'s axes (world
/// axes without a parent), with entry code `in` and line code `out`. Also serves the
/// course's turn lines and the line beyond the T-parking.
game::GStopLinecollider* station_volume(engine::World& w, engine::Object* parent,
                                        const StationLinks& links, const char* name,
                                        engine::Vec3 at, engine::Vec3 size, game::EntryCode in,
                                        game::LineCode out);

// ---- start box ------------------------------------------------------------------------

struct StartSize {
    float lane_width = 3.5f;
    float box_length = 6;        ///< the car's start spot, 0.9 m spare at each end
    float signal_off_at = 12;    ///< metres ahead of the box centre: "signal off" is asked
    float signal_check_at = 30;  ///< here it is judged
};
struct StartStation {
    engine::Object* root = nullptr;
    game::StartColGinung *box = nullptr, *signal_off = nullptr, *signal_check = nullptr;
};
/// Origin: the centre of the start box; the car starts there facing +Z.
StartStation start_station(engine::World& w, engine::Object* parent, const StationLinks& links,
                           StationPose pose, const StartSize& size = {});

// ---- hill start -----------------------------------------------------------------------

struct HillSize {
    float lane_width = 3.5f;
    float run = 12;          ///< horizontal length of the climb
    float rise = 1.2f;       ///< height gained over it (a 10 % grade)
    float stop_at = 8;       ///< target line, metres along the incline from the foot
    float tolerance = 0.5f;  ///< the front bumper must stop this close to the target
    float roll_back = 0.3f;  ///< a roll-back longer than this disqualifies
    float car_length = 4.25f;
};
struct HillStation {
    engine::Object* root = nullptr;
    game::GStopLinecollider *stop7 = nullptr, *stop8 = nullptr;  ///< front and rear of the spot
    game::GStopLinecollider *overrun4 = nullptr, *rollback5 = nullptr, *slideback6 = nullptr;
};
/// Origin: the foot of the climb, +Z uphill. The car is in place when its front bumper is
/// within `tolerance` short of the target; past the target by `tolerance` it over-runs.
/// Line 5 lies just behind the rear of a car stopped at the near end of the spot, line 6 a
/// further `roll_back` behind it.
HillStation hill_start(engine::World& w, engine::Object* parent, const StationLinks& links,
                       StationPose pose, const HillSize& size = {});

// ---- T-parking ------------------------------------------------------------------------

struct TParkingSize {
    float bay_width = 2.5f;   ///< car width plus 0.8 m
    float bay_depth = 5;      ///< car length plus 0.75 m
    float lane_width = 6.5f;  ///< one and a half car lengths
    float car_length = 4.25f;
    float entry_at = 10;  ///< volume 3, metres from the bay's centre line on the arrival side
};
struct TParkingStation {
    engine::Object* root = nullptr;
    game::GStopLinecollider *enter3 = nullptr, *pass4 = nullptr, *mouth5 = nullptr, *bay6 = nullptr,
                            *zone44 = nullptr;
};
/// Origin: the middle of the bay's mouth; +Z points out of the bay across the lane (the
/// heading of a car backed in), the lane runs along X. The car arrives from +X driving
/// towards -X, passes the bay on its left and volume 4 beyond it, backs in (5, then 6),
/// is accepted once clear of zone 44, and turns right out of the bay back over volume 3;
/// the scene puts line 3 on the road it leaves by. The examiner judges a parked car by its
/// world heading, so the pose's yaw must stay within 50 degrees of 0 (logged otherwise).
TParkingStation t_parking(engine::World& w, engine::Object* parent, const StationLinks& links,
                          StationPose pose, const TParkingSize& size = {});

// ---- crossroads -----------------------------------------------------------------------

struct CrossroadsSize {
    float lane_width = 3.5f;  ///< one lane each way
    float half_size = 5.5f;   ///< centre to the stop lines
    float line_depth = 0.3f;
    /// Box 888 reaches this far outside the stop lines, so that the car is in the box
    /// before it touches a stop line and the line's code is the one remembered.
    float box_margin = 0.3f;
    float exit_at = 2;  ///< exit lines, metres outside the stop lines
};
/// Arms by their direction from the centre: south (-Z, where the car first comes in), west
/// (-X), north (+Z), east (+X). Traffic keeps right.
struct CrossroadsStation {
    engine::Object* root = nullptr;
    /// Stop lines on the lanes coming in: south 111, west 222, north 333 (a wrong-way
    /// approach), east 444 (likewise).
    game::GStopLinecollider *stop111 = nullptr, *stop222 = nullptr, *stop333 = nullptr,
                            *stop444 = nullptr;
    game::GStopLinecollider* box888 = nullptr;
    /// Exits on the lanes going out: north 111 (left turn from the west), east 333 (right
    /// turn from the south); west 222 and south 444 are forbidden.
    game::GStopLinecollider *exit111 = nullptr, *exit333 = nullptr, *exit222 = nullptr,
                            *exit444 = nullptr;
};
/// Origin: the centre of the junction. Every volume reads `links.signal`.
CrossroadsStation crossroads(engine::World& w, engine::Object* parent, const StationLinks& links,
                             StationPose pose, const CrossroadsSize& size = {});

// ---- acceleration section, emergency zones, finish -------------------------------------

/// The acceleration section (11): origin at its start, `length` metres along +Z.
game::GStopLinecollider* acceleration_strip(engine::World& w, engine::Object* parent,
                                            const StationLinks& links, StationPose pose,
                                            float length = 50, float lane_width = 3.5f);

struct EmergencyZones {
    engine::Object* root = nullptr;
    game::DolBalColl *draw0 = nullptr, *draw1 = nullptr;
};
/// Two drill zones `spacing` metres apart along +Z (draw 0 at the origin), 2 m deep.
EmergencyZones emergency_zones(engine::World& w, engine::Object* parent, const StationLinks& links,
                               StationPose pose, float spacing = 30, float lane_width = 3.5f);

struct FinishSize {
    float lane_width = 3.5f;
    float box_length = 15;      ///< the finish box, from the origin
    float finish_line_at = 12;  ///< where the car stops signalling right
    float end_line_at = 20;     ///< the end line (12) beyond the box
};
struct FinishStation {
    engine::Object* root = nullptr;
    game::endboxcollider* box = nullptr;
    game::EndCol2* finish_line = nullptr;
    game::GStopLinecollider* end_line = nullptr;
};
/// Origin: the entrance of the finish box, +Z along the lane.
FinishStation finish_station(engine::World& w, engine::Object* parent, const StationLinks& links,
                             StationPose pose, const FinishSize& size = {});

// ---- lines along the course -----------------------------------------------------------

/// Kerb stones from `a` to `b` (world metres on the road surface): 0.3 m wide and tall.
game::StonTuchiColl* kerb_stones(engine::World& w, engine::Object* parent,
                                 const StationLinks& links, engine::Vec3 a, engine::Vec3 b);
/// A yellow wheel line (14) from `a` to `b`: 0.15 m wide, 0.1 m tall.
game::YellowLineColl* yellow_line(engine::World& w, engine::Object* parent,
                                  const StationLinks& links, engine::Vec3 a, engine::Vec3 b);
/// A wheel detection line (19) from `a` to `b`, like a yellow line.
game::T_YellowLineColl* wheel_detection_line(engine::World& w, engine::Object* parent,
                                             const StationLinks& links, engine::Vec3 a,
                                             engine::Vec3 b);

/// Tags every wheel of `car` "Wheel" and gives it a trigger box over its tyre's footprint,
/// from the road up to `height` metres, so that lines and kerbs feel the wheels.
void add_wheel_feelers(engine::Object& car, float height = 0.3f);

}  // namespace content::kit
