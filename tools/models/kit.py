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


def mesh_object(name, verts, faces, mat, parent=None, smooth_deg=0.0, outwards=True):
    """An object of the polygons `faces` (tuples of indices into `verts`, Blender's axes),
    their normals turned outwards unless `outwards` is false (the corners' order kept), its
    faces smooth-shaded up to `smooth_deg` degrees of crease (0: flat)."""
    import bmesh
    me = bpy.data.meshes.new(name)
    me.from_pydata([tuple(v) for v in verts], [], [tuple(f) for f in faces])
    bm = bmesh.new()
    bm.from_mesh(me)
    bmesh.ops.remove_doubles(bm, verts=bm.verts, dist=1e-5)
    if outwards:
        bmesh.ops.recalc_face_normals(bm, faces=bm.faces)
    bm.to_mesh(me)
    bm.free()
    if smooth_deg > 0:
        for p in me.polygons:
            p.use_smooth = True
        me.use_auto_smooth = True
        me.auto_smooth_angle = smooth_deg * 3.14159265 / 180
    o = bpy.data.objects.new(name, me)
    bpy.context.scene.collection.objects.link(o)
    o.parent = parent
    return assign(o, mat)


def join(into, others):
    """Joins the objects `others` into `into`: one mesh, a material slot for each material."""
    bpy.ops.object.select_all(action="DESELECT")
    for o in [into, *others]:
        o.select_set(True)
    bpy.context.view_layer.objects.active = into
    bpy.ops.object.join()
    return into
