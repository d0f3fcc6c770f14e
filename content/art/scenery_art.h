#pragma once
// Pictures of the roadside painted in code, once a process: the wave's foam and its mask,
// a tree sprite, the dashed lane line and the chevrons of a merging lane.
#include "engine/render/texture.h"

namespace content::art {

enum class SceneryPicture { Foam, WaveMask, Tree, Palm, Dash, Chevrons };

/// The picture, painted the first time it is asked for.
engine::render::TextureRef scenery_picture(SceneryPicture p);

}  // namespace content::art
