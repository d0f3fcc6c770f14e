/*
 * Turns contact with a volume into a scene change. A trigger entry queues Arrive by name, and
 * Arrive carries out the constant row that the concrete class returns from row(). A new portal
 * therefore needs a row, a row() override and a describe() that registers Arrive.
 */
#include "game/flow/portals.h"

#include "engine/scenes/scenes.h"
#include "engine/store/world_prefs.h"
#include "game/flow/pref_keys.h"

namespace game {

namespace {
constexpr PortalRow kParkingEnter{nullptr, 0, "MiddleScene_Parking"};
constexpr PortalRow kParkingExit{pref::kSceneCheck,
                                 static_cast<int>(pref::SceneCheck::FreeDriveFromParking),
                                 "MiddleScene_Juhang"};
constexpr PortalRow kCarGift{pref::kCarGift2, pref::kCarGift2Marker, "New_first_Scene"};
constexpr PortalRow kCarGiftBike{pref::kCarGift3, pref::kCarGift3Marker, "New_first_Scene"};
}  // namespace

const PortalRow& ParkingEnter::row() const {
    return kParkingEnter;
}
const PortalRow& ParkingExit::row() const {
    return kParkingExit;
}
const PortalRow& CarGift::row() const {
    return kCarGift;
}
const PortalRow& CarGift_Bike::row() const {
    return kCarGiftBike;
}

void ParkingEnter::describe(engine::TypeBuilder<ParkingEnter>& t) {
    describe_portal(t);
}
void ParkingExit::describe(engine::TypeBuilder<ParkingExit>& t) {
    describe_portal(t);
}
void CarGift::describe(engine::TypeBuilder<CarGift>& t) {
    describe_portal(t);
}
void CarGift_Bike::describe(engine::TypeBuilder<CarGift_Bike>& t) {
    describe_portal(t);
}

void Portal::on_trigger_enter(engine::Object&) {
    // The flag is never cleared, so further entries cannot queue a second load.
    if (arriving_) return;
    arriving_ = true;
    invoke("Arrive", 0);
}

void Portal::Arrive() {
    const PortalRow& r = row();
    // The write precedes the load so that the next scene can read it: ParkingExit stores 7 under
    // "SceneCheck", then loads its scene.
    if (r.key) engine::store::prefs(world()).set_int(r.key, r.value);
    if (auto* scenes = engine::scenes(world())) scenes->load(world(), r.scene);
}

}  // namespace game
