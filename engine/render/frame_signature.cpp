#include "engine/render/frame_signature.h"

#include <bit>
#include <cstring>

#include "engine/core/object.h"
#include "engine/render/camera.h"
#include "engine/render/draw_list.h"
#include "engine/render/light.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/render_system.h"
#include "engine/render/shader.h"

namespace engine::render {
namespace {

void add_text(SignatureHash& h, std::string_view s) {
    h.add(static_cast<uint64_t>(s.size()));
    for (size_t i = 0; i < s.size(); i += 8) {
        uint64_t word = 0;
        std::memcpy(&word, s.data() + i, std::min<size_t>(8, s.size() - i));
        h.add(word);
    }
}

void add_texture(SignatureHash& h, const Texture* t) {
    h.add(t);
    if (!t) return;
    h.add(t->version());
    h.add(static_cast<uint64_t>(t->filter) << 8 | static_cast<uint64_t>(t->wrap));
}

void add_material(SignatureHash& h, const Material* m) {
    h.add(m);
    if (!m) return;
    add_text(h, m->shader());
    for (const auto& [name, value] : m->properties()) {
        add_text(h, name);
        h.add(static_cast<uint64_t>(value.index()));
        if (const auto* f = std::get_if<float>(&value)) {
            h.add(*f);
        } else if (const auto* v = std::get_if<Vec4>(&value)) {
            h.add(*v);
        } else if (const auto* mx = std::get_if<Mat4>(&value)) {
            h.add(*mx);
        } else if (const auto* slot = std::get_if<TextureSlot>(&value)) {
            add_texture(h, slot->texture.get());
            h.add(slot->offset);
            h.add(slot->scale);
        }
    }
}

void add_settings(SignatureHash& h, const RenderSettings& s) {
    h.add(Vec4(s.ambient));
    h.add(static_cast<uint64_t>(s.fog) << 8 | static_cast<uint64_t>(s.fog_mode));
    h.add(Vec4(s.fog_color));
    h.add(Vec4(s.fog_start, s.fog_end, s.fog_density, 0));
    h.add(Vec4(s.sky_top));
    h.add(Vec4(s.sky_horizon));
    h.add(Vec4(s.sky_ground));
    h.add(Vec4(s.sun_disc ? 1.0f : 0.0f, s.exposure, s.shadow_distance, 0));
    h.add(static_cast<uint64_t>(s.quality) << 48 | static_cast<uint64_t>(s.shadows) << 40 |
          static_cast<uint64_t>(s.shadow_taps) << 32 | static_cast<uint64_t>(s.shadow_map_size));
    h.add(static_cast<uint64_t>(s.msaa_samples) << 32 | static_cast<uint64_t>(s.anisotropy));
}

void add_camera(SignatureHash& h, const Camera& c) {
    h.add(&c);
    h.add(c.object().local_to_world());
    h.add(Vec4(c.field_of_view, c.near, c.far, c.depth));
    h.add(c.viewport);
    h.add(static_cast<uint64_t>(c.clear) << 8 | static_cast<uint64_t>(c.orthographic));
    h.add(Vec4(c.background));
    h.add(c.orthographic_size);
    h.add(static_cast<uint64_t>(c.culling_mask));
    add_texture(h, c.target.get());
    if (c.target) h.add(Vec2(c.target->width(), c.target->height()));
}

void add_light(SignatureHash& h, const Light& l) {
    h.add(l.object().local_to_world());
    h.add(static_cast<uint64_t>(l.type));
    h.add(Vec4(l.color));
    h.add(Vec4(l.intensity, l.range, l.spot_angle, 0));
}

void add_renderer(SignatureHash& h, const MeshRenderer& r) {
    const Object& o = r.object();
    h.add(&r);
    h.add(r.mesh.get());
    h.add(r.mesh->version());
    h.add(o.local_to_world());
    h.add(static_cast<uint64_t>(static_cast<uint32_t>(o.layer())) << 32 |
          static_cast<uint32_t>(r.sorting_order));
    h.add(static_cast<uint64_t>(r.material_count()));
    for (const MaterialRef& m : r.shared_materials()) add_material(h, m.get());
}

void add_draw_list(SignatureHash& h, const DrawList& list) {
    h.add(list.screen_size);
    h.add(static_cast<uint64_t>(list.quads.size()));
    for (const DrawQuad& q : list.quads) {
        for (int k = 0; k < 4; ++k) {
            h.add(q.pos[k]);
            h.add(q.uv[k]);
        }
        h.add(Vec4(q.color));
        h.add(static_cast<uint64_t>(q.source) << 32 | static_cast<uint32_t>(q.clip));
        if (q.source == QuadSource::Texture) {
            add_texture(h, q.texture);
            if (q.texture) add_text(h, q.texture->name);  // the UI finds pixel-less ones by name
        }
    }
    h.add(static_cast<uint64_t>(list.clips.size()));
    for (const ClipRect& c : list.clips) {
        h.add(c.min);
        h.add(c.max);
    }
    h.add(list.atlas.pixels);
    h.add(list.atlas.version);
    h.add(Vec2(list.atlas.width, list.atlas.height));
}

}  // namespace

void SignatureHash::add(float v) {
    add(static_cast<uint64_t>(std::bit_cast<uint32_t>(v)));
}

void SignatureHash::add(Vec2 v) {
    add(static_cast<uint64_t>(std::bit_cast<uint32_t>(v.x)) << 32 | std::bit_cast<uint32_t>(v.y));
}

void SignatureHash::add(Vec4 v) {
    add(Vec2(v.x, v.y));
    add(Vec2(v.z, v.w));
}

void SignatureHash::add(const Mat4& m) {
    for (int c = 0; c < 4; ++c) add(Vec4(m[c]));
}

uint64_t frame_signature(World& w) {
    SignatureHash h;
    RenderSystem& rs = render_system(w);
    h.add(rs.screen_size());
    h.add(shaders_version());
    add_settings(h, rs.settings);
    for (const Camera* c : w.find_components<Camera>())
        if (c->enabled()) add_camera(h, *c);
    h.add(uint64_t{1});  // cameras end here
    for (const Light* l : w.find_components<Light>())
        if (l->enabled()) add_light(h, *l);
    h.add(uint64_t{2});
    for (const MeshRenderer* r : w.find_components<MeshRenderer>())
        if (r->enabled() && r->material_count() > 0 && r->mesh) add_renderer(h, *r);
    h.add(uint64_t{3});
    if (const DrawList* list = render_system(w).ui_draw_list(w)) add_draw_list(h, *list);
    return h.value();
}

}  // namespace engine::render
