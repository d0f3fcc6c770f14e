#pragma once
// What switches traffic on and off around the player, and the pieces of the road test that
// stand among the traffic: the parked truck with its hazard lights and passing volumes, the
// marker that rides on the player car, the volume that puts the player car on a point, and
// the waypoint groups.
#include <vector>

#include "game/names.h"
#include "game/traffic/ai_car.h"

namespace game {

class SceneJuhang;

/// Squared metres between the player and a managed car: within this band a hidden car is
/// shown again; beyond it a shown car is put back and hidden.
inline constexpr float kShowFrom2 = 10000, kShowTo2 = 12000;
/// How long a manager waits before its next look, by squared distance: the first row the
/// distance is below; beyond every row, `kPollFar`.
struct PollDelay {
    float below2;
    float seconds;
};
inline constexpr PollDelay kPollDelays[] = {
    {13000, 0.51f}, {150000, 0.52f}, {500000, 2.13f}, {1200000, 4.14f}, {2000000, 6.16f}};
inline constexpr float kPollFar = 8.19f;
float next_poll(float distance2);

enum class Activation { Keep, Show, ResetAndHide };
Activation activation(float distance2, bool shown);

/// Shows and hides one traffic car by its distance from the player, polling near cars about
/// twice a second and far ones up to 8 s apart.
class AICARM : public engine::Component {
    JIAKAO_COMPONENT(AICARM)
  public:
    ObjRef MainCar;
    ObjRef AICarObject;
    float Cardistance = 0;  ///< squared metres, the last look
    engine::Vec3 BackUpPosition{0};
    engine::Quat BackUpRotation{1, 0, 0, 0};

    void on_start() override;
    /// A manager switched off stops looking; switched on again it looks at once.
    void on_enable() override;
    void on_disable() override { cancel_invoke("AIMove"); }
    void AIMove();

  private:
    bool started_ = false;
};

/// Carries a hidden traffic car along its loop at walking pace so that it comes back further
/// on; the activation volume entering shows it, leaving hides it.
class AICarOnOff : public engine::Component {
    JIAKAO_COMPONENT(AICarOnOff)
  public:
    ObjRef AICarBody;
    ObjRef pathGroup2;
    int currentPathObj = 0;
    Ref<AICAR> imt7;
    static constexpr float kDistFromPath = 10;  ///< metres
    static constexpr float kSpeed = 4;          ///< metres per second

    void on_start() override;
    void update() override;
    /// Brings this object to the body, every 0.5 s.
    void Follow();
    void on_trigger_enter(engine::Object& other) override;
    void on_trigger_leave(engine::Object& other) override;

  private:
    std::vector<ObjRef> path2_;
};

/// Switches a traffic car's driver on 2 s after the activation volume reaches it and off 2 s
/// after it leaves.
class ScripOnOff : public engine::Component {
    JIAKAO_COMPONENT(ScripOnOff)
  public:
    Ref<AICAR> CARscript;
    static constexpr float kDelay = 2;  ///< seconds

    void on_trigger_enter(engine::Object& other) override;
    void on_trigger_leave(engine::Object& other) override;
    void on_disable() override { cancel_invoke(); }
    void DriverOn();
    void DriverOff();
};

/// The parked truck's hazard lights and a passing volume beside it: 444 (too close, the test
/// is lost) raises 18, 333 (passed without keeping the distance) raises 19.
class StopTruck : public engine::Component {
    JIAKAO_COMPONENT(StopTruck)
  public:
    int CollName = 0;
    Ref<SceneJuhang> imt4;
    Ref<engine::render::MeshRenderer> Lens_RL, Lens_RR, Lens_FL, Lens_FR;

    void on_start() override;
    void on_trigger_enter(engine::Object& other) override;
    void HazardOff() { hazard(false); }
    void HazardOn() { hazard(true); }

  private:
    void hazard(bool on);
};

/// A passing volume of the truck without lamps: only 333.
class StopTruck2 : public engine::Component {
    JIAKAO_COMPONENT(StopTruck2)
  public:
    int CollName = 0;
    Ref<SceneJuhang> imt4;
    void on_trigger_enter(engine::Object& other) override;
};

/// The road examiner's code a truck volume of `coll_name` raises (0: none).
int truck_penalty(int coll_name);

/// Shows the truck only within 110 m of the player (polled every 0.2 s).
class StopTruckOnOff : public engine::Component {
    JIAKAO_COMPONENT(StopTruckOnOff)
  public:
    ObjRef MainCar;
    ObjRef AICarBody;
    float Cardistance = 0;                     ///< metres
    int i = 0, j = 0;                          ///< shown and hidden latches
    static constexpr float kShowWithin = 110;  ///< metres

    void on_start() override;
    void Check();
};

/// Keeps its object on the player car's marker child "CarDistanceObj_Car" (of "Motorbike1"
/// for car 12, else of "Car"), found 0.5 s after the scene starts.
class CarDistanceLink : public engine::Component {
    JIAKAO_COMPONENT(CarDistanceLink)
  public:
    ObjRef FindCar;
    int SaveData = 0;
    int UpdateChk = 0;

    void on_create() override;
    void on_start() override;
    void Find();
    void fixed_update() override;
};

/// Puts the player car on `Position` when any body enters this volume.
class CarMovePoint : public engine::Component {
    JIAKAO_COMPONENT(CarMovePoint)
  public:
    ObjRef MainCar;
    ObjRef Position;
    void on_trigger_enter(engine::Object& other) override;
};

/// A loop's group of waypoints (its children, in order); a developer's view draws it.
class PathScript : public engine::Component {
    JIAKAO_COMPONENT(PathScript)
  public:
    engine::Vec4 rayColor{1, 1, 1, 1};
    /// The waypoints, in driving order.
    std::vector<engine::Object*> points() const;
    /// While the developer inspector looks: the loop in `rayColor`, a cross at each point.
    void update() override;
};

}  // namespace game
