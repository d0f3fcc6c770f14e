#include "game/cockpit/scene_juhang.h"
#include "game/vehicle/car_controle_script_android.h"
#include "game/vehicle/steering_wheel.h"
#include "game/vehicle/virtualjoystick.h"

namespace game {

// Every public field and operation under its own name. Materials, textures and light
// objects of other car families are scene art and are not listed.
void CarControleScriptAndroid::describe(engine::TypeBuilder<CarControleScriptAndroid>& t) {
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
    FIELD(SpoilerUp);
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
    FIELD(Nitro);
    FIELD(NitroLafe);
    FIELD(SpoilerAnim);
    FIELD(AccelBTn);
    FIELD(BrakeBTn);
    FIELD(CluchiBTn);
    FIELD(BTN);
    FIELD(SliderT);
    FIELD(SliderTBack2);
    FIELD(SliderObj);
    FIELD(imt2);
    FIELD(imt3);
    FIELD(imt6);
    FIELD(imt4);
    FIELD(spinAngle);
    FIELD(wheelFLTrans);
    FIELD(wheelFRTrans);
    FIELD(wheelRLTrans);
    FIELD(wheelRRTrans);
    FIELD(SmwheelFLTrans);
    FIELD(SmwheelFRTrans);
    FIELD(SmwheelRLTrans);
    FIELD(SmwheelRRTrans);
    FIELD(New1wheelFLTrans);
    FIELD(New1wheelFRTrans);
    FIELD(New1wheelRLTrans);
    FIELD(New1wheelRRTrans);
    FIELD(New2wheelFLTrans);
    FIELD(New2wheelFRTrans);
    FIELD(New2wheelRLTrans);
    FIELD(New2wheelRRTrans);
    FIELD(K9wheelFLTrans);
    FIELD(K9wheelFRTrans);
    FIELD(K9wheelRLTrans);
    FIELD(K9wheelRRTrans);
    FIELD(FerrariwheelFLTrans);
    FIELD(FerrariwheelFRTrans);
    FIELD(FerrariwheelRLTrans);
    FIELD(FerrariwheelRRTrans);
    FIELD(BugattiwheelFLTrans);
    FIELD(BugattiwheelFRTrans);
    FIELD(BugattiwheelRLTrans);
    FIELD(BugattiwheelRRTrans);
    FIELD(AccentwheelFLTrans);
    FIELD(AccentwheelFRTrans);
    FIELD(AccentwheelRLTrans);
    FIELD(AccentwheelRRTrans);
    FIELD(LaFerrariwheelFLTrans);
    FIELD(LaFerrariwheelFRTrans);
    FIELD(LaFerrariwheelRLTrans);
    FIELD(LaFerrariwheelRRTrans);
    FIELD(wheelFLTrans_Bus);
    FIELD(wheelFRTrans_Bus);
    FIELD(wheelRLTrans_Bus);
    FIELD(wheelRRTrans_Bus);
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
    FIELD(mytimerAni);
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
