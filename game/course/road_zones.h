#pragma once
// Zones of the road course: the U-turn line at a signal, the school zone, the parking-area
// approach and the volume that hides a piece of scenery while the car is inside.
#include "engine/render/mesh_renderer.h"
#include "game/cockpit/gear_swich.h"
#include "game/cockpit/scene_juhang.h"
#include "game/course/body_touches.h"
#include "game/course/road_links.h"

namespace game {

/// The U-turn line: entered while the head shows green without its arrow costs penalty 47.
class UturnLinecolliderIlban_1 : public engine::Component {
    JIAKAO_COMPONENT(UturnLinecolliderIlban_1)
  public:
    Ref<SceneJuhang> imt4;
    ObjRef C_Left;   ///< the head's left-arrow lamp
    ObjRef H_Green;  ///< the head's green lamp

    /// Penalty 47.
    void UturnGam();

    void on_trigger_enter(engine::Object& other) override;
    void on_trigger_leave(engine::Object& other) override;

  private:
    course::BodyTouches touches_;
    course::RoadLinks links_;
};

/// The school zone: the examiner knows the car is inside; leaving it says so.
class SafeZoneEnt : public engine::Component {
    JIAKAO_COMPONENT(SafeZoneEnt)
  public:
    Ref<SceneJuhang> imt4;
    Ref<GearSwich> imt3;

    void on_trigger_enter(engine::Object& other) override;
    void on_trigger_leave(engine::Object& other) override;

  private:
    course::BodyTouches touches_;
    course::RoadLinks links_;
};

/// The parking-area approach: every body entering costs penalty 41.
class ParkingCol : public engine::Component {
    JIAKAO_COMPONENT(ParkingCol)
  public:
    Ref<SceneJuhang> imt4;
    Ref<GearSwich> imt3;  ///< not read

    void on_trigger_enter(engine::Object& other) override;
    void on_trigger_leave(engine::Object& other) override;

  private:
    course::BodyTouches touches_;
    course::RoadLinks links_;
};

/// Hides `UpC` while the car is inside.
class endcitycollider : public engine::Component {
    JIAKAO_COMPONENT(endcitycollider)
  public:
    int triggerent2 = 0;  ///< not read
    Ref<render::MeshRenderer> UpC;

    void on_trigger_enter(engine::Object& other) override;
    void on_trigger_leave(engine::Object& other) override;

  private:
    course::BodyTouches touches_;
    course::RoadLinks links_;
};

}  // namespace game
