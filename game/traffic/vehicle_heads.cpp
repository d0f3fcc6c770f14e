/*
 * Gives the vehicle heads their starting state when enabled and registers their reflected fields.
 * The timer, the published phase and the lit lamp are separate pieces of state, so each on_enable
 * has to leave them in agreement. The skills-yard head differs: it shows a phase by sliding one
 * lamp texture.
 */
#include "game/traffic/vehicle_heads.h"

namespace game {

void SignLightAniILBAN::describe(engine::TypeBuilder<SignLightAniILBAN>& t) {
    describe_timer(t);
    t.field("Ilban_R", &SignLightAniILBAN::Ilban_R)
        .field("Ilban_Y", &SignLightAniILBAN::Ilban_Y)
        .field("Ilban_R_Left", &SignLightAniILBAN::Ilban_R_Left)
        .field("Ilban_G", &SignLightAniILBAN::Ilban_G)
        .field("Ilban_R_Y", &SignLightAniILBAN::Ilban_R_Y);
}

// Unlike the three-way heads below, this assigns no phase code itself.
void SignLightAniILBAN::on_enable() {
    mytimerSign = 20;
    light_only(3);
}

void SignLightAniDONGSI1::describe(engine::TypeBuilder<SignLightAniDONGSI1>& t) {
    describe_lamps(t);
}

void SignLightAniDONGSI2::describe(engine::TypeBuilder<SignLightAniDONGSI2>& t) {
    describe_lamps(t);
}

void SignLightAni_3Way_L::describe(engine::TypeBuilder<SignLightAni_3Way_L>& t) {
    describe_timer(t);
    t.field("HidenSignLeft_R_Left", &SignLightAni_3Way_L::HidenSignLeft_R_Left)
        .field("HidenSignLeft_Y", &SignLightAni_3Way_L::HidenSignLeft_Y)
        .field("HidenSignLeft_R", &SignLightAni_3Way_L::HidenSignLeft_R);
}

// `vPos` and the lamp index are set separately, so a different starting phase means changing both.
void SignLightAni_3Way_L::on_enable() {
    vPos = code(SignalPhase::RedLeftArrow);
    mytimerSign = 20;
    light_only(0);
}

void SignLightAni_3Way_L2::describe(engine::TypeBuilder<SignLightAni_3Way_L2>& t) {
    describe_timer(t);
    t.field("HidenSignLeft_R", &SignLightAni_3Way_L2::HidenSignLeft_R)
        .field("HidenSignLeft_Y", &SignLightAni_3Way_L2::HidenSignLeft_Y)
        .field("HidenSignLeft_G", &SignLightAni_3Way_L2::HidenSignLeft_G);
}

// Starts with 24 on the timer against 20 on SignLightAni_3Way_L, the same 24 that
// SignWalk_3Way_L_2 starts its walk with.
void SignLightAni_3Way_L2::on_enable() {
    vPos = code(SignalPhase::Red);
    mytimerSign = 24;
    light_only(0);
}

void SignLightAniDONGSI_Ginung::describe(engine::TypeBuilder<SignLightAniDONGSI_Ginung>& t) {
    describe_timer(t);
    t.field("WalkR", &SignLightAniDONGSI_Ginung::WalkR);
}

void SignLightAniDONGSI_Ginung::on_create() {
    // Replaces whatever the reflected field held with the renderer on this same object.
    WalkR = object().get<engine::render::MeshRenderer>();
}

// The phase code doubles as the vertical texture offset, so changing a code in the table also
// moves the picture.
void SignLightAniDONGSI_Ginung::show(const VehiclePhase& p) {
    // The head's own copy of the material: other users of the lamp art keep theirs.
    if (auto* r = WalkR.get())
        r->material()->set_texture_offset(engine::render::kMainTex, {0, p.code});
}

}  // namespace game
