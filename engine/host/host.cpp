/*
 * Callbacks cross from the posting thread to the world's thread through one vector behind a mutex:
 * post appends, take_callbacks empties it, and HostLink passes what it took to the receiver at the
 * start of a frame.
 */
#include "engine/host/host.h"

#include <utility>

#include <fmt/format.h>

namespace engine {

std::vector<HostCallback> Host::take_callbacks() {
    std::lock_guard lock(mutex_);
    // Swapping in an empty vector releases the lock before receivers run, so a callback posted
    // meanwhile waits for the next take.
    return std::exchange(posted_, {});
}

void Host::post(HostCallback cb) {
    std::lock_guard lock(mutex_);
    posted_.push_back(std::move(cb));
}

bool ScriptedHost::call(const HostCall& c) {
    calls_.push_back(c);
    auto it = answers_.find(c.method);
    if (it == answers_.end()) return false;
    if (reply_)
        if (auto cb = reply_(c, it->second)) post(std::move(*cb));
    return true;
}

#if !defined(__ANDROID__)
std::unique_ptr<Host> make_platform_host() {
    return std::make_unique<NullHost>();
}
#endif

void HostLink::deliver(World& w, const HostCallback& cb) {
    if (receiver_)
        receiver_(w, cb);
    else
        w.log().warning(fmt::format("host callback {}.{} refused: nothing takes host callbacks",
                                    cb.object, cb.method));
}

void HostLink::begin_frame(World& w) {
    for (const HostCallback& cb : host_->take_callbacks()) deliver(w, cb);
}

HostLink& host_link(World& w) {
    if (auto* h = w.system<HostLink>()) return *h;
    return *w.add_system<HostLink>();
}

}  // namespace engine
