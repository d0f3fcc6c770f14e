#pragma once
// The cockpit controller of every driving scene: the one front that scenes, scripts, the UI
// and the other behaviours see. Its fields keep the names they are reflected by; its logic
// lives in parts with one owner each:
//   Switches        (cockpit_switches)  key, belt, parking brake, lever, lamps, wipers, signals
//   Session         (cockpit_session)   scene start, per-frame steps, instruction line
//   PenaltyPanel    (penalty_panel)     score, penalty panel, freeze, verdict
//   PauseMenu       (cockpit_pause)     pause menu, camera views, the ways out
//   SkillsExaminer  (skills_examiner)   the skills-test rules and practice items
// and the road test's instructions, a table of rules (game/exam/road_rules).
#include <string>

#include "engine/anim/animator.h"
#include "engine/audio/audio.h"
#include "engine/audio/listener.h"
#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/mesh_renderer.h"
#include "engine/time/routine.h"
#include "engine/ui/graphic.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "game/cockpit/chase_camera.h"
#include "game/exam/exam_step.h"
#include "game/exam/road_step.h"
#include "game/link/cockpit_link.h"
#include "game/names.h"

namespace game {

class VoiceDirector;
class SceneGinung;
class SceneJuhang;

class GearSwich : public CockpitLink {
    JIAKAO_COMPONENT(GearSwich)
  public:
    // Test and progress.
    int checkScene = 0, SceneChk = 0, SaveData = 0, SaveData2 = 0, Buttoncheck = 100;
    int randomvar = 0, audiovar = 0, score = 100, gamjumsw = 0;
    int gamjumvar = 0, timesvar = 1, AniImsi = 0, AniImsi2 = 0, keyready = 0, endboxc = 0;
    int endvar = 0, z = 0, Tvar = 0, TvarChk = 0, TparkingChk = 0, Uvar = 0, UvarChk = 0;
    int UvarChk2 = 0, UvarChk3 = 0, UvarChk7 = 0, UvarChk8 = 0, SpeedVar = 0, SpeedVar2 = 0;
    int DolBalVar = 0, arrowLChk = 0, arrowRChk = 0, speedchk = 0;
    int gamjumkey = 0, gamjumokchk = 0;

    // Switch states.
    int keyswnum = 0, safebeltsw = 0, safeswnum = 0, sidegearswnum = 0;
    int lightsw = 0, lightupsw = 0, lightswnum = 0, lightupswnum = 0;
    int wipersw2 = 0, wipersw = 0, wiperswnum = 0;
    int arrowlight1 = 0, arrowlight2 = 0, dangerlight = 1, StickGear = 0;
    Ref<ui::Slider> slider;

    // Timers (seconds).
    float mytimer540 = 540, mytimer10 = 10, mytimer5sec = 5, mytimerArrow1 = 5, mytimerArrow2 = 4;
    int minutes = 0, seconds = 0, fraction = 0;

    // Texts.
    Ref<ui::Text> helptext, speedtext, scoretext, timertext, gamjumtxt, gamjumtxt2;
    Ref<ui::Text> textp, textr, textn, textd;

    // Switch images and their sprites.
    Ref<ui::Image> keyobject, safeobject, sidegearobject, lightobject, lightupobject;
    Ref<ui::Image> wiperobject, dangerobject, arrow1, arrow2;
    ui::SpriteRef keyon, keyoff, safeon, safeoff, sidegearon, sidegearoff, lighton, lightoff;
    ui::SpriteRef lightupon, lightupoff, wiperon, wiperoff, dangeron, dangeroff;
    ui::SpriteRef arrowlon, arrowloff, arrowron, arrowroff;
    engine::Color p{1, 1, 1, 1};

    // Lamps, lenses, wipers.
    Ref<render::Light> headlightL, headlightR;
    ObjRef headlightLT, headlightRT;
    Ref<render::MeshRenderer> LensFL, LensRL, LensFR, LensRR;
    ObjRef wiper1, wiper2;

    // Seat-belt models.
    ObjRef safebeltL, safebeltR, safebeltL2, safebeltR2;
    Ref<engine::Animator> safebeltLAni, safebeltRAni, safebeltL2Ani, safebeltR2Ani;

    // Hint arrows.
    ObjRef pointer1, pointer2, pointer3, pointer4, pointer5, pointer6, pointer7, pointer8;
    ObjRef pointer9, pointer92, pointer10, pointer11, pointer12;

    // Per-car objects.
    ObjRef EngineSound_Lambor, EngineSound_Ferrari, EngineSound_Bugatti, EngineSound_LaFerrari;
    ObjRef AutoGearObj, StickGearObj, CluchiObj;
    ObjRef InsideView, InsideViewSuperCar, InsideViewK9, InsideViewFerrari, InsideViewBugatti;

    // Cameras and canvases.
    ObjRef GOUpCamera, GOTopCamera;
    Ref<render::Camera> UpCamera, DownCamera, TopCamera;
    Ref<engine::AudioListener> UpCameraAudioL, DownCameraAudioL, TopCameraAudioL;
    ObjRef CanvasUP, CanvasDOWN;
    int SWCameraV = 1;
    ObjRef CanvasCar, CarPack, CarCamera, CanvasBike, BikePack, BikeCamera;

    // Panels.
    ObjRef PanelAnim, ButtonCh1, ButtonCh2, ButtonCh3;
    ObjRef pols, endchro, endchro1, endchro2, endchro3, endchro4, endchro5, endchro6, endchro45;
    ObjRef scrollp, FadeOutGO, FadeInEnd, MiniMap1, MiniMapPoint, CONTINUEButton, AudioSkip;
    ObjRef GearMessage, point11Trans;
    Ref<engine::Animator> FadeOutAni, HelpTextAni;

    // Start positions.
    ObjRef Position2, Position3, Position4, Position5, Position6, Position7, Position56, MainCar;

    // Sound sources.
    SoundRef Button1, Button2, ArrowSound, safebeltAudio, carenginAudio, engin10sec, geartest;
    SoundRef geartest1jong, junjolight, sanglight, halight, arrowlight, arrowlightleft;
    SoundRef arrowlightoff, wiperson, wipersoff, start1, start2, dolbal, dolbalend;
    SoundRef endment1, endment2, endment3, endmentJu, gamjum, silkyuck, ddingdong, bbic, Tok;
    SoundRef BBangSound;

    // References.
    Ref<CarLink> imt;  ///< the player car
    Ref<SceneJuhang> imt4;
    Ref<SceneGinung> imt5;
    Ref<StickLink> imt6;        ///< the manual gear stick
    Ref<CarCameraScript> imt7;  ///< the chase camera

    int breakon = 0, SpeedCom = 0;
    int isPause = 1;
    /// Starts each examiner step's voice as the step begins.
    Ref<VoiceDirector> voices;
    /// The manual-car gear check asks for this stick slot (first gear).
    int asked_gear = 1;

    // Operations bound to the cockpit's buttons (the switches, game/cockpit/cockpit_switches).
    void keysw();
    void safebeltswf();
    void sidegearsw();
    void lightSW();
    void lightupSW();
    void wiperSW();
    void allowlightSW();
    void allowlightSW2();
    void dangerSW();
    void AudioStop();
    void GearMsg();
    void ValueChangeCheck2();
    void Bangenter() {}
    void ValueChangeCheck();

    // Penalty panel and verdict (game/cockpit/penalty_panel).
    /// Raises penalty `code`: takes its points, fills and opens the panel, freezes time and
    /// sounds its tone, all as the penalty table says. The one way a code reaches the score.
    void apply(int code);
    /// The name scripts, UI bindings and the vehicle raise a code by.
    void gamjumwin(int code) { apply(code); }
    void gamjumokwin();
    void EndInvoke();

    // The pause menu, the camera views and the ways out (game/cockpit/cockpit_pause).
    void pause();  ///< also the back key
    void continuebtn();
    void playagainbtn();
    void playagainbtnParking();
    void playagainbtnHighway();
    void LoadSceneInParking();
    void LoadSceneHighway();
    void escapebtn();
    void homebtn();
    void SWCamera();
    void LoadSceneIn2();
    void LoadSceneIn();

    // The skills-test examiner (game/cockpit/skills_examiner).
    void ButtoncheckFun(int other);
    void ButtonInvok();
    /// Moves the examiner to step `n` and lets the step's voice begin at once.
    void set_step(ExamStep n);
    /// Moves the road test's instructions to step `n` (they have no voices).
    void set_step(RoadStep n) { audiovar = static_cast<int>(n); }
    /// The examiner's step (`audiovar`).
    ExamStep step() const { return static_cast<ExamStep>(audiovar); }
    /// Press the brake, put the lever at P, release the brake: the lever stays locked at P.
    void force_to_P();

    // Called by other behaviours.
    void updategear();
    void SchoolMessage();
    void SchoolMessage2();
    void CrossMessage();
    void EndMessage();
    void SpeedMessage();

    // Called by name after a delay.
    void EngineSoundOn() { show(EngineSound_Lambor, true); }
    void EngineSoundOn2() { show(EngineSound_Ferrari, true); }
    void EngineSoundOn3() { show(EngineSound_Bugatti, true); }
    void EngineSoundOn4() { show(EngineSound_LaFerrari, true); }
    void SafebeltOff();
    void SpeedMessage2();
    void SchoolMessage3();
    void CrossMessage2();
    void SpeedIvk() { SpeedVar2 = 0; }
    void EnginChk() { AniImsi2 = 0; }

    // Blink routines, started and stopped by name.
    engine::Routine allowlight();
    engine::Routine allowlight2();
    engine::Routine dangerlightF();

    /// Everything off but the engine: the examiner's switch reset.
    void switch_reset();
    /// Writes `t` seconds into the count-down display ("4:57").
    void show_countdown(float t);
    /// The lever position (0 P .. 3 D); N when no lever is wired.
    int lever() const override;
    void set_lever(int position);
    bool manual_car() const;  ///< the car in use shifts with the clutch and the stick
    void say(const std::string& line) override;  ///< sets the instruction line
    /// Sets the score and the score on screen: every change of `score` comes here.
    void set_score(int points);

    void on_create() override;
    void on_start() override;
    void update() override;

    // What the car reads and writes of the cockpit (game/link/cockpit_link.h).
    bool engine_on() const override { return keyswnum == 1; }
    bool parking_brake_released() const override { return sidegearswnum == 1; }
    bool starter_cranking() const override { return playing(carenginAudio); }
    bool skills_test() const override { return checkScene == 1; }
    int signal_alone() const override;
    void cancel_signal(int side) override;
    void clear_signal_cancels() override;
    void brake_pedal(bool held) override { breakon = held ? 1 : 0; }
    void apply_lever() override { updategear(); }
    void set_lever_usable(bool on) override;
    void raise(int code) override { apply(code); }

    // What the parts and the examiner's tables (game/exam/instruction.h) are run with.
    static void show(const ObjRef& o, bool on);
    static void hide(const ObjRef& o) { show(o, false); }
    static bool playing(const SoundRef& s);
    static void play(const SoundRef& s);
    static void stop(const SoundRef& s);
    static void set_sprite(const Ref<ui::Image>& image, const ui::SpriteRef& sprite);
    static void set_text(const Ref<ui::Text>& t, const std::string& s);
    void click() { play(Button1); }
    bool running() const;
    void countdown(float& timer, bool clamp_hundredths = false);
    void clear_countdown() { set_text(timertext, ""); }
    void signals_off_by_switch();
};

/// The skills-course marker: tells the cockpit controller to run the skills test.
class SceneGinung : public engine::Component {
    JIAKAO_COMPONENT(SceneGinung)
  public:
    Ref<GearSwich> imt3;
    int GvarIn = 0, GvarOut = 0;
    void on_create() override;
};

}  // namespace game
