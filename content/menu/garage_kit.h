#pragma once
// The garage of the main menu: a lit turntable in a showroom corner with the thirteen
// vehicles, the garage canvas (browse, paint, confirm, the door and spoiler buttons, the gift
// hint, the name plate, the fades and the play-video badge), the orbit camera on the menu's
// camera, and the "车库" button on the main menu that opens it.
#include <string>
#include <vector>

#include "engine/core/world.h"
#include "game/menu/camera_move_test.h"
#include "game/menu/garage.h"

namespace content {

/// The menu's objects the garage works with; any may be left empty.
struct GarageHooks {
    engine::Object* camera = nullptr;      ///< the orbit camera goes on it; empty: the tour's
    game::cameraMoveTest* tour = nullptr;  ///< stopped while open; empty: the scene's
    engine::Object* main_menu = nullptr;   ///< hidden while open; the "车库" button goes here
    engine::Object* title = nullptr;       ///< hidden while open
    engine::Object* licence1 = nullptr;
    engine::Object* licence2 = nullptr;
    engine::Object* ginung = nullptr;  ///< main-menu objects shown by the vehicle chosen
    engine::Object* juhang = nullptr;
    engine::Vec3 stage{0, 0, 0};  ///< metres: the middle of the turntable, on the ground
};

/// Builds the garage on the object "Demo manager" and returns its manager.
game::DemoManager& add_garage(engine::World& w, const GarageHooks& hooks);

}  // namespace content

namespace content {

/// A fade over the screen while its object shows: the alpha of its group rises over `rise`
/// seconds, holds for `hold`, falls over `fall` (game time), then stays clear.
class GarageFade : public engine::Component {
    JIAKAO_COMPONENT(GarageFade)
  public:
    float rise = 0.8f;  ///< seconds
    float hold = 0.4f;  ///< seconds
    float fall = 0.8f;  ///< seconds
    float age = 0;      ///< seconds since it was shown
    void on_enable() override;
    void update() override;
};

/// A door or spoiler button: each press swings the parts of a vehicle open or back shut.
class PartSwing : public engine::Component {
    JIAKAO_COMPONENT(PartSwing)
  public:
    engine::Ref<engine::Object> vehicle;
    std::vector<std::string> parts;   ///< paths below the vehicle
    std::vector<engine::Vec3> turns;  ///< degrees added to each part's angles when open
    std::vector<engine::Vec3> lifts;  ///< metres added to each part's position when open
    bool open = false;
    void Toggle();
};

}  // namespace content
