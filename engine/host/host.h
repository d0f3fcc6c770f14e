#pragma once
// The mobile host activity, reached by method name. Desktop and headless builds use a
// host that implements nothing; tests use a scripted host that records calls and answers.
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/world.h"

namespace engine {

struct HostCall {
    std::string method;
    std::vector<std::string> args;
};

class Host {
  public:
    virtual ~Host() = default;
    /// The host's answer, or nullopt when the method is not implemented.
    virtual std::optional<std::string> call(const HostCall& c) = 0;
};

class NullHost : public Host {
  public:
    std::optional<std::string> call(const HostCall&) override { return std::nullopt; }
};

class ScriptedHost : public Host {
  public:
    std::optional<std::string> call(const HostCall& c) override;
    void answer(std::string method, std::string value) {
        answers_[std::move(method)] = std::move(value);
    }
    const std::vector<HostCall>& calls() const { return calls_; }

  private:
    std::map<std::string, std::string> answers_;
    std::vector<HostCall> calls_;
};

/// Holds the world's host.
class HostLink : public System {
  public:
    HostLink() : host_(std::make_unique<NullHost>()) {}
    Host& host() { return *host_; }
    void set(std::unique_ptr<Host> h) { host_ = std::move(h); }

  private:
    std::unique_ptr<Host> host_;
};

HostLink& host_link(World& w);

}  // namespace engine
