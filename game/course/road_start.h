#pragma once
// The start of the road test (`StartCol`): the car pulls out of the start volume with the left
// indicator on, is told at the next volume to switch it off and fined at the one after if it
// is still on, then must signal right where the course turns right, and the examiner switches
// that indicator off at the last. The examiner's `z` counts the steps (0 to 5), once each.
#include "game/cockpit/gear_swich.h"
#include "game/cockpit/scene_juhang.h"
#include "game/course/body_touches.h"
#include "game/course/road_links.h"
#include "game/vehicle/car_controle_script_android.h"

namespace game {

class StartCol : public engine::Component {
    JIAKAO_COMPONENT(StartCol)
  public:
    Ref<SceneJuhang> imt4;
    Ref<GearSwich> imt3;
    Ref<CarControleScriptAndroid> imt;  ///< kept for scenes that set it; nothing reads it

    /// The car has left the start volume: was only the left indicator on?
    void StartLightChk();
    /// The car has entered a start volume: the next step of the sequence.
    void StartLightChk2();

    void update() override;
    void on_trigger_enter(engine::Object& other) override;
    void on_trigger_leave(engine::Object& other) override;

  private:
    course::BodyTouches touches_;
    course::RoadLinks links_;
};

}  // namespace game
