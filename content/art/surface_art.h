#pragma once
// Ground surfaces painted in code: asphalt with grain and wear, worn lane paint, kerb stones,
// grass, concrete slabs and paving. Each tiles seamlessly and is painted once a process.
#include <cstdint>

#include "engine/render/texture.h"

namespace content::art {

enum class Surface : uint8_t { Asphalt, LanePaint, Kerb, Grass, Concrete, Pavement };

/// The surface's picture: tiling, filtered with mipmaps. Lane paint is near white, to be
/// tinted by its material's colour; the others carry their own colours.
engine::render::TextureRef surface_texture(Surface s);
/// Metres of ground one copy of the picture covers.
float surface_tile(Surface s);

}  // namespace content::art
