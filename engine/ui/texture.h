#pragma once
// A picture the UI draws with. The UI only needs a name, a size and, for pictures made in
// code, the pixels; the renderer turns it into a GPU texture the first time it is drawn
// (by name for files, from `rgba` when set) and again whenever `version` grows.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/texture.h"

namespace engine::ui {

/// UI pictures are the renderer's textures; a sprite shows part of one.
using TextureRef = render::TextureRef;

/// A part of a texture: the picture a sprite shows.
struct Sprite {
    TextureRef texture;     ///< empty: a plain white picture (tinted by the colour)
    Vec4 rect{0, 0, 1, 1};  ///< u0, v0, u1, v1 inside the texture, v0 at the top
    /// Picture pixels at the left, bottom, right and top edges that a sliced image keeps
    /// unstretched (rounded corners); 0: none.
    Vec4 border{0};
    float pixels_per_unit = 1;  ///< picture pixels per canvas unit of a sliced border
    std::string name;           ///< for logs and the inspector
};
using SpriteRef = std::shared_ptr<const Sprite>;

/// A sprite showing the whole of `texture`.
SpriteRef make_sprite(TextureRef texture, std::string name = {});

}  // namespace engine::ui
