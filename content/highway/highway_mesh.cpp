/*
 * Turns lists of stations into geometry, mapping the plan's y to world z. `path` gives the points
 * that `ribbon` sweeps a flat profile along, while `along_strip` builds its own vertices because
 * its texture has to run lengthwise.
 */
#include "content/highway/highway_mesh.h"

#include "engine/render/mesh_builders.h"
#include "engine/render/mesh_renderer.h"

namespace content::highway {

namespace render = engine::render;
using engine::Vec3;

std::vector<Vec3> path(const std::vector<Station>& st, float offset, float y) {
    std::vector<Vec3> p;
    for (const Station& s : st) {
        const Vec2 a = s.out(offset);
        p.push_back({a.x, y, a.y});
    }
    return p;
}

engine::Object* ribbon(engine::World& w, engine::Object* parent, const char* name,
                       const std::vector<Station>& st, float left, float right, float y,
                       const render::MaterialRef& m) {
    engine::Object* o = w.create(name, parent);
    o->add<render::MeshRenderer>(render::extrude_mesh({{right, 0}, {left, 0}}, path(st, 0, y)), m);
    return o;
}

render::MeshRef along_strip(const std::vector<Station>& st, float a, float b, float y,
                            float period) {
    std::vector<Vec3> v, n;
    std::vector<engine::Vec2> uv;
    std::vector<uint32_t> idx;
    for (size_t i = 0; i < st.size(); ++i) {
        // Measured from the first station, so each strip starts its texture at 0; a negative
        // `period` runs it backwards.
        const float u = (st[i].s - st.front().s) / period;
        for (int k = 0; k < 2; ++k) {
            const Vec2 p = st[i].out(k == 0 ? a : b);
            v.push_back({p.x, y, p.y});
            uv.push_back({u, float(k)});
            n.push_back({0, 1, 0});
        }
        if (i == 0) continue;
        // Two vertices per station: for i = 1, p0 is 0 and the quad becomes triangles 0, 2, 1 and
        // 1, 2, 3.
        const uint32_t p0 = uint32_t(2 * i - 2);
        for (uint32_t q : {p0, p0 + 2, p0 + 1, p0 + 1, p0 + 2, p0 + 3}) idx.push_back(q);
    }
    return render::indexed_mesh(std::move(v), std::move(idx), std::move(uv), std::move(n));
}

}  // namespace content::highway
