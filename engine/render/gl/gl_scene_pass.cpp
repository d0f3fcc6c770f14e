/*
 * Draws a world through its cameras as instanced batches, with a sun shadow map, lamps, sky and
 * see-through surfaces. A frame starts in render, which gathers lights and visible meshes once,
 * draws the shadow map for the first window camera, then runs draw_camera for each camera. There,
 * meshes that survive culling become draw items, are sorted into batches, and have their matrices
 * uploaded in that final order before drawing starts. The lists of items, batches and instances
 * are reused by the shadow pass and every camera, so each pass must finish with them before the
 * next begins.
 */
#include "engine/render/gl/gl_scene_pass.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <tuple>

#include <fmt/format.h>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "engine/core/object.h"
#include "engine/render/camera.h"
#include "engine/render/gl/gl_shaders.h"
#include "engine/render/light.h"
#include "engine/render/mesh_renderer.h"

namespace engine::render::gl {
namespace {

// Frustum planes (inward normals in xyz, distance in w) from a clip matrix.
std::array<Vec4, 6> frustum(const Mat4& m) {
    // glm stores columns, so m[column][row] is picked across the columns to get the rows. A point
    // is inside when -w <= x, y, z <= w in clip space, and each of those six tests is a sum or
    // difference of the last row and another.
    const Vec4 r0{m[0][0], m[1][0], m[2][0], m[3][0]};
    const Vec4 r1{m[0][1], m[1][1], m[2][1], m[3][1]};
    const Vec4 r2{m[0][2], m[1][2], m[2][2], m[3][2]};
    const Vec4 r3{m[0][3], m[1][3], m[2][3], m[3][3]};
    std::array<Vec4, 6> p{r3 + r0, r3 - r0, r3 + r1, r3 - r1, r3 + r2, r3 - r2};
    // Unit normals make the plane equation give a true distance, which can be compared with a
    // radius. The lower limit avoids dividing by zero for a degenerate matrix.
    for (auto& q : p) q /= std::max(glm::length(Vec3(q)), 1e-12f);
    return p;
}

// True once the sphere lies wholly behind one plane: with radius 2, a centre 3 behind it is
// outside, one 1.5 behind is kept. A sphere near a corner may be kept though it is out of view,
// which costs a draw but loses nothing.
bool outside(const std::array<Vec4, 6>& planes, Vec3 c, float r) {
    for (const auto& p : planes)
        if (glm::dot(Vec3(p), c) + p.w < -r) return true;
    return false;
}

// Blended surfaces test depth but do not write it, so they cannot hide other see-through surfaces
// drawn later. The depth mask stays as set here, and a depth clear obeys it, so passes turn it on
// again before clearing.
void set_blend(Blend b) {
    switch (b) {
        case Blend::Alpha:
            glEnable(GL_BLEND);
            // Alpha has its own factors so that coverage adds up in the target: 0.5 drawn over an
            // alpha of 0 leaves 0.5, where the colour factors would leave 0.25.
            glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE,
                                GL_ONE_MINUS_SRC_ALPHA);
            glDepthMask(GL_FALSE);
            break;
        case Blend::Additive:
            glEnable(GL_BLEND);
            glBlendFunc(GL_ONE, GL_ONE);
            glDepthMask(GL_FALSE);
            break;
        default:
            glDisable(GL_BLEND);
            glDepthMask(GL_TRUE);
    }
}

// The shadow map stays bound here while materials change, which leaves them units 0 to 6.
constexpr GLint kShadowUnit = 7;  // materials use the units from 0

// Whether programs built for `a` draw `b` alike.
bool same_program(const Shader& a, const Shader& b) {
    return a.name == b.name && a.lit == b.lit && a.blend == b.blend &&
           a.double_sided == b.double_sided && a.surface == b.surface;
}

// What decides how an item is drawn: items with equal keys are drawn as one instanced draw.
// The lights count only for lit programs (and the shadow pass has no program).
template <class Item>
auto draw_key(const Item& d) {
    // A light key of 0 can mean no lights or just light 0. The two still do not mix, since their
    // layouts differ and the layout picks the program.
    const uint64_t lights = d.program && d.program->shader.lit ? d.v->light_key : 0;
    return std::tuple(d.program, d.material, d.v->mesh->vao, d.sub.first, d.sub.count, lights);
}

bool is_blended(Blend b) {
    return b == Blend::Alpha || b == Blend::Additive;
}

}  // namespace

// Throws when the sky, fallback or shadow program does not build, as nothing could stand in for
// them. The GL names are made after the last throw, because the destructor does not run for an
// object whose constructor failed.
ScenePass::ScenePass() {
    std::string error;
    if (!sky_.build(sky_vertex_source(), sky_fragment_source(), error))
        throw std::runtime_error("sky program: " + error);
    error_program_ = std::make_unique<ShaderProgram>();
    // Unlit and opaque: prepare skips the lighting uniforms for it, and whatever falls back to it
    // is drawn with the opaque items.
    error_program_->shader = Shader{"error", false, Blend::Opaque};
    error_program_->ok =
        error_program_->program.build(scene_vertex_source(), error_fragment_source(), error);
    if (!error_program_->ok) throw std::runtime_error("fallback program: " + error);
    if (!shadow_program_.build(shadow_vertex_source(), shadow_fragment_source(), error))
        throw std::runtime_error("shadow program: " + error);
    glGenVertexArrays(1, &empty_vao_);
    glGenBuffers(1, &instance_buffer_);
    ensure_shadow_map(1);  // the lit programs' shadow sampler always has a depth texture
}

ScenePass::~ScenePass() {
    glDeleteVertexArrays(1, &empty_vao_);
    glDeleteBuffers(1, &instance_buffer_);
    glDeleteFramebuffers(1, &shadow_framebuffer_);
    glDeleteTextures(1, &shadow_texture_);
}

// Does nothing when the size is unchanged. Otherwise the same texture name gets new storage, and
// its old depths are lost.
void ScenePass::ensure_shadow_map(int size) {
    if (size == shadow_size_) return;
    if (!shadow_texture_) glGenTextures(1, &shadow_texture_);
    if (!shadow_framebuffer_) glGenFramebuffers(1, &shadow_framebuffer_);
    shadow_size_ = size;
    glBindTexture(GL_TEXTURE_2D, shadow_texture_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, size, size, 0, GL_DEPTH_COMPONENT,
                 GL_UNSIGNED_INT, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // With comparison on, a sampler returns the result of comparing depths rather than the depth
    // itself, and linear filtering then blends neighbouring results, which softens the edge.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glBindTexture(GL_TEXTURE_2D, 0);
    GLint bound = 0;
    // The caller's framebuffer is put back at the end, so a resize does not redirect its drawing.
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &bound);
    glBindFramebuffer(GL_FRAMEBUFFER, shadow_framebuffer_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, shadow_texture_, 0);
    // The framebuffer has no colour attachment, so colour output and reading are turned off for
    // it.
    glDrawBuffer(GL_NONE);
    glReadBuffer(GL_NONE);
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(bound));
}

// The sun's view of a square `shadow_distance` across, centred a third of it ahead of the
// camera, moved in whole texels so that shadow edges stand still while the camera moves.
void ScenePass::draw_shadow_map(const Camera& cam, const RenderSettings& s, FrameStats& stats) {
    // Cleared before the early return, so that prepare tells lit programs to ignore the map when
    // it was not drawn for this frame.
    shadow_drawn_ = false;
    if (!s.shadows || !sun_ || s.shadow_map_size < 16) return;
    ensure_shadow_map(std::min(s.shadow_map_size, 8192));
    // For a sun, pos holds the direction its light travels, not a place.
    const Vec3 travel = glm::normalize(Vec3(sun_->pos));
    // With a shadow distance of 60, half is 30 and the centre lies 30 * 0.66 = 19.8 ahead of the
    // camera.
    const float half = std::max(s.shadow_distance, 1.0f) * 0.5f;
    const Object& eye = cam.object();
    Vec3 ahead = eye.forward();
    // Only the heading counts, so looking up or down does not move the square. When the camera
    // looks straight up or down the heading is almost zero and the square stays centred on the
    // camera.
    ahead.y = 0;
    if (glm::length(ahead) > 1e-3f) ahead = glm::normalize(ahead);
    const Vec3 centre = eye.position() + ahead * (half * 0.66f);
    // lookAt needs an up vector that is not parallel to the view, so a sun almost overhead uses z
    // instead of y.
    const Vec3 up = std::abs(travel.y) > 0.99f ? Vec3(0, 0, 1) : Vec3(0, 1, 0);
    constexpr float kBack = 150;  // metres from the centre towards the sun
    const Mat4 view = glm::lookAtLH(centre - travel * kBack, centre, up);
    // With the eye 150 back and depth running from 1 to 300, the map covers 149 metres from the
    // centre towards the sun and 150 beyond it. Casters wholly outside that range are culled.
    Mat4 proj = glm::orthoLH_NO(-half, half, -half, half, 1.0f, kBack * 2);
    // The world origin is used as a fixed mark: moving it onto a whole texel moves the entire grid
    // with it. At size 2048 one clip unit is 1024 texels, so an origin at x = 0.1005 lies at texel
    // 102.912, rounds to 103, and the shift is 0.088 / 1024.
    const Vec4 origin = proj * view * Vec4(0, 0, 0, 1);
    const float texels = static_cast<float>(shadow_size_) * 0.5f;
    const Vec2 shift = (glm::round(Vec2(origin) * texels) - Vec2(origin) * texels) / texels;
    // An orthographic projection keeps w at 1, so adding to its last column shifts every point by
    // the same amount.
    proj[3][0] += shift.x;
    proj[3][1] += shift.y;
    const Mat4 light_vp = proj * view;
    // Maps clip coordinates from -1..1 to the 0..1 of texture coordinates and stored depth: -1
    // becomes 0 and 1 becomes 1.
    const Mat4 bias{0.5f, 0, 0, 0, 0, 0.5f, 0, 0, 0, 0, 0.5f, 0, 0.5f, 0.5f, 0.5f, 1};
    shadow_matrix_ = bias * light_vp;

    glBindFramebuffer(GL_FRAMEBUFFER, shadow_framebuffer_);
    glViewport(0, 0, shadow_size_, shadow_size_);
    // A scissor rectangle left on would limit the clear as well as the drawing.
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_BLEND);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_TRUE);
    glClear(GL_DEPTH_BUFFER_BIT);
    // Only the faces turned away from the sun go into the map: lit faces never shade
    // themselves, and flat ground and paint cast nothing.
    glEnable(GL_CULL_FACE);
    glFrontFace(GL_CW);
    glCullFace(GL_FRONT);
    glEnable(GL_POLYGON_OFFSET_FILL);
    // Pushes the stored depths a little away from the sun, more on steep faces, so that rounding
    // does not make a surface shadow itself.
    glPolygonOffset(1.5f, 2.0f);
    glUseProgram(shadow_program_.id());
    glUniformMatrix4fv(shadow_program_.uniform("u_view_proj"), 1, GL_FALSE,
                       glm::value_ptr(light_vp));
    const auto planes = frustum(light_vp);
    items_.clear();
    for (const Visible& v : visible_) {
        // Layers this camera does not show cast no shadow either. Culling uses the sun's box and
        // not the camera's view, since an object out of sight can still throw its shadow into the
        // picture.
        if (!(cam.culling_mask & v.layer_bit) || outside(planes, v.centre, v.radius)) continue;
        const auto mesh = v.mesh->owner.lock();
        const size_t slots = std::max(v.renderer->material_count(), mesh->submesh_count());
        for (size_t i = 0; i < slots; ++i) {
            const MaterialRef& m =
                v.renderer->shared_materials()[std::min(i, v.renderer->material_count() - 1)];
            if (!m) continue;
            const Shader* sh = find_shader(m->shader());
            // Unlit and see-through materials cast no shadow.
            if (!sh || !sh->lit || is_blended(sh->blend)) continue;
            const SubMesh sub = mesh->submesh(std::min(i, mesh->submesh_count() - 1));
            // Without program, material or distance, items are told apart by vertex array and
            // index range alone, so copies of a mesh with different materials still share one
            // draw.
            if (sub.count > 0) items_.push_back({&v, sub, nullptr, nullptr, 0});
        }
    }
    batch_opaque(items_, batches_);
    // Must follow the batching, which reorders the items: a batch finds its matrices by item
    // position.
    upload_instances(items_);
    for (const Batch& b : batches_) {
        draw_batch(items_[b.first], b, stats);
        ++stats.shadow_draw_calls;
    }
    glBindVertexArray(0);
    glDisable(GL_POLYGON_OFFSET_FILL);
    glCullFace(GL_BACK);
    shadow_drawn_ = true;
}

// Returns the program of a shader for one mix of suns and lamps, building it on first use. A
// failed build is kept too, marked not ok, so it is not tried again for every item; such items get
// the fallback program.
ScenePass::ShaderProgram& ScenePass::program_for(const std::string& name, LightLayout lights,
                                                 EventLog& log) {
    if (shaders_version_ != shaders_version()) {
        // A shader was added or replaced: only programs of a shader that changed are built
        // again (a scene adding its own shader does not cost every other program).
        std::erase_if(programs_, [](const auto& family) {
            // All layouts of a name go together when the shader is gone or differs from the copy
            // they were built from.
            const Shader* now = find_shader(family.first);
            for (const auto& [layout, p] : family.second)
                if (!now || !same_program(p->shader, *now)) return true;
            return false;
        });
        shaders_version_ = shaders_version();
    }
    auto family = programs_.find(name);
    if (family == programs_.end())
        family = programs_.emplace(name, decltype(family->second)()).first;
    const Shader* s = find_shader(name);
    // Unlit and unknown shaders do not depend on lights, so all layouts fold into one entry
    // instead of building the same program several times.
    if (!s || !s->lit) lights = {};
    std::unique_ptr<ShaderProgram>& p = family->second[lights];
    if (!p) {
        p = std::make_unique<ShaderProgram>();
        if (s) {
            p->shader = *s;
            std::string error;
            const Stopwatch clock;
            p->ok =
                p->program.build(scene_vertex_source(), scene_fragment_source(*s, lights), error);
            // stats_ is set at the start of render, so this method may only be called during a
            // frame.
            ++stats_->programs_built;
            stats_->program_ms += clock.ms();
            // The first layout to fail marks the shader unsupported, which keeps its other layouts
            // from logging the same trouble again.
            if (!p->ok && shader_supported(name)) {
                log.error(fmt::format("shader {} does not build on this GPU: {}", name, error));
                set_shader_supported(name, false);
            }
        } else {
            log.error(fmt::format("no shader named {}; drawing magenta", name));
        }
    }
    return p->ok ? *p : *error_program_;
}

// Rebuilds the lights and visible meshes for the frame, before culling by any camera. Draw items
// point into visible_ and sun_ points into lights_, so neither list may change until the frame is
// drawn.
void ScenePass::gather(World& w, Resources& res) {
    lights_.clear();
    sun_ = nullptr;
    for (Light* l : w.find_components<Light>()) {
        if (!l->enabled()) continue;
        const Object& o = l->object();
        const Vec3 f = o.forward();
        // Spots are compared by the cosine of half their angle: 60 degrees gives cos 30 = 0.866.
        // The clamp keeps the half angle between 0.5 and 89.5 degrees, where the cosine stays
        // positive.
        const float half = glm::radians(std::clamp(l->spot_angle, 1.0f, 179.0f) * 0.5f);
        const bool sun = l->type == LightType::Directional;
        const float type = sun ? 0.0f : l->type == LightType::Point ? 1.0f : 2.0f;
        const Vec3 rgb = Vec3(l->color) * l->intensity;
        // The w of pos tells the kinds apart: 0 a sun, 1 a point light, 2 any other. The w of dir
        // holds the cosine, that of color the range, kept above zero.
        lights_.push_back({sun ? Vec4(f, 0) : Vec4(o.position(), type), Vec4(f, std::cos(half)),
                           Vec4(rgb, std::max(l->range, 1e-3f)), o.position(), sun});
    }
    // A separate loop, because adding to the list could move its elements and leave sun_ pointing
    // at old memory. The first enabled sun is the one that casts shadows.
    for (const LightData& l : lights_)
        if (l.directional) {
            sun_ = &l;
            break;
        }
    visible_.clear();
    for (MeshRenderer* r : w.find_components<MeshRenderer>()) {
        // Later code indexes materials up to material_count() - 1, which would wrap round for a
        // renderer without any.
        if (!r->enabled() || r->material_count() == 0) continue;
        const GpuMesh* g = res.mesh(r->mesh, w.log());
        if (!g) continue;
        const Object& o = r->object();
        const Mat4 model = o.local_to_world();
        const glm::mat3 m3(model);
        // The column lengths are the scale along each axis. The sphere takes half the box's
        // diagonal times the largest of them: a 2 x 2 x 2 box scaled by 3 gets 1.732 * 3 = 5.196.
        const Vec3 s{glm::length(m3[0]), glm::length(m3[1]), glm::length(m3[2])};
        // Normals use the inverse transpose, which keeps them upright to surfaces stretched
        // unevenly. The mask on the layer keeps the shift within 32 bits.
        Visible v{r,
                  g,
                  model,
                  glm::transpose(glm::inverse(m3)),
                  Vec3(model * Vec4(g->bounds.center(), 1)),
                  glm::length(g->bounds.size()) * 0.5f * std::max({s.x, s.y, s.z}),
                  1u << (o.layer() & 31),
                  {},
                  0,
                  {}};
        pick_lights(v);
        visible_.push_back(v);
    }
}

// Every sun, then the lamps whose reach touches the object, nearest first.
void ScenePass::pick_lights(Visible& v) const {
    // At most 64 lamps in reach, taken in list order, are candidates for the places the suns leave
    // free.
    std::array<std::pair<float, uint8_t>, 64> lamps;
    size_t n_lamps = 0;
    v.light_count = 0;
    // Light numbers are stored in a byte, so lights past the first 256 are not considered.
    for (size_t i = 0; i < lights_.size() && i < 256; ++i) {
        const LightData& l = lights_[i];
        if (l.directional) {
            if (v.light_count < kMaxLights) v.lights[v.light_count++] = static_cast<uint8_t>(i);
            continue;
        }
        const float d = glm::distance(l.where, v.centre);
        // The range is widened by the object's radius: a lamp of range 10 reaches an object of
        // radius 2 from 11.5 away.
        if (d < l.color.w + v.radius && n_lamps < lamps.size())
            lamps[n_lamps++] = {d, static_cast<uint8_t>(i)};
    }
    // Pairs compare by distance and then by light number, so equally distant lamps keep a fixed
    // order.
    std::sort(lamps.begin(), lamps.begin() + static_cast<long>(n_lamps));
    v.layout.suns = v.light_count;
    for (size_t k = 0; k < n_lamps && v.light_count < kMaxLights; ++k)
        v.lights[v.light_count++] = lamps[k].second;
    v.layout.lamps = static_cast<uint8_t>(v.light_count - v.layout.suns);
    // Each chosen light takes one byte of the 64-bit key: lights 2 and 5 give 2 + 5 * 256 = 1282.
    // Order counts, so objects with the same lamps in another order are not batched together.
    static_assert(kMaxLights * 8 <= 64);
    v.light_key = 0;
    for (size_t k = 0; k < v.light_count; ++k) v.light_key |= uint64_t{v.lights[k]} << (8 * k);
}

// Sorts the items by how they are drawn and gathers alike ones into batches, each batch's
// items nearest first; then orders the batches nearest first within each program, so that
// hidden pixels fail the depth test before they are shaded. The items follow their batches.
void ScenePass::batch_opaque(std::vector<DrawItem>& items, std::vector<Batch>& batches) {
    std::sort(items.begin(), items.end(), [](const DrawItem& a, const DrawItem& b) {
        const auto ka = draw_key(a), kb = draw_key(b);
        if (ka != kb) return ka < kb;
        return a.distance < b.distance;
    });
    // This needs the sort above, since it joins only neighbours. The first item of each run is
    // then its nearest, and its distance stands for the whole run below.
    batch_in_order(items, runs_);
    std::sort(runs_.begin(), runs_.end(), [&](const Batch& a, const Batch& b) {
        const DrawItem &x = items[a.first], &y = items[b.first];
        if (x.program != y.program) return x.program < y.program;
        return x.distance < y.distance;
    });
    sorted_.clear();
    batches.clear();
    for (const Batch& r : runs_) {
        // The new start is read before the items are appended: runs {4, 2} and {0, 4} in that
        // order become batches {0, 2} and {2, 4}.
        batches.push_back({sorted_.size(), r.count});
        const auto from = items.begin() + static_cast<long>(r.first);
        sorted_.insert(sorted_.end(), from, from + static_cast<long>(r.count));
    }
    // Swapping hands the old storage to sorted_, so both lists keep their memory for the next
    // pass.
    items.swap(sorted_);
}

// Neighbours drawn alike become one batch; the order stays.
void ScenePass::batch_in_order(const std::vector<DrawItem>& items, std::vector<Batch>& batches) {
    batches.clear();
    for (size_t i = 0; i < items.size();) {
        // Starting at i + 1 gives every batch at least one item, so the outer loop moves on.
        size_t j = i + 1;
        while (j < items.size() && draw_key(items[j]) == draw_key(items[i])) ++j;
        batches.push_back({i, j - i});
        i = j;
    }
}

// Each item's model and normal matrices, in item order.
void ScenePass::upload_instances(const std::vector<DrawItem>& items) {
    // Floats 0 to 15 of an instance are the model matrix. The three normal columns start at 16, 20
    // and 24, each padded to four floats; draw_batch relies on the same offsets.
    instances_.resize(items.size() * kInstanceFloats);
    float* f = instances_.data();
    for (const DrawItem& d : items) {
        std::memcpy(f, glm::value_ptr(d.v->model), 16 * sizeof(float));
        for (int c = 0; c < 3; ++c) {
            std::memcpy(f + 16 + c * 4, glm::value_ptr(d.v->normal[c]), 3 * sizeof(float));
            f[16 + c * 4 + 3] = 0;
        }
        f += kInstanceFloats;
    }
    glBindBuffer(GL_ARRAY_BUFFER, instance_buffer_);
    // New storage is given each time instead of writing over the old, so the driver need not wait
    // for draws that still read the previous matrices.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instances_.size() * sizeof(float)),
                 instances_.data(), GL_STREAM_DRAW);
}

// One instanced draw of the batch's submesh, its instance columns pointed at its matrices.
void ScenePass::draw_batch(const DrawItem& d, const Batch& b, FrameStats& stats) const {
    glBindVertexArray(d.v->mesh->vao);
    glBindBuffer(GL_ARRAY_BUFFER, instance_buffer_);
    constexpr GLsizei stride = kInstanceFloats * sizeof(float);
    // Batches start at different places in one buffer, so the attribute pointers are moved to the
    // first matrix. They belong to the vertex array, which the shadow pass and all cameras share,
    // and so are set again for each draw.
    const size_t at = b.first * stride;
    for (GLuint c = 0; c < 4; ++c)
        glVertexAttribPointer(kInstanceModelAttribute + c, 4, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<const void*>(at + c * 4 * sizeof(float)));
    for (GLuint c = 0; c < 3; ++c)
        glVertexAttribPointer(kInstanceNormalAttribute + c, 3, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<const void*>(at + (16 + c * 4) * sizeof(float)));
    // The index offset is in bytes and an index has four: a submesh starting at index 36 begins at
    // byte 144.
    glDrawElementsInstanced(GL_TRIANGLES, static_cast<GLsizei>(d.sub.count), GL_UNSIGNED_INT,
                            reinterpret_cast<const void*>(static_cast<size_t>(d.sub.first) * 4),
                            static_cast<GLsizei>(b.count));
    ++stats.draw_calls;
    stats.instances += static_cast<int>(b.count);
    stats.triangles += static_cast<int>(b.count * (d.sub.count / 3));
}

// Skips the upload when the program already holds these lights in this order. The program must be
// in use, since uniforms go to the current one, and prepare must have run in this pass to forget
// the lights of the last.
void ScenePass::upload_lights(ShaderProgram& p, const Visible& v) const {
    if (p.light_count == v.light_count &&
        std::equal(v.lights.begin(), v.lights.begin() + v.light_count, p.lights.begin()))
        return;
    p.lights = v.lights;
    p.light_count = v.light_count;
    Program& g = p.program;
    const GLsizei n = v.light_count;
    if (n == 0) return;
    Vec4 pos[kMaxLights], dir[kMaxLights], col[kMaxLights];
    for (GLsizei i = 0; i < n; ++i) {
        const LightData& l = lights_[v.lights[static_cast<size_t>(i)]];
        pos[i] = l.pos;
        dir[i] = l.dir;
        col[i] = l.color;
    }
    glUniform4fv(g.uniform("u_light_pos"), n, glm::value_ptr(pos[0]));
    glUniform4fv(g.uniform("u_light_dir"), n, glm::value_ptr(dir[0]));
    glUniform4fv(g.uniform("u_light_color"), n, glm::value_ptr(col[0]));
}

// Makes the program current each time, but sets the uniforms shared by a whole camera pass once:
// pass_ grows with each camera, so a differing number means they are out of date.
void ScenePass::prepare(ShaderProgram& p, const Camera& cam, const Mat4& view_proj,
                        const RenderSettings& s) {
    Program& g = p.program;
    glUseProgram(g.id());
    if (p.prepared == pass_) return;
    p.prepared = pass_;
    // No real count can be 0xff, so the next upload_lights cannot match. Light numbers alone would
    // not do, as they may stand for other lights in a new frame.
    p.light_count = 0xff;  // lights are uploaded afresh in every pass
    glUniformMatrix4fv(g.uniform("u_view_proj"), 1, GL_FALSE, glm::value_ptr(view_proj));
    const Vec3 eye = cam.object().position();
    glUniform3fv(g.uniform("u_camera_pos"), 1, glm::value_ptr(eye));
    glUniform3fv(g.uniform("u_ambient"), 1, glm::value_ptr(Vec3(s.ambient)));
    const float mode = !s.fog ? 0.0f : s.fog_mode == FogMode::Linear ? 1.0f : 2.0f;
    glUniform4f(g.uniform("u_fog"), mode, s.fog_start, s.fog_end, s.fog_density);
    glUniform3fv(g.uniform("u_fog_color"), 1, glm::value_ptr(Vec3(s.fog_color)));
    if (!p.shader.lit) return;
    // Light from the sky above: a little of its top colour on faces turned up.
    glUniform3fv(g.uniform("u_sky_ambient"), 1, glm::value_ptr(Vec3(s.sky_top) * 0.25f));
    glUniform1f(g.uniform("u_exposure"), s.exposure);
    // Holds whether there is a shadow map, the size of one texel (1 / 2048 for a 2048 map) and the
    // number of taps.
    glUniform4f(g.uniform("u_shadow"), shadow_drawn_ ? 1.0f : 0.0f,
                1.0f / static_cast<float>(std::max(shadow_size_, 1)),
                static_cast<float>(s.shadow_taps), 0);
    glUniformMatrix4fv(g.uniform("u_shadow_matrix"), 1, GL_FALSE, glm::value_ptr(shadow_matrix_));
    glActiveTexture(GL_TEXTURE0 + kShadowUnit);
    glBindTexture(GL_TEXTURE_2D, shadow_texture_);
    // Unit 0 is made active again, so later texture binds do not replace the shadow map.
    glActiveTexture(GL_TEXTURE0);
    glUniform1i(g.uniform("u_shadow_map"), kShadowUnit);
}

// Sets the material's values on the program in use. Properties the shader has no uniform for are
// skipped, and a skipped texture takes up no unit.
void ScenePass::bind_material(ShaderProgram& p, const Material& m, Resources& res) {
    Program& g = p.program;
    GLint unit = 0;
    for (const auto& [name, value] : m.properties()) {
        if (const auto* slot = std::get_if<TextureSlot>(&value)) {
            const GLint loc = g.uniform(name);
            if (loc < 0) continue;
            const GLuint tex = res.texture(slot->texture);
            glActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(unit));
            glBindTexture(GL_TEXTURE_2D, tex);
            glUniform1i(loc, unit++);
            // A texture's scale and offset go to a uniform named after it, so "u_a" would use
            // "u_a_ST". The scratch string is reused to avoid allocating for each texture.
            scratch_.assign(name).append("_ST");
            glUniform4f(g.uniform(scratch_), slot->scale.x, slot->scale.y, slot->offset.x,
                        slot->offset.y);
            continue;
        }
        const GLint loc = g.uniform(name);
        if (loc < 0) continue;
        if (const auto* f = std::get_if<float>(&value)) {
            glUniform1f(loc, *f);
        } else if (const auto* v = std::get_if<Vec4>(&value)) {
            glUniform4fv(loc, 1, glm::value_ptr(*v));
        } else if (const auto* mx = std::get_if<Mat4>(&value)) {
            glUniformMatrix4fv(loc, 1, GL_FALSE, glm::value_ptr(*mx));
        }
    }
    glActiveTexture(GL_TEXTURE0);
}

void ScenePass::draw_sky(const RenderSettings& s, const Mat4& view_proj) {
    glUseProgram(sky_.id());
    // The inverse turns screen positions back into world ones, from which the direction of view
    // follows.
    const Mat4 inv = glm::inverse(view_proj);
    glUniformMatrix4fv(sky_.uniform("u_inv_view_proj"), 1, GL_FALSE, glm::value_ptr(inv));
    glUniform3fv(sky_.uniform("u_top"), 1, glm::value_ptr(Vec3(s.sky_top)));
    glUniform3fv(sky_.uniform("u_horizon"), 1, glm::value_ptr(Vec3(s.sky_horizon)));
    glUniform3fv(sky_.uniform("u_ground"), 1, glm::value_ptr(Vec3(s.sky_ground)));
    const bool disc = s.sun_disc && sun_;
    // pos is the way the light travels, so the sun is seen the opposite way. Without a disc the
    // direction is just a valid filler, and the 0 in w turns the disc off.
    const Vec3 towards = disc ? -glm::normalize(Vec3(sun_->pos)) : Vec3(0, 1, 0);
    glUniform4f(sky_.uniform("u_sun"), towards.x, towards.y, towards.z, disc ? 1.0f : 0.0f);
    glUniform3fv(sky_.uniform("u_sun_color"), 1,
                 glm::value_ptr(disc ? Vec3(sun_->color) : Vec3(0)));
    glEnable(GL_DEPTH_TEST);  // at the far plane: only where nothing was drawn
    glDepthFunc(GL_LEQUAL);
    glDisable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    glDepthMask(GL_FALSE);
    // The triangle reads no vertex attributes, but a core profile still needs some vertex array
    // bound to draw.
    glBindVertexArray(empty_vao_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glDepthMask(GL_TRUE);
}

void ScenePass::draw_camera(World& w, Camera& cam, const Target& t, Resources& res,
                            FrameStats& stats) {
    ++pass_;
    ++stats.cameras;
    const RenderSettings& s = render_system(w).settings;
    const Vec4 r = cam.pixel_rect(t.size);
    // An empty rectangle has nothing to draw and would divide by zero in the aspect ratio below.
    if (r.z < 1 || r.w < 1) return;
    const auto x = static_cast<GLint>(r.x), y = static_cast<GLint>(r.y);
    const auto vw = static_cast<GLsizei>(r.z), vh = static_cast<GLsizei>(r.w);
    glBindFramebuffer(GL_FRAMEBUFFER, t.framebuffer);
    glViewport(x, y, vw, vh);
    // A clear ignores the viewport but obeys the scissor, so a camera covering part of the target
    // clears just that part.
    glScissor(x, y, vw, vh);
    glEnable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    const Mat4 view_proj = cam.projection_matrix(r.z / r.w) * cam.view_matrix();
    switch (cam.clear) {
        case ClearMode::Sky:  // the sky is drawn after the opaque ones, where they left room
            glClear(GL_DEPTH_BUFFER_BIT);
            break;
        case ClearMode::SolidColor:
            glClearColor(cam.background.r, cam.background.g, cam.background.b, cam.background.a);
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
            break;
        case ClearMode::DepthOnly:
            glClear(GL_DEPTH_BUFFER_BIT);
            break;
        case ClearMode::Nothing:
            break;
    }

    const Vec3 eye = cam.object().position();
    const auto planes = frustum(view_proj);
    items_.clear();
    blended_.clear();
    for (const Visible& v : visible_) {
        if (!(cam.culling_mask & v.layer_bit) || outside(planes, v.centre, v.radius)) continue;
        const auto mesh = v.mesh->owner.lock();
        const size_t slots = std::max(v.renderer->material_count(), mesh->submesh_count());
        for (size_t i = 0; i < slots; ++i) {
            // Extra materials draw the last submesh again; extra submeshes use the last material.
            const MaterialRef& m =
                v.renderer->shared_materials()[std::min(i, v.renderer->material_count() - 1)];
            if (!m) continue;
            const SubMesh sub = mesh->submesh(std::min(i, mesh->submesh_count() - 1));
            if (sub.count == 0) continue;
            // The program depends on the object's light layout as well as the shader. Its own
            // blend mode decides the list below, so a see-through shader that fell back to the
            // error program counts as opaque.
            ShaderProgram& p = program_for(m->shader(), v.layout, w.log());
            // Distance is measured to the object's centre, so all its submeshes are sorted as
            // equally far.
            DrawItem item{&v, sub, m.get(), &p, glm::distance(v.centre, eye)};
            (is_blended(p.shader.blend) ? blended_ : items_).push_back(item);
        }
    }
    // The opaque ones batched, then the see-through ones from far to near, batched only where
    // neighbours are alike; one list of items (and of instances) for both.
    batch_opaque(items_, batches_);
    const size_t opaque_batches = batches_.size();
    // The sorting order outranks distance, lower values being drawn first. Items equal in both
    // keep the order in which they were gathered.
    std::stable_sort(blended_.begin(), blended_.end(), [](const DrawItem& a, const DrawItem& b) {
        if (a.v->renderer->sorting_order != b.v->renderer->sorting_order)
            return a.v->renderer->sorting_order < b.v->renderer->sorting_order;
        return a.distance > b.distance;
    });
    batch_in_order(blended_, runs_);
    // Must come before the blended items are appended, while items_.size() is still the number of
    // opaque ones: after 10 of them, a run starting at 2 becomes a batch starting at 12.
    for (const Batch& run : runs_) batches_.push_back({run.first + items_.size(), run.count});
    items_.insert(items_.end(), blended_.begin(), blended_.end());
    upload_instances(items_);

    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glFrontFace(GL_CW);  // see mesh.h: visible triangles wind clockwise on screen
    glCullFace(GL_BACK);
    const Material* bound_material = nullptr;
    const ShaderProgram* bound_program = nullptr;
    // One extra turn, so that the sky is still drawn when there are no see-through batches, or no
    // batches at all.
    for (size_t k = 0; k < batches_.size() + 1; ++k) {
        if (k == opaque_batches && cam.clear == ClearMode::Sky) {
            draw_sky(s, view_proj);
            // The sky changed the program, culling and blending, so the next batch must set them
            // all again.
            bound_program = nullptr;
        }
        if (k == batches_.size()) break;
        const Batch& b = batches_[k];
        const DrawItem& d = items_[b.first];
        ShaderProgram& p = *d.program;
        if (&p != bound_program) {
            prepare(p, cam, view_proj, s);
            set_blend(p.shader.blend);
            p.shader.double_sided ? glDisable(GL_CULL_FACE) : glEnable(GL_CULL_FACE);
            bound_program = &p;
            // Uniforms belong to a program, so the same material has to be set again on a new one.
            bound_material = nullptr;
        }
        if (d.material != bound_material) {
            bind_material(p, *d.material, res);
            bound_material = d.material;
        }
        // The first item's lights serve the whole batch, because the light key is part of what
        // makes items alike.
        if (p.shader.lit) upload_lights(p, *d.v);
        draw_batch(d, b, stats);
    }
    glBindVertexArray(0);
    // Also turns depth writing back on, which a see-through batch would have left off.
    set_blend(Blend::Opaque);
    glDisable(GL_SCISSOR_TEST);
}

// Draws one frame and returns whether any camera drew to the window. When none did, the window is
// not even cleared.
bool ScenePass::render(World& w, const Target& screen, Resources& res, FrameStats& stats) {
    stats_ = &stats;
    gather(w, res);
    std::vector<Camera*> cams;
    for (Camera* c : w.find_components<Camera>())
        if (c->enabled()) cams.push_back(c);
    // Pictures for render targets first, so that the window's cameras can show them.
    std::stable_sort(cams.begin(), cams.end(), [](const Camera* a, const Camera* b) {
        const bool ta = a->target && a->target->is_render_target();
        const bool tb = b->target && b->target->is_render_target();
        if (ta != tb) return ta;
        return a->depth < b->depth;
    });
    const RenderSettings& settings = render_system(w).settings;
    shadow_drawn_ = false;
    // One shadow map serves the whole frame, fitted to the first window camera in drawing order.
    // Render targets use the same map, though they are drawn earlier, and without a window camera
    // there are no shadows.
    for (Camera* c : cams)
        if (!c->target || !c->target->is_render_target()) {
            draw_shadow_map(*c, settings, stats);
            break;
        }
    bool drew_screen = false;
    for (Camera* c : cams) {
        if (c->target && c->target->is_render_target()) {
            const GpuTexture& g = res.target(c->target);
            draw_camera(w, *c, {g.framebuffer, Vec2(g.width, g.height)}, res, stats);
        } else {
            // The whole window is cleared to black once, ahead of its first camera, so that parts
            // no camera covers do not show an old picture.
            if (!drew_screen) {
                glBindFramebuffer(GL_FRAMEBUFFER, screen.framebuffer);
                glViewport(0, 0, static_cast<GLsizei>(screen.size.x),
                           static_cast<GLsizei>(screen.size.y));
                glDisable(GL_SCISSOR_TEST);
                glDepthMask(GL_TRUE);
                glClearColor(0, 0, 0, 1);
                glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
            }
            drew_screen = true;
            draw_camera(w, *c, screen, res, stats);
        }
    }
    return drew_screen;
}

}  // namespace engine::render::gl
