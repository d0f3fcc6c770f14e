#pragma once
// The garage of the main menu: thirteen vehicles on a turntable, ten paint colours, the
// locks (an unlock key per vehicle, gifts and the first licence for the last three), the
// confirm that stores "carnum" and "carcolnum", and the orbit camera that replaces the
// menu's camera tour while it is open. The play-video badge marks a locked vehicle.
#include <string>
#include <vector>

#include "engine/core/world.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/mesh_renderer.h"
#include "engine/ui/focus.h"
#include "engine/ui/graphic.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_event.h"
#include "game/menu/camera_move_test.h"
#include "game/names.h"

namespace game {

/// The vehicles' groups: what the garage offers for each (the table in garage.cpp).
enum class VehicleGroup : uint8_t { FixedPaint, Paintable, Car10, Car11, Motorbike };

/// The orbit camera of the garage: a drag turns it round `target`, the scroll wheel brings it
/// nearer or further, anything between the target and the camera shortens the distance.
/// It places the camera after all other per-frame work.
class MouseOrbit : public engine::Component {
    JIAKAO_COMPONENT(MouseOrbit)
  public:
    ObjRef target;            ///< the object orbited
    float distance = 5;       ///< metres from the target
    float xSpeed = 120;       ///< degrees per pixel of drag, over 50
    float ySpeed = 120;       ///< degrees per pixel of drag, over 50
    float yMinLimit = -20;    ///< degrees of pitch
    float yMaxLimit = 80;     ///< degrees of pitch
    float distanceMin = 0.5;  ///< metres
    float distanceMax = 15;   ///< metres
    Ref<engine::RigidBody> rbody;
    float x = 0;  ///< yaw, degrees
    float y = 0;  ///< pitch, degrees
    engine::Touch touch;
    bool isDragging = false;

    void on_start() override;
    void late_update() override;

  private:
    engine::Vec2 last_mouse_{};
};

/// The play-video badge: its first child shows while the garage's vehicle on show is locked.
class PlayVideoIcon : public engine::Component {
    JIAKAO_COMPONENT(PlayVideoIcon)
  public:
    ObjRef _chi;  ///< the badge

    /// Shows (`type` true) or hides every subscribed badge of the world.
    static void ShowVideoIcon(engine::World& w, bool type);
    /// The class-wide switch by name, for scripts: 1 shows, 0 hides.
    void ShowVideoIconOp(int type) { ShowVideoIcon(world(), type != 0); }

    void on_create() override;
    void on_enable() override;
    void on_disable() override;
    void on_destroy() override;
};

class DemoManager : public engine::Component {
    JIAKAO_COMPONENT(DemoManager)
  public:
    Ref<ui::Text> SelectCarText;
    Ref<render::MeshRenderer> FerrariMat, FerrariMat1, FerrariMat2;
    render::MaterialRef FerrariRed, FerrariWhite;
    int FreeJuhangvar1 = 0;
    Ref<game::MouseOrbit> MouseOrbit;
    SoundRef ButtonSound;
    ObjRef FirstFade;
    std::vector<ObjRef> sportsCars;
    int index = 0;
    int Collorno = 0;
    int Collorno2 = 0;
    ObjRef maincamera;
    engine::Quat CamRot{1, 0, 0, 0};
    engine::Vec3 CamPos{0};
    ObjRef DriverLicense1, DriverLicense2;
    ObjRef GameName, mainmenu, colormenu, CarSelectOkBtn, OpenDoorBtn, OpenDoorBtnLafe, SpoilerBtn,
        LaferrariSpoilerBtn, changebutton, FadeShowAni, Carok, GiftCarText, Ginung, Juhang;
    Ref<game::cameraMoveTest> cameramovetest;
    Ref<game::MouseOrbit> mouseorbit;
    std::vector<Ref<ui::Image>> colorButtons;
    float rotationSpeed = 0;  ///< degrees per frame of the turntable
    bool toggle = false;
    engine::Quat lastCarRot{1, 0, 0, 0};
    engine::Quat FirstCarRot{1, 0, 0, 0};
    int SaveData = 0, SaveData2 = 0, FerrariCol = 0, GiftData = 0, GiftData2 = 0, GiftData3 = 0;
    float colvalue = 0;
    ObjRef CarName;

    /// Class-wide: the vehicle on show, for the colour listeners (one per world).
    static int& m_index(engine::World& w);
    /// Class-wide: the colour listeners, called with a vehicle index (one list per world).
    static ui::UiEvent<int>& refresh(engine::World& w);

    void on_create() override;
    void on_start() override;
    void update() override;

    /// True when `carNum` is locked; sets the caption, the badges, and for an unlocked
    /// vehicle requests an advert.
    bool IsLocked(int carNum);
    /// Sets only the caption, for the vehicle number as decimal text.
    void IsLocked(const std::string& carNum);

    void CarSelect();
    void CamFade();
    void CamFade2();
    void showNextCar();
    void showPreviousCar();
    void changeColor(int no);
    void CarSelectok();
    void CarSok();
    void CarSok2();
    /// The host's answer to a rewarded unlock: vehicle `CarNum` (decimal text) is unlocked.
    void CarSelectokCallBack(std::string CarNum);
    /// Leaves the garage without a new choice: the stored vehicle comes back on show.
    void CarSelectBack();
    void RefreshColor();
    void savecardata();

    /// The group of vehicle `i` (fixed paint beyond the table).
    static VehicleGroup group_of(int i);

  private:
    engine::Object* car(int i) const;
    int car_count() const;
    bool available(int i) const;
    /// Colour row, confirm or gift hint, door, spoiler and name-plate buttons and the orbit
    /// distance for vehicle `i`.
    void set_controls(int i);
    void paint(int i, int colour, bool red_scheme);
    /// The colour number read back from the paint of vehicle `i`, or `fallback`.
    int read_back(int i, int fallback);
    void show_car(int i, engine::Quat rotation);
    void show_stored_car();
    void turn_licences(float degrees);
};

/// The garage's arrows while it is open: Left and Right (or the d-pad's) browse, and the focus of
/// the garage's panel goes back to the confirm button (or, while it is hidden, to `next`), so that
/// Enter confirms; the panel's own focus scope presses the focused button and Escape its way back.
class GarageKeys : public engine::Component {
    JIAKAO_COMPONENT(GarageKeys)
  public:
    Ref<DemoManager> garage;
    Ref<ui::FocusScope> scope;
    Ref<ui::Selectable> confirm, next;
    void update() override;

  private:
    bool confirm_was_up_ = false;
};

}  // namespace game
