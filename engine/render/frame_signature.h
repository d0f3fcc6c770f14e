#pragma once
// One number for everything a frame would show: the window size, the render settings, the
// enabled cameras, lights and mesh renderers (transforms, meshes and their versions,
// materials and their properties, textures and their versions) and the UI draw list. Two
// frames with the same signature draw the same picture, so the windowed loop need not draw
// the second one again. Plain data, headless too.
#include <cstdint>

#include "engine/core/world.h"

namespace engine::render {

/// Mixes values into a 64-bit signature; equal inputs in equal order give equal results.
class SignatureHash {
  public:
    void add(uint64_t v) {
        h_ = (h_ ^ v) * 0x9e3779b97f4a7c15ull;
        h_ ^= h_ >> 29;
    }
    void add(float v);
    void add(const void* p) { add(reinterpret_cast<uintptr_t>(p)); }
    void add(Vec2 v);
    void add(Vec4 v);
    void add(const Mat4& m);
    uint64_t value() const { return h_; }

  private:
    uint64_t h_ = 0xcbf29ce484222325ull;
};

/// What the renderer would draw in `w` now, boiled down (the UI draw list is built if it
/// was not yet this frame). Overlays are not part of it.
uint64_t frame_signature(World& w);

}  // namespace engine::render
