/*
 * Turns the words of an autopilot command into changes on the player car's Autopilot, and holds
 * the component that switches that autopilot on unasked. Errors travel back as text, with an empty
 * string for success. check_command needs no world, so words can be judged without a scene;
 * run_command repeats that check itself before it touches the car.
 */
#include "game/autopilot/command.h"

#include <fmt/format.h>

#include "game/autopilot/autopilot.h"
#include "game/cockpit/gear_swich.h"

namespace game::autopilot {

std::string check_command(const std::vector<std::string>& words) {
    if (words.empty()) return "autopilot needs on, off, to NAME or fault NAME";
    const std::string& verb = words[0];
    if (verb == "on" || verb == "off")
        return words.size() == 1 ? "" : fmt::format("autopilot {} takes nothing more", verb);
    if (verb == "to") return words.size() == 2 ? "" : "autopilot to needs one NAME";
    if (verb == "fault") {
        if (words.size() != 2) return "autopilot fault needs one NAME";
        Fault f;
        if (!fault_named(words[1], f))
            return fmt::format("no autopilot fault \"{}\" (known: {})", words[1], fault_names());
        return "";
    }
    return fmt::format("autopilot needs on, off, to NAME or fault NAME, not \"{}\"", verb);
}

std::string run_command(engine::World& w, const std::vector<std::string>& words) {
    if (std::string why = check_command(words); !why.empty()) return why;
    Autopilot* a = Autopilot::of_player(w);
    if (!a) return "this scene has no player car with a cockpit";
    const std::string& verb = words[0];
    if (verb == "on" || verb == "to") {
        // Cleared before the lookup, so a plain on drops an earlier target, and a to with an
        // unknown leg leaves no target and the on/off state as it was.
        a->target.clear();
        if (verb == "to") {
            if (a->route().find(words[1]) < 0)
                return fmt::format("the {} route has no leg \"{}\" (legs: {})", a->route().name,
                                   words[1], a->leg_names());
            a->target = words[1];
        }
        a->set_enabled(true);
    } else if (verb == "off") {
        a->set_enabled(false);
    } else {
        a->fault = words[1];
    }
    return "";
}

void AutopilotSeat::describe(engine::TypeBuilder<AutopilotSeat>&) {}

void AutopilotSeat::update() {
    Autopilot* a = Autopilot::of_player(world());
    // Only where a route is known: the skills yard and the road-test city.
    if (!a || &a->object() == seated_ || a->route().legs.empty()) return;
    // Remembering the car keeps this from repeating for it: a later off command holds instead of
    // being undone at the next update.
    seated_ = &a->object();
    a->set_enabled(true);
    world().log().line("autopilot: driving the " + a->route().name + " test");
}

void install_seat(engine::World& w) {
    engine::Object* o = w.create("AutopilotSeat");
    o->keep_across_scenes();
    o->add<AutopilotSeat>();
}

}  // namespace game::autopilot
