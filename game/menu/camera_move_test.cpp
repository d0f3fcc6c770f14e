#include "game/menu/camera_move_test.h"

#include <algorithm>
#include <cmath>

#include "engine/core/application.h"
#include "engine/store/world_prefs.h"
#include "engine/ui/focus.h"

namespace game {

void cameraMoveTest::describe(engine::TypeBuilder<cameraMoveTest>& t) {
    t.field("ButtonText", &cameraMoveTest::ButtonText)
        .field("ToCamera", &cameraMoveTest::ToCamera)
        .field("i", &cameraMoveTest::i)
        .field("currentLerptime", &cameraMoveTest::currentLerptime)
        .field("LerpTime", &cameraMoveTest::LerpTime)
        .field("Perc", &cameraMoveTest::Perc)
        .field("Camdistance", &cameraMoveTest::Camdistance)
        .field("FadeShowAni", &cameraMoveTest::FadeShowAni)
        .field("SWvar", &cameraMoveTest::SWvar)
        .field("Driverlicense1", &cameraMoveTest::Driverlicense1)
        .field("Driverlicense2", &cameraMoveTest::Driverlicense2)
        .field("FreeJuhangvar1", &cameraMoveTest::FreeJuhangvar1)
        .field("FreeJuhangvar2", &cameraMoveTest::FreeJuhangvar2)
        .op("startCouR", &cameraMoveTest::startCouR)
        .op("StartCoInvo", &cameraMoveTest::StartCoInvo)
        .op("CamFade", &cameraMoveTest::CamFade)
        .op("Tour", &cameraMoveTest::Tour);
}

namespace {
constexpr float kFadeFrom = 0.15f;  // metres from a waypoint: its fade starts
constexpr float kReached = 0.1f;    // metres: the next waypoint becomes the target
constexpr float kFadeSeconds = 2;
constexpr float kRestartDelay = 1.2f;  // seconds from the garage's confirm to the new tour
constexpr const char* kConfirmCaption = "选择";

/// From `a` towards `b` by `t`, the short way round, in degrees.
float lerp_angle(float a, float b, float t) {
    const float d = std::remainder(b - a, 360.0f);
    return a + d * t;
}
}  // namespace

engine::Object* cameraMoveTest::waypoint() const {
    if (i < 0 || i >= static_cast<int>(ToCamera.size())) return nullptr;
    return ToCamera[static_cast<size_t>(i)].get();
}

void cameraMoveTest::on_start() {
    if (auto* f = FadeShowAni.get()) f->set_active(false);
    start_routine("Tour");
    auto& prefs = engine::store::prefs(world());
    FreeJuhangvar1 = prefs.get_int("FreeJuhang1");
    FreeJuhangvar2 = prefs.get_int("FreeJuhang2");
    if (auto* card = Driverlicense1.get(); card && FreeJuhangvar1 == 1) card->set_active(true);
    if (auto* card = Driverlicense2.get(); card && FreeJuhangvar2 == 1) card->set_active(true);
}

void cameraMoveTest::update() {
    engine::World& w = world();
    // The back key of a touch device leaves the game from the menu at once; the desktop's
    // Escape is the menu keys' (it asks first).
    if (engine::application(w).platform == engine::Platform::Touch && w.input().back_pressed() &&
        !ui::panel_owns_keys(w))
        engine::application(w).quit(w);
    engine::Object* to = waypoint();
    if (!to) return;
    const float d = glm::length(to->position() - object().position());
    Camdistance = d;
    if (d < kFadeFrom && SWvar == 0) {
        if (auto* f = FadeShowAni.get()) f->set_active(true);
        SWvar = 1;
        invoke("CamFade", kFadeSeconds);
    }
    if (d <= kReached) {
        i = i + 1 < static_cast<int>(ToCamera.size()) ? i + 1 : 0;
        Perc = 0;
        currentLerptime = 0;
    }
}

void cameraMoveTest::startCouR() {
    if (!ButtonText || ButtonText->text != kConfirmCaption) return;
    i = 0;
    invoke("StartCoInvo", kRestartDelay);
}

void cameraMoveTest::StartCoInvo() {
    start_routine("Tour");
}

void cameraMoveTest::CamFade() {
    if (auto* f = FadeShowAni.get()) f->set_active(false);
    SWvar = 0;
}

// Each frame the camera closes a growing share of what is left of the way, so a leg eases
// in and settles on its waypoint.
engine::Routine cameraMoveTest::Tour() {
    while (currentLerptime <= LerpTime) {
        currentLerptime = std::min(currentLerptime + world().clock().delta(), LerpTime);
        const float p = LerpTime > 0 ? currentLerptime / LerpTime : 1;
        if (engine::Object* to = waypoint()) {
            engine::Object& cam = object();
            cam.set_position(glm::mix(cam.position(), to->position(), p));
            const engine::Vec3 from = cam.euler_angles(), goal = to->euler_angles();
            cam.set_euler_angles({lerp_angle(from.x, goal.x, p), lerp_angle(from.y, goal.y, p),
                                  lerp_angle(from.z, goal.z, p)});
        }
        co_await engine::next_frame();
    }
}

}  // namespace game
