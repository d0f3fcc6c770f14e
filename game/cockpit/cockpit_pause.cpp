#include "game/cockpit/cockpit_pause.h"

#include "engine/scenes/scenes.h"
#include "engine/ui/focus.h"
#include "game/ads/ad_requests.h"
#include "game/cockpit/chase_camera.h"
#include "game/cockpit/scene_juhang.h"
#include "game/scene_refs.h"

namespace game {

namespace {

// List positions of the scenes the ways out load.
constexpr int kSkillsCourse = 2, kRoadCourse = 3, kParkingLot = 4, kHighway = 5;
/// The `checkScene` of a drive no examiner watches (the parking lot): home is the menu.
constexpr int kDriveWithoutExaminer = 2;

/// The camera views, in the order the camera button steps through them.
enum class Eye { Up, Top, Down };
enum Shown : unsigned {
    kGOUpCamera = 1,
    kGOTopCamera = 2,
    kBackMirror = 4,
    kCanvasUP = 8,
    kCanvasDOWN = 16,
};

struct View {
    int chase;       ///< the chase camera's `CameraSWv`
    Eye eye;         ///< the camera (and its listener) enabled; the others are disabled
    unsigned shown;  ///< the objects shown; the others of `Shown` are hidden
    bool interior;   ///< the chosen car's interior model shows
    int next;        ///< `SWCameraV` after this view
};
constexpr View kViews[] = {
    {0, Eye::Up, kGOUpCamera | kBackMirror | kCanvasUP, false, 1},  // behind the car
    {1, Eye::Up, kGOUpCamera, false, 2},                            // the car from the front
    {0, Eye::Top, kGOTopCamera, false, 3},                          // from above
    {0, Eye::Down, kBackMirror | kCanvasDOWN, true, 0},             // the driver's seat
};

struct EyeFields {
    Eye eye;
    Ref<render::Camera> GearSwich::*camera;
    Ref<engine::AudioListener> GearSwich::*listener;
};
constexpr EyeFields kEyes[] = {
    {Eye::Up, &GearSwich::UpCamera, &GearSwich::UpCameraAudioL},
    {Eye::Top, &GearSwich::TopCamera, &GearSwich::TopCameraAudioL},
    {Eye::Down, &GearSwich::DownCamera, &GearSwich::DownCameraAudioL},
};

struct Interior {
    int car;
    ObjField model;
};
constexpr Interior kInteriors[] = {
    {3, &GearSwich::InsideViewBugatti},  {5, &GearSwich::InsideViewSuperCar},
    {7, &GearSwich::InsideViewSuperCar}, {9, &GearSwich::InsideViewK9},
    {10, &GearSwich::InsideViewFerrari}, {11, &GearSwich::InsideViewFerrari},
};
constexpr ObjField kAllInteriors[] = {&GearSwich::InsideView, &GearSwich::InsideViewSuperCar,
                                      &GearSwich::InsideViewK9, &GearSwich::InsideViewFerrari,
                                      &GearSwich::InsideViewBugatti};

void set_enabled(engine::Component* c, bool on) {
    if (c) c->set_enabled(on);
}

}  // namespace

ObjField interior_of(int car) {
    for (const Interior& i : kInteriors)
        if (i.car == car) return i.model;
    return &GearSwich::InsideView;
}

void PauseMenu::started() {
    for (const EyeFields& e : kEyes) {
        set_enabled((g.*e.camera).get(), e.eye == Eye::Up);
        set_enabled((g.*e.listener).get(), e.eye == Eye::Up);
    }
    g.show(g.CanvasDOWN, false);
    g.show(g.CanvasUP, true);
    show_interior(false);
}

bool PauseMenu::penalty_panel_up() const {
    if (shown(g.PanelAnim)) return true;
    const SceneJuhang* road = g.imt4.get();
    return road && shown(road->PanelAnim);
}

bool PauseMenu::menu_open() const {
    return shown(g.CONTINUEButton);
}

void PauseMenu::show_menu(bool on) {
    engine::Object* panel = g.world().find("Panel");
    if (!panel) return;
    for (const char* name : kPauseMenuChildren)
        if (engine::Object* child = panel->find_child(name)) child->set_active(on);
    // The menu owns the keys and the controller while it shows.
    if (auto* scope = panel->get<ui::FocusScope>()) scope->set_enabled(on);
}

void PauseMenu::pause() {
    ads::tavo(g.world(), ads::Placement::ShowADOnPlay);
    g.click();
    if (penalty_panel_up()) return;  // a paused penalty panel is not covered by the menu
    if (!g.world().find("Panel")) {
        g.world().log().event("warning", "this scene has no pause menu: the game goes on");
        return;
    }
    show_menu(true);
    g.world().clock().set_scale(0);
    engine::audio(g.world()).set_listener_paused(true);
    g.world().log().line("ShowShowadadad");
}

void PauseMenu::continuebtn() {
    ads::tavo(g.world(), ads::Placement::ShowADOnPlay);
    g.click();
    show_menu(false);
    g.world().clock().set_scale(1);
    engine::audio(g.world()).set_listener_paused(false);
}

void PauseMenu::playagainbtn() {
    ads::tavo(g.world(), ads::Placement::ShowADOnPlay);
    g.click();
    LoadSceneIn2();
    show_menu(false);
    engine::audio(g.world()).set_listener_paused(false);
}

void PauseMenu::LoadSceneIn2() {
    if (g.checkScene != 0 && g.checkScene != 1) return;
    g.world().clock().set_scale(1);
    if (auto* scenes = engine::scenes(g.world()))
        scenes->load(g.world(), g.checkScene == 1 ? kSkillsCourse : kRoadCourse);
}

void PauseMenu::restart_at(int position) {
    g.click();
    g.world().clock().set_scale(1);
    if (auto* scenes = engine::scenes(g.world())) scenes->load(g.world(), position);
    show_menu(false);
    engine::audio(g.world()).set_listener_paused(false);
}

void PauseMenu::playagainbtnParking() {
    restart_at(kParkingLot);
}

void PauseMenu::playagainbtnHighway() {
    restart_at(kHighway);
}

void PauseMenu::LoadSceneInParking() {
    g.world().clock().set_scale(1);
    if (auto* scenes = engine::scenes(g.world())) scenes->load(g.world(), kParkingLot);
}

void PauseMenu::LoadSceneHighway() {
    g.world().clock().set_scale(1);
    if (auto* scenes = engine::scenes(g.world())) scenes->load(g.world(), kHighway);
}

void PauseMenu::escapebtn() {
    g.click();
    ads::exit_app(g.world());
}

void PauseMenu::homebtn() {
    ads::tavo(g.world(), ads::Placement::ShowADOnPlay);
    g.click();
    g.show(g.FadeInEnd, true);
    LoadSceneIn();
    g.world().clock().set_scale(1);
    engine::audio(g.world()).set_listener_paused(false);
}

void PauseMenu::LoadSceneIn() {
    auto* scenes = engine::scenes(g.world());
    if (!scenes) return;
    // The main menu, or the start scene (list position 0) in a build without the menu.
    auto menu = [&] {
        if (scenes->catalog().by_name("New_first_Scene"))
            scenes->load(g.world(), "New_first_Scene");
        else
            scenes->load(g.world(), 0);
    };
    if (g.checkScene == 1) {
        // From the verdict the skills test starts again; from the pause menu it ends.
        if (menu_open())
            menu();
        else
            scenes->load(g.world(), "Car_Drive_Ginung");
    } else if (g.checkScene == 0 || g.checkScene == kDriveWithoutExaminer) {
        menu();
    }
}

void PauseMenu::SWCamera() {
    if (penalty_panel_up()) return;  // not even the click
    g.click();
    if (g.SWCameraV < 0 || g.SWCameraV >= static_cast<int>(std::size(kViews))) return;
    const View& v = kViews[g.SWCameraV];
    if (auto* chase = g.imt7.get()) chase->CameraSWv = v.chase;
    for (const EyeFields& e : kEyes) {
        set_enabled((g.*e.camera).get(), e.eye == v.eye);
        set_enabled((g.*e.listener).get(), e.eye == v.eye);
    }
    const std::pair<unsigned, engine::Object*> objects[] = {
        {kGOUpCamera, g.GOUpCamera.get()},
        {kGOTopCamera, g.GOTopCamera.get()},
        {kBackMirror, g.imt ? g.imt->back_mirror() : nullptr},
        {kCanvasUP, g.CanvasUP.get()},
        {kCanvasDOWN, g.CanvasDOWN.get()},
    };
    for (const auto& [bit, o] : objects)
        if (o) o->set_active((v.shown & bit) != 0);
    show_interior(v.interior);
    g.SWCameraV = v.next;
}

void PauseMenu::show_interior(bool on) {
    const ObjField chosen = interior_of(g.SaveData2);
    for (ObjField model : kAllInteriors) g.show(g.*model, on && model == chosen);
}

}  // namespace game
