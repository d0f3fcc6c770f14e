#include "engine/host/host.h"

namespace engine {

std::optional<std::string> ScriptedHost::call(const HostCall& c) {
    calls_.push_back(c);
    auto it = answers_.find(c.method);
    if (it == answers_.end()) return std::nullopt;
    return it->second;
}

HostLink& host_link(World& w) {
    if (auto* h = w.system<HostLink>()) return *h;
    return *w.add_system<HostLink>();
}

}  // namespace engine
