#include "content/flow/portal_kit.h"

#include "content/art/picture.h"
#include "content/city/city_layout.h"
#include "engine/physics/colliders.h"
#include "engine/render/light.h"
#include "engine/render/mesh_builders.h"
#include "engine/render/mesh_renderer.h"
#include "game/flow/portals.h"

namespace content {

namespace render = engine::render;
using engine::Object;
using engine::Vec2;
using engine::Vec3;

namespace {

/// A trigger volume of `size` metres standing on `foot`, turned `yaw` degrees.
template <class Portal>
Object* portal(engine::World& w, Object* parent, const char* name, Vec3 foot, Vec3 size,
               float yaw) {
    Object* o = w.create(name, parent);
    o->set_position({foot.x, foot.y + size.y / 2, foot.z});
    o->set_euler_angles({0, yaw, 0});
    auto* box = o->add<engine::BoxCollider>();
    box->size = size;
    box->is_trigger = true;
    o->add<Portal>();
    return o;
}

/// A white "P" on blue: the parking sign's face.
render::TextureRef parking_face() {
    static const render::TextureRef face = [] {
        art::Picture p(128, 128, {0.1f, 0.3f, 0.75f, 1});
        p.rounded_rect({6, 6}, {122, 122}, 10, {1, 1, 1, 1});
        p.rounded_rect({12, 12}, {116, 116}, 6, {0.1f, 0.3f, 0.75f, 1});
        p.ring({60, 48}, 17, 12, {1, 1, 1, 1});
        p.rounded_rect({28, 20}, {40, 76}, 0, {0.1f, 0.3f, 0.75f, 1});  // the loop's left side
        p.line({46, 30}, {46, 100}, 14, {1, 1, 1, 1});
        return p.texture("parking sign");
    }();
    return face;
}

/// A white arrow on green, pointing out through the gate: the exit sign's face.
render::TextureRef exit_face() {
    static const render::TextureRef face = [] {
        art::Picture p(128, 128, {0.1f, 0.5f, 0.25f, 1});
        p.rounded_rect({6, 6}, {122, 122}, 10, {1, 1, 1, 1});
        p.rounded_rect({12, 12}, {116, 116}, 6, {0.1f, 0.5f, 0.25f, 1});
        p.line({64, 30}, {64, 80}, 16, {1, 1, 1, 1});
        p.triangle({34, 76}, {94, 76}, {64, 104}, {1, 1, 1, 1});
        return p.texture("exit sign");
    }();
    return face;
}

/// A square sign on a post standing on `foot`, its face turned `yaw` degrees from +Z.
void sign(engine::World& w, Object* parent, const char* name, Vec3 foot, float yaw,
          const render::TextureRef& face) {
    static const render::MaterialRef post = render::make_material({0.55f, 0.56f, 0.58f, 1});
    Object* s = w.create(name, parent);
    s->set_position(foot);
    s->set_euler_angles({0, yaw, 0});
    Object* pole = w.create("Post", s);
    pole->set_local_position({0, 1.7f, 0});
    pole->add<render::MeshRenderer>(render::cylinder_mesh(0.06f, 3.4f, 10), post);
    Object* board = w.create("Board", s);
    board->set_local_position({0, 3.2f, 0.08f});
    board->add<render::MeshRenderer>(render::box_mesh({1.6f, 1.6f, 0.06f}),
                                     render::make_material({1, 1, 1, 1}, face));
}

/// A gift box floating over the road under a tall beam, lit so that it shows from afar.
void gift_look(engine::World& w, Object* parent, Vec3 foot) {
    static const render::TextureRef wrap = [] {
        art::Picture p(64, 64, {0.85f, 0.12f, 0.15f, 1});
        p.line({32, 0}, {32, 64}, 10, {1, 0.82f, 0.2f, 1});
        p.line({0, 32}, {64, 32}, 10, {1, 0.82f, 0.2f, 1});
        return p.texture("gift wrap");
    }();
    Object* look = w.create("GiftLook", parent);
    look->set_position(foot);
    Object* box = w.create("GiftBox", look);
    box->set_local_position({0, 1.3f, 0});
    box->set_local_euler_angles({0, 30, 0});
    box->add<render::MeshRenderer>(render::box_mesh(Vec3(1.1f)),
                                   render::make_material({1, 1, 1, 1}, wrap, "Unlit"));
    Object* beam = w.create("GiftBeam", look);
    beam->set_local_position({0, 9, 0});
    beam->add<render::MeshRenderer>(
        render::cylinder_mesh(0.35f, 18, 12),
        render::make_material({1, 0.85f, 0.3f, 0.35f}, nullptr, "Additive", "gift beam"));
    Object* glow = w.create("GiftLight", look);
    glow->set_local_position({0, 2.5f, 0});
    auto* light = glow->add<render::Light>();
    light->color = {1, 0.8f, 0.4f, 1};
    light->intensity = 2;
    light->range = 14;
}

/// How far into the car park `ParkingEnter` stands from the road's edge (metres).
constexpr float kEnterDepth = city::kPavement + 3;

}  // namespace

StartPlace parking_return() {
    using namespace city;
    const Street& east = kStreets[1];
    const Vec2 at = on_street(east, -1, kParkingAt, east.section.half_width() + 1);
    return {{at.x, 0.05f, at.y}, 90};
}

void add_city_portals(engine::World& w) {
    using namespace city;
    Object* root = w.create("FreeDrivePortals");

    // The car park beside the east road (on the right going south): the volume just inside
    // its driveway, the sign on the pavement beside it, facing the road.
    const Street& east = kStreets[1];
    const float hw = east.section.half_width();
    const Vec2 in = on_street(east, -1, kParkingAt, hw + kEnterDepth);
    portal<game::ParkingEnter>(w, root, "ParkingEnter", {in.x, 0, in.y}, {2, 3, kParkingWidth}, 0);
    // On the side traffic comes from, turned towards it.
    const Vec2 post = on_street(east, -1, kParkingAt + kParkingWidth / 2 + 1, hw + 1.5f);
    sign(w, root, "ParkingSign", {post.x, 0, post.y}, 45, parking_face());

    // The gifts: at quiet ends of streets the road test never drives.
    struct Gift {
        const char* name;
        Object* (*make)(engine::World&, Object*, const char*, Vec3, Vec3, float);
        Vec2 at;
    };
    const Gift gifts[] = {
        {"CarGift", portal<game::CarGift>,
         on_street(kStreets[3], -1, 14, lane_centre(kStreets[3].section, 2))},
        {"CarGift_Bike", portal<game::CarGift_Bike>,
         on_street(east, -1, 14, lane_centre(east.section, 2))},
    };
    for (const Gift& g : gifts) {
        g.make(w, root, g.name, {g.at.x, 0, g.at.y}, {4, 3, 4}, 0);
        gift_look(w, root, {g.at.x, 0, g.at.y});
    }
}

void add_parking_exit(engine::World& w, Vec3 gate, float width) {
    Object* root = w.create("ParkingExitPortal");
    portal<game::ParkingExit>(w, root, "ParkingExit", {gate.x, gate.y, gate.z + 1.2f},
                              {width, 3, 2}, 0);
    sign(w, root, "ExitSign", {gate.x - width / 2 - 1.5f, gate.y, gate.z + 1}, 0, exit_face());
}

}  // namespace content
