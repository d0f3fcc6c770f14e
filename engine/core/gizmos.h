#pragma once
// Lines drawn over the game picture for developers: while someone looks (the inspector on
// F1 sets `wanted`), components that have something to show, such as a path, add their lines
// in their update; the lines last one frame. Nobody looking, adding costs nothing.
#include <vector>

#include "engine/core/math.h"
#include "engine/core/world.h"

namespace engine {

class Gizmos : public System {
  public:
    struct Line {
        Vec3 a, b;  ///< world metres
        Color colour;
    };
    bool wanted() const { return wanted_; }
    void set_wanted(bool on) {
        wanted_ = on;
        if (!on) lines_.clear();
    }
    void line(Vec3 a, Vec3 b, Color colour) {
        if (wanted_) lines_.push_back({a, b, colour});
    }
    /// This frame's lines.
    const std::vector<Line>& lines() const { return lines_; }
    void begin_frame(World&) override { lines_.clear(); }

  private:
    bool wanted_ = false;
    std::vector<Line> lines_;
};

/// The world's gizmos, made on first use.
inline Gizmos& gizmos(World& w) {
    if (auto* g = w.system<Gizmos>()) return *g;
    return *w.add_system<Gizmos>();
}

}  // namespace engine
