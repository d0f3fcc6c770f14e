#pragma once
// A material: a shader name and named properties ("_MainTex" texture with offset and scale,
// "_Color", any other float, vector or matrix) held as plain data that game code reads and
// writes, headless too. The renderer only reads them.
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <variant>

#include "engine/render/texture.h"

namespace engine::render {

/// A texture property: the picture and where it sits on the mesh's texture coordinates.
struct TextureSlot {
    TextureRef texture;  ///< empty: plain white
    Vec2 offset{0};      ///< added after scaling, in texture sizes
    Vec2 scale{1};
};

/// Colours and vectors are both Vec4.
using MaterialProperty = std::variant<float, Vec4, Mat4, TextureSlot>;

inline constexpr std::string_view kMainTex = "_MainTex";
inline constexpr std::string_view kColor = "_Color";

class Material {
  public:
    /// Starts with "_Color" white and an empty "_MainTex".
    explicit Material(std::string shader = "Standard", std::string name = "material");

    std::string name;
    const std::string& shader() const { return shader_; }
    void set_shader(std::string s) { shader_ = std::move(s); }
    bool shader_supported() const;

    // Reading a property that is not there gives 0 (or identity, or no texture with offset 0
    // and scale 1); writing one that is not there adds it.
    Color color(std::string_view prop = kColor) const { return vector(prop); }
    void set_color(Color c) { set_vector(kColor, c); }
    void set_color(std::string_view prop, Color c) { set_vector(prop, c); }
    Vec4 vector(std::string_view prop) const;
    void set_vector(std::string_view prop, Vec4 v);
    float get_float(std::string_view prop) const;
    void set_float(std::string_view prop, float v);
    Mat4 matrix(std::string_view prop) const;
    void set_matrix(std::string_view prop, const Mat4& m);

    TextureRef texture(std::string_view prop = kMainTex) const { return slot(prop).texture; }
    void set_texture(TextureRef t) { set_texture(kMainTex, std::move(t)); }
    void set_texture(std::string_view prop, TextureRef t);
    Vec2 texture_offset(std::string_view prop = kMainTex) const { return slot(prop).offset; }
    void set_texture_offset(Vec2 o) { set_texture_offset(kMainTex, o); }
    void set_texture_offset(std::string_view prop, Vec2 o);
    Vec2 texture_scale(std::string_view prop = kMainTex) const { return slot(prop).scale; }
    void set_texture_scale(Vec2 s) { set_texture_scale(kMainTex, s); }
    void set_texture_scale(std::string_view prop, Vec2 s);

    bool has(std::string_view prop) const { return props_.count(prop) > 0; }
    const std::map<std::string, MaterialProperty, std::less<>>& properties() const {
        return props_;
    }

  private:
    TextureSlot slot(std::string_view prop) const;
    TextureSlot& slot_for_write(std::string_view prop);
    template <class T>
    T get_or(std::string_view prop, T fallback) const;

    std::string shader_;
    std::map<std::string, MaterialProperty, std::less<>> props_;
};
/// Shared by every renderer that uses it; lives while any holds it.
using MaterialRef = std::shared_ptr<Material>;

/// A new material of `shader` with "_Color" `c` and "_MainTex" `texture`.
MaterialRef make_material(Color c, TextureRef texture = nullptr, std::string shader = "Standard",
                          std::string name = "material");

}  // namespace engine::render
