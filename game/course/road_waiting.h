#pragma once
// The waiting volumes before a road signal. A car standing in one must be in N with the brake
// held (else penalty 22 every 6 s), and must pull away within its allowance once its head
// shows go (else penalty 23). `GamjumLinecollider1` reads the lamp's texture offset and counts
// only the player car; the three `GamjumLinecolliderNChk` members read their head's `vPos`
// and count any body.
#include "engine/render/mesh_renderer.h"
#include "game/cockpit/gear_swich.h"
#include "game/cockpit/scene_juhang.h"
#include "game/course/body_touches.h"
#include "game/course/road_links.h"
#include "game/traffic/vehicle_heads.h"
#include "game/vehicle/car_controle_script_android.h"

namespace game {

/// The shared behaviour of the waiting volumes (not a component type of its own).
class WaitingVolume : public engine::Component {
  public:
    Ref<SceneJuhang> imt4;
    Ref<GearSwich> imt3;
    Ref<CarControleScriptAndroid> imt;  ///< the player car
    int CollName = 0;                   ///< `RoadLine::WaitingPlace` marks a waiting volume
    int CollName2 = 0;                  ///< `WaitingGo`: which code means go
    float mytimer6 = 5;                 ///< seconds of standstill left before penalty 22
    float mytimer20;                    ///< seconds left to pull away on go (penalty 23)
    float StopLineY = 0;                ///< the code read at the last stay
    float StopLineX = 0;                ///< kept for scenes that set it; nothing reads it

    void fixed_update() override { touches_.next_step(); }
    void on_trigger_enter(engine::Object& other) override;
    void on_trigger_stay(engine::Object& other) override;
    void on_trigger_leave(engine::Object& other) override;

  protected:
    /// `departure` is the departure allowance (s), also what `mytimer20` starts from.
    WaitingVolume(float departure, bool main_car_only)
        : mytimer20(departure), departure_(departure), main_car_only_(main_car_only) {}

    /// The code this member watches; false when it has nothing to read.
    virtual bool read_go(float& code) = 0;
    course::RoadLinks& links() { return links_; }

    template <class Self>
    static void describe_volume(engine::TypeBuilder<Self>& t) {
        t.template field<Ref<SceneJuhang>>("imt4", &Self::imt4)
            .template field<Ref<GearSwich>>("imt3", &Self::imt3)
            .template field<Ref<CarControleScriptAndroid>>("imt", &Self::imt)
            .template field<Ref<typename Self::HeadType>>("imtS", &Self::imtS)
            .template field<int>("CollName", &Self::CollName)
            .template field<int>("CollName2", &Self::CollName2)
            .template field<float>("mytimer6", &Self::mytimer6)
            .template field<float>("mytimer20", &Self::mytimer20)
            .template field<float>("StopLineY", &Self::StopLineY)
            .template field<float>("StopLineX", &Self::StopLineX);
    }

  private:
    /// `body` (nullptr: none) is judged here.
    bool counts(const engine::Object* body) const;
    void standstill(float dt);
    void departure(float dt);

    float departure_;
    bool main_car_only_;
    course::BodyTouches touches_;
    course::RoadLinks links_;
};

/// A waiting volume under a head of type `Head`.
template <class Head>
class HeadWaiting : public WaitingVolume {
  public:
    using HeadType = Head;
    Ref<Head> imtS;

  protected:
    using WaitingVolume::WaitingVolume;
};

/// Watches a lamp's texture (`UpC`); its head field is kept but not read.
class GamjumLinecollider1 : public HeadWaiting<SignLightAniILBAN> {
    JIAKAO_COMPONENT(GamjumLinecollider1)
  public:
    GamjumLinecollider1() : HeadWaiting(20, true) {}
    Ref<render::MeshRenderer> UpC;  ///< the lamp whose texture offset (its y) is read

  protected:
    bool read_go(float& code) override;
};

/// Members reading their head's `vPos`.
template <class Head>
class PhaseWaiting : public HeadWaiting<Head> {
  protected:
    PhaseWaiting() : HeadWaiting<Head>(30, false) {}
    bool read_go(float& code) override {
        const Head* h = this->links().need(*this, this->imtS, "imtS");
        if (h) code = h->vPos;
        return h != nullptr;
    }
};

class GamjumLinecolliderNChk1 : public PhaseWaiting<SignLightAniILBAN> {
    JIAKAO_COMPONENT(GamjumLinecolliderNChk1)
};
class GamjumLinecolliderNChk2 : public PhaseWaiting<SignLightAniDONGSI1> {
    JIAKAO_COMPONENT(GamjumLinecolliderNChk2)
};
class GamjumLinecolliderNChk3 : public PhaseWaiting<SignLightAniDONGSI2> {
    JIAKAO_COMPONENT(GamjumLinecolliderNChk3)
};

}  // namespace game
