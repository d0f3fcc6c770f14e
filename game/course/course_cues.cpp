/*
 * Puts instruction text on the cockpit and restarts its animation, and climbs the parent chain
 * from a collider to the nearest object with a rigid body.
 */
#include "game/course/course_cues.h"

#include "engine/physics/rigid_body.h"

namespace game::course {

void show_help(GearSwich& g, const std::string& text) {
    g.say(text);
    auto* anim = g.HelpTextAni.get();
    if (!anim) return;
    anim->speed = 1;
    if (anim->controller && !anim->controller->states.empty())
        anim->play(anim->controller->states.front().name);
}

engine::Object& body_of(engine::Object& o) {
    for (engine::Object* at = &o; at; at = at->parent())
        if (at->get<engine::RigidBody>()) return *at;
    return o;
}

}  // namespace game::course
