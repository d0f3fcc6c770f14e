#pragma once
// The thirteen pedestrian signal heads. They share one two-phase cycle (pedestrian_signal.h)
// and differ in their display, their stop time, how their timer test reads the count-down,
// and what being enabled does. The stop times make each member's cycle as long as that of
// the vehicle heads it stands beside: 76 s stop with the 96 s road heads, 44 s with the 64 s
// three-way heads, 24 s with the 44 s skills-yard head.
#include "game/traffic/pedestrian_signal.h"

namespace game {

/// Every field the member has, under its own name.
template <class Head>
void describe_pedestrian(engine::TypeBuilder<Head>& t) {
    using engine::Animator;
    using engine::Ref;
    using engine::render::MeshRenderer;
    t.template field<float>("mytimerSign", &Head::mytimerSign)
        .template field<float>("vPos", &Head::vPos);
    if constexpr (std::is_base_of_v<SignObjects, Head>)
        t.template field<ObjRef>("HidenSignUp", &Head::HidenSignUp)
            .template field<ObjRef>("HidenSignDown", &Head::HidenSignDown);
    if constexpr (std::is_base_of_v<WalkingFigure, Head>)
        t.template field<ObjRef>("BlueBoy", &Head::BlueBoy)
            .template field<Ref<Animator>>("BoyMoveAnim", &Head::BoyMoveAnim)
            .template field<Ref<Animator>>("BoyWalkAnim", &Head::BoyWalkAnim);
    if constexpr (std::is_base_of_v<WalkLamp, Head>)
        t.template field<Ref<MeshRenderer>>("WalkR", &Head::WalkR);
    if constexpr (std::is_base_of_v<GetRenderLamp, Head>)
        t.template field<Ref<MeshRenderer>>("GetRender", &Head::GetRender);
    if constexpr (std::is_base_of_v<WaitingCueFlag, Head>)
        t.template field<int>("switchT", &Head::switchT)
            .template field<float>("WalkLine", &Head::WalkLine);
}

/// Beside the road heads. Enabled: walk with 20 s left, the figure walking.
class SignWalk : public PedestrianSignal<SignWalk>,
                 public SignObjects,
                 public WalkingFigure,
                 public WaitingCueFlag {
    JIAKAO_COMPONENT(SignWalk)
  public:
    static constexpr PedestrianRules kRules{76, true, true};
    void on_enable() override;
};

/// Beside the three-way turning head. Enabled: walk with no time left, so the first frame
/// with elapsed time turns it to don't walk; the first-walk cue 4 s later then finds don't
/// walk and leaves the figure hidden.
class SignWalk_3Way_L : public PedestrianSignal<SignWalk_3Way_L>,
                        public SignObjects,
                        public WalkingFigure,
                        public WaitingCueFlag {
    JIAKAO_COMPONENT(SignWalk_3Way_L)
  public:
    static constexpr PedestrianRules kRules{44, false, false};
    void on_enable() override;
    void on_disable() override { cancel_invoke("FirstWalk"); }
    /// 4 s after enabling: the figure sets off if the head still shows walk.
    void FirstWalk();
};

/// Beside the three-way through head. Enabled: walk with 24 s left; the figure sets off 4 s
/// later if the head still shows walk.
class SignWalk_3Way_L_2 : public PedestrianSignal<SignWalk_3Way_L_2>,
                          public SignObjects,
                          public WalkingFigure,
                          public WaitingCueFlag {
    JIAKAO_COMPONENT(SignWalk_3Way_L_2)
  public:
    static constexpr PedestrianRules kRules{44, false, false};
    void on_enable() override;
    void on_disable() override { cancel_invoke("FirstWalk"); }
    void FirstWalk();
};

/// A lamp-texture head of the three-way junction on its own material copy; runs from the
/// scene's values.
class SignWalk_3Way_L2 : public PedestrianSignal<SignWalk_3Way_L2>,
                         public WalkLamp,
                         public WaitingCueFlag {
    JIAKAO_COMPONENT(SignWalk_3Way_L2)
  public:
    static constexpr PedestrianRules kRules{44, false, false};
    static constexpr bool kOwnMaterial = true;
};

/// Enabled: 48 s left in the current phase, figure reset.
class SignWalk_4_1 : public PedestrianSignal<SignWalk_4_1>,
                     public SignObjects,
                     public WalkingFigure,
                     public WaitingCueFlag {
    JIAKAO_COMPONENT(SignWalk_4_1)
  public:
    static constexpr PedestrianRules kRules{76, false, true};
    void on_enable() override;
};

/// The lamp-texture twin of SignWalk_4_1, on a shared material.
class SignWalk_4_1_2 : public PedestrianSignal<SignWalk_4_1_2>,
                       public GetRenderLamp,
                       public WaitingCueFlag {
    JIAKAO_COMPONENT(SignWalk_4_1_2)
  public:
    static constexpr PedestrianRules kRules{76, false, true};
    static constexpr bool kOwnMaterial = false;
    void on_enable() override;
};

/// Enabled: 72 s left in the current phase, figure reset.
class SignWalk_4_2 : public PedestrianSignal<SignWalk_4_2>,
                     public SignObjects,
                     public WalkingFigure,
                     public WaitingCueFlag {
    JIAKAO_COMPONENT(SignWalk_4_2)
  public:
    static constexpr PedestrianRules kRules{76, false, true};
    void on_enable() override;
};

/// The lamp-texture twin of SignWalk_4_2, on a shared material.
class SignWalk_4_2_2 : public PedestrianSignal<SignWalk_4_2_2>,
                       public GetRenderLamp,
                       public WaitingCueFlag {
    JIAKAO_COMPONENT(SignWalk_4_2_2)
  public:
    static constexpr PedestrianRules kRules{76, false, true};
    static constexpr bool kOwnMaterial = false;
    void on_enable() override;
};

/// The skills-yard crosswalk lamp on its own material copy; runs from the scene's values and
/// has no waiting cue.
class SignWalk_Ginung : public PedestrianSignal<SignWalk_Ginung>, public WalkLamp {
    JIAKAO_COMPONENT(SignWalk_Ginung)
  public:
    static constexpr PedestrianRules kRules{24, false, false};
    static constexpr bool kOwnMaterial = true;
};

/// A figure without a lamp. Enabled: walk with 20 s left, the figure walking.
class SignWalk_hiden_1 : public PedestrianSignal<SignWalk_hiden_1>,
                         public WalkingFigure,
                         public WaitingCueFlag {
    JIAKAO_COMPONENT(SignWalk_hiden_1)
  public:
    static constexpr PedestrianRules kRules{76, true, true};
    void on_enable() override;
};

/// A lamp texture on a shared material with a figure. Its figure is reset when the scene
/// starts; timer and phase come from the scene.
class SignWalk_New : public PedestrianSignal<SignWalk_New>,
                     public WalkLamp,
                     public WalkingFigure,
                     public WaitingCueFlag {
    JIAKAO_COMPONENT(SignWalk_New)
  public:
    static constexpr PedestrianRules kRules{76, false, false};
    static constexpr bool kOwnMaterial = false;
    void on_start() override { figure_reset(); }
};

/// A lamp texture on a shared material. Enabled: walk with 20 s left.
class SignWalk1 : public PedestrianSignal<SignWalk1>, public WalkLamp, public WaitingCueFlag {
    JIAKAO_COMPONENT(SignWalk1)
  public:
    static constexpr PedestrianRules kRules{76, true, true};
    static constexpr bool kOwnMaterial = false;
    void on_enable() override;
};

/// A lamp texture on a shared material; runs from the scene's values, no waiting cue.
class SignWalk2 : public PedestrianSignal<SignWalk2>, public WalkLamp {
    JIAKAO_COMPONENT(SignWalk2)
  public:
    static constexpr PedestrianRules kRules{76, false, true};
    static constexpr bool kOwnMaterial = false;
};

}  // namespace game
