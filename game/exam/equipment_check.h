#pragma once
// The skills examiner's equipment check as tables: the timed instructions, and the devices
// each step leaves alone.
#include <span>

#include "game/exam/exam_step.h"
#include "game/exam/instruction.h"

namespace game {
class GearSwich;
}

namespace game::exam {

inline constexpr const char* kLampPenaltyLine = "如果不遵守前照灯说明，将受到处罚。";
inline constexpr const char* kSignalPenaltyLine = "如果不遵守方向指示符，将受到处罚。";
inline constexpr const char* kWiperPenaltyLine = "如果不遵守抽头指令，将受到处罚。";

/// The headlight, turn-signal and wiper instructions, in the order they are judged.
std::span<const Instruction<GearSwich>> equipment_instructions();

/// What a player may be touching, one bit each.
enum Device : unsigned {
    kLeftSignal = 1u << 0,
    kRightSignal = 1u << 1,
    kHazard = 1u << 2,
    kWipers = 1u << 3,
    kLowBeam = 1u << 4,
    kHighBeam = 1u << 5,
    kParkingBrake = 1u << 6,  ///< released
    kAccelerator = 1u << 7,
    kBrake = 1u << 8,
    kLever = 1u << 9,         ///< away from P in an automatic car
    kLeverAnyCar = 1u << 10,  ///< away from P, whatever the car
};

/// The devices in use now.
unsigned devices_in_use(const GearSwich& g);

/// The devices a step of the equipment check does not ask for (none outside it).
unsigned forbidden_devices(ExamStep s);

}  // namespace game::exam
