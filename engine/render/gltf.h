#pragma once
// Models made in modelling tools, read from glTF 2.0 files (.gltf with its buffers and
// pictures, or .glb) into the engine's own objects, meshes, materials and textures.
#include <cstddef>
#include <string>
#include <string_view>

namespace engine {
class Object;
class World;
}  // namespace engine

namespace engine::render {

/// Material properties a model's materials carry beside "_Color" and "_MainTex" (the
/// renderer lights every surface alike; game code may read them).
inline constexpr std::string_view kMetallic = "_Metallic";      ///< 0 dielectric to 1 metal
inline constexpr std::string_view kGlossiness = "_Glossiness";  ///< 1 − roughness
inline constexpr std::string_view kCutoff = "_Cutoff";          ///< alpha below which MASK drops

/// Loads the model at `path` (a relative path not found from the working folder is looked up
/// in the asset folder) under `parent`. Gives an object named after the file with one child
/// object per root node of the model's scene, and below them one object per node, named and
/// placed as in the file (a node without a name is called "node <index>"). A node's mesh
/// becomes a MeshRenderer on its object: one submesh and one material slot per primitive.
/// A material's "_Color" is the base colour factor, "_MainTex" the base colour texture,
/// kMetallic and kGlossiness its metallic and roughness factors; its shader follows the alpha
/// mode (OPAQUE "Standard", MASK "Cutout" with kCutoff, BLEND "Transparent"), unlit ("Unlit",
/// "Unlit/Cutout", "Unlit/Transparent") when it glows (emissive factor 0.5 or more, which
/// becomes its colour) or asks for KHR_materials_unlit. The file's right-handed axes are
/// mirrored into the engine's (x negated).
///
/// Each file is read once a process: loading the same path again (its file unchanged in size
/// and time) makes new objects that share the first load's meshes, materials and textures.
///
/// Never fails: a missing or damaged file gives the object holding a magenta box a metre
/// high ("stand-in") and one `error` line; a missing or damaged picture the magenta
/// placeholder texture and one `error` line; a primitive with bad data is left out with one
/// `error` line; parts the engine does not load (animations, skins, cameras, morph targets,
/// non-triangle primitives...) one `warning` line naming them. A model placed many times
/// reports each line once a scene.
Object* load_model(World& world, const std::string& path, Object* parent = nullptr);

/// Forgets every model read so far (meshes already placed stay as they are); the next load
/// of each reads its file again.
void clear_model_cache();
/// How many files the process holds read.
size_t cached_models();

}  // namespace engine::render
