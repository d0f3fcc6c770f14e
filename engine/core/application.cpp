/*
 * Keeps the quit request as a flag set once, so repeated calls log nothing more.
 */
#include "engine/core/application.h"

namespace engine {

void Application::quit(World& w) {
    if (quit_) return;
    quit_ = true;
    w.log().event("app", "quit");
}

Application& application(World& w) {
    if (auto* a = w.system<Application>()) return *a;
    return *w.add_system<Application>();
}

}  // namespace engine
