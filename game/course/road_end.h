#pragma once
// The end of the road test and the scrolling sign over it.
#include "engine/render/mesh_renderer.h"
#include "game/cockpit/gear_swich.h"
#include "game/course/body_touches.h"
#include "game/course/road_links.h"

namespace game {

/// The car reaching it ends the road test with the cockpit's verdict.
class End_Charo : public engine::Component {
    JIAKAO_COMPONENT(End_Charo)
  public:
    Ref<GearSwich> imt3;  ///< the scene's cockpit controller, found when created

    void on_create() override;
    void on_trigger_enter(engine::Object& other) override;
    void on_trigger_leave(engine::Object& other) override;

  private:
    course::BodyTouches touches_;
    course::RoadLinks links_;
};

/// The end sign: its texture scrolls up 0.2 texture heights a second without end.
class EndJuhangSign : public engine::Component {
    JIAKAO_COMPONENT(EndJuhangSign)
  public:
    float mytimerSign = 0;            ///< scroll position (texture heights)
    float vPos = 0;                   ///< not read
    Ref<render::MeshRenderer> WalkR;  ///< its own object's renderer, found when created

    void on_create() override;
    void update() override;

  private:
    course::RoadLinks links_;
};

}  // namespace game
