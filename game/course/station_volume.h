#pragma once
// The volume that judges most of the skills yard: crossroads stop lines and exits, the
// hill-start stop and its lines, the acceleration section, the T-parking volumes and the end
// line. One class for all of them; a volume's entry code `InColl` and line code `OutColl`
// say which rules apply, and the codes passed last (kept in the scene's SceneGinung) say
// where the car came from.
#include "engine/render/mesh_renderer.h"
#include "engine/ui/text.h"
#include "game/cockpit/gear_swich.h"
#include "game/course/body_touches.h"
#include "game/course/station_codes.h"
#include "game/traffic/vehicle_heads.h"
#include "game/vehicle/car_controle_script_android.h"

namespace game {

class GStopLinecollider : public engine::Component {
    JIAKAO_COMPONENT(GStopLinecollider)
  public:
    int InColl = 0;   ///< entry code (`EntryCode`; 0: none)
    int OutColl = 0;  ///< line code (`LineCode`; 0: none)
    /// The crossroads head whose lamp offset says the phase; unset reads as no phase.
    Ref<SignLightAniDONGSI_Ginung> CrossSign;
    float StopLineY = 0;  ///< the lamp offset read at the last entry
    Ref<SceneGinung> imt4;
    Ref<render::MeshRenderer> UpC;  ///< the lamp renderer of `CrossSign`
    Ref<GearSwich> imt3;
    Ref<CarControleScriptAndroid> imt;
    float mytimer2 = 2;       ///< seconds at 20 or more still needed in the acceleration section
    float mytimer10 = 3;      ///< seconds of the hill-start hold left
    float mytimer30 = 30;     ///< seconds left to pull away after the hold
    float mytimer20 = 20;     ///< seconds of standstill left in the crossroads box
    float mytimer120 = 120;   ///< seconds left for the T-parking
    Ref<ui::Text> timertext;  ///< the hold's count-down
    int seconds = 0, fraction = 0;
    int AniImsi = 0, CrossImsi = 0, TImsi = 0;
    int SaveData2 = 0;  ///< car number, read for inspection only

    /// Switches off a lone turn signal once a turn is done.
    void WayLightChk2();

    void on_create() override;
    void on_start() override;
    void update() override;
    void fixed_update() override { touches_.next_step(); }
    void on_trigger_enter(engine::Object& other) override;
    void on_trigger_stay(engine::Object& other) override;
    void on_trigger_leave(engine::Object& other) override;

  private:
    EntryCode entry() const { return static_cast<EntryCode>(InColl); }
    LineCode line() const { return static_cast<LineCode>(OutColl); }
    void car_entered(GearSwich& g, SceneGinung& s);
    void hill_and_parking_lines(GearSwich& g, SceneGinung& s);
    void signal_check(GearSwich& g, SceneGinung& s);
    void direction_rules(GearSwich& g, const SceneGinung& s);
    void turn_rules(GearSwich& g, const SceneGinung& s);
    void stayed(GearSwich& g);
    void car_left(GearSwich& g);
    void hill_hold(GearSwich& g, float dt);
    void parking_limit(GearSwich& g, float dt);
    /// The lamp offset, or false when no lamp is wired.
    bool lamp_offset(float& offset);

    course::BodyTouches touches_;
    bool reported_unwired_ = false;
};

}  // namespace game
