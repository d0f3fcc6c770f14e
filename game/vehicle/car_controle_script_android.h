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
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/ui/graphic.h"
#include "engine/ui/slider.h"
#include "engine/ui/texture.h"
#include "game/link/cockpit_link.h"
#include "game/names.h"
#include "game/vehicle/car_input.h"
#include "game/vehicle/car_looks.h"
#include "game/vehicle/drivetrain.h"

namespace game {

using WheelRef = engine::Ref<engine::WheelCollider>;

/// The car object's wheel families, in the order of `WheelSet`: X(wheel element suffix,
/// wheel-mesh group, wheel-contact prefix). Each has the wheel elements wheelFL_<suffix>
/// (FR, RL, RR), the group object and the contact objects <prefix>_1 to _4.
#define JIAKAO_WHEEL_FAMILIES(X)                       \
    X(Cars, CarWheels, CarWheelsColl)                  \
    X(SmCars, SmCarWheels, SmCarWheelsColl)            \
    X(Bus, BusWheels, BusWheelsColl)                   \
    X(AccentCar, AccentWheels, AccentCarWheelsColl)    \
    X(BugattiCar, BugattiWheels, BugattiCarWheelsColl) \
    X(New1Car, New1Wheels, New1CarWheelsColl)          \
    X(New2Car, New2Wheels, New2CarWheelsColl)          \
    X(K9Car, K9Wheels, K9CarWheelsColl)                \
    X(FerrariCar, FerrariWheels, FerrariCarWheelsColl) \
    X(LaFerrariCar, LaFerrariWheels, LaFerrariCarWheelsColl)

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

    // What the car object carries of every car, dressed as the chosen one when the scene
    // starts (scene-wired).
    std::vector<ObjRef> carnum;                ///< the body of each car 0..11, by car number
    std::vector<Ref<ui::Image>> colorButtons;  ///< the paint swatches, by colour number
    ObjRef PositionPark, Position_Bus;         ///< other starting places (position and turn)
    ObjRef Navi2;                              ///< the navigation display
    ObjRef FerrariDoorBtn, LaFerrariDoorBtn, BugattiSpoilerBtn, LaFerrariSpoilerBtn;
    Ref<engine::render::MeshRenderer> FerrariMat, FerrariMat1, FerrariMat2;  ///< car 10's trim
    engine::render::MaterialRef FerrariRed, FerrariWhite;  ///< car 10's two finishes
    int FerrariCol = 0;                                    ///< copy of the preference "FerrariCol"
#define JIAKAO_FAMILY_FIELDS(wheels, group, contacts)                                \
    WheelRef wheelFL_##wheels, wheelFR_##wheels, wheelRL_##wheels, wheelRR_##wheels; \
    ObjRef group;                                                                    \
    ObjRef contacts##_1, contacts##_2, contacts##_3, contacts##_4;
    JIAKAO_WHEEL_FAMILIES(JIAKAO_FAMILY_FIELDS)
#undef JIAKAO_FAMILY_FIELDS
    Ref<ui::Image> HandleObj;  ///< the cockpit's steering-wheel picture
    ui::SpriteRef Handle_1, Handle_3, Handle_4, Handle_5, Handle_6, Handle_7, Handle_8, Handle_9;
    Ref<engine::AudioSource> EnginSound_1;  ///< its clip is the common engine loop
    // Cockpit props placed per car (local positions, metres).
    ObjRef DownCamera, BackMirror, SideMirrorL, SideMirrorR;
    ObjRef Lens_flare_FL, Lens_flare_FR, Lens_flare_RL, Lens_flare_RR;
    int SceneCheckv = 0;  ///< copy of the preference "SceneCheck"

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
    const CarInfo& car() const {
        return car_info(SaveData);
    }
    game::CarWheels drive_wheels() const;
    /// Rear-left, rear-right, front-left, front-right: the order the brakes are written in.
    std::vector<engine::WheelCollider*> wheels() const {
        return drive_wheels().all();
    }

    // What the cockpit reads and writes of the car (game/link/cockpit_link.h).
    int speed_kmh() const override {
        return currentSpeed;
    }
    bool brake_held() const override {
        return breakon == 1;
    }
    bool accelerator_floored() const override {
        return MotorInputTouch == 1.0f;
    }
    void set_hold_brake(float newton_metres) override {
        brakePower = newton_metres;
    }
    void set_creep(float demand) override {
        MotorInputTouch = demand;
    }
    void set_build_up(float coefficient) override {
        MotorCo = coefficient;
    }
    void set_reverse(bool on) override {
        gearRwork = on ? 1 : 0;
    }
    void press_brake() override {
        brakeenter();
    }
    void release_brake() override {
        brakeexit();
    }
    engine::Object* back_mirror() const override {
        return BackMirror ? BackMirror.get() : CarLink::back_mirror();
    }

  private:
    /// The start step: the chosen body, tag, starting place, paint, extra buttons, drive
    /// values, wheel family, cockpit props and rear-light materials.
    void dress();
    engine::Object* body_of(int car) const;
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
