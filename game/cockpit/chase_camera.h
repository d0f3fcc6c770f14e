#pragma once
// The chase camera: follows the player car from behind at a distance and height set by the
// car number, swinging round with damping; `CameraSWv` 1 turns the wanted view by 180°, so
// that it looks at the car from the front. The cockpit's camera views switch it (SWCamera).
#include "engine/core/world.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/camera.h"
#include "game/names.h"

namespace game {

class CarCameraScript : public engine::Component {
    JIAKAO_COMPONENT(CarCameraScript)
  public:
    ObjRef car;                      ///< the car followed
    float distance = 4;              ///< metres behind (or ahead, looking back)
    float height = 1.4f;             ///< metres above the car's origin
    float aim_height = 0.8f;         ///< metres above the car's origin the camera looks at
    float rotationDamping = 2;       ///< per second
    float heightDamping = 2;         ///< per second
    float zoomRacio = 5;             ///< degrees of view per (m/s × s)
    float DefaultFOV = 60;           ///< degrees
    engine::Vec3 rotationVector{0};  ///< y: the wanted yaw, degrees
    Ref<engine::RigidBody> CarRigid;
    Ref<render::Camera> CarCame;
    int SaveData = 0;   ///< the car number
    int CameraSWv = 0;  ///< 1: look at the car from the front
    float wantedAngel = 0, wantedHeight = 0, myAngel = 0, myHeight = 0;

    void on_start() override;
    void fixed_update() override;

  private:
    /// Puts the camera `myAngel` round the car at `myHeight`, looking at it.
    void place(engine::Object& c);
};

/// Yaw `from` moved towards `to` by `t` (0..1) of the short way round, degrees.
float lerp_angle(float from, float to, float t);

}  // namespace game
