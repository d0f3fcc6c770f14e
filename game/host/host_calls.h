#pragma once
// Calls into the mobile host by method name. A call that the host does not implement is
// caught and reported with one log line, as each caller's rule says.
#include <string>
#include <vector>

#include "engine/core/world.h"
#include "engine/host/host.h"

namespace game {

/// Calls `method`; logs a `host` event. False when the host does not implement it.
bool call_host(engine::World& w, const std::string& method, std::vector<std::string> args = {});

/// How a caller reports a call the host did not take.
enum class Failure {
    Interface,  ///< "接口：" + name + "()没有实现"; three texts show the typed parameter list
    BareName,   ///< the method's name alone (the game's advert manager)
    Silent,     ///< nothing (the click-counting advert button, the pause panel)
    Sentence,   ///< "接口：" + name + "没有实现。" (the overlay's advert button)
};

/// The line a failed call `c` is reported with; empty when `f` is Silent.
std::string failure_line(Failure f, const engine::HostCall& c);

/// Calls the host; when it fails, logs the line `f` says. False when the call failed.
bool request(engine::World& w, const std::string& method, std::vector<std::string> args, Failure f);

/// The advert manager's calls: on failure the bare method name is logged.
void ad_manager_call(engine::World& w, const std::string& method);

}  // namespace game
