#pragma once
// What shows of the player car: the wheel meshes turned and placed on the simulated wheels,
// the rear lights, the nitro flame, the air-brake spoiler and the minimap marker. The car's
// controller says when; the car's row in the catalogue says which of the parts are this car's.
#include "engine/anim/animator.h"
#include "engine/core/world.h"
#include "engine/render/material.h"
#include "engine/render/texture.h"
#include "engine/ui/graphic.h"
#include "game/names.h"
#include "game/vehicle/car_catalogue.h"
#include "game/vehicle/drivetrain.h"

namespace game {

class CarLooks : public engine::Component {
    JIAKAO_COMPONENT(CarLooks)
  public:
    using MaterialRef = render::MaterialRef;
    using TextureRef = render::TextureRef;

    // Rear-light material of each car body and its idle, braking and reversing looks.
    MaterialRef CarMaterial_0, CarMaterial_1, CarMaterial_2, CarMaterial_4, CarMaterial_5,
        CarMaterial_6, CarMaterial_7, CarMaterial_8, CarMaterial_9;
    TextureRef AccentidleLig, AccentbrakeLig, AccentreverseLig, TruckidleLig, TruckbrakeLig,
        TruckreverseLig, BusidleLig, BusbrakeLig, BusreverseLig, SparkidleLig, SparkbrakeLig,
        SparkreverseLig, LamboridleLig, LamborbrakeLig, LamborreverseLig, NewCar_1_idleLig,
        NewCar_1_brakeLig, NewCar_1_reverseLig, NewCar_2_idleLig, NewCar_2_brakeLig,
        NewCar_2_reverseLig, idleLig, brakeLig, reverseLig, K9_idleLig, K9_brakeLig, K9_reverseLig;
    // Light objects shown for braking and reversing instead of a texture.
    ObjRef CarMaterial_11, CarMaterial_10L, CarMaterial_10R, CarMaterial_11L, CarMaterial_11R,
        CarMaterial_11C;

    // Nitro flames and the air-brake spoiler.
    ObjRef Nitro, NitroLafe;
    Ref<engine::Animator> SpoilerAnim;
    int SpoilerUp = 0;  ///< the air-brake spoiler is raised

    // Wheel meshes (front-left, front-right, rear-left, rear-right) and their spin.
    float spinAngle = 0;  ///< degrees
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

    int mytimerAni = 0;  ///< the minimap marker's blink: 0 brightening, 1 dimming

    enum class Look { Idle, Brake, Reverse };
    /// The car's rear lights to `look`: its material given the look's texture, or its lamp
    /// objects shown for braking and reversing.
    void set_lights(const CarInfo& car, Look look);
    /// The car's nitro flame shown or hidden.
    void show_nitro(const CarInfo& car, bool shown);
    /// A car with an air-brake spoiler raises it, and lowers it once raised.
    void raise_spoiler(const CarInfo& car);
    void lower_spoiler(const CarInfo& car);

    /// One frame of wheel spin (the rear-left wheel's rpm) on the meshes of the car's wheel
    /// set, the front pair also steered as the front wheels are.
    void spin_wheels(const CarInfo& car, const CarWheels& wheels);
    /// The wheel set's meshes to where the wheels' ground rays of the last step hang them.
    void place_wheels(const CarInfo& car, const CarWheels& wheels);
    /// The minimap `marker` to the car's place and heading, its `dot` pulsing green.
    void minimap_step(engine::Object* marker, ui::Graphic* dot);
};

}  // namespace game
