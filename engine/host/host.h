#pragma once
// The mobile host activity, reached by method name with zero, one or three texts; no result
// is read. The host answers later, if at all, by callbacks: a method of a named object with
// one text. Desktop and headless builds use a host that implements nothing; tests and
// scripts use a scripted host that records calls and answers the methods it is told to.
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/world.h"

namespace engine {

struct HostCall {
    std::string method;
    std::vector<std::string> args;  ///< none, one, or three texts
};

/// What the host sends back: `method` of the object named `object`, with `value`.
struct HostCallback {
    std::string object;
    std::string method;
    std::string value;
};

class Host {
  public:
    virtual ~Host() = default;
    /// Calls the host's method; false when the host does not implement it (or it raised).
    virtual bool call(const HostCall& c) = 0;
    /// The callbacks posted since the last take, in order.
    std::vector<HostCallback> take_callbacks();

  protected:
    /// Queues a callback for the world's thread; may be called from any thread.
    void post(HostCallback cb);

  private:
    std::mutex mutex_;
    std::vector<HostCallback> posted_;
};

/// Implements nothing: every call fails.
class NullHost : public Host {
  public:
    bool call(const HostCall&) override { return false; }
};

/// Records every call. A method it was told to answer succeeds, and `reply` (when given)
/// says which callback, if any, the answer brings; that callback is posted.
class ScriptedHost : public Host {
  public:
    using Reply = std::function<std::optional<HostCallback>(const HostCall&, const std::string&)>;
    explicit ScriptedHost(Reply reply = {}) : reply_(std::move(reply)) {}
    bool call(const HostCall& c) override;
    /// Later calls of `method` succeed, answering `value`.
    void answer(std::string method, std::string value) {
        answers_[std::move(method)] = std::move(value);
    }
    const std::vector<HostCall>& calls() const { return calls_; }

  private:
    Reply reply_;
    std::map<std::string, std::string> answers_;
    std::vector<HostCall> calls_;
};

/// The platform's own host: the activity on Android, NullHost elsewhere.
std::unique_ptr<Host> make_platform_host();

/// Holds the world's host and hands the callbacks it posted to the receiver at the start of
/// each frame, on the world's thread.
class HostLink : public System {
  public:
    using Receiver = std::function<void(World&, const HostCallback&)>;
    HostLink() : host_(std::make_unique<NullHost>()) {}
    Host& host() { return *host_; }
    void set(std::unique_ptr<Host> h) { host_ = std::move(h); }
    /// Who takes the callbacks (the game's callback table); without one they are refused.
    void set_receiver(Receiver r) { receiver_ = std::move(r); }
    /// Hands one callback to the receiver now.
    void deliver(World& w, const HostCallback& cb);
    void begin_frame(World& w) override;

  private:
    std::unique_ptr<Host> host_;
    Receiver receiver_;
};

HostLink& host_link(World& w);

}  // namespace engine
