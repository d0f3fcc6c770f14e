/*
 * Sends calls to the world's host by method name and turns failures into a false result. `request`
 * goes through `call_host` and, when that fails, logs the line `failure_line` builds for the
 * caller's chosen style.
 */
#include "game/host/host_calls.h"

#include <fmt/format.h>
#include <fmt/ranges.h>

namespace game {

bool call_host(engine::World& w, const std::string& method, std::vector<std::string> args) {
    // The event is written before the call, so a call that fails is recorded too.
    w.log().event("host",
                  args.empty() ? method : fmt::format("{}({})", method, fmt::join(args, ", ")));
    // Any standard exception from the host counts as a failed call and goes no further.
    try {
        return engine::host_link(w).host().call({method, std::move(args)});
    } catch (const std::exception&) {
        return false;
    }
}

namespace {
/// The host method's typed parameter list by its number of texts; three are the object to
/// call back, its method and the value.
const char* parameter_list(size_t texts) {
    // Two texts also get the three-parameter list.
    switch (texts) {
        case 0:
            return "";
        case 1:
            return "string _value";
        default:
            return "string _gameobject, string _method, string _value";
    }
}
}  // namespace

std::string failure_line(Failure f, const engine::HostCall& c) {
    switch (f) {
        case Failure::Interface:
            return fmt::format("接口：{}({})没有实现", c.method, parameter_list(c.args.size()));
        case Failure::BareName:
            return c.method;
        case Failure::Sentence:
            return fmt::format("接口：{}没有实现。", c.method);
        case Failure::Silent:
            break;
    }
    return {};
}

bool request(engine::World& w, const std::string& method, std::vector<std::string> args,
             Failure f) {
    // This copy keeps the arguments for `failure_line`, which counts them after the originals have
    // been moved away.
    engine::HostCall c{method, args};
    if (call_host(w, method, std::move(args))) return true;
    if (std::string line = failure_line(f, c); !line.empty()) w.log().line(std::move(line));
    return false;
}

void ad_manager_call(engine::World& w, const std::string& method) {
    request(w, method, {}, Failure::BareName);
}

}  // namespace game
