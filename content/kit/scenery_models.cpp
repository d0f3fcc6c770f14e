/*
 * Places scenery from a constant table that ties each model to its file, object name and collision
 * box. place_model does the shared work of loading, posing, scaling and adding the collider.
 * fence_line calls it repeatedly for the sections of a run, and exam_office calls it once and then
 * hangs a name board on the result. The board's text is drawn at run time from the UI glyph atlas
 * into a texture, which the first office builds and later ones share.
 */
#include "content/kit/scenery_models.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/physics/colliders.h"
#include "engine/render/gltf.h"
#include "engine/render/mesh_builders.h"
#include "engine/render/mesh_renderer.h"
#include "engine/ui/font.h"
#include "engine/ui/text_layout.h"

namespace content::kit {

using engine::Object;
using engine::Vec2;
using engine::Vec3;
namespace render = engine::render;

namespace {

/// A model's file and what a copy of it is: its name and, where it is solid, the box that
/// stops a car (model axes, metres; size 0: not solid).
struct ModelRow {
    Model model;
    const char* file;
    const char* name;
    Vec3 solid_centre, solid_size;
};
// Rows are found by their Model value, so their order is free. The centre of a solid box lies at
// half its height, which puts its bottom on the ground: 7.75 for a box 15.5 high.
constexpr ModelRow kModels[] = {
    {Model::BuildingBlock, "models/building_block.glb", "Building", {0, 7.75f, 0}, {16, 15.5f, 11}},
    {Model::BuildingTower,
     "models/building_tower.glb",
     "Building",
     {0, 17.2f, 0},
     {14.2f, 34.4f, 14.2f}},
    {Model::BuildingHouse, "models/building_house.glb", "Building", {0, 4.3f, 0}, {10, 8.6f, 8}},
    {Model::ExamOffice, "models/exam_office.glb", "ExamOffice", {0, 2.4f, 0}, {30.3f, 4.8f, 10.3f}},
    {Model::Stand, "models/stand.glb", "Stand", {0, 2.65f, -0.12f}, {16.5f, 5.3f, 4.75f}},
    {Model::TreeBroad, "models/tree_broad.glb", "Tree", {}, {}},
    {Model::TreePine, "models/tree_pine.glb", "Tree", {}, {}},
    {Model::Fence, "models/fence.glb", "Fence", {}, {}},
    {Model::TrafficCone, "models/traffic_cone.glb", "Cone", {}, {}},
    {Model::LampPost, "models/lamp_post.glb", "LampPost", {0, 1, 0}, {0.3f, 2, 0.3f}},
};

// Relies on each Model value having a row, because the search result is dereferenced directly. A
// new enumerator needs its row added with it.
const ModelRow& row(Model m) {
    return *std::find_if(std::begin(kModels), std::end(kModels),
                         [m](const ModelRow& r) { return r.model == m; });
}

constexpr float kFenceSection = 5;  ///< metres, the model's length
constexpr const char* kOfficeName = "驾驶人考试中心";
// The ratio, 6.8 to 1, is close to the 1024 × 150 picture's 6.83. Change both together or the
// letters look stretched.
constexpr Vec2 kSignSize{10.2f, 1.5f};  ///< metres: the face of the office's board

/// `text` in white on the office board's blue, centred, as a picture of the face's shape.
render::TextureRef sign_texture(std::string_view text) {
    constexpr int kW = 1024, kH = 150, kPx = 104;
    auto& glyphs = engine::ui::GlyphCache::instance();
    engine::ui::Font& font = glyphs.font();
    const std::u32string codepoints = engine::ui::decode_utf8(text);
    std::vector<engine::ui::Glyph> shapes;
    for (int attempt = 0; attempt < 2; ++attempt) {  // again if the atlas was emptied meanwhile
        // Fetching a glyph can empty the atlas, and the positions collected before that would then
        // point at other pixels. An unchanged generation shows that the whole set belongs to one
        // atlas state.
        const uint64_t generation = glyphs.generation();
        shapes.clear();
        for (char32_t c : codepoints) shapes.push_back(glyphs.glyph(font, c, kPx));
        if (glyphs.generation() == generation) break;
    }
    const float gap = kPx * 0.15f;
    // There is one gap fewer than there are glyphs: seven characters give 6 × 15.6 = 93.6 px. The
    // max with 1 keeps the unsigned subtraction from wrapping when the text is empty.
    float width = gap * static_cast<float>(std::max<size_t>(shapes.size(), 1) - 1);
    for (const auto& g : shapes) width += g.advance;
    const engine::ui::LineMetrics line = glyphs.metrics(font, kPx);
    const auto atlas = glyphs.atlas();

    const uint8_t board[3] = {20, 56, 140}, ink[3] = {255, 255, 255};
    std::vector<uint8_t> rgba(static_cast<size_t>(kW) * kH * 4);
    // The background is laid down opaque first; the text pass below blends colour and leaves alpha
    // at 255.
    for (size_t i = 0; i < rgba.size(); i += 4) {
        std::copy(board, board + 3, rgba.begin() + static_cast<long>(i));
        rgba[i + 3] = 255;
    }
    float pen = (kW - width) / 2;
    // Rows count downwards, and the descender is taken as a positive distance below the baseline.
    // Ascender 90 and descender 30 give a baseline of 105, so the line fills rows 15 to 135 of
    // 150.
    const float baseline = (kH + line.ascender - line.descender) / 2;
    for (const auto& g : shapes) {
        const int x0 = static_cast<int>(std::lround(pen)) + g.left;
        const int y0 = static_cast<int>(std::lround(baseline)) - g.top;
        for (int y = 0; y < g.height; ++y)
            for (int x = 0; x < g.width; ++x) {
                const int px = x0 + x, py = y0 + y;
                // Text wider than the board is cut at its edges, and an atlas without pixels
                // leaves the board plain.
                if (px < 0 || py < 0 || px >= kW || py >= kH || !atlas.pixels) continue;
                const float cover =
                    atlas.pixels[static_cast<size_t>(g.atlas_y + y) * atlas.width + g.atlas_x + x] /
                    255.0f;
                uint8_t* p = &rgba[(static_cast<size_t>(py) * kW + px) * 4];
                // Coverage moves each channel from the board colour towards white. An atlas value
                // of 51 is 0.2, so red goes from 20 to 67 and blue from 140 to 163.
                for (int k = 0; k < 3; ++k)
                    p[k] = static_cast<uint8_t>(std::lround(p[k] + (ink[k] - p[k]) * cover));
            }
        // The pen stays fractional and is rounded per glyph, so rounding errors do not add up
        // along the line.
        pen += g.advance + gap;
    }
    auto t = std::make_shared<render::Texture>("exam office sign", kW, kH);
    t->set_pixels(kW, kH, std::move(rgba));
    // Clamping keeps filtering at one edge from picking up pixels of the opposite edge.
    t->wrap = render::Wrap::Clamp;
    return t;
}

/// The office board's face: a quad facing +Z in its object's axes, the text reading left to
/// right for someone in front of it.
render::MeshRef sign_face() {
    const float x = kSignSize.x / 2, y = kSignSize.y / 2;
    // The engine's axes are left-handed: seen from +Z, +X is on the left.
    return render::indexed_mesh({{x, -y, 0}, {-x, -y, 0}, {-x, y, 0}, {x, y, 0}},
                                {0, 2, 1, 0, 3, 2}, {{0, 0}, {1, 0}, {1, 1}, {0, 1}});
}

}  // namespace

Object* place_model(engine::World& w, Object* parent, Model model, Vec3 foot, float yaw,
                    Vec3 scale) {
    const ModelRow& r = row(model);
    Object* o = render::load_model(w, r.file, parent);
    o->set_name(r.name);
    o->set_position(foot);
    o->set_euler_angles({0, yaw, 0});
    // The scale goes to the children and leaves the root's own scale alone, so something attached
    // to the root later, such as the office sign, is not stretched. Child positions are scaled
    // too, or the parts would drift out of place relative to one another.
    if (scale != Vec3(1))
        for (Object* c : o->children()) {
            c->set_local_position(c->local_position() * scale);
            c->set_local_scale(c->local_scale() * scale);
        }
    // The box sits on the root, which the loop above does not scale, so its centre and size take
    // the scale here. A building block at scale (1, 2, 1) gets a box 31 m high centred at 15.5,
    // with its bottom still at 0.
    if (r.solid_size != Vec3(0)) {
        auto* box = o->add<engine::BoxCollider>();
        box->center = r.solid_centre * scale;
        box->size = r.solid_size * scale;
    }
    return o;
}

Vec3 model_size(Model model) {
    return row(model).solid_size;
}

Object* fence_line(engine::World& w, Object* parent, Vec2 a, Vec2 b, float ground) {
    Object* run = w.create("Fence", parent);
    const float length = glm::length(b - a);
    // A run this short yields an empty object, and the early return also keeps the division by
    // length below away from zero.
    if (length < 0.1f) return run;
    // The count is the nearest whole number, at least one. A 12 m run gives 2.4, so 2 sections
    // stretched by 1.2 to 6 m each; a 2 m run gives one section squeezed to 0.4.
    const int sections = std::max(1, static_cast<int>(std::lround(length / kFenceSection)));
    const float stretch = length / (sections * kFenceSection);
    // The y of these 2D vectors is the world's z. A run towards +z has d = (0, 1) and a yaw of -90
    // degrees.
    const Vec2 d = (b - a) / length;
    // The section runs along its x: turned so that x points from a to b.
    const float yaw = glm::degrees(std::atan2(-d.y, d.x));
    for (int i = 0; i < sections; ++i) {
        // Sections are placed by their middles, hence the half: in the 12 m run they stand 3 m and
        // 9 m from a.
        const Vec2 c = a + d * ((i + 0.5f) * kFenceSection * stretch);
        place_model(w, run, Model::Fence, {c.x, ground, c.y}, yaw, {stretch, 1, 1});
    }
    return run;
}

Object* exam_office(engine::World& w, Object* parent, Vec3 foot, float yaw) {
    Object* office = place_model(w, parent, Model::ExamOffice, foot, yaw);
    // Mesh and material are made on the first call and shared by later offices, so changing the
    // material changes every office's sign.
    static const render::MeshRef face = sign_face();
    static const render::MaterialRef text =
        render::make_material({1, 1, 1, 1}, sign_texture(kOfficeName), "Standard", "office sign");
    Object* sign = w.create("Sign", office);
    // SignFace lends only its position; the board keeps the office's own facing.
    if (Object* at = office->find_child("SignFace")) {
        sign->set_local_position(at->local_position());
    } else {
        w.log().warning("exam office: the model has no SignFace; its name stands in front");
        // Clear of the office's box, whose top is at 4.8 and front at z 5.15: the board's lower
        // edge is at 5.25.
        sign->set_local_position({0, 6, 5.5f});
    }
    sign->add<render::MeshRenderer>(face, text);
    return office;
}

}  // namespace content::kit
