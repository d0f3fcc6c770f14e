/*
 * Hook methods append "label:hook" strings to one vector held as a function-local static, so
 * entries from several components line up in call order. The list is not tied to a world and keeps
 * its entries between tests, so a test clears or drains it before judging order. Hit and Named
 * only change a counter.
 */
#pragma once
// A probe component that records every hook it receives into a shared journal.
#include <string>
#include <vector>

#include "engine/core/world.h"

namespace test {

inline std::vector<std::string>& journal() {
    static std::vector<std::string> j;
    return j;
}

class Probe : public engine::Component {
    JIAKAO_COMPONENT(Probe)
  public:
    std::string label;
    int calls = 0;
    engine::Ref<engine::Object> target;
    engine::Ref<Probe> peer;
    explicit Probe(std::string l = "") : label(std::move(l)) {}
    void note(const char* what) { journal().push_back(label + ":" + what); }
    void on_create() override { note("create"); }
    void on_enable() override { note("enable"); }
    void on_start() override { note("start"); }
    void update() override { note("update"); }
    void on_disable() override { note("disable"); }
    void on_destroy() override { note("destroy"); }
    void Hit() { ++calls; }
    void Named(int n) { calls += n; }
};

// Named is registered without FromOutside, so send_message refuses it while Hit goes through.
inline void Probe::describe(engine::TypeBuilder<Probe>& t) {
    t.field("label", &Probe::label)
        .field("calls", &Probe::calls)
        .field("target", &Probe::target)
        .field("peer", &Probe::peer)
        .op("Hit", &Probe::Hit, engine::FromOutside)
        .op("Named", &Probe::Named);
}

constexpr double kFrame = 1.0 / 60;

}  // namespace test
