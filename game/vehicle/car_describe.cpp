#include "game/vehicle/car_controle_script_android.h"
#include "game/vehicle/steering_wheel.h"
#include "game/vehicle/virtualjoystick.h"

namespace game {

// Every public field and operation under its own name. What shows of the car is its CarLooks'
// (wheel meshes, lights, nitro flames, spoiler); BTN is its CarInput's.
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
