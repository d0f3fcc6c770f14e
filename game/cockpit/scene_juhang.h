#pragma once
// The road-test examiner: the road-test score and its own penalty panel, the road-test
// penalty catalogue (`Gamjum`), the navigation picture and voice (`Navi2`), and the flags
// through which the road-course volumes talk to each other. The cockpit controller gives
// the cockpit instructions at the start and the end of the road test and the verdict.
#include "engine/core/world.h"
#include "engine/ui/graphic.h"
#include "engine/ui/text.h"
#include "game/link/cockpit_link.h"
#include "game/names.h"

namespace game {

class GearSwich;
enum class RoadTone;

class SceneJuhang : public RoadExaminerLink {
    JIAKAO_COMPONENT(SceneJuhang)
  public:
    // Scenery the scene hangs here; not read by the examiner.
    ObjRef Cross43_1, Cross43_2, Cross43_3, Cross43_4, Cross43_5, Cross43_6, Cross43_7, Cross43_8,
        Cross43_9;
    ObjRef SeaCross_1, SeaCross_2, SeaCross_3, SeaCross_4, SeaCross_5, SeaCross_6, SeaCross_7,
        SeaCross_8, SeaCross_9, SeaCross_10, SeaCross_11, SeaCross_12;

    int gamjumkey = 0;    ///< 1 while a penalty tone is being waited for
    int gamjumokchk = 0;  ///< 0 from a penalty until the player confirms it

    Ref<GearSwich> imt3;  ///< the cockpit controller
    ObjRef MainCar;       ///< the player car: its tag decides whether penalties count
    ObjRef RGBDY, RGBDYChk;

    Ref<ui::Text> scoretext;
    int score = 100;  ///< the road-test score
    int num = 0, z = 0;

    Ref<ui::Text> gamjumtxt, gamjumtxt2;  ///< the panel's message and points
    ObjRef PanelAnim, ButtonCh, ButtonCh2, ButtonCh3;

    // Flags of the road-course volumes (the volumes write and read them; kept here).
    int CourseIn = 0, CourseOut = 0, CollName = 0, GvarIn = 0, GvarOut = 0;
    int CRvarIn = 0;  ///< lane last entered; 3 is the rightmost lane
    int CRvarOut = 0, SpeedKey = 0, i = 0, doubleCRck1 = 0, doubleCRck2 = 0, doubleCRck3 = 0;
    int NaviVar = 0, Navi2Var = 0, NoSkidding = 0, SafeZoneChk = 0, NaviDistance = 0;

    ObjRef imt5;  ///< the player car's skid marks

    ObjRef navi2;                   ///< the navigation picture object
    Ref<ui::RawImage> Navi2RawImg;  ///< found on `navi2` when the examiner is created
    // Cells of the navigation picture strip: x, y (from the bottom), width, height.
    engine::Vec4 uvRect1{0, 0.83f, 1, 0.15f}, uvRect2{0, 0.67f, 1, 0.15f},
        uvRect3{0, 0.51f, 1, 0.15f}, uvRect4{0, 0.35f, 1, 0.15f}, uvRect5{0, 0.19f, 1, 0.15f},
        uvRect6{0, 0.03f, 1, 0.15f}, uvRect7{0, 1, 1, 0.15f};

    SoundRef Left_300, Left_100, Left_10, Right_300, Right_100, Right_10, Str_300, Str_100, Str_10,
        Uturn_300, Uturn_100, Uturn_10;
    SoundRef gamjum, silkyuck, endment2, endment3, Button1, Button2;

    /// Raises road-test penalty `num` (only while the player car is tagged "MainCar").
    void Gamjum(int num);
    /// Writes the panel texts of a code (and asks for the game-over advert where due).
    void gamjumwin(int number);
    /// The panel's confirm button.
    void gamjumokwin();
    /// Shows the navigation picture and speaks the prompt for `NaviVar`, `Navi2Var` and
    /// `NaviDistance`.
    void Navi2();

    bool skid_penalty_suspended() const override { return NoSkidding == 1; }

    void on_create() override;
    void update() override;

  private:
    const SoundRef& tone(RoadTone t) const;
};

}  // namespace game
