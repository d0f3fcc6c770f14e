/*
 * Keeps one process-wide list of shaders, searched by exact name and filled with the built-in ones
 * on first use. Adding a shader raises the version.
 */
#include "engine/render/shader.h"

#include <algorithm>

namespace engine::render {
namespace {

struct Registry {
    std::vector<Shader> shaders;
    uint64_t version = 1;
    Registry() {
        shaders = {
            {"Standard", true, Blend::Opaque},
            {"Cutout", true, Blend::Cutout, true},
            {"Transparent", true, Blend::Alpha},
            {"Unlit", false, Blend::Opaque},
            {"Unlit/Cutout", false, Blend::Cutout, true},
            {"Unlit/Transparent", false, Blend::Alpha},
            {"Additive", false, Blend::Additive},
        };
    }
    Shader* find(std::string_view name) {
        auto it = std::find_if(shaders.begin(), shaders.end(),
                               [&](const Shader& s) { return s.name == name; });
        // Points into the vector, so a pointer kept by a caller does not survive add_shader
        // growing the list.
        return it == shaders.end() ? nullptr : &*it;
    }
};

Registry& registry() {
    static Registry r;
    return r;
}

}  // namespace

const Shader* find_shader(std::string_view name) {
    return registry().find(name);
}

void add_shader(Shader s) {
    auto& r = registry();
    // Replacing overwrites the entry in place, including its supported flag, so a shader marked
    // unsupported can be usable again.
    if (Shader* old = r.find(s.name)) {
        *old = std::move(s);
    } else {
        r.shaders.push_back(std::move(s));
    }
    ++r.version;
}

bool shader_supported(std::string_view name) {
    const Shader* s = find_shader(name);
    return s && s->supported;
}

void set_shader_supported(std::string_view name, bool supported) {
    // The version stays as it is, so marking a shader does not itself call for a rebuild; unknown
    // names are ignored.
    if (Shader* s = registry().find(name)) s->supported = supported;
}

uint64_t shaders_version() {
    return registry().version;
}

}  // namespace engine::render
