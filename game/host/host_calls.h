#pragma once
// Calls into the mobile host by method name. A call that the host does not implement is
// caught and reported with one log line, as each caller's rule says.
#include <string>
#include <vector>

#include "engine/core/world.h"

namespace game {

/// Calls `method`; logs a `host` event. False when the host does not implement it.
bool call_host(engine::World& w, const std::string& method, std::vector<std::string> args = {});

/// The advert manager's calls: on failure the bare method name is logged.
void ad_manager_call(engine::World& w, const std::string& method);

}  // namespace game
