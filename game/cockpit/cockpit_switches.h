#pragma once
// The cockpit's switches: ignition key, seat belt, parking brake, the P/R/N/D lever and what
// it asks of the car, low and high beam, wipers, turn signals and hazard lights. The one
// writer of the switch states of `GearSwich` (keyswnum, safebeltsw, sidegearswnum, lightsw,
// lightupsw, wipersw2, arrowlight1, arrowlight2, dangerlight and their copies).
#include "game/cockpit/gear_swich.h"

namespace game {

struct Switches {
    GearSwich& g;

    void keysw();
    void safebeltswf();
    void SafebeltOff();
    void sidegearsw();
    /// What the lever position asks of the car (creep, hold brake, reverse).
    void updategear();
    void ValueChangeCheck();
    void ValueChangeCheck2();
    void GearMsg();
    /// The low beam's switch (`high` false) or the high beam's.
    void beam_switch(bool high);
    void wiperSW();
    void signal_switch(int side);  ///< 1 left, 2 right
    void dangerSW();
    /// One step of the wiper motion.
    void wiper_step();
    /// Lights the indicator lenses of `side` (1 left, 2 right, 0 both).
    void lenses(int side, bool on);
    /// Every lamp, the wipers, hazard lights and signals off (and the parking brake on),
    /// as their switches do with the key momentarily off.
    void devices_off(bool parking_brake);
    void switch_reset();
    void put_lever_at_P();
    void force_to_P();
    void signals_off_by_switch();
    void colour_lever_labels();

  private:
    void signal_off(int side);
    void head_lights(bool on, float range, float aim_degrees);
    void play_belt(const Ref<engine::Animator>& a);
    /// The fastened or the unfastened models shown, their animation played.
    void belt_models(bool fastening);
    void hide_pointers_1_to_6();
};

}  // namespace game
