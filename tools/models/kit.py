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


# ---- pieces added for the scenery models ------------------------------------------------

# Turns that make a plane (facing +z) face each side: front is -y, which the game's +Z becomes.
_FACING = {"-y": (1.5708, 0, 0), "+y": (-1.5708, 0, 0), "+x": (1.5708, 0, 1.5708),
           "-x": (1.5708, 0, -1.5708), "+z": (0, 0, 0)}


def panel(name, width, height, at, facing, mat, parent=None):
    """A flat rectangle `width` × `height` centred at `at`, its face towards `facing`
    ("-y", "+y", "-x", "+x" or "+z"): two triangles, for windows, doors and signs."""
    bpy.ops.mesh.primitive_plane_add(size=1, location=at, rotation=_FACING[facing])
    o = bpy.context.active_object
    o.name = name
    o.scale = (width, height, 1)
    bpy.ops.object.transform_apply(scale=True, rotation=True)
    o.parent = parent
    return assign(o, mat)


def cone(name, r_bottom, r_top, depth, at, mat, vertices=12, parent=None):
    """A cone or truncated cone standing on its axis, centred at `at`."""
    bpy.ops.mesh.primitive_cone_add(vertices=vertices, radius1=r_bottom, radius2=r_top,
                                    depth=depth, location=at)
    o = bpy.context.active_object
    o.name = name
    o.parent = parent
    return assign(o, mat)


def join(name, objects):
    """Joins mesh objects into one (one mesh, a part per material), modifiers applied."""
    bpy.ops.object.select_all(action="DESELECT")
    for o in objects:
        bpy.context.view_layer.objects.active = o
        for m in list(o.modifiers):
            bpy.ops.object.modifier_apply(modifier=m.name)
        o.select_set(True)
    bpy.context.view_layer.objects.active = objects[0]
    bpy.ops.object.join()
    o = bpy.context.active_object
    o.name = name
    o.data.name = name
    return o


def triangles():
    """Triangles of every mesh in the scene, counted as the export will write them."""
    n = 0
    for o in bpy.context.scene.objects:
        if o.type == "MESH":
            n += sum(len(p.vertices) - 2 for p in o.data.polygons)
    return n


def paint(obj, rgb):
    """Colours every vertex of `obj`'s mesh `rgb` (linear), kept as its COLOR_0: parts of one
    material told apart by colour, so that a model draws at once."""
    layer = obj.data.color_attributes.get("Col") or obj.data.color_attributes.new(
        "Col", "FLOAT_COLOR", "POINT")
    for c in layer.data:
        c.color = (*rgb, 1.0)
    return obj


def cutout_texture(name, width, height, texel):
    """A picture made from `texel(x, y)` -> (r, g, b, a) (x from the left, y from the
    bottom), packed into the file, and a material showing it whose texels with alpha below
    0.5 are left out (the game's cutout shader)."""
    img = bpy.data.images.new(name, width, height, alpha=True)
    px = []
    for y in range(height):
        for x in range(width):
            px.extend(texel(x, y))
    img.pixels = px
    img.pack()
    m = bpy.data.materials.new(name)
    m.use_nodes = True
    nodes = m.node_tree.nodes
    p = nodes["Principled BSDF"]
    t = nodes.new("ShaderNodeTexImage")
    t.image = img
    t.interpolation = "Linear"
    m.node_tree.links.new(t.outputs["Color"], p.inputs["Base Color"])
    m.node_tree.links.new(t.outputs["Alpha"], p.inputs["Alpha"])
    p.inputs["Roughness"].default_value = 0.45
    p.inputs["Metallic"].default_value = 0.6
    m.blend_method = "CLIP"
    m.alpha_threshold = 0.5
    return m


def set_uv(obj, uv_of):
    """Sets every corner's texture coordinate to `uv_of(position)` (object space)."""
    mesh = obj.data
    layer = mesh.uv_layers.active or mesh.uv_layers.new()
    for poly in mesh.polygons:
        for li in poly.loop_indices:
            layer.data[li].uv = uv_of(mesh.vertices[mesh.loops[li].vertex_index].co)
    return obj


# ---- pieces added for the vehicle models ------------------------------------------------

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
