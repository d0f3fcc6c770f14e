#pragma once
// Stop walls: volumes tagged "AIStopWall" before a stop line, which traffic sensors see and
// the player's car passes through. A wall follows one signal head, polled every 0.3 s: shown
// while the head holds its lane, hidden while the lane may go.
#include "game/names.h"
#include "game/traffic/pedestrian_heads.h"
#include "game/traffic/vehicle_heads.h"

namespace game {

inline constexpr float kStopWallFirstPoll = 0.1f, kStopWallPeriod = 0.3f;  ///< seconds

/// A vehicle wall's rule by its lane code (`CollName`): the phase codes it reacts to, and the
/// one among them that opens the lane; any other of them closes it.
struct StopWallRule {
    int lane_code;
    float considered[5];
    int count;
    float opens;
};
inline constexpr StopWallRule kStopWallRules[] = {
    {31, {0.345f, 0.78f, 0.56f}, 3, 0.345f},
    {32, {0.345f, 0.78f, 0.56f}, 3, 0.345f},
    {41, {0.21f, 0.415f, 0.6f, 0.01f, 0.79f}, 5, 0.415f},
    {42, {0.21f, 0.415f, 0.6f, 0.01f, 0.79f}, 5, 0.21f},
    {43, {0.21f, 0.415f, 0.6f, 0.01f, 0.79f}, 5, 0.21f},
};

/// What a wall of lane code `lane_code` does at phase code `code`.
enum class WallChange { Keep, Show, Hide };
WallChange stop_wall_change(int lane_code, float code);

/// The wall switched by a vehicle head (`Head`'s `vPos`).
template <class Head>
class StopWallUp : public engine::Component {
  public:
    Ref<Head> imtS;
    ObjRef CollinderN;
    int CollName = 0;
    float StopLineY = 0, StopLineX = 0;  ///< the head's code at the last poll

    void on_start() override {
        this->invoke_repeating("Poll", kStopWallFirstPoll, kStopWallPeriod);
    }
    void Poll() {
        const Head* head = imtS.get();
        if (!head) return;
        StopLineY = StopLineX = head->vPos;
        engine::Object* wall = CollinderN.get();
        if (!wall) return;
        switch (stop_wall_change(CollName, head->vPos)) {
            case WallChange::Show:
                wall->set_active(true);
                break;
            case WallChange::Hide:
                wall->set_active(false);
                break;
            case WallChange::Keep:
                break;
        }
    }
    template <class T>
    static void describe_wall(engine::TypeBuilder<T>& t) {
        using Base = StopWallUp<Head>;
        t.template field<Ref<Head>>("imtS", &Base::imtS)
            .template field<ObjRef>("CollinderN", &Base::CollinderN)
            .template field<int>("CollName", &Base::CollName)
            .template field<float>("StopLineY", &Base::StopLineY)
            .template field<float>("StopLineX", &Base::StopLineX)
            .template op<void>("Poll", &Base::Poll);
    }
};

class AiCarStopCollUp : public StopWallUp<SignLightAniILBAN> {
    JIAKAO_COMPONENT(AiCarStopCollUp)
};
class AiCarStopCollUp2 : public StopWallUp<SignLightAniDONGSI1> {
    JIAKAO_COMPONENT(AiCarStopCollUp2)
};
class AiCarStopCollUp3 : public StopWallUp<SignLightAniDONGSI2> {
    JIAKAO_COMPONENT(AiCarStopCollUp3)
};

/// The wall switched by a pedestrian head: for lane codes 33 and 44 it stands exactly while
/// the head's don't-walk object is hidden (people are crossing).
class AiCarStopColl : public engine::Component {
    JIAKAO_COMPONENT(AiCarStopColl)
  public:
    ObjRef WalkSignDown;
    ObjRef CollinderN;
    int CollName = 0;
    float StopLineY = 0, StopLineX = 0;  ///< kept, not read

    void on_start() override { invoke_repeating("Poll", kStopWallFirstPoll, kStopWallPeriod); }
    void Poll();
};

}  // namespace game
