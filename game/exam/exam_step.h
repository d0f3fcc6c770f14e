#pragma once
// The steps of the skills-test examiner. The step is kept as a plain number in
// `GearSwich::audiovar`, which scripts and the inspector read and write by these values.

namespace game {

enum class ExamStep : int {
    Seated = 0,  ///< waiting for the seat-belt voice
    StartEngine = 1,
    EngineStarted = 2,
    // The gear check.
    GearVoice = 3,
    ShiftForward = 4,  ///< to D (first gear in a manual car)
    ShiftBack = 5,     ///< back to P (neutral)
    ShiftBackMissed = 6,
    GearDone = 7,
    // The headlights.
    HeadlightVoice = 8,
    HeadlightsOn = 9,
    HighBeamOn = 10,
    LowBeamOn = 11,
    HeadlightsOff = 12,
    // The turn signal.
    SignalChime = 13,
    SignalOn = 14,
    SignalDone = 15,
    SignalOff = 16,
    // The wipers.
    WiperChime = 17,
    WipersOn = 18,
    WipersOnDone = 19,
    WipersOff = 20,
    EquipmentDone = 21,
    // The start and the course.
    StartVoice = 22,
    PullAway = 23,
    CourseDrive = 24,
    EmergencyBrake = 25,
    EmergencyDone = 26,
    HazardOffAndGo = 27,
    DrillDone = 28,
    FinishSignal = 29,
    StartEngineAgain = 112,  ///< the starter asked again after a silent key
    EmergencyHazard = 255,   ///< braked: now the hazard lights
    Verdict = 999,           ///< the practice's verdict is on its way
    NotStarted = 4444,       ///< disqualified for never starting the engine
};

constexpr int code(ExamStep s) {
    return static_cast<int>(s);
}

}  // namespace game
