#include "game/menu/camera_move_test.h"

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

// First plain version: the tour itself comes with the main menu.
void cameraMoveTest::on_start() {}
void cameraMoveTest::update() {}
void cameraMoveTest::startCouR() {}
void cameraMoveTest::StartCoInvo() {}
void cameraMoveTest::CamFade() {}
engine::Routine cameraMoveTest::Tour() {
    co_return;
}

}  // namespace game
