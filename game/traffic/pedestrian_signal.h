#pragma once
// What every pedestrian signal head does: alternate walk (`vPos` 0, always 20 s) and don't
// walk (`vPos` 0.5, the member's stop time), showing the phase on whatever display the member
// carries. A member's display is told by the fields it has:
//   HidenSignUp, HidenSignDown   objects shown in the walk and in the stop phase
//   BlueBoy, BoyMoveAnim (bools "Move", "Stop"), BoyWalkAnim (bool "WALK")
//                                the walking figure and its two animators
//   WalkR or GetRender           a renderer whose "_MainTex" offset is (0, 0) for walk and
//                                (0.5, 0) for stop
//   WalkR2 or GetRender2         the material installed into that renderer when loaded
//   switchT                      1 while the stop phase's waiting cue is still due
#include <type_traits>

#include "engine/anim/animator.h"
#include "engine/render/mesh_renderer.h"
#include "game/scene_refs.h"
#include "game/traffic/vehicle_signal.h"

namespace game {

/// The pedestrian heads' phase codes.
inline constexpr PhaseCode kPedestrianCodes[] = {{SignalPhase::Walk, 0},
                                                 {SignalPhase::DontWalk, 0.5f}};
inline constexpr float kWalkSeconds = 20;

// The display parts, by their field names.
struct SignObjects {
    ObjRef HidenSignUp, HidenSignDown;
};
struct WalkingFigure {
    ObjRef BlueBoy;
    engine::Ref<engine::Animator> BoyMoveAnim, BoyWalkAnim;
};
struct WaitingCueFlag {
    int switchT = 1;
    float WalkLine = 0;  ///< kept for scenes that set it; nothing reads it
};
struct WalkLamp {
    engine::Ref<engine::render::MeshRenderer> WalkR;
    engine::render::MaterialRef WalkR2;  ///< scene art: not a reflected field
};
struct GetRenderLamp {
    engine::Ref<engine::render::MeshRenderer> GetRender;
    engine::render::MaterialRef GetRender2;  ///< scene art: not a reflected field
};

/// How a member counts: its stop time and when its timer counts as run out.
struct PedestrianRules {
    float stop_seconds;
    bool test_before_decrease;  ///< test the value left by the previous frame
    bool switches_at_zero;      ///< a timer of exactly 0 has run out too
};

template <class Head>
class PedestrianSignal : public engine::Component {
  public:
    float mytimerSign = 3;                     ///< seconds left in the current phase
    float vPos = code(SignalPhase::DontWalk);  ///< phase code; another value never switches

    /// The phase `vPos` stands for (None for a code outside `kPedestrianCodes`).
    SignalPhase phase() const { return phase_of(kPedestrianCodes, vPos); }
    /// The code the head publishes for `p`.
    static consteval float code(SignalPhase p) { return code_of(kPedestrianCodes, p); }

    /// Loaded: the member's material goes into its renderer, and the waiting cue is due.
    void on_create() override {
        if constexpr (has_lamp_texture()) {
            auto* r = lamp_renderer().get();
            if (r && lamp_material()) r->set_shared_material(lamp_material());
        }
        if constexpr (has_cue()) self().switchT = 1;
    }

    void update() override {
        if (Head::kRules.test_before_decrease) step();
        mytimerSign -= world().clock().delta();
        if (!Head::kRules.test_before_decrease) step();
    }

  protected:
    // Asked inside member functions only, where Head is complete.
    static constexpr bool has_sign_objects() { return std::is_base_of_v<SignObjects, Head>; }
    static constexpr bool has_figure() { return std::is_base_of_v<WalkingFigure, Head>; }
    static constexpr bool has_cue() { return std::is_base_of_v<WaitingCueFlag, Head>; }
    static constexpr bool has_walk_lamp() { return std::is_base_of_v<WalkLamp, Head>; }
    static constexpr bool has_lamp_texture() {
        return has_walk_lamp() || std::is_base_of_v<GetRenderLamp, Head>;
    }

    Head& self() { return static_cast<Head&>(*this); }

    /// Walk, shown on every display the member has.
    void begin_walk() {
        vPos = code(SignalPhase::Walk);
        mytimerSign = kWalkSeconds;
        if constexpr (has_cue()) self().switchT = 0;
        set_lamp_offset({0, 0});
        show_sign_objects(true);
        figure_walking();
    }
    void begin_stop() {
        vPos = code(SignalPhase::DontWalk);
        mytimerSign = Head::kRules.stop_seconds;
        if constexpr (has_cue()) self().switchT = 1;
        set_lamp_offset({0.5f, 0});
        show_sign_objects(false);
        if constexpr (has_figure()) {
            set_bool(self().BoyMoveAnim, "Move", false);
            set_bool(self().BoyWalkAnim, "WALK", false);
            show(self().BlueBoy, false);
        }
    }

    void show_sign_objects(bool walk) {
        if constexpr (has_sign_objects()) {
            show(self().HidenSignUp, walk);
            show(self().HidenSignDown, !walk);
        }
    }
    /// The figure steps off the kerb.
    void figure_walking() {
        if constexpr (has_figure()) {
            show(self().BlueBoy, true);
            set_bool(self().BoyMoveAnim, "Stop", false);
            set_bool(self().BoyMoveAnim, "Move", true);
            set_bool(self().BoyWalkAnim, "WALK", true);
        }
    }
    /// Shown and hidden again, so that its animators are back in their idle state.
    void figure_reset() {
        if constexpr (has_figure()) {
            show(self().BlueBoy, true);
            set_bool(self().BoyMoveAnim, "Move", true);
            set_bool(self().BoyMoveAnim, "Move", false);
            show(self().BlueBoy, false);
        }
    }
    void set_lamp_offset(engine::Vec2 offset) {
        if constexpr (has_lamp_texture()) {
            auto* r = lamp_renderer().get();
            if (!r) return;
            // Members on a shared material change every renderer that shows it.
            engine::render::MaterialRef m =
                Head::kOwnMaterial ? r->material() : r->shared_material();
            if (m) m->set_texture_offset(engine::render::kMainTex, offset);
        }
    }

  private:
    void step() {
        const float t = mytimerSign;
        if (Head::kRules.switches_at_zero ? t <= 0 : t < 0) {
            if (phase() == SignalPhase::DontWalk) {
                begin_walk();
            } else if (phase() == SignalPhase::Walk) {
                begin_stop();
            }
        }
        if constexpr (has_cue()) {
            if (phase() == SignalPhase::DontWalk && mytimerSign < 10 && self().switchT == 1) {
                // The figure comes back to wait at the kerb.
                if constexpr (has_figure()) {
                    show(self().BlueBoy, true);
                    set_bool(self().BoyMoveAnim, "Stop", true);
                    set_bool(self().BoyMoveAnim, "Move", false);
                    set_bool(self().BoyWalkAnim, "WALK", false);
                }
                self().switchT = 0;
            }
        }
    }
    static void set_bool(const engine::Ref<engine::Animator>& a, const char* name, bool on) {
        if (auto* p = a.get()) p->set_bool(name, on);
    }
    // The member's renderer and material, under either of their names.
    auto& lamp_renderer() {
        if constexpr (has_walk_lamp())
            return self().WalkR;
        else
            return self().GetRender;
    }
    auto& lamp_material() {
        if constexpr (has_walk_lamp())
            return self().WalkR2;
        else
            return self().GetRender2;
    }
};

}  // namespace game
