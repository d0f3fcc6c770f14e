#pragma once
// A signalled road junction's rule volumes and heads, laid from a pose and its sizes: the
// stop line of every approach lane with its lane code, the exit line of every lane leaving,
// the four crosswalks, the turning path inside, the left-turn guide lines and right-turn
// edges, the waiting places before the lines, and, on the route, the arm volumes that check
// the way taken against the navigation prompt. Every volume is wired to the head it reads.
//
// Junction axes: origin at the centre on the road, +Z towards arm 1, +X towards arm 2; arm 3
// comes in from -Z, arm 4 from -X. Traffic keeps right; an approach's lanes are numbered from
// the centre line outwards, a lane of a median (arms 1 and 3) becoming the left-turn pocket.
//
// Four-way: ordinary heads (`SignLightAniILBAN`) over arms 1 and 3, the heads whose green
// carries the arrow over arm 2 (`SignLightAniDONGSI1`) and arm 4 (`SignLightAniDONGSI2`),
// and at each crosswalk a pedestrian head whose walk never meets the traffic crossing it:
// crosswalks 1 and 3 (across arms 1 and 3) walk while arms 2 and 4 go (`SignWalk_4_1`,
// `SignWalk_4_2`), crosswalks 2 and 4 while arms 1 and 3 go (`SignWalk`, `SignWalk_hiden_1`).
// A right-turn lane waits for the head of the crosswalk it turns over. All heads start
// together, so one 96 s cycle holds: arms 1 and 3 green 0-20 s, arrow 24-44 s; arm 2 green
// 48-68 s; arm 4 green 72-92 s.
//
// Three-way: one arm missing; the three-way heads (`SignLightAni_3Way_L` for the turns,
// `SignLightAni_3Way_L2` for the through road, `SignWalk_3Way_L` and `SignWalk_3Way_L_2` at
// the crosswalks) show the 64 s cycle. No stop-line member reads those heads, so its lines
// carry fixed phase codes that allow every lane: they record the lane and exit taken, and the
// junction judges the way, the turns and the waiting, not the signal.
#include <vector>

#include "engine/core/world.h"
#include "game/cockpit/gear_swich.h"
#include "game/cockpit/scene_juhang.h"
#include "game/traffic/pedestrian_heads.h"
#include "game/traffic/vehicle_heads.h"
#include "game/vehicle/car_controle_script_android.h"

namespace content::kit {

/// What the volumes are wired to, and the collision layer they go on.
struct JunctionLinks {
    game::GearSwich* cockpit = nullptr;
    game::SceneJuhang* examiner = nullptr;
    game::CarControleScriptAndroid* car = nullptr;
    int layer = 0;
};

/// A road's section along one axis of the junction: lanes each way and the median (metres;
/// 0: a double yellow line).
struct ArmRoad {
    int lanes = 3;
    float median = 0;
};

struct JunctionSize {
    float lane = 3.5f;
    ArmRoad through{3, 23};  ///< arms 1 and 3; a median a lane wide or more gives a pocket
    ArmRoad cross{3, 0};     ///< arms 2 and 4
    /// Metres the box reaches beyond the crossing road's kerb line, room for turning.
    float corner = 12;
    /// Metres: the radius of the left turn the guide lines are laid inside of.
    float turn_radius = 15;
    // Distances along an arm outwards from the box's edge, metres.
    float crosswalk_from = 0.5f, crosswalk_to = 4.5f;
    float stop_line = 5.5f;   ///< the stop line's junction side
    float line_depth = 0.4f;  ///< stop and exit lines
    float waiting = 14;       ///< waiting places before the stop line
    float exit_at = 6;        ///< exit lines, beyond the crosswalk where a turn has ended
    float arm_at = 22;        ///< route arm volumes on the way in
    int missing = 0;          ///< the arm a three-way junction lacks (0: four-way)
    bool route = false;       ///< lays the arm volumes (`CourseOutCk`)
};

struct JunctionPose {
    engine::Vec3 centre{0};
    float yaw = 0;  ///< degrees about +Y of the junction's +Z
};

/// The heads of a four-way junction; a three-way one fills `turn`, `through` and `walk3`.
struct JunctionHeads {
    game::SignLightAniILBAN *arm1 = nullptr, *arm3 = nullptr;
    game::SignLightAniDONGSI1* arm2 = nullptr;
    game::SignLightAniDONGSI2* arm4 = nullptr;
    game::SignWalk_4_1* walk1 = nullptr;
    game::SignWalk* walk2 = nullptr;
    game::SignWalk_4_2* walk3 = nullptr;
    game::SignWalk_hiden_1* walk4 = nullptr;
    game::SignLightAni_3Way_L* turn = nullptr;
    game::SignLightAni_3Way_L2* through = nullptr;
    std::vector<engine::Component*> walk3way;
};

struct JunctionVolumes {
    engine::Object* root = nullptr;
    JunctionHeads heads;
    int volumes = 0;  ///< how many were laid
};

/// Lays a signalled junction: four-way, or three-way when `size.missing` names an arm.
JunctionVolumes signalled_junction(engine::World& w, engine::Object* parent, const char* name,
                                   const JunctionLinks& links, JunctionPose pose,
                                   const JunctionSize& size);

/// The arm a turn from arm `arm` leads to: left, right, straight on.
int left_of_arm(int arm);
int right_of_arm(int arm);
int across_arm(int arm);

}  // namespace content::kit
