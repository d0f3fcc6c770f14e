#include "game/cockpit/scene_juhang.h"

#include "game/cockpit/gear_swich.h"

namespace game {

void SceneJuhang::describe(engine::TypeBuilder<SceneJuhang>& t) {
#define FIELD(f) t.field(#f, &SceneJuhang::f)
    FIELD(gamjumkey);
    FIELD(gamjumokchk);
    FIELD(imt3);
    FIELD(MainCar);
    FIELD(scoretext);
    FIELD(score);
    FIELD(gamjumtxt);
    FIELD(gamjumtxt2);
    FIELD(PanelAnim);
    FIELD(ButtonCh);
    FIELD(ButtonCh2);
    FIELD(ButtonCh3);
    FIELD(CourseIn);
    FIELD(CourseOut);
    FIELD(CollName);
    FIELD(GvarIn);
    FIELD(GvarOut);
    FIELD(CRvarIn);
    FIELD(CRvarOut);
    FIELD(i);
    FIELD(z);
    FIELD(doubleCRck1);
    FIELD(doubleCRck2);
    FIELD(doubleCRck3);
    FIELD(NaviVar);
    FIELD(Navi2Var);
    FIELD(NoSkidding);
    FIELD(SafeZoneChk);
    FIELD(NaviDistance);
    FIELD(navi2);
    FIELD(Navi2RawImg);
#undef FIELD
    t.op("Gamjum", &SceneJuhang::Gamjum)
        .op("gamjumokwin", &SceneJuhang::gamjumokwin)
        .op("Navi2", &SceneJuhang::Navi2);
}

void SceneJuhang::on_create() {
    if (auto* g = world().find_component<GearSwich>()) {
        imt3 = g;
        g->checkScene = 0;
        g->keyready = 1;
    }
}

// The road-test rules come next; until then a code changes nothing.
void SceneJuhang::Gamjum(int) {}
void SceneJuhang::gamjumwin(int) {}
void SceneJuhang::gamjumokwin() {}
void SceneJuhang::Navi2() {}
void SceneJuhang::update() {}

}  // namespace game
