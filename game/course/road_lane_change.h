#pragma once
// A lane strip: every lane of a multi-lane stretch is covered by one, numbered from the left
// (a larger number lies further right). Entering a strip other than the one last left is a
// lane change, judged against the turn signal: on first, not just before, off afterwards,
// and one lane at a time. The lane history and the count of strips left live in the
// examiner; a strip keeps only its settle timer. Any body but the AI traffic counts.
#include "game/cockpit/gear_swich.h"
#include "game/cockpit/scene_juhang.h"
#include "game/course/body_touches.h"
#include "game/course/road_links.h"
#include "game/vehicle/car_controle_script_android.h"

namespace game {

class CharoChange : public engine::Component {
    JIAKAO_COMPONENT(CharoChange)
  public:
    int CharoColl = 0;  ///< this strip's lane number
    Ref<SceneJuhang> imt4;
    Ref<CarControleScriptAndroid> imt3;  ///< not read
    Ref<GearSwich> imt5;
    float mytimer62 = 4;  ///< s left before a strip left counts as settled
    int k = 0;            ///< the last lane distance measured (lanes)
    float mytimer6 = 5;   ///< not read
    int CancelIvk = 0;    ///< not read
    int Tvar = 0;         ///< not read

    /// The signal still on long after a lane change (penalty 34).
    void CharoC();
    /// Two lanes crossed in one go (penalty 35).
    void DoubleCk();
    /// The U-turn is over: lane changes are judged again.
    void Uturn();

    void fixed_update() override { touches_.next_step(); }
    void on_trigger_enter(engine::Object& other) override;
    void on_trigger_stay(engine::Object& other) override;
    void on_trigger_leave(engine::Object& other) override;

  private:
    void lane_change(SceneJuhang& s, GearSwich& g);
    course::BodyTouches touches_;
    course::RoadLinks links_;
};

}  // namespace game
