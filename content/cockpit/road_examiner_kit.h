#pragma once
// The road-test examiner of the road-course scene: the `SceneJuhang` object with its sounds,
// its penalty panel, the road-test score, the navigation picture, and the navigation prompt
// panel the course's navigation volumes show (distance, arrow, its animator and the four
// arrow pictures).
#include <array>

#include "content/cockpit/cockpit_kit.h"
#include "engine/anim/animator.h"
#include "engine/core/world.h"
#include "engine/ui/graphic.h"
#include "engine/ui/text.h"
#include "engine/ui/texture.h"
#include "game/cockpit/scene_juhang.h"

namespace content {

struct RoadExaminer {
    game::SceneJuhang* examiner = nullptr;
    engine::Object* NaviObject2 = nullptr;    ///< the prompt panel, hidden until a volume shows it
    engine::ui::Text* Mtext = nullptr;        ///< the distance on the prompt panel
    engine::ui::Image* NaviObject = nullptr;  ///< the arrow on the prompt panel
    engine::Animator* NaviAnim = nullptr;     ///< the prompt panel's animator, bool "Open"
    /// Arrow pictures: left, right, straight on, U-turn (`NaviSprite1`..`NaviSprite4`).
    std::array<engine::ui::SpriteRef, 4> NaviSprite;
};

/// Builds the road-test examiner on the cockpit's canvas, wired to its controller and to
/// `main_car` (the player car, whose tag decides whether penalties count). The scene then
/// sets the car-side references (`imt5`) and wires the navigation volumes to the result.
RoadExaminer add_road_examiner(engine::World& w, const Cockpit& cockpit, engine::Object* main_car);

}  // namespace content
