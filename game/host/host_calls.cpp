#include "game/host/host_calls.h"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include "engine/host/host.h"

namespace game {

bool call_host(engine::World& w, const std::string& method, std::vector<std::string> args) {
    w.log().event("host",
                  args.empty() ? method : fmt::format("{}({})", method, fmt::join(args, ", ")));
    try {
        return engine::host_link(w).host().call({method, std::move(args)}).has_value();
    } catch (const std::exception&) {
        return false;
    }
}

void ad_manager_call(engine::World& w, const std::string& method) {
    if (!call_host(w, method)) w.log().line(method);
}

}  // namespace game
