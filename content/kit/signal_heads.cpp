/*
 * Assembles traffic and pedestrian signals from a pole, a housing, textured quads and the game
 * component that runs the head. A vehicle head is either one quad whose texture offset selects the
 * phase, or a row of lenses with separate lit objects wired to the component's fields. A
 * pedestrian head gets its displays, and where needed a walking figure, according to the base
 * classes of its type. Both builders work inside a world batch, so the references are in place
 * before the component's handlers run.
 */
#include "content/kit/signal_heads.h"

#include <type_traits>
#include <vector>

#include "content/kit/signal_art.h"
#include "content/kit/walking_figure.h"
#include "engine/render/mesh_builders.h"
#include "engine/render/mesh_renderer.h"

namespace content::kit {

using engine::Object;
using engine::Vec2;
using engine::Vec3;
namespace render = engine::render;

namespace {

constexpr float kSlot = 0.28f;  // lamp diameter, metres
constexpr float kGap = 0.05f;   // between lamps and round the edge
constexpr float kHousingDepth = 0.22f;
// Lens quads sit 4 mm in front of this plane and lit quads 8 mm, so neither flickers against the
// surface behind it.
constexpr float kFront = kHousingDepth / 2;

const render::MaterialRef& pole_material() {
    static const auto m =
        render::make_material({0.32f, 0.34f, 0.36f, 1}, nullptr, "Standard", "signal pole");
    return m;
}
const render::MaterialRef& housing_material() {
    static const auto m =
        render::make_material({0.06f, 0.06f, 0.07f, 1}, nullptr, "Standard", "signal housing");
    return m;
}

/// One lamp-atlas material per image, shared by every lamp that shows it.
render::MaterialRef lamp_material(Vec2 image) {
    // Images are compared exactly, which works because callers pass the constants of the lamp
    // namespace. The result is returned by value since the vector may move its elements as it
    // grows. Changing a material's offset would change every lamp that shows it.
    static std::vector<std::pair<Vec2, render::MaterialRef>> made;
    for (const auto& [at, m] : made)
        if (at == image) return m;
    made.emplace_back(image, atlas_material(lamp_atlas(), kLampCell, image, "signal lamp"));
    return made.back().second;
}
const render::MaterialRef& crossing_material(Vec2 image) {
    static const auto walk = atlas_material(crossing_atlas(), kCrossingCell, kWalkImage, "walk");
    static const auto stop = atlas_material(crossing_atlas(), kCrossingCell, kStopImage, "stop");
    // An image other than kWalkImage gives the standing figure. These two materials are shared, so
    // heads that use them switch objects on and off and leave the offset alone.
    return image == kWalkImage ? walk : stop;
}

/// A 1 m square facing the object's forward (+Z), its picture the right way round as seen
/// from the front, where local +X is on the viewer's left.
const render::MeshRef& unit_quad() {
    static const auto m = render::indexed_mesh(
        {{-0.5f, -0.5f, 0}, {0.5f, -0.5f, 0}, {0.5f, 0.5f, 0}, {-0.5f, 0.5f, 0}},
        {0, 1, 2, 0, 2, 3}, {{1, 0}, {0, 0}, {0, 1}, {1, 1}});
    return m;
}

// The shared unit quad is scaled to `size`, so displays of different sizes need no mesh of their
// own.
Object* quad(engine::World& w, Object* parent, const char* name, Vec3 at, Vec2 size,
             const render::MaterialRef& m) {
    Object* o = w.create(name, parent);
    o->set_local_position(at);
    o->set_local_scale({size.x, size.y, 1});
    o->add<render::MeshRenderer>(unit_quad(), m);
    return o;
}

/// A pole at `foot` turned `yaw` degrees with a housing of `size` on top; returns the pole
/// root and the housing.
std::pair<Object*, Object*> pole_and_housing(engine::World& w, Object* parent, const char* name,
                                             Vec3 foot, float yaw, float height, Vec3 size) {
    Object* root = w.create("SignalPole", parent);
    root->set_position(foot);
    root->set_euler_angles({0, yaw, 0});
    Object* pole = w.create("pole", root);
    // The pole stands behind the housing: its radius of 0.07 and the offset of 0.08 leave 1 cm
    // between them.
    pole->set_local_position({0, height / 2, -size.z / 2 - 0.08f});
    pole->add<render::MeshRenderer>(render::cylinder_mesh(0.07f, height, 12), pole_material());
    Object* housing = w.create(name, root);
    // The housing's bottom edge is 10 cm below the pole's top. With height 3.2 and a box 0.38
    // tall, its centre is at 3.29 and its bottom at 3.1.
    housing->set_local_position({0, height + size.y / 2 - 0.1f, 0});
    housing->add<render::MeshRenderer>(render::box_mesh(size), housing_material());
    return {root, housing};
}

/// Points the reflected reference field `field` of `c` at `target`.
void wire(engine::World& w, engine::Component& c, const char* field, engine::Entity& target) {
    // The field is looked up by name at run time, so a misspelt name compiles. It is reported in
    // the log, the reference stays unset and building goes on.
    const engine::FieldInfo* f = c.type().field(field);
    if (!f || !f->set(c, engine::Value(engine::EntityRef{target.id()})))
        w.log().error(std::string("signal kit: cannot wire ") + c.type().name + "." + field);
}

// What a lamp-object head looks like: an unlit lens per slot (left to right as the driver
// sees them) and, per lamp field, the lit images it puts over the slots.
struct LampQuad {
    // An index into HeadArt's lenses, not a column of the atlas.
    int slot;
    Vec2 image;
};
struct LampArt {
    // Serves both as the component's field name and as the name of the object made for it, so it
    // must match the field exactly.
    const char* field;
    std::vector<LampQuad> quads;
};
struct HeadArt {
    std::vector<Vec2> lenses;
    std::vector<LampArt> lamps;
};

// The branch is chosen at compile time from the head's type. The assertion in the last one stops a
// head without a description from silently getting another head's lamps.
template <class Head>
HeadArt head_art() {
    using namespace lamp;
    if constexpr (std::is_same_v<Head, game::SignLightAniILBAN>) {
        // A field stands for a whole picture and not for a single lamp. Ilban_R_Left lights red in
        // slot 0 and the arrow in slot 2, so red has its own quad in three of these objects.
        return {{kUnlitRed, kUnlitYellow, kUnlitArrow, kUnlitGreen},
                {{"Ilban_R", {{0, kRed}}},
                 {"Ilban_Y", {{1, kYellow}}},
                 {"Ilban_R_Left", {{0, kRed}, {2, kGreenArrow}}},
                 {"Ilban_G", {{3, kGreen}}},
                 {"Ilban_R_Y", {{0, kRed}, {1, kYellow}}}}};
    } else if constexpr (std::is_base_of_v<game::DongsiSignal<Head>, Head>) {
        // The arrow and the full green share one object here, so they light and go out together.
        return {{kUnlitRed, kUnlitYellow, kUnlitArrow, kUnlitGreen},
                {{"Ilban_R", {{0, kRed}}},
                 {"Ilban_Y", {{1, kYellow}}},
                 {"Dongsi_Left_G", {{2, kGreenArrow}, {3, kGreen}}}}};
    } else if constexpr (std::is_same_v<Head, game::SignLightAni_3Way_L>) {
        return {{kUnlitRed, kUnlitYellow, kUnlitArrow},
                {{"HidenSignLeft_R_Left", {{0, kRed}, {2, kGreenArrow}}},
                 {"HidenSignLeft_Y", {{1, kYellow}}},
                 {"HidenSignLeft_R", {{0, kRed}}}}};
    } else {
        static_assert(std::is_same_v<Head, game::SignLightAni_3Way_L2>);
        return {{kUnlitRed, kUnlitYellow, kUnlitGreen},
                {{"HidenSignLeft_R", {{0, kRed}}},
                 {"HidenSignLeft_Y", {{1, kYellow}}},
                 {"HidenSignLeft_G", {{2, kGreen}}}}};
    }
}

/// Slot 0 is on the driver's left, at the housing's +X.
float slot_x(int slot, int slots) {
    // With four slots the width is 4 × 0.33 + 0.05 = 1.37, so slot 0 lies at x 0.495 and slot 3 at
    // -0.495.
    const float width = static_cast<float>(slots) * (kSlot + kGap) + kGap;
    return width / 2 - kGap - kSlot / 2 - static_cast<float>(slot) * (kSlot + kGap);
}

template <class Head>
Head* lamp_head(engine::World& w, Object* housing) {
    const HeadArt art = head_art<Head>();
    const int slots = static_cast<int>(art.lenses.size());
    // Unlit lenses stay visible all the time; a lit quad covers its lens from 4 mm in front when
    // its object is active.
    for (int i = 0; i < slots; ++i)
        quad(w, housing, "lens", {slot_x(i, slots), 0, kFront + 0.004f}, Vec2(kSlot),
             lamp_material(art.lenses[static_cast<size_t>(i)]));
    auto* head = housing->add<Head>();
    for (const LampArt& l : art.lamps) {
        Object* lamp_obj = w.create(l.field, housing);
        for (const LampQuad& q : l.quads)
            quad(w, lamp_obj, "lit", {slot_x(q.slot, slots), 0, kFront + 0.008f}, Vec2(kSlot),
                 lamp_material(q.image));
        lamp_obj->set_active(false);  // the head lights its lamps when enabled
        wire(w, *head, l.field, *lamp_obj);
    }
    using game::SignalPhase;
    // Sets the starting phase: green for this type and red for the DongsiSignal heads. The 3Way
    // heads keep the component's own initial value.
    if constexpr (std::is_same_v<Head, game::SignLightAniILBAN>)
        head->vPos = Head::code(SignalPhase::Green);
    if constexpr (std::is_base_of_v<game::DongsiSignal<Head>, Head>)
        head->vPos = Head::code(SignalPhase::Red);
    return head;
}

}  // namespace

// Updates the component's state and its picture together. The phase code doubles as the v offset
// of a lamp atlas band, so 0.78 shows the red one. Without a renderer just the state changes. The
// material must belong to this head alone, as the one made in vehicle_signal does.
void set_phase(game::SignLightAniDONGSI_Ginung& head, float code, float seconds) {
    head.vPos = code;
    head.mytimerSign = seconds;
    if (auto* r = head.object().get<render::MeshRenderer>())
        r->material()->set_texture_offset(render::kMainTex, {0, code});
}

// Finds the phase's code in the head's cycle. A phase that the cycle lacks leaves the head
// unchanged.
void set_phase(game::SignLightAniDONGSI_Ginung& head, game::SignalPhase phase, float seconds) {
    for (const game::VehiclePhase& p : game::SignLightAniDONGSI_Ginung::kCycle)
        if (p.phase == phase) set_phase(head, p.code, seconds);
}

template <class Head>
SignalParts<Head> vehicle_signal(engine::World& w, Object* parent, const char* name, Vec3 foot,
                                 float yaw) {
    w.begin_batch();  // fields are wired before the head's load and enable handlers run
    constexpr bool skills = std::is_same_v<Head, game::SignLightAniDONGSI_Ginung>;
    int slots = 3;
    // The skills head has no HeadArt, so head_art must not be instantiated for it; it keeps the
    // three slots of its single face. Three slots make a housing 1.04 m wide.
    if constexpr (!skills) slots = static_cast<int>(head_art<Head>().lenses.size());
    const Vec3 size{static_cast<float>(slots) * (kSlot + kGap) + kGap, kSlot + 2 * kGap,
                    kHousingDepth};
    SignalParts<Head> parts;
    if constexpr (skills) {
        // In both branches `name` goes to the object that carries the head component: the lamp
        // quad here, the housing in the other branch.
        auto [root, housing] = pole_and_housing(w, parent, "housing", foot, yaw, 3.2f, size);
        // Three square cells of 0.33 m side by side, matching the atlas's 128 × 128 pixel cells,
        // so the lamps stay round.
        const Vec2 face{3 * (kSlot + kGap), kSlot + kGap};
        // The material is new for each head because set_phase moves its offset; sharing it would
        // switch several heads at once. Offset (0, 0) shows nothing lit.
        Object* lamp_obj = quad(w, housing, name, {0, 0, kFront + 0.004f}, face,
                                atlas_material(lamp_atlas(), kLampFace, {0, 0}, "skills lamp"));
        parts = {root, lamp_obj->add<Head>()};
        // Comes after the component is added, since set_phase reaches the quad's renderer through
        // the head's object.
        set_phase(*parts.head, game::SignalPhase::Red, 3);
    } else {
        auto [root, housing] = pole_and_housing(w, parent, name, foot, yaw, 3.2f, size);
        parts = {root, lamp_head<Head>(w, housing)};
    }
    w.end_batch();
    return parts;
}

template <class Head>
SignalParts<Head> pedestrian_signal(engine::World& w, Object* parent, const char* name, Vec3 foot,
                                    float yaw, const Crossing& crossing,
                                    render::MaterialRef shared) {
    // These types are set to Walk at the start; the others keep the phase their component begins
    // with.
    constexpr bool walks_when_enabled =
        std::is_same_v<Head, game::SignWalk> || std::is_same_v<Head, game::SignWalk_hiden_1> ||
        std::is_same_v<Head, game::SignWalk1> || std::is_same_v<Head, game::SignWalk_3Way_L> ||
        std::is_same_v<Head, game::SignWalk_3Way_L_2>;
    w.begin_batch();
    const Vec3 size{kSlot + 0.12f, kSlot + 0.16f, 0.2f};
    auto [root, housing] = pole_and_housing(w, parent, name, foot, yaw, 2.6f, size);
    auto* head = housing->add<Head>();
    if constexpr (walks_when_enabled) head->vPos = Head::code(game::SignalPhase::Walk);
    // Read back from the head, so the pictures below agree with its phase whether or not it was
    // set here.
    const bool walking = head->phase() == game::SignalPhase::Walk;
    const Vec3 at{0, 0, 0.1f + 0.004f};
    const Vec2 display(kSlot + 0.04f);

    // The two pictures lie in the same plane, so exactly one is active at the start.
    if constexpr (std::is_base_of_v<game::SignObjects, Head>) {
        Object* up = quad(w, housing, "HidenSignUp", at, display, crossing_material(kWalkImage));
        Object* down =
            quad(w, housing, "HidenSignDown", at, display, crossing_material(kStopImage));
        up->set_active(walking);
        down->set_active(!walking);
        head->HidenSignUp = up;
        head->HidenSignDown = down;
    }
    // Makes a display quad and stores its renderer and material in the head. The init-capture of
    // `housing` is needed because a structured binding cannot be captured by reference in C++17.
    auto lamp = [&, housing = housing](auto& renderer_field, auto& material_field,
                                       const char* field) {
        // Heads given the same `shared` material show the same picture, and the one built last
        // decides its starting offset. Without it the display gets a material of its own.
        render::MaterialRef m =
            shared ? shared
                   : atlas_material(crossing_atlas(), kCrossingCell, kWalkImage, "crossing lamp");
        m->set_texture_offset(walking ? kWalkImage : kStopImage);
        renderer_field =
            quad(w, housing, field, at, display, m)->template get<render::MeshRenderer>();
        material_field = m;
    };
    // This test and the one after it are independent, so a head that derives from both bases gets
    // both displays.
    if constexpr (std::is_base_of_v<game::WalkLamp, Head>) lamp(head->WalkR, head->WalkR2, "WalkR");
    if constexpr (std::is_base_of_v<game::GetRenderLamp, Head>)
        lamp(head->GetRender, head->GetRender2, "GetRender");

    if constexpr (std::is_base_of_v<game::WalkingFigure, Head>) {
        // The figure hangs under `parent` and not under the pole, because it belongs between the
        // crossing's kerbs. Moving the signal's root does not move it.
        const Figure fig = walking_figure(w, parent, crossing.kerb, crossing.far_kerb);
        head->BlueBoy = fig.BlueBoy;
        head->BoyMoveAnim = fig.move;
        head->BoyWalkAnim = fig.walk;
    }
    w.end_batch();
    return {root, head};
}

// The template bodies live in this source file, so other files can link only to the head types
// listed here. A new vehicle head needs a line in this list, and a pedestrian head one in the list
// below.
#define VEHICLE(T)                                                                              \
    template SignalParts<game::T> vehicle_signal<game::T>(engine::World&, Object*, const char*, \
                                                          Vec3, float);
VEHICLE(SignLightAniILBAN)
VEHICLE(SignLightAniDONGSI1)
VEHICLE(SignLightAniDONGSI2)
VEHICLE(SignLightAni_3Way_L)
VEHICLE(SignLightAni_3Way_L2)
VEHICLE(SignLightAniDONGSI_Ginung)
#undef VEHICLE

#define PEDESTRIAN(T)                                         \
    template SignalParts<game::T> pedestrian_signal<game::T>( \
        engine::World&, Object*, const char*, Vec3, float, const Crossing&, render::MaterialRef);
PEDESTRIAN(SignWalk)
PEDESTRIAN(SignWalk_3Way_L)
PEDESTRIAN(SignWalk_3Way_L_2)
PEDESTRIAN(SignWalk_3Way_L2)
PEDESTRIAN(SignWalk_4_1)
PEDESTRIAN(SignWalk_4_1_2)
PEDESTRIAN(SignWalk_4_2)
PEDESTRIAN(SignWalk_4_2_2)
PEDESTRIAN(SignWalk_Ginung)
PEDESTRIAN(SignWalk_hiden_1)
PEDESTRIAN(SignWalk_New)
PEDESTRIAN(SignWalk1)
PEDESTRIAN(SignWalk2)
#undef PEDESTRIAN

}  // namespace content::kit
