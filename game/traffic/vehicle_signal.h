#pragma once
// What every vehicle signal head does: count the current phase down each frame and, when it
// runs out, move to the next phase of its fixed cycle, publish that phase's code in `vPos`
// and light that phase's lamp. Heads of one junction stay in step only because their cycles
// have the same length and each starts from its own fixed state when enabled, so the codes
// and durations here are a contract with every reader of `vPos`.
#include <iterator>

#include "engine/core/world.h"
#include "game/traffic/signal_phase.h"

namespace game {

using ObjRef = engine::Ref<engine::Object>;

/// One phase of a cycle: what it shows, the code published while it lasts, its length, and
/// the lamp object it lights, as a position in the head's `lamps()` (-1 for the head that
/// moves a lamp texture instead).
struct VehiclePhase {
    SignalPhase phase;
    float code;
    float seconds;
    int lamp;
};

/// Base of the vehicle heads. `Head` supplies `kCycle` (its phases in order; the last returns
/// to the first), `kSwitchesAtZero` (true: a timer that reaches exactly 0 switches too),
/// `lamps()` (its lamp fields) and may replace `show` to display a phase some other way.
template <class Head>
class VehicleSignal : public engine::Component {
  public:
    float mytimerSign = 3;  ///< seconds left in the current phase
    float vPos = 0;         ///< phase code; a value outside the cycle never switches

    /// The phase `vPos` stands for in the head's cycle (None for a code outside it).
    SignalPhase phase() const { return phase_of(Head::kCycle, vPos); }
    /// The code the head publishes for `p`.
    static consteval float code(SignalPhase p) { return code_of(Head::kCycle, p); }

    void update() override {
        mytimerSign -= world().clock().delta();
        if (Head::kSwitchesAtZero ? mytimerSign > 0 : mytimerSign >= 0) return;
        const auto& cycle = Head::kCycle;
        const size_t n = std::size(cycle);
        for (size_t i = 0; i < n; ++i) {
            if (cycle[i].code != vPos) continue;
            const VehiclePhase& next = cycle[(i + 1) % n];
            mytimerSign = next.seconds;
            vPos = next.code;
            static_cast<Head&>(*this).show(next);
            return;
        }
    }

  protected:
    /// Shows lamp `lamp` and hides every other one; unset lamps are skipped.
    void light_only(int lamp) {
        int i = 0;
        for (ObjRef* r : static_cast<Head&>(*this).lamps()) {
            if (auto* o = r->get()) o->set_active(i == lamp);
            ++i;
        }
    }
    void show(const VehiclePhase& p) { light_only(p.lamp); }

    static void describe_timer(engine::TypeBuilder<Head>& t) {
        t.template field<float>("mytimerSign", &Head::mytimerSign)
            .template field<float>("vPos", &Head::vPos);
    }
};

}  // namespace game
