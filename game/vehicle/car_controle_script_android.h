#pragma once
// The player car's controller: the pedal operations and the drive rules that read the cockpit
// (ignition, parking brake, lever), run into the wheels by its Drivetrain (four-wheel drive,
// the manual gear windows); the speed figure, the self-cancelling turn signal, the engine loop
// and pitch, the following-distance sensor and collisions. What the player's hands do is the
// car's CarInput, what shows of the car its CarLooks; the controller tells them when.
#include <vector>

#include "engine/audio/audio.h"
#include "engine/core/world.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigid_body.h"
#include "engine/physics/wheel_collider.h"
#include "engine/ui/graphic.h"
#include "engine/ui/slider.h"
#include "game/link/cockpit_link.h"
#include "game/names.h"
#include "game/vehicle/car_input.h"
#include "game/vehicle/car_looks.h"
#include "game/vehicle/drivetrain.h"

namespace game {

using WheelRef = engine::Ref<engine::WheelCollider>;

class SteeringWheel;
class virtualjoystick;

class CarControleScriptAndroid : public CarLink {
    JIAKAO_COMPONENT(CarControleScriptAndroid)
  public:
    // Drive state.
    float MotorInputTouch = 0, MotorCo = 0, maxTorque = 200, brakePower = 0;
    int breakon = 0, gearRwork = 0, currentSpeed = 0;
    float currentSpeedB = 0;
    int wheelAngleChk = 0, NitroChk = 0;
    int SaveData = 0, SaveData2 = 0;  ///< car number and colour number

    // Wheels and body.
    WheelRef wheelFL, wheelFR, wheelRL, wheelRR;
    Ref<engine::RigidBody> rb;
    float myForwardFriction = 1, mySidewayFriction = 1;
    float slipForwardFriction = 0, slipSidewayFriction = 0;

    // Cockpit controls, wired here by the cockpit kit and read through the car's CarInput.
    Ref<ui::Graphic> AccelBTn, BrakeBTn, CluchiBTn;
    ObjRef SliderT, SliderTBack2;
    Ref<ui::Slider> SliderObj;

    // References.
    Ref<CockpitLink> imt2;
    Ref<SteeringWheel> imt3;
    Ref<virtualjoystick> imt6;
    Ref<RoadExaminerLink> imt4;
    Ref<CarInput> input;  ///< the player's hands; none on a car without a player
    Ref<CarLooks> looks;

    // Sensor, minimap, engine sound.
    float frontSensorSideDistance = 0, sensorLength = 10;
    int TagVar = 0;
    std::vector<int> gearRatio;
    int gear = 0;
    Ref<engine::AudioSource> AudioAcces, EngAudioAcces, CarCrash;
    // The minimap marker, wired here by the yard's panel; the looks move and blink it.
    ObjRef MiniMapPoint;
    Ref<ui::Graphic> MiniMapPointImg;

    // Pedals (bound to the pedal images' pointer down and up).
    void accelenter();
    void accelexit();
    void brakeenter();
    void brakeexit();
    void cluchienter();
    void cluchiexit();
    void SetValues();
    void SetSlip(float currentForwardFriction, float currentSidewayFriction);
    // Called by name after a delay.
    void WayLightChk2();
    void arrowchkfu();

    void on_create() override;
    void on_start() override;
    void update() override;
    void fixed_update() override;
    void on_collision_start(const engine::Collision& c) override;

    /// The car's row in the catalogue.
    const CarInfo& car() const { return car_info(SaveData); }
    CarWheels drive_wheels() const;
    /// Rear-left, rear-right, front-left, front-right: the order the brakes are written in.
    std::vector<engine::WheelCollider*> wheels() const { return drive_wheels().all(); }

    // What the cockpit reads and writes of the car (game/link/cockpit_link.h).
    int speed_kmh() const override { return currentSpeed; }
    bool brake_held() const override { return breakon == 1; }
    bool accelerator_floored() const override { return MotorInputTouch == 1.0f; }
    void set_hold_brake(float newton_metres) override { brakePower = newton_metres; }
    void set_creep(float demand) override { MotorInputTouch = demand; }
    void set_build_up(float coefficient) override { MotorCo = coefficient; }
    void set_reverse(bool on) override { gearRwork = on ? 1 : 0; }
    void press_brake() override { brakeenter(); }
    void release_brake() override { brakeexit(); }

  private:
    using Look = CarLooks::Look;
    using Pedal = CarInput::Pedal;
    PlayerControls controls() const;
    void pedal(Pedal p, bool held);
    void set_lights(Look look);
    void minimap_step();
    void watch_turn(const engine::WheelCollider* front_left);
    void EngineSound();
    void Sensors();
    void lever_unlocked_idle();
};

}  // namespace game
