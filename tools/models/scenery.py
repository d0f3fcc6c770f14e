# The scenery models: buildings, trees, a fence section, a traffic cone, a lamp post, the
# examination office and the spectators' stand. Run by tools/make_models.sh scenery; writes
# assets/models/<name>.glb.
#
# Every model stands on its origin (the ground under the middle of its footprint) and looks
# towards Blender's -y, which is the game's +Z. Each is one mesh with a part per material,
# so that many copies share one mesh and few materials; named empties mark the places the
# game dresses (the office's "SignFace"). Low polygon counts: a few hundred triangles a
# piece, a building at most about 1500.
import os
import sys

import bpy

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import kit  # noqa: E402


def glow(name, rgb):
    """A material that shines by itself (the game shows it unlit)."""
    m = kit.material(name, rgb, roughness=0.4)
    p = m.node_tree.nodes["Principled BSDF"]
    p.inputs["Emission"].default_value = (*rgb, 1)
    p.inputs["Emission Strength"].default_value = 1.0
    return m


def prism(name, length, depth, height, base, mat):
    """A gable roof: a triangular prism along x, `length` long, `depth` wide at its foot
    (at height `base`), its ridge `height` above."""
    x, d = length / 2, depth / 2
    verts = [(-x, -d, base), (-x, d, base), (-x, 0, base + height),
             (x, -d, base), (x, d, base), (x, 0, base + height)]
    faces = [(0, 2, 1), (3, 4, 5), (0, 3, 5, 2), (1, 2, 5, 4), (0, 1, 4, 3)]
    mesh = bpy.data.meshes.new(name)
    mesh.from_pydata(verts, [], faces)
    mesh.update()
    o = bpy.data.objects.new(name, mesh)
    bpy.context.scene.collection.objects.link(o)
    return kit.assign(o, mat)


def spread(count, length):
    """Centres of `count` equal bays along `length`, about 0."""
    return [-length / 2 + (i + 0.5) * length / count for i in range(count)]


def windows(parts, width, depth, floors, floor_h, across, along, size, glass, door_gap=0.0):
    """A pane per bay and floor on all four faces; the ground floor's front leaves
    `door_gap` metres free in the middle for the entrance."""
    w, h = size
    for f in range(floors):
        z = f * floor_h + floor_h * 0.55
        for x in spread(across, width):
            if f == 0 and abs(x) < door_gap / 2:
                continue
            parts.append(kit.panel("pane", w, h, (x, -depth / 2 - 0.02, z), "-y", glass))
            parts.append(kit.panel("pane", w, h, (x, depth / 2 + 0.02, z), "+y", glass))
        for y in spread(along, depth):
            parts.append(kit.panel("pane", w, h, (width / 2 + 0.02, y, z), "+x", glass))
            parts.append(kit.panel("pane", w, h, (-width / 2 - 0.02, y, z), "-x", glass))


def floor_bands(parts, width, depth, floors, floor_h, mat):
    for f in range(1, floors):
        parts.append(kit.box("band", (width + 0.12, depth + 0.12, 0.22), (0, 0, f * floor_h), mat))


def finish(name, parts):
    o = kit.join(name, parts)
    print(name, "triangles", kit.triangles())
    kit.export(name)
    return o


# ---- buildings ---------------------------------------------------------------------------

def building_block():
    """Five floors of flats: rendered walls, a window per bay, floor bands, a flat roof with
    its parapet and stair house, a door in the middle of the front."""
    kit.reset()
    wall = kit.material("render", (0.82, 0.76, 0.64))
    trim = kit.material("trim", (0.93, 0.92, 0.88))
    glass = kit.material("glass", (0.22, 0.3, 0.38), metallic=0.3, roughness=0.15)
    roof = kit.material("roof", (0.36, 0.35, 0.35), roughness=0.9)
    door = kit.material("door", (0.35, 0.22, 0.14))
    w, d, floors, fh = 16.0, 11.0, 5, 3.0
    h = floors * fh
    parts = [kit.box("walls", (w, d, h), (0, 0, h / 2), wall)]
    floor_bands(parts, w, d, floors, fh, trim)
    windows(parts, w, d, floors, fh, 6, 4, (1.4, 1.5), glass, door_gap=3)
    parts.append(kit.panel("door", 1.8, 2.3, (0, -d / 2 - 0.03, 1.15), "-y", door))
    parts.append(kit.box("porch", (3.2, 1.2, 0.18), (0, -d / 2 - 0.6, 2.8), trim))
    parts.append(kit.box("parapet", (w + 0.3, d + 0.3, 0.5), (0, 0, h + 0.25), trim))
    parts.append(kit.box("roof", (w - 0.2, d - 0.2, 0.1), (0, 0, h + 0.5), roof))
    parts.append(kit.box("stairs", (3.5, 3.0, 2.6), (3.5, 1.5, h + 1.3), wall))
    finish("building_block", parts)


def building_tower():
    """A ten-floor office tower: a glass band round every floor between light spandrels,
    a dark plinth with glass doors, a roof slab and plant room."""
    kit.reset()
    wall = kit.material("spandrel", (0.62, 0.66, 0.72))
    glass = kit.material("glass", (0.2, 0.32, 0.45), metallic=0.5, roughness=0.1)
    plinth = kit.material("plinth", (0.3, 0.3, 0.32))
    roof = kit.material("roof", (0.4, 0.4, 0.42), roughness=0.9)
    w, d, floors, fh = 14.0, 14.0, 10, 3.4
    h = floors * fh
    parts = [kit.box("walls", (w, d, h), (0, 0, h / 2), wall),
             kit.box("plinth", (w + 0.2, d + 0.2, fh), (0, 0, fh / 2), plinth)]
    band_h = 2.0
    for f in range(1, floors):
        z = f * fh + fh * 0.55
        for facing, at in (("-y", (0, -d / 2 - 0.02, z)), ("+y", (0, d / 2 + 0.02, z)),
                           ("+x", (w / 2 + 0.02, 0, z)), ("-x", (-w / 2 - 0.02, 0, z))):
            parts.append(kit.panel("band", w - 1.2, band_h, at, facing, glass))
    for x in spread(3, 6):
        parts.append(kit.panel("door", 1.8, 2.5, (x, -d / 2 - 0.13, 1.25), "-y", glass))
    parts.append(kit.box("canopy", (8, 2, 0.25), (0, -d / 2 - 1, 3.0), plinth))
    parts.append(kit.box("slab", (w + 0.4, d + 0.4, 0.4), (0, 0, h + 0.2), roof))
    parts.append(kit.box("plant", (5, 4, 2.4), (-2, 2, h + 1.6), wall))
    finish("building_tower", parts)


def building_house():
    """A two-floor shop house: a tiled gable roof, a shop window and door below, windows
    above."""
    kit.reset()
    wall = kit.material("plaster", (0.9, 0.86, 0.78))
    tiles = kit.material("tiles", (0.55, 0.2, 0.14), roughness=0.8)
    glass = kit.material("glass", (0.25, 0.33, 0.4), metallic=0.3, roughness=0.15)
    door = kit.material("door", (0.3, 0.2, 0.12))
    awning = kit.material("awning", (0.15, 0.45, 0.3))
    w, d, fh = 10.0, 8.0, 3.0
    parts = [kit.box("walls", (w, d, 2 * fh), (0, 0, fh), wall),
             prism("roof", w + 0.6, d + 1.0, 2.6, 2 * fh, tiles)]
    # Gable ends: a wall triangle under the roof on both sides.
    parts.append(prism("gable", w - 0.02, d - 0.02, 2.5, 2 * fh, wall))
    for x in spread(4, w):
        z = fh + fh * 0.55
        parts.append(kit.panel("pane", 1.2, 1.4, (x, -d / 2 - 0.02, z), "-y", glass))
        parts.append(kit.panel("pane", 1.2, 1.4, (x, d / 2 + 0.02, z), "+y", glass))
    for y in spread(3, d):
        for s in (-1, 1):
            parts.append(kit.panel("pane", 1.1, 1.3, (s * (w / 2 + 0.02), y, fh * 0.55),
                                   "+x" if s > 0 else "-x", glass))
    parts.append(kit.panel("shop", 5.0, 2.0, (-1.8, -d / 2 - 0.02, 1.4), "-y", glass))
    parts.append(kit.panel("door", 1.4, 2.3, (3.0, -d / 2 - 0.03, 1.15), "-y", door))
    parts.append(kit.box("awning", (w - 0.6, 1.4, 0.12), (0, -d / 2 - 0.7, 2.75), awning))
    finish("building_house", parts)


def exam_office():
    """The examination office: a low, long hall with a glass front, an entrance canopy on two
    posts, and a board on the roof's front edge. The board is blank: the game writes the
    office's name on the empty "SignFace", 10 × 1.4 m, on the board's front."""
    kit.reset()
    wall = kit.material("tiles", (0.9, 0.9, 0.88), roughness=0.5)
    glass = kit.material("glass", (0.22, 0.35, 0.48), metallic=0.4, roughness=0.1)
    trim = kit.material("trim", (0.45, 0.47, 0.5), metallic=0.6, roughness=0.35)
    board = kit.material("board", (0.08, 0.22, 0.55))
    roof = kit.material("roof", (0.42, 0.42, 0.42), roughness=0.9)
    w, d, h = 30.0, 10.0, 4.4
    parts = [kit.box("walls", (w, d, h), (0, 0, h / 2), wall),
             kit.box("plinth", (w + 0.3, d + 0.3, 0.45), (0, 0, 0.225), trim),
             kit.box("eaves", (w + 0.6, d + 0.6, 0.35), (0, 0, h + 0.175), trim),
             kit.box("roof", (w, d, 0.05), (0, 0, h + 0.37), roof)]
    # Glass front either side of the entrance, a window row behind and on the ends.
    for s in (-1, 1):
        parts.append(kit.panel("front", 10.5, 2.4, (s * 8.5, -d / 2 - 0.02, 2.1), "-y", glass))
    for x in spread(8, w):
        parts.append(kit.panel("pane", 1.8, 1.6, (x, d / 2 + 0.02, 2.4), "+y", glass))
    for y in spread(3, d):
        for s in (-1, 1):
            parts.append(kit.panel("pane", 1.6, 1.6, (s * (w / 2 + 0.02), y, 2.4),
                                   "+x" if s > 0 else "-x", glass))
    parts.append(kit.panel("doors", 4.0, 2.8, (0, -d / 2 - 0.03, 1.85), "-y", glass))
    parts.append(kit.box("step", (6, 2.2, 0.3), (0, -d / 2 - 1.1, 0.15), trim))
    parts.append(kit.box("canopy", (7, 3.2, 0.3), (0, -d / 2 - 1.6, 3.5), trim))
    for s in (-1, 1):
        parts.append(kit.box("post", (0.25, 0.25, 3.35), (s * 3.2, -d / 2 - 2.9, 1.85), trim))
    # The board on two legs above the front edge.
    bz = h + 0.35 + 0.4 + 0.8
    parts.append(kit.box("board", (10.6, 0.3, 1.8), (0, -d / 2 + 0.4, bz), board))
    for s in (-1, 1):
        parts.append(kit.box("leg", (0.2, 0.2, 0.6), (s * 4, -d / 2 + 0.4, h + 0.6), trim))
    kit.empty("SignFace", at=(0, -d / 2 + 0.4 - 0.16, bz))
    finish("exam_office", parts)


def stand():
    """The spectators' stand: five stepped tiers with a row of seats on each, rising away
    from the front, end walls, a back wall and a roof on posts, a rail along the front."""
    kit.reset()
    concrete = kit.material("concrete", (0.7, 0.7, 0.68), roughness=0.9)
    seat = kit.material("seats", (0.12, 0.35, 0.75), roughness=0.5)
    steel = kit.material("steel", (0.55, 0.57, 0.6), metallic=0.7, roughness=0.35)
    roof = kit.material("roof", (0.85, 0.86, 0.88), metallic=0.3, roughness=0.4)
    w, tiers, step, rise = 16.0, 5, 0.9, 0.45
    depth = tiers * step
    parts = []
    for i in range(tiers):
        y = -depth / 2 + (i + 0.5) * step
        top = (i + 1) * rise
        parts.append(kit.box("tier", (w, step, top), (0, y, top / 2), concrete))
        parts.append(kit.box("seat", (w - 0.6, 0.4, 0.4), (0, y + 0.15, top + 0.2), seat))
    back_h = tiers * rise + 3.0
    parts.append(kit.box("back", (w, 0.25, back_h), (0, depth / 2 + 0.125, back_h / 2),
                         concrete))
    for s in (-1, 1):
        parts.append(kit.box("end", (0.25, depth, tiers * rise + 0.9),
                             (s * (w / 2 + 0.125), 0, (tiers * rise + 0.9) / 2), concrete))
        parts.append(kit.box("post", (0.2, 0.2, back_h - 0.6),
                             (s * (w / 2 - 0.3), -depth / 2 + 0.3, (back_h - 0.6) / 2), steel))
    parts.append(kit.box("roof", (w + 0.8, depth + 1.2, 0.15),
                         (0, 0.1, back_h + 0.075), roof))
    parts.append(kit.box("rail", (w, 0.06, 0.06), (0, -depth / 2 - 0.1, 1.0), steel))
    for x in spread(6, w):
        parts.append(kit.box("stanchion", (0.06, 0.06, 1.0), (x, -depth / 2 - 0.1, 0.5), steel))
    finish("stand", parts)


# ---- small pieces ------------------------------------------------------------------------

def tree_broad():
    """A broad-leaved tree: a trunk and a rounded crown of two lumps, about 6 m tall. One
    material; trunk and leaves are told apart by their vertex colours."""
    kit.reset()
    wood = kit.material("tree", (1, 1, 1), roughness=0.85)
    trunk = kit.paint(kit.cylinder("trunk", 0.18, 2.8, (0, 0, 1.4), wood, vertices=6),
                      (0.36, 0.25, 0.16))
    bpy.ops.mesh.primitive_ico_sphere_add(subdivisions=2, radius=1.0, location=(0, 0, 4.0))
    crown = bpy.context.active_object
    crown.scale = (2.1, 2.1, 1.8)
    bpy.ops.object.transform_apply(scale=True)
    bpy.ops.object.shade_smooth()
    kit.paint(kit.assign(crown, wood), (0.24, 0.46, 0.18))
    bpy.ops.mesh.primitive_ico_sphere_add(subdivisions=1, radius=1.2, location=(0.9, -0.5, 5.1))
    lump = bpy.context.active_object
    bpy.ops.object.shade_smooth()
    kit.paint(kit.assign(lump, wood), (0.28, 0.5, 0.2))
    finish("tree_broad", [trunk, crown, lump])


def tree_pine():
    """A conifer: a trunk and three stacked cones of needles, about 7 m tall; one material,
    coloured by vertex."""
    kit.reset()
    wood = kit.material("tree", (1, 1, 1), roughness=0.85)
    parts = [kit.paint(kit.cylinder("trunk", 0.16, 1.6, (0, 0, 0.8), wood, vertices=6),
                       (0.32, 0.22, 0.15))]
    for i, (r, z) in enumerate(((1.9, 2.4), (1.5, 3.9), (1.0, 5.3))):
        parts.append(kit.paint(kit.cone("needles", r, 0.0, 2.4 - 0.3 * i, (0, 0, z), wood,
                                        vertices=8), (0.12, 0.32 + 0.03 * i, 0.16)))
    finish("tree_pine", parts)


def fence():
    """A 5 m section of steel palisade fence along x, 1.8 m high: posts at its -x end and
    middle, two rails, and the bars as one panel of a cut-out picture (two triangles instead
    of a box a bar). One material: posts and rails show the picture's solid top row."""
    kit.reset()
    green = (0.15, 0.32, 0.22)
    # 8 bars across 64 texels, 3 texels wide; the top two rows solid for posts and rails.
    steel = kit.cutout_texture(
        "fence", 64, 16,
        lambda x, y: (*green, 1.0 if y >= 14 or x % 8 in (2, 3, 4) else 0.0))
    length, h = 5.0, 1.8
    solid = lambda co: (0.5, 15.5 / 16)  # noqa: E731
    parts = [kit.box("post", (0.08, 0.08, h + 0.1), (x, 0, (h + 0.1) / 2), steel)
             for x in (-length / 2, 0)]
    for z in (0.25, h - 0.25):
        parts.append(kit.box("rail", (length, 0.04, 0.06), (0, 0, z), steel))
    for p in parts:
        kit.set_uv(p, solid)
    bars = kit.panel("bars", length, h - 0.1, (0, 0.03, (h - 0.1) / 2), "-y", steel)
    # 20 bars along the section; v runs over the patterned rows only.
    kit.set_uv(bars, lambda co: ((co.x / length + 0.5) * 20 / 8,
                                 (co.z / (h - 0.1) + 0.5) * 13.5 / 16))
    parts.append(bars)
    finish("fence", parts)


def traffic_cone():
    """A traffic cone 0.7 m tall on a square foot, with a white reflective band; one
    material, coloured by vertex."""
    kit.reset()
    plastic = kit.material("cone", (1, 1, 1), roughness=0.45)
    orange, white = (0.95, 0.35, 0.05), (0.95, 0.95, 0.95)
    parts = [kit.paint(kit.box("foot", (0.4, 0.4, 0.04), (0, 0, 0.02), plastic), orange),
             kit.paint(kit.cone("cone", 0.16, 0.025, 0.68, (0, 0, 0.38), plastic,
                                vertices=12), orange)]
    # The band: a slightly larger slice of the cone between 0.36 and 0.5 m.
    r_at = lambda z: 0.16 + (0.025 - 0.16) * (z - 0.04) / 0.68  # noqa: E731
    parts.append(kit.paint(kit.cone("band", r_at(0.36) + 0.004, r_at(0.5) + 0.004, 0.14,
                                    (0, 0, 0.43), plastic, vertices=12), white))
    finish("traffic_cone", parts)


def lamp_post():
    """A street lamp 8 m tall: a tapered pole on a foot, an arm reaching forward and a head
    whose lens glows."""
    kit.reset()
    steel = kit.material("pole", (0.36, 0.38, 0.41), metallic=0.7, roughness=0.4)
    lens = glow("lens", (1.0, 0.95, 0.8))
    parts = [kit.box("foot", (0.36, 0.36, 0.5), (0, 0, 0.25), steel),
             kit.cone("pole", 0.11, 0.07, 8.0, (0, 0, 4.0), steel, vertices=8),
             kit.box("arm", (0.08, 1.6, 0.1), (0, -0.8, 7.9), steel),
             kit.box("head", (0.32, 0.7, 0.16), (0, -1.65, 7.85), steel),
             kit.panel("lens", 0.26, 0.6, (0, -1.65, 7.765), "+z", lens)]
    parts[-1].rotation_euler = (3.14159, 0, 0)  # face down
    bpy.context.view_layer.objects.active = parts[-1]
    bpy.ops.object.transform_apply(rotation=True)
    finish("lamp_post", parts)


for make in (building_block, building_tower, building_house, exam_office, stand, tree_broad,
             tree_pine, fence, traffic_cone, lamp_post):
    make()
