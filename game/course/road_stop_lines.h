#pragma once
// The road course's stop lines, junction exits and crosswalks. One behaviour for eight
// members that differ only in the signal head they read (`imtS`); `StopLinecolliderCrossOut`
// has none and judges by the phase codes set in the scene. A volume's lane code `InColl` and
// exit code `OutColl` (road_codes.h) say which rules apply; the lane entered last on a right
// phase and the exit taken last are the examiner's (`GvarIn`, `GvarOut`).
#include "game/cockpit/gear_swich.h"
#include "game/cockpit/scene_juhang.h"
#include "game/course/body_touches.h"
#include "game/course/road_links.h"
#include "game/traffic/pedestrian_heads.h"
#include "game/traffic/vehicle_heads.h"

namespace game {

/// The shared behaviour of the stop-line members (not a component type of its own).
class StopLineVolume : public engine::Component {
  public:
    int InColl = 0;       ///< lane or crosswalk code (`RoadLane`; 0: none)
    int OutColl = 0;      ///< exit code (`RoadExit`; 0: none)
    float StopLineY = 0;  ///< the phase code the vehicle lanes read
    float StopLineX = 0;  ///< the phase code the right-turn lanes and crosswalks read
    Ref<SceneJuhang> imt4;
    Ref<GearSwich> imt3;

    /// Penalty 29: a turn over the crosswalk without its indicator.
    void WayLightChk();

    void on_trigger_enter(engine::Object& other) override;
    void on_trigger_leave(engine::Object& other) override;

  protected:
    /// Copies the head's phase code into `StopLineY` and `StopLineX` (members with a head).
    virtual void read_head() {}

    /// The fields and operations every member has, in their order.
    template <class Self>
    static void describe_volume(engine::TypeBuilder<Self>& t) {
        t.template field<int>("InColl", &Self::InColl)
            .template field<int>("OutColl", &Self::OutColl)
            .template field<float>("StopLineY", &Self::StopLineY)
            .template field<float>("StopLineX", &Self::StopLineX)
            .template field<Ref<SceneJuhang>>("imt4", &Self::imt4)
            .template field<Ref<GearSwich>>("imt3", &Self::imt3)
            .template op<void>("WayLightChk", &Self::WayLightChk);
    }

  private:
    void entered(SceneJuhang& s, const GearSwich& g);
    void left(const GearSwich& g);
    void raise(RoadFault p) { links_.raise(*this, imt4, p); }

    course::BodyTouches touches_;
    course::RoadLinks links_;
};

/// A member reading the phase of a head of type `Head`.
template <class Self, class Head>
class HeadStopLine : public StopLineVolume {
  public:
    Ref<Head> imtS;  ///< the signal head; unset reads as the scene's codes

  protected:
    void read_head() override {
        if (const Head* h = imtS.get()) StopLineY = StopLineX = h->vPos;
    }
    static void describe_member(engine::TypeBuilder<Self>& t) {
        describe_volume(t);
        t.template field<Ref<Head>>("imtS", &Self::imtS);
    }
};

class StopLinecolliderIlban : public HeadStopLine<StopLinecolliderIlban, SignLightAniILBAN> {
    JIAKAO_COMPONENT(StopLinecolliderIlban)
};
class StopLinecolliderDongSi1 : public HeadStopLine<StopLinecolliderDongSi1, SignLightAniDONGSI1> {
    JIAKAO_COMPONENT(StopLinecolliderDongSi1)
};
class StopLinecolliderDongSi2 : public HeadStopLine<StopLinecolliderDongSi2, SignLightAniDONGSI2> {
    JIAKAO_COMPONENT(StopLinecolliderDongSi2)
};
class StopLinecolliderDongSiWalk1 : public HeadStopLine<StopLinecolliderDongSiWalk1, SignWalk> {
    JIAKAO_COMPONENT(StopLinecolliderDongSiWalk1)
};
class StopLinecolliderDongSiWalk2
    : public HeadStopLine<StopLinecolliderDongSiWalk2, SignWalk_hiden_1> {
    JIAKAO_COMPONENT(StopLinecolliderDongSiWalk2)
};
class StopLinecolliderIlbanWalk : public HeadStopLine<StopLinecolliderIlbanWalk, SignWalk_4_2> {
    JIAKAO_COMPONENT(StopLinecolliderIlbanWalk)
};
class StopLinecolliderIlbanWalk2 : public HeadStopLine<StopLinecolliderIlbanWalk2, SignWalk_4_1> {
    JIAKAO_COMPONENT(StopLinecolliderIlbanWalk2)
};
/// No head: `StopLineY` and `StopLineX` stay as the scene set them.
class StopLinecolliderCrossOut : public StopLineVolume {
    JIAKAO_COMPONENT(StopLinecolliderCrossOut)
};

}  // namespace game
