#pragma once
// The small parts round the player car that take no part in the tests: the super cars'
// doors and spoilers worked by cockpit buttons, the nitro switch, the speedometer and
// rev-counter needles, the shadow and the camera above that follow the car, and the one
// camera that paints the three mirror pictures in turn. (The chase camera is the cockpit's
// `CarCameraScript`.)
#include "engine/anim/animator.h"
#include "engine/core/world.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/ui/graphic.h"
#include "game/names.h"
#include "game/vehicle/car_catalogue.h"

namespace game {

class CarControleScriptAndroid;

/// Which door or spoiler a toggle works; each has its own component type.
enum class DoorPart {
    FerrariDoorL,
    FerrariDoorR,
    FerrariDoorL_JU,
    FerrariDoorR_JU,
    LaFerrariDoorL,
    LaFerrariDoorR,
    BugattiSpoiler,
    LaferrariSpoiler
};

/// A door or spoiler opened and closed by its cockpit button, at most once in 2 seconds.
class DoorToggle : public engine::Component {
  public:
    Ref<engine::Animator> anim;
    int DoorChk = 0;            ///< 0 closed (down), 1 open (up)
    int DoorTimeChk = 1;        ///< 1 when the button may be used again
    Ref<ui::Image> Doorobject;  ///< the button's picture, where it changes
    ui::SpriteRef Dooron, Dooroff;

    /// The button: opens a closed part, closes an open one; nothing within 2 s of the last use.
    void Door();
    /// Called by name 2 s after a use: the button works again.
    void DoorTime();

    DoorPart part() const { return part_; }

  protected:
    explicit DoorToggle(DoorPart p) : part_(p) {}
    template <class T>
    static void describe_toggle(engine::TypeBuilder<T>& t);

  private:
    DoorPart part_;
};

#define JIAKAO_DOOR_TOGGLE(Name)               \
    class Name : public DoorToggle {           \
        JIAKAO_COMPONENT(Name)                 \
      public:                                  \
        Name() : DoorToggle(DoorPart::Name) {} \
    };
JIAKAO_DOOR_TOGGLE(FerrariDoorL)
JIAKAO_DOOR_TOGGLE(FerrariDoorR)
JIAKAO_DOOR_TOGGLE(FerrariDoorL_JU)
JIAKAO_DOOR_TOGGLE(FerrariDoorR_JU)
JIAKAO_DOOR_TOGGLE(LaFerrariDoorL)
JIAKAO_DOOR_TOGGLE(LaFerrariDoorR)
JIAKAO_DOOR_TOGGLE(BugattiSpoiler)
JIAKAO_DOOR_TOGGLE(LaferrariSpoiler)
#undef JIAKAO_DOOR_TOGGLE

/// The animator states a toggle plays, and whether it changes its button's picture.
struct DoorStates {
    DoorPart part;
    const char* opening;
    const char* closing;
    bool changes_picture;
};
const DoorStates& door_states(DoorPart p);

/// The nitro control: on multiplies the car's motor torque, off puts 200 back whatever the
/// car had before.
class NitroChk : public engine::Component {
    JIAKAO_COMPONENT(NitroChk)
  public:
    Ref<CarControleScriptAndroid> imt;
    void NitroChkUp();
    void NitroChkDown();

  protected:
    float on_torque_ = 800;  ///< newton metres while nitro is on
};

/// Car 11's nitro control: 700 while on.
class NitroChkLafe : public NitroChk {
    JIAKAO_COMPONENT(NitroChkLafe)
  public:
    NitroChkLafe() { on_torque_ = 700; }
};

/// The menu's stand-in for the nitro control: answers the same calls and does nothing.
class FirstSceneNitro : public engine::Component {
    JIAKAO_COMPONENT(FirstSceneNitro)
  public:
    void NitroChkUp() {}
    void NitroChkDown() {}
};

/// The needle of an analogue speedometer, turned by the body's speed every frame.
class SpeedoMeter : public engine::Component {
    JIAKAO_COMPONENT(SpeedoMeter)
  public:
    static constexpr float minAngle = 44;        ///< degrees at rest
    static constexpr float maxAngle = -226.48f;  ///< degrees at 100 m/s and above
    Ref<engine::RigidBody> RGBDY;
    /// The needle: turned `needleAngle` counter-clockwise about its local up axis, which
    /// faces whoever reads the dial.
    ObjRef rectT;
    float needleAngle = minAngle;  ///< degrees, the last angle set

    /// The needle's angle for a speed, degrees.
    static float angle_for(float metres_per_second);
    void update() override;
};

/// The needle of an analogue rev counter, turned by the engine's revolutions every frame;
/// it sweeps as the speedometer's does, from `minAngle` at rest over 270° to full scale.
class RevCounter : public engine::Component {
    JIAKAO_COMPONENT(RevCounter)
  public:
    static constexpr float minAngle = 44;         ///< degrees at rest
    static constexpr float maxAngle = 44 - 270;   ///< degrees at `kFullScaleRpm` and above
    static constexpr float kFullScaleRpm = 8000;  ///< revolutions per minute
    Ref<CarControleScriptAndroid> car;
    /// The needle, turned as the speedometer's about its local up axis.
    ObjRef rectT;
    float rpm = 0;                 ///< revolutions per minute, the last shown
    float needleAngle = minAngle;  ///< degrees, the last angle set

    /// The needle's angle for `revolutions_per_minute`, degrees.
    static float angle_for(float revolutions_per_minute);
    /// The engine's revolutions per minute at a body speed: none with the engine off;
    /// running, the wheels' turns through the lowest gear that keeps them at or under the
    /// peak-torque speed (the top gear when none does), never under idle nor over redline.
    static float engine_rpm(const CarInfo& car, float metres_per_second, bool running);
    void update() override;
};

/// An interior's steering wheel, turned about its own forward axis (the column's, away from
/// the driver) by the car's steering wheel: `wheelAngle` degrees clockwise as the driver sees
/// it, as the cockpit's wheel picture turns. Like the needles it runs only while its interior
/// is shown.
class InteriorWheel : public engine::Component {
    JIAKAO_COMPONENT(InteriorWheel)
  public:
    Ref<CarControleScriptAndroid> car;  ///< whose steering wheel (`imt3`) it follows
    float wheelAngle = 0;               ///< degrees clockwise, the last set

    void on_create() override;
    void update() override;

  private:
    engine::Quat rest_{1, 0, 0, 0};  ///< the wheel's own turn, straight ahead
};

/// Lies flat under the car, turning with it, `heightS` metres above the ground's origin.
class CarShadow : public engine::Component {
    JIAKAO_COMPONENT(CarShadow)
  public:
    ObjRef car;
    float heightS = 0.02f;           ///< metres, world height
    engine::Vec3 rotationVector{0};  ///< not read
    void fixed_update() override;
};

/// Looks straight down on the car from `heightS` metres above it, turning with it.
class TopCamera : public engine::Component {
    JIAKAO_COMPONENT(TopCamera)
  public:
    ObjRef car;
    float heightS = 28;              ///< metres above the car
    engine::Vec3 rotationVector{0};  ///< not read
    void fixed_update() override;
};

/// One camera painting three mirror pictures in turn: each frame it moves to the next
/// mirror's place and draws into that mirror's picture, so each is fresh every third frame.
/// On low quality it draws on every other frame only. It draws only while `view` (the
/// driver's camera) does.
class MirrorCamera : public engine::Component {
    JIAKAO_COMPONENT(MirrorCamera)
  public:
    Ref<render::Camera> Camev;
    render::TextureRef Texturev1, Texturev2, Texturev3;
    ObjRef Position1, Position2, Position3;
    render::MaterialRef Met1, Met2, Met3;  ///< not read
    Ref<render::Camera> view;              ///< the mirrors are seen only through it
    int draw_every = 1;                    ///< frames a picture is drawn in (2 on low quality)

    void on_start() override;
    /// Moves to the next mirror: Texturev1 → 2 → 3 → 1; any other target stays.
    void step();
    void update() override;

  private:
    int frame_ = 0;
};

}  // namespace game
