/*
 * Waits briefly after a touch by a collider tagged `Wheel`, then raises the penalty; the tag is
 * read from the collider itself, not from its body.
 */
#include "game/course/kerb_stone.h"

#include "game/course/course_cues.h"

namespace game {

void StonTuchiColl::describe(engine::TypeBuilder<StonTuchiColl>& t) {
    t.field("imt3", &StonTuchiColl::imt3).op("seclate", &StonTuchiColl::seclate);
}

void StonTuchiColl::on_trigger_enter(engine::Object& other) {
    if (other.tag() == "Wheel") invoke("seclate", 0.1f);
}

void StonTuchiColl::seclate() {
    if (auto* g = imt3.get()) g->apply(21);
}

}  // namespace game
