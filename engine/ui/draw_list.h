#pragma once
// The UI's draw list is the renderer's type (engine/render/draw_list.h); the UI builds it.
#include "engine/render/draw_list.h"

namespace engine {
class World;
}

namespace engine::ui {

using render::ClipRect;
using render::DrawList;
using render::DrawQuad;
using render::GlyphAtlasPixels;
using render::QuadSource;

/// This frame's UI draw list, built on first request in a frame (so the renderer may ask
/// before or after the UI's own pass); nullptr when the UI is not installed.
const DrawList* ui_draw_list(World& world);

}  // namespace engine::ui
