# Shared pieces of the model scripts: an empty scene, materials, simple shapes and the glTF
# export. Imported by every tools/models/<name>.py (tools/make_models.sh puts this folder on
# the module path and passes the output folder after "--").
import os
import sys

import bpy


def out_dir():
    """The folder the models go to (the argument after "--")."""
    args = sys.argv[sys.argv.index("--") + 1:] if "--" in sys.argv else []
    return args[0] if args else os.getcwd()


def reset():
    """An empty scene: nothing of the previous model is left."""
    bpy.ops.wm.read_factory_settings(use_empty=True)


def material(name, rgb, metallic=0.0, roughness=0.6, alpha=1.0):
    """A metallic-roughness material, shared by name."""
    m = bpy.data.materials.get(name) or bpy.data.materials.new(name)
    m.use_nodes = True
    p = m.node_tree.nodes["Principled BSDF"]
    p.inputs["Base Color"].default_value = (*rgb, alpha)
    p.inputs["Metallic"].default_value = metallic
    p.inputs["Roughness"].default_value = roughness
    if alpha < 1.0:
        p.inputs["Alpha"].default_value = alpha
        m.blend_method = "BLEND"
    return m


def assign(obj, mat):
    obj.data.materials.clear()
    obj.data.materials.append(mat)
    return obj


def box(name, size, at, mat, bevel=0.0, parent=None):
    """A box `size` (x, y, z metres, Blender's z up) centred at `at`, edges rounded by `bevel`."""
    bpy.ops.mesh.primitive_cube_add(size=1, location=at)
    o = bpy.context.active_object
    o.name = name
    o.scale = size
    bpy.ops.object.transform_apply(scale=True)
    if bevel > 0:
        m = o.modifiers.new("bevel", "BEVEL")
        m.width = bevel
        m.segments = 2
    o.parent = parent
    return assign(o, mat)


def cylinder(name, radius, depth, at, mat, vertices=16, rotation=(0, 0, 0), parent=None):
    bpy.ops.mesh.primitive_cylinder_add(vertices=vertices, radius=radius, depth=depth,
                                        location=at, rotation=rotation)
    o = bpy.context.active_object
    o.name = name
    o.parent = parent
    return assign(o, mat)


def empty(name, at=(0, 0, 0), parent=None):
    """A named node with no mesh (a pivot the game finds by name)."""
    o = bpy.data.objects.new(name, None)
    bpy.context.scene.collection.objects.link(o)
    o.location = at
    o.parent = parent
    return o


def export(name):
    """Writes the whole scene as <out>/<name>.glb, modifiers applied, +Y up."""
    path = os.path.join(out_dir(), name + ".glb")
    bpy.ops.export_scene.gltf(filepath=path, export_format="GLB", export_apply=True,
                              export_yup=True, export_animations=False, export_cameras=False,
                              export_lights=False)
    print("wrote", path)
