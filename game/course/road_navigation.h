#pragma once
// The navigation route: junction arms that check the way taken against the prompt, the
// prompt points that show and speak the next instruction, and the volumes ending a prompt.
#include <array>

#include "engine/anim/animator.h"
#include "engine/ui/graphic.h"
#include "engine/ui/text.h"
#include "game/cockpit/scene_juhang.h"
#include "game/course/body_touches.h"
#include "game/course/road_links.h"

namespace game {

/// The arms of a junction on the route, 1 to 4 around it, 5 the U-turn place.
enum class Arm : int { None = 0, A1 = 1, A2 = 2, A3 = 3, A4 = 4, Uturn = 5 };

/// Navigation instructions (`SceneJuhang::NaviVar`, `NaviColl::NaviNum`).
enum class NaviTurn : int { None = 0, Left = 1, Right = 2, Straight = 3, Uturn = 4 };

/// A junction arm: marks where the car came in or goes out, and an exit against the prompt
/// costs penalty 36.
class CourseOutCk : public engine::Component {
    JIAKAO_COMPONENT(CourseOutCk)
  public:
    Ref<SceneJuhang> imt4;
    int CollInN = 0;   ///< arm written as the entry arm (`Arm`; 0: none)
    int CollOutN = 0;  ///< arm written as the exit arm (`Arm`; 0: none)

    void fixed_update() override { touches_.next_step(); }
    void on_trigger_enter(engine::Object& other) override;
    void on_trigger_leave(engine::Object& other) override;

    /// Whether leaving by `out`, having come in on `in`, goes against instruction `turn`.
    static bool wrong_way(Arm in, Arm out, NaviTurn turn);

  private:
    course::BodyTouches touches_;
    course::RoadLinks links_;
};

/// A prompt point: the car reaching it announces the distance and the instruction.
class NaviColl : public engine::Component {
    JIAKAO_COMPONENT(NaviColl)
  public:
    int CollN = 0;                   ///< distance code: 10, 150 or 300 (others announce none)
    Ref<ui::Text> Mtext;             ///< the distance label
    Ref<engine::Animator> NaviAnim;  ///< bool parameter "Open" slides the panel in
    ui::SpriteRef NaviSprite1, NaviSprite2, NaviSprite3,
        NaviSprite4;            ///< left, right, straight, U-turn
    Ref<ui::Image> NaviObject;  ///< shows the arrow
    ObjRef NaviObject2;         ///< the prompt panel
    int NaviNum = 0;            ///< the instruction (`NaviTurn`)
    Ref<SceneJuhang> imt4;
    int Navi2 = 0;  ///< given to the examiner's `Navi2Var`

    /// Slides the panel out.
    void NaviOff();
    /// Hides the panel.
    void NaviOff2();

    void on_trigger_enter(engine::Object& other) override;

  private:
    course::BodyTouches touches_;
    course::RoadLinks links_;
};

/// The end of a prompt: any body but the AI traffic leaving it has the examiner show and speak the
/// close.
class Navi2onoff : public engine::Component {
    JIAKAO_COMPONENT(Navi2onoff)
  public:
    Ref<SceneJuhang> imt4;

    void on_trigger_enter(engine::Object& other) override;
    void on_trigger_leave(engine::Object& other) override;

  private:
    course::BodyTouches touches_;
    course::RoadLinks links_;
};

}  // namespace game
