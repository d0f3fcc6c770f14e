/*
 * Runs one scripted drive twice, each time in a new fixture, and compares the resulting pose,
 * velocity and wheel spin as raw bits.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "tests/game/fixture.h"

namespace {

/// Bits of the car's pose and motion after a fixed drive.
std::vector<uint32_t> drive_and_fingerprint() {
    test::CarFixture f;
    f.start_engine();
    f.shift(game::kLeverD);
    f.car->accelenter();
    f.wheel->wheelBeingHeld = true;
    f.wheel->wheelAngle = 120;
    f.seconds(4);
    f.car->accelexit();
    f.car->brakeenter();
    f.seconds(2);
    const engine::Vec3 p = f.car->object().position();
    const engine::Quat q = f.car->object().rotation();
    const engine::Vec3 v = f.car->rb->velocity();
    const float values[] = {p.x, p.y, p.z, q.x, q.y, q.z, q.w, v.x, v.y, v.z, f.looks->spinAngle};
    std::vector<uint32_t> bits(std::size(values));
    // Copying the bits makes the comparison exact: even a last-digit difference, or 0 against -0,
    // counts as a change.
    std::memcpy(bits.data(), values, sizeof(values));
    return bits;
}

TEST(Determinism, TheSameDriveEndsInTheSameWorldBitForBit) {
    const auto a = drive_and_fingerprint();
    const auto b = drive_and_fingerprint();
    EXPECT_EQ(a, b);
}

}  // namespace
