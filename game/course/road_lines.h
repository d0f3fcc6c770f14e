#pragma once
// The road course's line and zone volumes: road edge, footpath, centre line, lanes that must
// not be driven in or changed in, forbidden ways, the U-turn line, the school-zone signs, the
// crossroads hint, the end of the course and the waiting places. A volume's `CollName`
// (`RoadLine`) picks its row of one table of entry, stay and leave effects. The plain volume
// judges any body but the AI traffic; the one near the end of the course only the car tagged
// "MainCar", and it shows `EndJucha` at the end code.
#include "game/cockpit/gear_swich.h"
#include "game/cockpit/scene_juhang.h"
#include "game/course/body_touches.h"
#include "game/course/road_codes.h"
#include "game/course/road_links.h"
#include "game/vehicle/car_controle_script_android.h"

namespace game {

/// What both line volumes do.
class RoadLineVolume : public engine::Component {
  public:
    int CollName = 0;  ///< line code (`RoadLine`; 0: none)
    Ref<SceneJuhang> imt4;
    Ref<GearSwich> imt3;
    Ref<CarControleScriptAndroid> imt;
    float mytimer5 = 5;  ///< s of dwell left in a forbidden lane
    float mytimer6 = 5;  ///< s of standstill left in a waiting place

    /// Switches off the lone turn signal that is on, once a U-turn is done.
    void WayLightChk2();

    void fixed_update() override { touches_.next_step(); }
    void on_trigger_enter(engine::Object& other) override;
    void on_trigger_stay(engine::Object& other) override;
    void on_trigger_leave(engine::Object& other) override;

    /// What entering, staying in or leaving a volume does, and a code's row of them (both
    /// defined with the table of codes).
    enum class Effect;
    struct Rule;

  protected:
    /// `near_end`: judges only the "MainCar" and knows the codes of the course's end.
    explicit RoadLineVolume(bool near_end) : near_end_(near_end) {}
    /// Shown when the end code is entered; only the volume near the end has one.
    virtual ObjRef* end_object() { return nullptr; }

  private:
    /// The row of `CollName`; nullptr when this volume knows no such code.
    const Rule* rule() const;
    void run(Effect e, const Rule& r);
    /// Whether this volume judges `body` (nullptr: a touch of a body already counted).
    bool judges(const engine::Object* body) const;

    bool near_end_;
    course::BodyTouches touches_;
    course::RoadLinks links_;
};

class GamjumLinecollider : public RoadLineVolume {
    JIAKAO_COMPONENT(GamjumLinecollider)
  public:
    GamjumLinecollider() : RoadLineVolume(false) {}
};

class GamjumLinecolliderEnd : public RoadLineVolume {
    JIAKAO_COMPONENT(GamjumLinecolliderEnd)
  public:
    GamjumLinecolliderEnd() : RoadLineVolume(true) {}
    ObjRef EndJucha;  ///< shown when the end code is entered

  protected:
    ObjRef* end_object() override { return &EndJucha; }
};

}  // namespace game
