#pragma once
// A picture the UI draws with. The UI only needs a name, a size and, for pictures made in
// code, the pixels; the renderer turns it into a GPU texture the first time it is drawn
// (by name for files, from `rgba` when set) and again whenever `version` grows.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/math.h"

namespace engine::ui {

struct UiTexture {
    std::string name;           ///< file path or resource name the renderer resolves
    int width = 0;              ///< pixels
    int height = 0;             ///< pixels
    std::vector<uint8_t> rgba;  ///< optional RGBA8 pixels, rows from the top; empty: by name
    uint64_t version = 0;       ///< grows when `rgba` changes
};
/// Shared by every sprite and image that shows the texture; lives while any holds it.
using TextureRef = std::shared_ptr<UiTexture>;

/// A texture of `width` × `height` pixels filled with one colour, made in code.
TextureRef solid_texture(std::string name, int width, int height, Color color);

/// A part of a texture: the picture a sprite shows.
struct Sprite {
    TextureRef texture;     ///< empty: a plain white picture (tinted by the colour)
    Vec4 rect{0, 0, 1, 1};  ///< u0, v0, u1, v1 inside the texture, v0 at the top
    std::string name;       ///< for logs and the inspector
};
using SpriteRef = std::shared_ptr<const Sprite>;

/// A sprite showing the whole of `texture`.
SpriteRef make_sprite(TextureRef texture, std::string name = {});

}  // namespace engine::ui
