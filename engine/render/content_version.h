#pragma once
// Versions of meshes and textures come from one counter, so that an object's address and
// its version together name one content for the whole run, even when a freed mesh's or
// texture's address is reused by a new one.
#include <atomic>
#include <cstdint>

namespace engine::render {

/// A version no mesh or texture has had before; each call gives a larger one.
inline uint64_t fresh_version() {
    static std::atomic<uint64_t> next{1};
    return next.fetch_add(1, std::memory_order_relaxed);
}

}  // namespace engine::render
