#pragma once
// Models made in modelling tools, read from glTF 2.0 files (.gltf with its buffers and
// pictures, or .glb) into the engine's own objects, meshes, materials and textures.
#include <string>

namespace engine {
class Object;
class World;
}  // namespace engine

namespace engine::render {

/// Loads the model at `path` (a relative path not found from the working folder is looked up
/// in the asset folder) under `parent`. Gives an object named after the file with one child
/// object per root node of the model's scene, and below them one object per node, named and
/// placed as in the file (a node without a name is called "node <index>"). A node's mesh
/// becomes a MeshRenderer on its object: one submesh and one material slot per primitive,
/// the material's "_Color" from the base colour factor and "_MainTex" from the base colour
/// texture. The file's right-handed axes are mirrored into the engine's (x negated).
///
/// Never fails: a missing or damaged file gives the empty object and one `error` line; a
/// missing or damaged picture the magenta placeholder texture and one `error` line; a
/// primitive with bad data is left out with one `error` line; parts the engine does not
/// load (animations, skins, cameras, morph targets, non-triangle primitives...) one
/// `warning` line naming them.
Object* load_model(World& world, const std::string& path, Object* parent = nullptr);

}  // namespace engine::render
