/*
 * Registers the car controller's members with the engine's type builder, pairing each listed field
 * or operation with a text name and a pointer to member. Nothing here reads or changes a car's
 * values. The wheel families come from the same JIAKAO_WHEEL_FAMILIES list that car_dressing.cpp
 * expands into its family table, so a family added to that list reaches both.
 */
#include "game/vehicle/car_controle_script_android.h"
#include "game/vehicle/steering_wheel.h"
#include "game/vehicle/virtualjoystick.h"

namespace game {

// Every public field and operation under its own name (materials and sprites are scene art
// and are not listed). What shows of the car is its CarLooks'
// (wheel meshes, lights, nitro flames, spoiler); BTN is its CarInput's.
void CarControleScriptAndroid::describe(engine::TypeBuilder<CarControleScriptAndroid>& t) {
// The # operator turns the identifier into the registered name, so FIELD(gear) registers "gear"
// and renaming a member also changes the name it is registered under.
#define FIELD(n) t.field(#n, &CarControleScriptAndroid::n)
#define OP(n) t.op(#n, &CarControleScriptAndroid::n)
    FIELD(MotorInputTouch);
    FIELD(MotorCo);
    FIELD(maxTorque);
    FIELD(brakePower);
    FIELD(breakon);
    FIELD(gearRwork);
    FIELD(currentSpeed);
    FIELD(currentSpeedB);
    FIELD(wheelAngleChk);
    FIELD(NitroChk);
    FIELD(SaveData);
    FIELD(SaveData2);
    FIELD(wheelFL);
    FIELD(wheelFR);
    FIELD(wheelRL);
    FIELD(wheelRR);
    FIELD(rb);
    FIELD(myForwardFriction);
    FIELD(mySidewayFriction);
    FIELD(slipForwardFriction);
    FIELD(slipSidewayFriction);
    FIELD(AccelBTn);
    FIELD(BrakeBTn);
    FIELD(CluchiBTn);
    FIELD(SliderT);
    FIELD(SliderTBack2);
    FIELD(SliderObj);
    FIELD(imt2);
    FIELD(imt3);
    FIELD(imt6);
    FIELD(imt4);
    FIELD(input);
    FIELD(looks);
    FIELD(frontSensorSideDistance);
    FIELD(sensorLength);
    FIELD(TagVar);
    FIELD(gearRatio);
    FIELD(gear);
    FIELD(AudioAcces);
    FIELD(EngAudioAcces);
    FIELD(CarCrash);
    FIELD(MiniMapPoint);
    FIELD(MiniMapPointImg);
    FIELD(carnum);
    FIELD(colorButtons);
    FIELD(PositionPark);
    FIELD(Position_Bus);
    FIELD(Navi2);
    FIELD(FerrariDoorBtn);
    FIELD(LaFerrariDoorBtn);
    FIELD(BugattiSpoilerBtn);
    FIELD(LaFerrariSpoilerBtn);
    FIELD(FerrariMat);
    FIELD(FerrariMat1);
    FIELD(FerrariMat2);
    FIELD(FerrariCol);
// One wheel family gives nine fields: four wheels, a group and four contacts. The ## operator
// pastes the family's suffix onto wheelFL_ and its siblings, and _1 to _4 onto the contacts
// prefix, so the members must follow that pattern or the expansion does not compile.
#define FAMILY(wheels, group, contacts) \
    FIELD(wheelFL_##wheels);            \
    FIELD(wheelFR_##wheels);            \
    FIELD(wheelRL_##wheels);            \
    FIELD(wheelRR_##wheels);            \
    FIELD(group);                       \
    FIELD(contacts##_1);                \
    FIELD(contacts##_2);                \
    FIELD(contacts##_3);                \
    FIELD(contacts##_4);
    JIAKAO_WHEEL_FAMILIES(FAMILY)
#undef FAMILY
    FIELD(HandleObj);
    FIELD(EnginSound_1);
    FIELD(DownCamera);
    FIELD(BackMirror);
    FIELD(SideMirrorL);
    FIELD(SideMirrorR);
    FIELD(Lens_flare_FL);
    FIELD(Lens_flare_FR);
    FIELD(Lens_flare_RL);
    FIELD(Lens_flare_RR);
    FIELD(SceneCheckv);
    OP(accelenter);
    OP(accelexit);
    OP(brakeenter);
    OP(brakeexit);
    OP(cluchienter);
    OP(cluchiexit);
    OP(SetValues);
    OP(WayLightChk2);
    OP(arrowchkfu);
#undef FIELD
#undef OP
}

}  // namespace game
