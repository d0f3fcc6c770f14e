#pragma once
// Scenery made in the modelling tool (tools/models/scenery.py, assets/models/*.glb), placed
// by the scenes: buildings, trees, fences, cones, lamp posts, the examination office and
// the spectators' stand. A model's file is read the first time a scene places it; every
// later copy shares that load's meshes and materials.
#include <cstdint>

#include "engine/core/world.h"

namespace content::kit {

/// The models, one row each in the table of scenery_models.cpp.
enum class Model : uint8_t {
    BuildingBlock,  ///< five floors of flats, 16 × 11 m
    BuildingTower,  ///< a ten-floor office tower, 14 × 14 m
    BuildingHouse,  ///< a two-floor shop house with a gable roof, 10 × 8 m
    ExamOffice,     ///< the examination office, 30 × 10 m (its name: exam_office())
    Stand,          ///< the spectators' stand, 16 × 4.5 m
    TreeBroad,
    TreePine,
    Fence,        ///< one 5 m section along its x (fence_line() lays runs)
    TrafficCone,  ///< 0.7 m
    LampPost,     ///< 8 m, its arm and lamp reaching forward
};

/// A copy of `model` standing on `foot`, its front (the model's +Z) turned `yaw` degrees
/// about +Y, the model grown by `scale` (its own x, y, z). Named by its row ("Building",
/// "ExamOffice", "Stand", "Tree", "Fence", "Cone", "LampPost"). Solid where the real thing
/// stops a car: a box over a building's, the office's or the stand's walls, a lamp post's
/// pole; trees, fences and cones are not.
engine::Object* place_model(engine::World& w, engine::Object* parent, Model model,
                            engine::Vec3 foot, float yaw, engine::Vec3 scale = engine::Vec3(1));
/// The box a copy of `model` fills at scale 1 (metres, its own x, y, z): the walls of the
/// buildings, the office and the stand; zero for the pieces that are not solid (and the lamp
/// post's pole).
engine::Vec3 model_size(Model model);
/// A run of fence sections from `a` to `b` (x, z on the ground at height `ground`): whole
/// sections, stretched a little to end exactly at `b`. Under an object named "Fence".
engine::Object* fence_line(engine::World& w, engine::Object* parent, engine::Vec2 a, engine::Vec2 b,
                           float ground);
/// The examination office ("ExamOffice") with its name "驾驶人考试中心" on the board over
/// its front ("ExamOffice/Sign").
engine::Object* exam_office(engine::World& w, engine::Object* parent, engine::Vec3 foot, float yaw);

}  // namespace content::kit
