/*
 * Keeps a material's properties in one map from name to variant, so a name holds one value of one
 * type at a time. Reads go through get_or, which returns a copy or a fallback and adds no entry.
 * The float, vector and matrix setters replace the whole entry, while the texture setters go
 * through slot_for_write and change one part of a slot.
 */
#include "engine/render/material.h"

#include "engine/render/shader.h"

namespace engine::render {

Material::Material(std::string shader, std::string n)
    : name(std::move(n)), shader_(std::move(shader)) {
    props_[std::string(kColor)] = Vec4(1);
    props_[std::string(kMainTex)] = TextureSlot{};
}

bool Material::shader_supported() const {
    return render::shader_supported(shader_);
}

template <class T>
T Material::get_or(std::string_view prop, T fallback) const {
    auto it = props_.find(prop);
    if (it == props_.end()) return fallback;
    // A value of another type reads like a missing one: after set_float("_Color", 1),
    // vector("_Color") gives Vec4(0).
    const T* v = std::get_if<T>(&it->second);
    return v ? *v : fallback;
}

Vec4 Material::vector(std::string_view prop) const {
    return get_or(prop, Vec4(0));
}
float Material::get_float(std::string_view prop) const {
    return get_or(prop, 0.0f);
}
Mat4 Material::matrix(std::string_view prop) const {
    return get_or(prop, Mat4(1));
}
TextureSlot Material::slot(std::string_view prop) const {
    return get_or(prop, TextureSlot{});
}

void Material::set_vector(std::string_view prop, Vec4 v) {
    props_.insert_or_assign(std::string(prop), v);
}
void Material::set_float(std::string_view prop, float v) {
    props_.insert_or_assign(std::string(prop), v);
}
void Material::set_matrix(std::string_view prop, const Mat4& m) {
    props_.insert_or_assign(std::string(prop), m);
}

TextureSlot& Material::slot_for_write(std::string_view prop) {
    auto it = props_.find(prop);
    // A float, vector or matrix under this name gives way to a fresh slot; an existing slot is
    // kept, so setting its offset leaves texture and scale alone.
    if (it == props_.end() || !std::holds_alternative<TextureSlot>(it->second))
        it = props_.insert_or_assign(std::string(prop), TextureSlot{}).first;
    return std::get<TextureSlot>(it->second);
}

void Material::set_texture(std::string_view prop, TextureRef t) {
    slot_for_write(prop).texture = std::move(t);
}
void Material::set_texture_offset(std::string_view prop, Vec2 o) {
    slot_for_write(prop).offset = o;
}
void Material::set_texture_scale(std::string_view prop, Vec2 s) {
    slot_for_write(prop).scale = s;
}

MaterialRef make_material(Color c, TextureRef texture, std::string shader, std::string name) {
    auto m = std::make_shared<Material>(std::move(shader), std::move(name));
    m->set_color(c);
    m->set_texture(std::move(texture));
    return m;
}

}  // namespace engine::render
