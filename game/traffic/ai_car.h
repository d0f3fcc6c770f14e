#pragma once
// A traffic car: a body on four wheels driving round a loop of waypoints. Five times a second
// it steers towards the next waypoint, keeps its drive torque up to its top speed and lights or
// darkens its brake lamps; every frame its two forward rays look for traffic, the player's car
// or a stop wall and brake hard for them. Indicator volumes along the loop blink its lamps, and
// after a crash with another traffic car it goes back to its start once the player is far from
// both places. It drives its wheels through `Drivetrain`, with no player and no cockpit.
#include <string>
#include <vector>

#include "engine/physics/rigid_body.h"
#include "engine/physics/wheel_collider.h"
#include "engine/render/mesh_renderer.h"
#include "game/names.h"

namespace game {

/// The forward ray's length once nothing is ahead: the first row whose speed the car reaches
/// (km/h) gives the length (metres); below every row it keeps its length.
struct SensorReach {
    float from_kmh;
    float length_m;
};
inline constexpr SensorReach kSensorReach[] = {{40, 15}, {30, 10}, {20, 7}};
/// The ray's length of a car standing before an obstacle, metres.
inline constexpr float kStandingSensor = 6;
/// What a traffic car brakes for: bodies and walls with these tags.
inline constexpr const char* kBrakeFor[] = {"AIStopWall", "AI", "MainCar", "FreeJuhang"};

/// The length the ray takes after a clear look at `speed_kmh`, from `length_m`.
float sensor_length_after_clear(float length_m, float speed_kmh);
/// Whether a traffic car brakes for a body or wall tagged `tag`.
bool brakes_for(const std::string& tag);

/// Indicator volumes by tag: which direction code they set (0: keep) and whether they start
/// a blink (arm it).
struct IndicatorVolume {
    const char* tag;
    int direction;
    bool starts;
    bool side_path_only;  ///< only for a car on the loop named "SideCarPathS2"
};
inline constexpr IndicatorVolume kIndicatorVolumes[] = {
    {"ArrowLigStart", 0, true, false},     {"ArrowLigStart2", 41, true, false},
    {"ArrowLigStart3", 44, true, true},    {"AICarLightCol41", 41, false, false},
    {"AICarLightCol44", 44, false, false}, {"AICarLightCol31", 31, false, false},
    {"AICarLightCol33", 33, false, false},
};

/// Squared metres the player must be from both the crash place and the start before a crashed
/// car goes back to its start.
inline constexpr float kRespawnClear2 = 25000;
/// Whether a crashed car goes back: the player is far from both places.
bool may_respawn(float player_to_start2, float player_to_car2);

class AICAR : public engine::Component {
    JIAKAO_COMPONENT(AICAR)
  public:
    int LeftTurnCar = 0;  ///< the left blink starts only at 0 or 14
    ObjRef MainCar;       ///< the player car
    ObjRef pathGroup;     ///< the loop's group; its name is read
    int currentPathObj = 0;
    int BackUpcurrentPathObj = 0;
    engine::Vec3 BackUpPosition{0};
    engine::Quat BackUpRotation{1, 0, 0, 0};
    Ref<engine::WheelCollider> WheelFL, WheelFR, WheelRL, WheelRR;
    bool WheelArrow = false;  ///< turns the visual wheels the other way
    ObjRef wheelFLTrans, wheelFRTrans, wheelRLTrans, wheelRRTrans;
    engine::Vec3 centerOfMass{0};  ///< metres, the body's axes
    float spinAngle = 0;           ///< degrees
    float maxSteer = 15;           ///< degrees
    float currentSpeed = 0;        ///< km/h, whole numbers
    float topSpeed = 150;          ///< km/h
    float maxTorque = 65;          ///< newton metres of drive per wheel
    Ref<engine::render::MeshRenderer> brakingMesh;
    engine::render::MaterialRef idleBrakeLight, activeBrakeLight;
    bool isBraking = false;
    int BrakVar = 0;
    float frontSensorSideDistance = 0.7f;    ///< metres right of the car's origin
    float frontSensorSideDistance2 = -0.7f;  ///< metres right of the first ray's origin
    Ref<engine::render::MeshRenderer> LensRL, LensRR, LensFL, LensFR;
    int arrowlightOnOff = 0;    ///< 1 inside an indicator volume
    int arrowlight1 = 0;        ///< 1 while a blink start is due
    int AICarLightColName = 0;  ///< 41/31 left, 44/33 right
    Ref<engine::RigidBody> RGBDY;
    float Cardistance2 = 0, Cardistance4 = 0;  ///< squared metres, the last respawn test
    std::vector<ObjRef> path;                  ///< the waypoints in driving order
    /// Layers the forward rays look at (the scene leaves out its rule volumes' layer).
    uint32_t sensorLayers = 0xffffffffu;

    static constexpr float kDistFromPath = 10;   ///< metres: a waypoint is reached
    static constexpr float kBrakeTorque = 5000;  ///< newton metres per wheel
    static constexpr float kDrivePeriod = 0.2f;  ///< seconds between drive updates
    static constexpr float kBlinkPeriod = 0.8f;  ///< seconds

    float sensor_length() const { return sensorLength_; }
    void set_sensor_length(float metres) { sensorLength_ = metres; }
    float brake_in_use() const { return decelerationSpeed_; }

    void on_enable() override;
    void on_disable() override;
    void update() override;
    void on_collision_start(const engine::Collision& hit) override;
    void on_trigger_enter(engine::Object& other) override;
    void on_trigger_leave(engine::Object& other) override;

    /// Steer, drive and brake lamps: the 0.2 s repeat.
    void AIMove();
    void GetSteer();
    void Move();
    void BrakingEffect();
    void Sensors();
    /// The respawn test after a crash, again every 5 s until it puts the car back.
    void InvokeCollision();
    void allowlightL1() { lamps(LensFL, LensRL, false); }
    void allowlightL2() { lamps(LensFL, LensRL, true); }
    void allowlightR1() { lamps(LensFR, LensRR, false); }
    void allowlightR2() { lamps(LensFR, LensRR, true); }

  private:
    float decelerationSpeed_ = 0;  ///< newton metres of brake in use (0 or 5000)
    float sensorLength_ = 12;      ///< metres
    void wheel_visuals();
    void indicators();
    void start_blink(const char* off, const char* on);
    void stop_blink();
    void lamps(Ref<engine::render::MeshRenderer>& a, Ref<engine::render::MeshRenderer>& b, bool on);
    void set_torques(float motor_nm, float brake_nm);
    bool respawn_if_clear();
};

/// Keeps a visual wheel on its wheel: spun by its revolutions, turned by its steer angle and
/// put on the ground under it, every physics step.
class AIWheelScript : public engine::Component {
    JIAKAO_COMPONENT(AIWheelScript)
  public:
    Ref<engine::WheelCollider> CorrespondingCollider;
    void fixed_update() override;
};

}  // namespace game
