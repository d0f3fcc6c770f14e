#pragma once
// Signal heads built with the content kit in a bare world, and readers that see a head the
// way scripts and triggers do: through its reflected fields.
#include <string>
#include <utility>
#include <vector>

#include "content/kit/signal_heads.h"
#include "engine/core/world.h"

namespace traffic_test {

inline float get_float(const engine::Component& c, const char* field) {
    return std::get<float>(c.type().field(field)->get(c));
}

/// Names of the head's object fields whose objects are shown.
inline std::vector<std::string> lit(const engine::Component& c) {
    std::vector<std::string> out;
    for (const auto& f : c.type().fields) {
        if (f.kind != engine::Kind::ObjectRef) continue;
        auto* o = dynamic_cast<engine::Object*>(std::get<engine::EntityRef>(f.get(c)).get());
        if (o && o->active_self()) out.push_back(f.name);
    }
    return out;
}

struct Switch {
    double time;  ///< game seconds since the world began
    float code;   ///< the new vPos
};

class SignalWorld {
  public:
    engine::World w;

    void frames(int n, double dt = 1.0 / 60) {
        for (int i = 0; i < n; ++i) w.frame(dt);
    }
    void seconds(double s) { frames(static_cast<int>(s * 60 + 0.5)); }

    /// Runs `s` seconds at 60 frames a second, noting every change of the head's `vPos`;
    /// `each` sees the head after every switch.
    template <class F>
    std::vector<Switch> record(const engine::Component& head, double s, F&& each) {
        std::vector<Switch> out;
        float code = get_float(head, "vPos");
        for (int i = 0; i < static_cast<int>(s * 60 + 0.5); ++i) {
            w.frame(1.0 / 60);
            const float now = get_float(head, "vPos");
            if (now != code) {
                out.push_back({w.clock().time(), now});
                each(now);
            }
            code = now;
        }
        return out;
    }
    std::vector<Switch> record(const engine::Component& head, double s) {
        return record(head, s, [](float) {});
    }
};

/// Each phase may run up to one frame long: a switch drops the overshoot.
inline constexpr double kSlack = 1.5 / 60;

}  // namespace traffic_test
