#pragma once
// The player car's controller: pedals, creep and brakes, run into the wheels by its
// Drivetrain (four-wheel drive, the manual gear windows); the speed figure, brake and
// reverse lights, the self-cancelling turn signal; and what only shows or judges the car:
// wheel meshes, minimap marker, engine pitch, the following-distance sensor and collisions.
#include <vector>

#include "engine/anim/animator.h"
#include "engine/audio/audio.h"
#include "engine/core/world.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigid_body.h"
#include "engine/physics/wheel_collider.h"
#include "engine/render/material.h"
#include "engine/render/texture.h"
#include "engine/ui/graphic.h"
#include "engine/ui/slider.h"
#include "game/link/cockpit_link.h"
#include "game/names.h"

namespace game {

using WheelRef = engine::Ref<engine::WheelCollider>;
using MaterialRef = render::MaterialRef;
using TextureRef = render::TextureRef;

class SteeringWheel;
class virtualjoystick;
class SceneJuhang;

/// Speed figure of a body speed: metres per second times 3, halves to even.
int speed_figure(float metres_per_second);

class CarControleScriptAndroid : public CarLink {
    JIAKAO_COMPONENT(CarControleScriptAndroid)
  public:
    // Drive state.
    float MotorInputTouch = 0, MotorCo = 0, maxTorque = 200, brakePower = 0;
    int breakon = 0, gearRwork = 0, currentSpeed = 0;
    float currentSpeedB = 0;
    int wheelAngleChk = 0, NitroChk = 0, SpoilerUp = 0;
    int SaveData = 0, SaveData2 = 0;  ///< car number and colour number

    // Wheels and body.
    WheelRef wheelFL, wheelFR, wheelRL, wheelRR;
    Ref<engine::RigidBody> rb;
    float myForwardFriction = 1, mySidewayFriction = 1;
    float slipForwardFriction = 0, slipSidewayFriction = 0;

    // Rear-light material of each car body and its idle, braking and reversing looks.
    MaterialRef CarMaterial_0, CarMaterial_1, CarMaterial_2, CarMaterial_4, CarMaterial_5,
        CarMaterial_6, CarMaterial_7, CarMaterial_8, CarMaterial_9;
    TextureRef AccentidleLig, AccentbrakeLig, AccentreverseLig, TruckidleLig, TruckbrakeLig,
        TruckreverseLig, BusidleLig, BusbrakeLig, BusreverseLig, SparkidleLig, SparkbrakeLig,
        SparkreverseLig, LamboridleLig, LamborbrakeLig, LamborreverseLig, NewCar_1_idleLig,
        NewCar_1_brakeLig, NewCar_1_reverseLig, NewCar_2_idleLig, NewCar_2_brakeLig,
        NewCar_2_reverseLig, idleLig, brakeLig, reverseLig, K9_idleLig, K9_brakeLig, K9_reverseLig;
    // Light objects shown for braking and reversing instead of a texture (cars 3, 10, 11).
    ObjRef CarMaterial_11, CarMaterial_10L, CarMaterial_10R, CarMaterial_11L, CarMaterial_11R,
        CarMaterial_11C;
    ObjRef Nitro, NitroLafe;
    Ref<engine::Animator> SpoilerAnim;

    // Cockpit widgets.
    Ref<ui::Graphic> AccelBTn, BrakeBTn, CluchiBTn;
    ObjRef BTN, SliderT, SliderTBack2;
    Ref<ui::Slider> SliderObj;

    // References.
    Ref<CockpitLink> imt2;
    Ref<SteeringWheel> imt3;
    Ref<virtualjoystick> imt6;
    Ref<SceneJuhang> imt4;

    // Wheel meshes (front-left, front-right, rear-left, rear-right) and their spin.
    float spinAngle = 0;
    ObjRef wheelFLTrans, wheelFRTrans, wheelRLTrans, wheelRRTrans;
    ObjRef SmwheelFLTrans, SmwheelFRTrans, SmwheelRLTrans, SmwheelRRTrans;
    ObjRef wheelFLTrans_Bus, wheelFRTrans_Bus, wheelRLTrans_Bus, wheelRRTrans_Bus;
    ObjRef New1wheelFLTrans, New1wheelFRTrans, New1wheelRLTrans, New1wheelRRTrans;
    ObjRef New2wheelFLTrans, New2wheelFRTrans, New2wheelRLTrans, New2wheelRRTrans;
    ObjRef K9wheelFLTrans, K9wheelFRTrans, K9wheelRLTrans, K9wheelRRTrans;
    ObjRef FerrariwheelFLTrans, FerrariwheelFRTrans, FerrariwheelRLTrans, FerrariwheelRRTrans;
    ObjRef BugattiwheelFLTrans, BugattiwheelFRTrans, BugattiwheelRLTrans, BugattiwheelRRTrans;
    ObjRef AccentwheelFLTrans, AccentwheelFRTrans, AccentwheelRLTrans, AccentwheelRRTrans;
    ObjRef LaFerrariwheelFLTrans, LaFerrariwheelFRTrans, LaFerrariwheelRLTrans,
        LaFerrariwheelRRTrans;

    // Sensor, minimap, engine sound.
    float frontSensorSideDistance = 0, sensorLength = 10;
    int TagVar = 0;
    std::vector<int> gearRatio;
    int gear = 0;
    Ref<engine::AudioSource> AudioAcces, EngAudioAcces, CarCrash;
    ObjRef MiniMapPoint;
    Ref<ui::Graphic> MiniMapPointImg;
    int mytimerAni = 0;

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

    enum class Look { Idle, Brake, Reverse };
    void set_lights(Look look);
    std::vector<engine::WheelCollider*> wheels() const;

  private:
    void minimap_step();
    void wheel_mesh_rotation();
    void EngineSound();
    void WheelPosition();
    void Sensors();
    void lever_unlocked_idle();
    static void pedal_colour(const Ref<ui::Graphic>& g, bool held);
};

}  // namespace game
