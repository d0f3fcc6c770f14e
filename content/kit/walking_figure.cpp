/*
 * Builds a boxy figure moved by two separate animators: one on `BlueBoy` shifts it along the
 * anchor's +Z, the other on its child `Body` swings the limbs, so neither writes what the other
 * does. Clip tracks find the limbs by child name, so the names given to `limb` and to the tracks
 * must match. Both controllers are steered by bools that start false, and the figure starts
 * inactive.
 */
#include "content/kit/walking_figure.h"

#include <memory>

#include "engine/render/mesh_builders.h"
#include "engine/render/mesh_renderer.h"

namespace content::kit {

using engine::AnimationClip;
using engine::AnimProperty;
using engine::Object;
using engine::Vec3;
using engine::Vec4;
namespace render = engine::render;

namespace {

constexpr float kWalkingSpeed = 1.3f;  // metres per second
// The legs are `kHip` long and hang from that height, which puts the feet at 0.
constexpr float kHip = 0.62f, kShoulder = 1.02f;

engine::AnimationClipRef clip(const char* name, bool loop, std::vector<AnimationClip::Track> t) {
    auto c = std::make_shared<AnimationClip>();
    c->name = name;
    c->loop = loop;
    c->tracks = std::move(t);
    return c;
}

/// A swing about x of `degrees` each way, once a second, starting forward or backward.
AnimationClip::Track swing(const char* path, float degrees) {
    // First and last keys are equal, so the looping clip has no jump; opposite signs for the left
    // and right limbs make them alternate.
    return {path,
            AnimProperty::LocalRotation,
            {{0, Vec4(0)},
             {0.25f, {degrees, 0, 0, 0}},
             {0.5f, Vec4(0)},
             {0.75f, {-degrees, 0, 0, 0}},
             {1, Vec4(0)}}};
}
// A single key at zero puts a limb straight again when walking ends in mid-swing.
AnimationClip::Track upright(const char* path) {
    return {path, AnimProperty::LocalRotation, {{0, Vec4(0)}}};
}

/// A limb hanging from a pivot at `pivot`, `length` metres long.
void limb(engine::World& w, Object* body, const char* name, Vec3 pivot, Vec3 size,
          const render::MaterialRef& m) {
    // Turning the pivot swings the box about its top end, because the box hangs half its length
    // below.
    Object* p = w.create(name, body);
    p->set_local_position(pivot);
    Object* part = w.create("part", p);
    part->set_local_position({0, -size.y / 2, 0});
    part->add<render::MeshRenderer>(render::box_mesh(size), m);
}

}  // namespace

Figure walking_figure(engine::World& w, Object* parent, Vec3 kerb, Vec3 far_kerb) {
    // Made on the first call and shared by the figures built later.
    static const auto shirt = render::make_material({0.12f, 0.32f, 0.86f, 1});
    static const auto trousers = render::make_material({0.08f, 0.12f, 0.3f, 1});
    static const auto skin = render::make_material({0.94f, 0.76f, 0.62f, 1});

    // Heights drop out, so the anchor stays level. Kerbs no more than 1 mm apart give no usable
    // direction, and the anchor then keeps its rotation.
    Vec3 across{far_kerb.x - kerb.x, 0, far_kerb.z - kerb.z};
    const float length = glm::length(across);
    Object* anchor = w.create("Crossing", parent);
    anchor->set_position(kerb);
    if (length > 1e-3f) anchor->set_rotation(engine::look_rotation(across));

    Figure f;
    f.BlueBoy = w.create("BlueBoy", anchor);
    Object* body = w.create("Body", f.BlueBoy);
    Object* torso = w.create("torso", body);
    torso->set_local_position({0, (kHip + kShoulder) / 2 + 0.02f, 0});
    torso->add<render::MeshRenderer>(render::box_mesh({0.34f, kShoulder - kHip + 0.06f, 0.2f}),
                                     shirt);
    Object* head = w.create("head", body);
    head->set_local_position({0, kShoulder + 0.17f, 0});
    head->add<render::MeshRenderer>(render::box_mesh(Vec3(0.22f)), skin);
    limb(w, body, "LegL", {-0.09f, kHip, 0}, {0.13f, kHip, 0.15f}, trousers);
    limb(w, body, "LegR", {0.09f, kHip, 0}, {0.13f, kHip, 0.15f}, trousers);
    limb(w, body, "ArmL", {-0.22f, kShoulder, 0}, {0.09f, 0.46f, 0.1f}, shirt);
    limb(w, body, "ArmR", {0.22f, kShoulder, 0}, {0.09f, 0.46f, 0.1f}, shirt);

    auto moves = std::make_shared<engine::AnimatorController>();
    // An 8 m crossing takes 8 / 1.3 = 6.15 s; the floor of 0.1 s keeps the clip's two keys apart
    // in time when the kerbs coincide.
    const float crossing_time = std::max(length / kWalkingSpeed, 0.1f);
    moves->states = {
        {"Idle", nullptr},
        {"Move", clip("cross", false,
                      {{"",
                        AnimProperty::LocalPosition,
                        {{0, Vec4(0)}, {crossing_time, {0, 0, length, 0}}}}})},
        {"Stop", clip("wait", false, {{"", AnimProperty::LocalPosition, {{0, {0, 0, -0.5f, 0}}}}})},
    };
    // The conditions exclude one another: with both bools set only "Move" matches, so walking wins
    // over waiting.
    moves->transitions = {{"", "Move", {{"Move", true}}},
                          {"", "Stop", {{"Stop", true}, {"Move", false}}},
                          {"", "Idle", {{"Move", false}, {"Stop", false}}}};
    moves->parameters = {{"Move", false}, {"Stop", false}};
    f.move = f.BlueBoy->add<engine::Animator>();
    f.move->controller = moves;

    auto steps = std::make_shared<engine::AnimatorController>();
    steps->states = {
        {"Stand", clip("stand", false,
                       {upright("LegL"), upright("LegR"), upright("ArmL"), upright("ArmR")})},
        {"Walk",
         clip("walk", true,
              {swing("LegL", 28), swing("LegR", -28), swing("ArmL", -22), swing("ArmR", 22)})},
    };
    steps->transitions = {{"", "Walk", {{"WALK", true}}}, {"", "Stand", {{"WALK", false}}}};
    steps->parameters = {{"WALK", false}};
    f.walk = body->add<engine::Animator>();
    f.walk->controller = steps;

    f.BlueBoy->set_active(false);
    return f;
}

}  // namespace content::kit
