#pragma once
// Two simpler car controllers a scene may put on a car instead of CarControleScriptAndroid:
// `CarControleScript`, driven by the keyboard or a game controller through the named axes,
// and `CarControleScriptAndroid2`, driven by on-screen pedals and a steering wheel it draws
// itself. Both drive the rear wheels only and turn and place one mesh per wheel.
#include "engine/core/world.h"
#include "engine/physics/rigid_body.h"
#include "engine/physics/wheel_collider.h"
#include "engine/render/light.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "game/link/cockpit_link.h"
#include "game/names.h"
#include "game/vehicle/direksiyon.h"

namespace game {

/// What both controllers share: four wheel elements and their meshes, the rear drive and
/// the grip values. `Base` is the component the controller is (a plain one, or the wheel).
template <class Base>
class RearDriveCar : public Base {
  public:
    float maxTorque = 25;  ///< newton metres per rear wheel at full demand
    float spinAngle = 0;   ///< degrees, the meshes' spin
    engine::Ref<engine::WheelCollider> wheelFL, wheelFR, wheelRL, wheelRR;
    ObjRef wheelFLTrans, wheelFRTrans, wheelRLTrans, wheelRRTrans;
    engine::Ref<engine::RigidBody> rb;
    float myForwardFriction = 1, mySidewayFriction = 1;  ///< the rear grip recorded at start
    float slipForwardFriction = 0.04f, slipSidewayFriction = 0.08f;
    render::MaterialRef idleLightMaterial, brakeLightMaterial;

    /// Records the rear grip of the start (and the slip values).
    void SetValues();
    /// The rear wheels' grip.
    void SetSlip(float forward, float sideways);

  protected:
    /// Both rear wheels: motor and brake torque.
    void drive_rear(float motor_nm, float brake_nm);
    void steer_front(float degrees);
    /// Lowers the centre of mass, records the grip.
    void start_car();
    /// One frame of spin (rear-left rpm × `rate` × dt), the fronts steered, then every mesh
    /// hung where its wheel's ground ray of the last step puts it.
    void turn_meshes(float rate);
    template <class T>
    static void describe_car(engine::TypeBuilder<T>& t);
};

/// Keyboard and controller: "Vertical" drives (W/S, Up/Down, a stick), "Horizontal" steers,
/// Space is the handbrake.
class CarControleScript : public RearDriveCar<engine::Component> {
    JIAKAO_COMPONENT(CarControleScript)
  public:
    CarControleScript() { maxTorque = 25; }
    float topSpeed = 150;                ///< speed figure where the motor stops
    float maxReverseSpeed = 50;          ///< speed figure backwards where the motor stops
    float decellarationSpeed = 30;       ///< newton metres of rear brake off the throttle
    float maxBrakeTorque = 100;          ///< newton metres of front brake under the handbrake
    float currentSpeed = 150;            ///< speed figure from the rear-left wheel, signed
    bool braked = false;                 ///< the handbrake is held
    engine::Ref<Direksiyon> direksiyon;  ///< the older wheels, held but not steering
    engine::Ref<DireksiyonAndroid> direksiyonAndroid;

    /// The speed figure of a rear-left wheel of `radius` metres turning at `rpm`.
    static float speed_figure(float radius, float rpm);
    /// Rear motor torque for throttle `vertical` (-1..1) at the current speed figure: none
    /// beyond either limit or while the handbrake was held at the last step.
    float motor_torque(float vertical) const;

    void on_start() override;
    void fixed_update() override;
    void update() override;
};

/// On-screen pedals bound in the scene and its own wheel, drawn with the immediate-mode GUI.
class CarControleScriptAndroid2 : public RearDriveCar<DireksiyonAndroid> {
    JIAKAO_COMPONENT(CarControleScriptAndroid2)
  public:
    CarControleScriptAndroid2();
    float MotorInputTouch = 0;  ///< pedal demand: 1, -1, 0.3 or -0.3
    float brakePower = 0;       ///< newton metres of rear brake
    int gearRwork = 0;          ///< 1: reverse selected
    ObjRef backLightObject1, backLightObject2;
    engine::Ref<render::Light> brakelight1, brakelight2;
    engine::Ref<CockpitLink> imt2;

    void accelenter();
    void accelexit();
    void brakeenter();
    void brakeexit();

    void on_create() override;
    void on_start() override;
    void update() override;

  private:
    void set_lights(bool braking);
};

}  // namespace game
