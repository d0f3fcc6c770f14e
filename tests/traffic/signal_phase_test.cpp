/*
 * Checks how heads translate their raw float code into a named phase, and how setting a phase by
 * name translates back. The first two tests need no world: they call `phase()` on a bare head or
 * the static `lamp_phase()`. The last one builds a head with the kit and compares code, timer and
 * lamp texture after `set_phase`.
 */
#include <gtest/gtest.h>

#include <functional>

#include "signal_fixture.h"

namespace traffic_test {
namespace {

namespace g = game;
using P = g::SignalPhase;

/// What a code read by a head's `phase()` means, the lamp that head lights for it agreeing.
struct PhaseCase {
    // Only a label for the failure message; it is not compared with the reflected type name.
    const char* type;
    std::function<P(float)> read;
    float code;
    P phase;
};

// Wraps a default-constructed head, so a code can be read without a world, an enable or a frame.
// Each call uses a new head and nothing carries over.
template <class Head>
std::function<P(float)> reader() {
    return [](float code) {
        Head h;
        h.vPos = code;
        return h.phase();
    };
}

TEST(SignalPhase, EachHeadNamesItsCodes) {
    // Codes are per type: 0.415f is red with left arrow for ILBAN but yellow for 3Way_L2. Near
    // values do not match either, as 0.78f gives `None` for ILBAN, whose red is 0.79f.
    const PhaseCase cases[] = {
        {"ILBAN", reader<g::SignLightAniILBAN>(), 0.21f, P::Green},
        {"ILBAN", reader<g::SignLightAniILBAN>(), 0.01f, P::RedYellow},
        {"ILBAN", reader<g::SignLightAniILBAN>(), 0.415f, P::RedLeftArrow},
        {"ILBAN", reader<g::SignLightAniILBAN>(), 0.6f, P::Yellow},
        {"ILBAN", reader<g::SignLightAniILBAN>(), 0.79f, P::Red},
        {"ILBAN", reader<g::SignLightAniILBAN>(), 0.78f, P::None},
        {"DONGSI1", reader<g::SignLightAniDONGSI1>(), 0.345f, P::Green},
        {"DONGSI2", reader<g::SignLightAniDONGSI2>(), 0.56f, P::Yellow},
        {"DONGSI2", reader<g::SignLightAniDONGSI2>(), 0.78f, P::Red},
        {"3Way_L", reader<g::SignLightAni_3Way_L>(), 0.125f, P::RedLeftArrow},
        {"3Way_L", reader<g::SignLightAni_3Way_L>(), 0.71f, P::Red},
        {"3Way_L2", reader<g::SignLightAni_3Way_L2>(), 0.125f, P::Green},
        {"3Way_L2", reader<g::SignLightAni_3Way_L2>(), 0.415f, P::Yellow},
        {"Ginung", reader<g::SignLightAniDONGSI_Ginung>(), 0.345f, P::Green},
        {"Ginung", reader<g::SignLightAniDONGSI_Ginung>(), 0.78f, P::Red},
        {"Ginung", reader<g::SignLightAniDONGSI_Ginung>(), 1.56f, P::None},
        {"SignWalk", reader<g::SignWalk>(), 0, P::Walk},
        {"SignWalk", reader<g::SignWalk>(), 0.5f, P::DontWalk},
        {"SignWalk", reader<g::SignWalk>(), 0.25f, P::None},
    };
    for (const auto& c : cases) EXPECT_EQ(c.read(c.code), c.phase) << c.type << " code " << c.code;
}

TEST(SignalPhase, TheSkillsLampOffsetReadsAsAPhase) {
    using H = g::SignLightAniDONGSI_Ginung;
    EXPECT_EQ(H::lamp_phase(0.345f), P::Green);
    EXPECT_EQ(H::lamp_phase(0.56f), P::Yellow);
    EXPECT_EQ(H::lamp_phase(0.78f), P::Red);
    // The lamp reading knows a value that the code reading does not: `phase()` gives `None` for
    // 1.56f on this same type.
    EXPECT_EQ(H::lamp_phase(1.56f), P::CrossroadsOpen);
    EXPECT_EQ(H::lamp_phase(0), P::None);
    // Offsets are taken as written, not wrapped: 1.345f is not read as 0.345f, although a
    // repeating texture shows the same texels for both.
    EXPECT_EQ(H::lamp_phase(1.345f), P::None);
}

TEST(SignalPhase, SettingThePhaseByNameMovesCodeAndLamp) {
    SignalWorld s;
    auto* head =
        content::kit::vehicle_signal<g::SignLightAniDONGSI_Ginung>(s.w, nullptr, "CrossSign", {}, 0)
            .head;
    // No frame runs after this call, so the checks below see what it wrote itself, with the full 5
    // s left.
    content::kit::set_phase(*head, P::Green, 5);
    EXPECT_EQ(head->phase(), P::Green);
    EXPECT_EQ(head->vPos, 0.345f);
    EXPECT_EQ(head->mytimerSign, 5);
    auto* r = head->object().get<engine::render::MeshRenderer>();
    // The code sits in the vertical offset, so reading y back must give the phase that was set.
    EXPECT_EQ(g::SignLightAniDONGSI_Ginung::lamp_phase(
                  r->shared_material()->texture_offset(engine::render::kMainTex).y),
              P::Green);
}

}  // namespace
}  // namespace traffic_test
