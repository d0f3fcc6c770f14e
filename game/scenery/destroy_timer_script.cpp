/*
 * Adds up game time each frame and destroys the whole object, not just this component, once the
 * delay is reached.
 */
#include "game/scenery/destroy_timer_script.h"

namespace game {

void DestroyTimerScript::describe(engine::TypeBuilder<DestroyTimerScript>& t) {
    t.field("destroyAfter", &DestroyTimerScript::destroyAfter)
        .field("timer", &DestroyTimerScript::timer);
}

void DestroyTimerScript::update() {
    timer += world().clock().delta();
    if (timer >= destroyAfter) object().destroy();
}

}  // namespace game
