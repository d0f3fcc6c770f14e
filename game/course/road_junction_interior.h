#pragma once
// The volumes inside a road junction (`StopLinecollider1`): turning paths, where a turn from a
// turning lane is judged for speed, and the guide lines a left turn must not cut and the right
// edge a right turn must keep to. While a car stays in one, its overall speed and its speed
// in a slow zone are judged too.
#include "game/cockpit/scene_juhang.h"
#include "game/course/body_touches.h"
#include "game/course/road_links.h"
#include "game/vehicle/car_controle_script_android.h"

namespace game {

class StopLinecollider1 : public engine::Component {
    JIAKAO_COMPONENT(StopLinecollider1)
  public:
    int InColl = 0;   ///< `JunctionPath`: 0 turning path, 111-114 guide lines, 211-214 edges
    int OutColl = 0;  ///< kept for scenes that set it; nothing reads it
    Ref<SceneJuhang> imt4;
    Ref<CarControleScriptAndroid> imt3;  ///< the player car

    void fixed_update() override { touches_.next_step(); }
    void on_trigger_enter(engine::Object& other) override;
    void on_trigger_stay(engine::Object& other) override;
    void on_trigger_leave(engine::Object& other) override { touches_.leave(other); }

  private:
    int speed() const;  ///< the car's speed figure (km/h), 0 when unwired

    course::BodyTouches touches_;
    course::RoadLinks links_;
};

}  // namespace game
