#pragma once
// The six vehicle signal heads. Each lights one lamp object per phase, except the skills-yard
// head, which moves its lamp's texture so that the offset selects the lit image.
#include <array>

#include "engine/render/mesh_renderer.h"
#include "game/traffic/vehicle_signal.h"

namespace game {

/// The ordinary road head: green, red with yellow, red with left arrow, yellow, red (96 s).
class SignLightAniILBAN : public VehicleSignal<SignLightAniILBAN> {
    JIAKAO_COMPONENT(SignLightAniILBAN)
  public:
    ObjRef Ilban_R, Ilban_Y, Ilban_R_Left, Ilban_G, Ilban_R_Y;

    static constexpr bool kSwitchesAtZero = true;
    static constexpr VehiclePhase kCycle[] = {{SignalPhase::Green, 0.21f, 20, 3},
                                              {SignalPhase::RedYellow, 0.01f, 4, 4},
                                              {SignalPhase::RedLeftArrow, 0.415f, 20, 2},
                                              {SignalPhase::Yellow, 0.6f, 4, 1},
                                              {SignalPhase::Red, 0.79f, 48, 0}};
    std::array<ObjRef*, 5> lamps() {
        return {&Ilban_R, &Ilban_Y, &Ilban_R_Left, &Ilban_G, &Ilban_R_Y};
    }

    /// Restarts green with 20 s left; `vPos` keeps its scene value (0.21 to agree).
    void on_enable() override;
};

/// The pair of heads whose green carries the left arrow: green, yellow, red (96 s). They
/// differ only in the red time left when enabled, which puts their greens 24 s apart.
template <class Head>
class DongsiSignal : public VehicleSignal<Head> {
  public:
    ObjRef Ilban_R, Ilban_Y, Dongsi_Left_G;

    static constexpr VehiclePhase kCycle[] = {{SignalPhase::Green, 0.345f, 20, 2},
                                              {SignalPhase::Yellow, 0.56f, 4, 1},
                                              {SignalPhase::Red, 0.78f, 72, 0}};
    std::array<ObjRef*, 3> lamps() { return {&Ilban_R, &Ilban_Y, &Dongsi_Left_G}; }

    /// Red with `seconds` left; `vPos` keeps its scene value (0.78 to agree).
    void restart_red(float seconds) {
        this->mytimerSign = seconds;
        this->light_only(0);
    }
    static void describe_lamps(engine::TypeBuilder<Head>& t) {
        VehicleSignal<Head>::describe_timer(t);
        t.template field<ObjRef>("Ilban_R", &Head::Ilban_R)
            .template field<ObjRef>("Ilban_Y", &Head::Ilban_Y)
            .template field<ObjRef>("Dongsi_Left_G", &Head::Dongsi_Left_G);
    }
};

class SignLightAniDONGSI1 : public DongsiSignal<SignLightAniDONGSI1> {
    JIAKAO_COMPONENT(SignLightAniDONGSI1)
  public:
    static constexpr bool kSwitchesAtZero = false;
    /// Red with 48 s left.
    void on_enable() override { restart_red(48); }
};

class SignLightAniDONGSI2 : public DongsiSignal<SignLightAniDONGSI2> {
    JIAKAO_COMPONENT(SignLightAniDONGSI2)
  public:
    static constexpr bool kSwitchesAtZero = true;
    /// Red with 72 s left.
    void on_enable() override { restart_red(72); }
};

/// The three-way junction's turning head: red with left arrow, yellow, red (64 s).
class SignLightAni_3Way_L : public VehicleSignal<SignLightAni_3Way_L> {
    JIAKAO_COMPONENT(SignLightAni_3Way_L)
  public:
    ObjRef HidenSignLeft_R_Left, HidenSignLeft_Y, HidenSignLeft_R;

    static constexpr bool kSwitchesAtZero = false;
    static constexpr VehiclePhase kCycle[] = {{SignalPhase::RedLeftArrow, 0.125f, 20, 0},
                                              {SignalPhase::Yellow, 0.415f, 4, 1},
                                              {SignalPhase::Red, 0.71f, 40, 2}};
    std::array<ObjRef*, 3> lamps() {
        return {&HidenSignLeft_R_Left, &HidenSignLeft_Y, &HidenSignLeft_R};
    }

    /// The arrow phase with 20 s left.
    void on_enable() override;
};

/// The three-way junction's through head: green, yellow, red (64 s). Enabled, it holds red
/// for 24 s, exactly while its partner shows the arrow and then yellow.
class SignLightAni_3Way_L2 : public VehicleSignal<SignLightAni_3Way_L2> {
    JIAKAO_COMPONENT(SignLightAni_3Way_L2)
  public:
    ObjRef HidenSignLeft_R, HidenSignLeft_Y, HidenSignLeft_G;

    static constexpr bool kSwitchesAtZero = false;
    static constexpr VehiclePhase kCycle[] = {{SignalPhase::Green, 0.125f, 40, 2},
                                              {SignalPhase::Yellow, 0.415f, 4, 1},
                                              {SignalPhase::Red, 0.71f, 20, 0}};
    std::array<ObjRef*, 3> lamps() {
        return {&HidenSignLeft_R, &HidenSignLeft_Y, &HidenSignLeft_G};
    }

    /// Red with 24 s left.
    void on_enable() override;
};

/// The skills-yard crossroads head: green, yellow, red (44 s). A switch moves the texture of
/// its own lamp material to (0, new code), which is what the yard's stop lines read. It has
/// no enable handler: it runs on from the scene's values, or from where it was stopped.
class SignLightAniDONGSI_Ginung : public VehicleSignal<SignLightAniDONGSI_Ginung> {
    JIAKAO_COMPONENT(SignLightAniDONGSI_Ginung)
  public:
    engine::Ref<engine::render::MeshRenderer> WalkR;  ///< the renderer on this head's object

    static constexpr bool kSwitchesAtZero = false;
    /// What the lamp's texture offset (its y) shows, as the yard's stop lines read it: the
    /// cycle's codes, and one a band up that shows yellow and opens the crossroads.
    static constexpr PhaseCode kLampCodes[] = {{SignalPhase::Green, 0.345f},
                                               {SignalPhase::Yellow, 0.56f},
                                               {SignalPhase::Red, 0.78f},
                                               {SignalPhase::CrossroadsOpen, 1.56f}};
    static constexpr VehiclePhase kCycle[] = {
        {SignalPhase::Green, code_of(kLampCodes, SignalPhase::Green), 20, -1},
        {SignalPhase::Yellow, code_of(kLampCodes, SignalPhase::Yellow), 4, -1},
        {SignalPhase::Red, code_of(kLampCodes, SignalPhase::Red), 20, -1}};

    /// The phase a lamp texture offset of `y` shows (None for any other offset).
    static SignalPhase lamp_phase(float y) { return phase_of(kLampCodes, y); }

    void on_create() override;

  private:
    friend VehicleSignal<SignLightAniDONGSI_Ginung>;
    void show(const VehiclePhase& p);
};

}  // namespace game
