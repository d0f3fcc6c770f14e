# The garage's vehicles as models: one row of measures per vehicle gives its body
# (car<N>.glb), one row per wheel family its wheel (car_wheel_<family>.glb), one row per
# interior the dashboard seen from the driver's seat (interior<N>.glb).
#
# Everything is written in the game's frame: metres, x to the car's right, y up, z forward,
# the road at y = 0 (an interior's origin at the driver's eyes). The game finds the parts by
# their node names: the painted shell "body", the rear lamps "BackLight", "glass", "trim",
# "lamps"; a wheel's "tyre" and "rim"; an interior's "speedometer" and "revcounter" with
# their needles ("speedometer_frame/speedometer_needle"...), "steering_wheel",
# "pillarL"/"pillarR", "mirror_frame" and the seats.
import math
import os
import sys
from types import SimpleNamespace

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import bpy  # noqa: E402
import kit  # noqa: E402
from mathutils import Matrix, Vector  # noqa: E402

# The game's frame into Blender's (z up): the game loads the file with x mirrored, so its
# x is Blender's -x and its forward Blender's -y.
TO_BLENDER = Matrix(((-1, 0, 0), (0, 0, -1), (0, 1, 0)))


def bl(p):
    return TO_BLENDER @ Vector(p)


# ---- the vehicles -------------------------------------------------------------------
# car: the garage's number; front, rear: the body's ends (z); half_width; floor: the shell's
# underside (y); wheels: the wheel family's row; the side view: nose and bonnet heights,
# bonnet_run behind the nose, the windscreen's foot (cowl, screen_z behind the nose), the
# roof from roof_front behind the nose to roof_rear in front of the tail, the rear window's
# foot (deck, back_z in front of the tail), the tail's top; roof_narrow and end_narrow: the
# roof's and the ends' half width over the body's; lamp_h: lens height. eye_z, when given,
# is the driver's camera: the windscreen's foot stays 0.3 m ahead of it and the roof over it
# (car 0's interior model needs no such room). rear_lamps_in_body: the rear lamps are the
# body's second material rather than "BackLight"; windows: side windows a side (2); extra:
# the truck's "cargo_box", the "bus"'s doors, band and sign, a fixed "wing", a "ducktail",
# an "air_brake" spoiler, the "doors" that open, the hybrid's "lafe_doors" and spoiler (the
# last three with lamps lit while braking, "BrakeLamp", over the tail lamps, "TailLamp");
# finish_trim: the grand tourer's splitter, skirts and diffuser ("FerrariTrim"...).
VEHICLES = [
    dict(car=0, front=1.93, rear=-2.07, half_width=0.8, floor=0.2, wheels="accent",
         nose=0.72, bonnet=0.86, bonnet_run=0.32, cowl=0.92, screen_z=0.7, deck=0.96,
         tail=0.9, roof_front=1.15, roof_rear=1.05, back_z=0.75, roof=1.42,
         roof_narrow=0.82, end_narrow=0.88, lamp_h=0.13),
    dict(car=1, front=2.135, rear=-2.615, half_width=0.8, floor=0.2, wheels="standard",
         nose=0.85, bonnet=1.05, bonnet_run=0.3, cowl=1.1, screen_z=0.75, deck=1.1,
         tail=1.0, roof_front=1.3, roof_rear=2.85, back_z=2.8, roof=2.05,
         roof_narrow=0.9, end_narrow=0.94, lamp_h=0.16, eye_z=1.367, extra="cargo_box"),
    dict(car=2, front=2.47, rear=-8.23, half_width=1.25, floor=0.2, wheels="bus",
         nose=1.1, bonnet=1.2, bonnet_run=0.08, cowl=1.25, screen_z=0.12, deck=1.35,
         tail=1.3, roof_front=0.35, roof_rear=0.12, back_z=0.06, roof=3.0,
         roof_narrow=0.96, end_narrow=0.98, lamp_h=0.2, eye_z=1.16, extra="bus", windows=7),
    dict(car=3, front=2.19, rear=-1.93, half_width=0.935, floor=0.2, wheels="bugatti",
         nose=0.5, bonnet=0.72, bonnet_run=0.45, cowl=0.8, screen_z=1.55, deck=0.84,
         tail=0.84, roof_front=2.0, roof_rear=1.45, back_z=1.05, roof=1.14,
         roof_narrow=0.6, end_narrow=0.86, lamp_h=0.1, eye_z=0.97, extra="air_brake"),
    dict(car=4, front=1.685, rear=-1.685, half_width=0.8, floor=0.2, wheels="small",
         nose=0.68, bonnet=0.9, bonnet_run=0.3, cowl=0.98, screen_z=0.82, deck=1.0,
         tail=0.94, roof_front=1.38, roof_rear=0.32, back_z=0.18, roof=1.55,
         roof_narrow=0.85, end_narrow=0.9, lamp_h=0.14, eye_z=0.633),
    dict(car=5, front=2.15, rear=-2.15, half_width=0.8, floor=0.2, wheels="standard",
         nose=0.42, bonnet=0.6, bonnet_run=0.6, cowl=0.72, screen_z=1.55, deck=0.8,
         tail=0.82, roof_front=2.15, roof_rear=1.5, back_z=1.25, roof=1.12,
         roof_narrow=0.62, end_narrow=0.86, lamp_h=0.08, eye_z=1.237, extra="wing"),
    dict(car=6, front=2.5, rear=-2.5, half_width=0.91, floor=0.2, wheels="new1",
         nose=0.78, bonnet=0.92, bonnet_run=0.4, cowl=1.0, screen_z=1.55, deck=1.02,
         tail=0.96, roof_front=2.25, roof_rear=1.3, back_z=1.0, roof=1.5,
         roof_narrow=0.82, end_narrow=0.9, lamp_h=0.13, eye_z=1.639),
    dict(car=7, front=2.15, rear=-2.15, half_width=0.8, floor=0.2, wheels="new2",
         nose=0.46, bonnet=0.64, bonnet_run=0.5, cowl=0.74, screen_z=1.35, deck=0.84,
         tail=0.86, roof_front=1.9, roof_rear=1.45, back_z=1.1, roof=1.14,
         roof_narrow=0.6, end_narrow=0.86, lamp_h=0.09, eye_z=1.237, extra="ducktail"),
    dict(car=8, front=2.095, rear=-1.895, half_width=0.8, floor=0.2, wheels="standard",
         nose=0.62, bonnet=0.74, bonnet_run=0.35, cowl=0.8, screen_z=1.15, deck=0.88,
         tail=0.86, roof_front=1.75, roof_rear=0.3, back_z=0.15, roof=1.36,
         roof_narrow=0.84, end_narrow=0.9, lamp_h=0.13, eye_z=0.947, rear_lamps_in_body=True),
    dict(car=9, front=2.145, rear=-2.145, half_width=0.79, floor=0.2, wheels="k9",
         nose=0.76, bonnet=0.9, bonnet_run=0.38, cowl=0.97, screen_z=1.35, deck=1.0,
         tail=0.95, roof_front=2.05, roof_rear=1.15, back_z=0.85, roof=1.46,
         roof_narrow=0.82, end_narrow=0.9, lamp_h=0.13, eye_z=0.936),
    dict(car=10, front=2.24, rear=-1.96, half_width=0.945, floor=0.2, wheels="ferrari",
         nose=0.55, bonnet=0.74, bonnet_run=0.5, cowl=0.84, screen_z=1.5, deck=0.9,
         tail=0.9, roof_front=2.0, roof_rear=1.55, back_z=1.1, roof=1.2,
         roof_narrow=0.64, end_narrow=0.86, lamp_h=0.1, eye_z=0.83, extra="doors",
         finish_trim=True),
    dict(car=11, front=2.24, rear=-1.96, half_width=0.945, floor=0.2, wheels="laferrari",
         nose=0.48, bonnet=0.7, bonnet_run=0.5, cowl=0.8, screen_z=1.45, deck=0.86,
         tail=0.86, roof_front=1.95, roof_rear=1.5, back_z=1.1, roof=1.15,
         roof_narrow=0.6, end_narrow=0.84, lamp_h=0.09, eye_z=0.83, extra="lafe_doors"),
]

# The wheel families (the game places the wheels): radius, the axles (z) the bodies' arches
# stand over, tyre width, rim (share of the radius), spokes, rim colour.
WHEELS = {
    "standard": dict(radius=0.32, axles=(1.35, -1.25), width=0.24, rim=0.62,
                     spokes=5, colour=(0.78, 0.79, 0.8)),
    "small": dict(radius=0.27, axles=(1.05, -1.15), width=0.2, rim=0.58,
                  spokes=4, colour=(0.6, 0.62, 0.65)),
    "accent": dict(radius=0.28, axles=(1.285, -1.285), width=0.22, rim=0.6,
                   spokes=5, colour=(0.75, 0.76, 0.78)),
    "new1": dict(radius=0.34, axles=(1.45, -1.5), width=0.24, rim=0.66,
                 spokes=6, colour=(0.8, 0.81, 0.83)),
    "bus": dict(radius=0.5, axles=(1.2, -5.6), width=0.3, rim=0.55,
                spokes=0, colour=(0.82, 0.82, 0.8)),
    "bugatti": dict(radius=0.36, axles=(1.35, -1.35), width=0.28, rim=0.72,
                    spokes=10, colour=(0.25, 0.26, 0.3)),
    "new2": dict(radius=0.34, axles=(1.3, -1.35), width=0.27, rim=0.7,
                 spokes=5, colour=(0.15, 0.15, 0.17)),
    "ferrari": dict(radius=0.35, axles=(1.4, -1.3), width=0.27, rim=0.7,
                    spokes=5, colour=(0.85, 0.82, 0.3)),
    "laferrari": dict(radius=0.35, axles=(1.4, -1.28), width=0.28, rim=0.72,
                      spokes=10, colour=(0.12, 0.12, 0.13)),
    "k9": dict(radius=0.33, axles=(1.35, -1.45), width=0.23, rim=0.64,
               spokes=7, colour=(0.72, 0.73, 0.76)),
}

# The interiors, one file each, numbered as the game lists them: the plain cars', then the
# wedge and mid-engine super cars', the luxury saloon's, the grand tourers' and the
# hypercar's. A row gives the dashboard's top below the eyes and its rear edge ahead of them,
# its top's fall towards the windscreen (degrees) and its face's height, the car's centre
# line to the right of the eyes, the cabin's half width, the pillars' rake, the dials'
# radius, their layout ("pair" side by side, or "centre": a large rev counter before the
# driver, the speedometer smaller to its right) and the red line on the rev counter, a centre
# "console" rising to the dashboard, the steering wheel's rim radius, a "flat_bottom" rim
# with a mark at its top, and the colours (the dials' faces and scales among them). Seen
# only from the seat (the body's faces turn away from it), an interior frames the driver's
# view as a cabin would rather than following its body's outside.
REV_SCALE_RPM = 8000  # the rev counters' full scale, as the game's needles read it

PLAIN_DIALS = dict(face=(0.03, 0.035, 0.045), ink=(0.92, 0.93, 0.95))
SPORTY = dict(dash_drop=0.22, dash_ahead=0.55, dash_slope=9, face_height=0.24,
              layout="centre", console=True, rim_radius=0.17, flat_bottom=True)
INTERIORS = [
    dict(number=0, dash_drop=0.19, dash_ahead=0.6, centre_x=0.26, half_width=0.86,
         pillar_rake=35, dial_radius=0.075, redline_rpm=6500,
         dash=(0.2, 0.2, 0.22), trim=(0.3, 0.3, 0.32), accent=(0.55, 0.57, 0.6),
         seat=(0.16, 0.16, 0.18), **PLAIN_DIALS),
    dict(number=1, **SPORTY, centre_x=0.26, half_width=0.86, pillar_rake=50,
         dial_radius=0.07, redline_rpm=7500,
         dash=(0.05, 0.05, 0.06), trim=(0.1, 0.1, 0.11), accent=(0.95, 0.55, 0.05),
         seat=(0.1, 0.1, 0.11), face=(0.03, 0.03, 0.03), ink=(1.0, 0.6, 0.1)),
    dict(number=2, dash_drop=0.2, dash_ahead=0.64, centre_x=0.26, half_width=0.86,
         pillar_rake=32, dial_radius=0.08, redline_rpm=6000, console=True,
         dash=(0.16, 0.11, 0.08), trim=(0.78, 0.7, 0.58), accent=(0.45, 0.27, 0.14),
         seat=(0.55, 0.47, 0.38), face=(0.06, 0.06, 0.08), ink=(0.75, 0.85, 1.0)),
    dict(number=3, **SPORTY, centre_x=0.26, half_width=0.86, pillar_rake=48,
         dial_radius=0.08, redline_rpm=7500,
         dash=(0.07, 0.07, 0.07), trim=(0.12, 0.12, 0.12), accent=(0.75, 0.06, 0.05),
         seat=(0.3, 0.04, 0.03), face=(0.95, 0.78, 0.1), ink=(0.06, 0.06, 0.07)),
    dict(number=4, **dict(SPORTY, layout="pair"), centre_x=0.26, half_width=0.86,
         pillar_rake=42, dial_radius=0.07, redline_rpm=6500,
         dash=(0.1, 0.12, 0.18), trim=(0.7, 0.72, 0.76), accent=(0.2, 0.35, 0.75),
         seat=(0.12, 0.14, 0.22), face=(0.05, 0.06, 0.1), ink=(0.92, 0.93, 0.95)),
]


def glowing(name, rgb):
    """A material shown in its own colour whatever the light (exported unlit): the lamps
    and the dials, as the lofted bodies and the built interiors have them."""
    m = bpy.data.materials.get(name)
    if m:
        return m
    m = bpy.data.materials.new(name)
    m.use_nodes = True
    nodes = m.node_tree.nodes
    for n in list(nodes):
        nodes.remove(n)
    shade = nodes.new("ShaderNodeBackground")  # the exporter's way of saying unlit
    shade.inputs["Color"].default_value = (*rgb, 1.0)
    m.node_tree.links.new(shade.outputs[0], nodes.new("ShaderNodeOutputMaterial").inputs[0])
    return m


def smoothstep_line(points, z):
    """The height at z along (z, y) points listed front (large z) to back, eased at each."""
    if z >= points[0][0]:
        return points[0][1]
    for (z0, y0), (z1, y1) in zip(points, points[1:]):
        if z >= z1:
            t = (z0 - z) / (z0 - z1) if z0 > z1 else 1.0
            t = t * t * (3 - 2 * t)
            return y0 + (y1 - y0) * t
    return points[-1][1]


class Shape:
    """Polygons in the game's frame, each turned to face away from its own inside point,
    then made one object in Blender's axes."""

    def __init__(self):
        self.verts, self.faces = [], []

    def face(self, corners, inside):
        pts = [bl(c) for c in corners]
        n = Vector((0, 0, 0))
        for i in range(1, len(pts) - 1):
            n += (pts[i] - pts[0]).cross(pts[i + 1] - pts[0])
        if n.length < 1e-10:
            return
        mid = sum(pts, Vector((0, 0, 0))) / len(pts)
        if n.dot(mid - bl(inside)) < 0:
            pts.reverse()
        base = len(self.verts)
        self.verts += pts
        self.faces.append(tuple(range(base, base + len(pts))))

    def box(self, centre, size, axes=None):
        """A box of `size` about `centre`, its edges along `axes` (three unit vectors)."""
        ax = axes or ((1, 0, 0), (0, 1, 0), (0, 0, 1))
        c = Vector(centre)
        u, v, w = (Vector(a) * (s / 2) for a, s in zip(ax, size))
        corner = [c + sx * u + sy * v + sz * w
                  for sx in (-1, 1) for sy in (-1, 1) for sz in (-1, 1)]
        for quad in ((0, 1, 3, 2), (4, 5, 7, 6), (0, 1, 5, 4), (2, 3, 7, 6), (0, 2, 6, 4),
                     (1, 3, 7, 5)):
            self.face([corner[i] for i in quad], c)

    def bar(self, a, b, thick, depth=None):
        """A bar from a to b, `thick` across and `depth` (default thick) deep."""
        a, b = Vector(a), Vector(b)
        d = (b - a).normalized()
        side = d.cross(Vector((0, 1, 0)))
        if side.length < 1e-4:
            side = d.cross(Vector((1, 0, 0)))
        side.normalize()
        up = side.cross(d).normalized()
        self.box((a + b) / 2, (thick, depth or thick, (b - a).length), (side, up, d))

    def disc(self, centre, radius, depth, sides=20, normal=(0, 0, -1)):
        """A flat cylinder about `normal` (default: facing the driver, who looks along +z)."""
        n = Vector(normal).normalized()
        u = n.cross(Vector((0, 1, 0)))
        if u.length < 1e-4:
            u = n.cross(Vector((1, 0, 0)))
        u.normalize()
        v = n.cross(u)
        c = Vector(centre)
        ring = [[c + n * s * depth / 2 + (u * math.cos(a) + v * math.sin(a)) * radius
                 for a in (2 * math.pi * k / sides for k in range(sides))] for s in (-1, 1)]
        for s in range(2):
            self.face(ring[s], c - n * (1 - 2 * s))
        for k in range(sides):
            k2 = (k + 1) % sides
            self.face([ring[0][k], ring[0][k2], ring[1][k2], ring[1][k]], c)

    def strip(self, a, b, width, facing=(0, 0, -1)):
        """A flat strip from a to b, `width` across, seen from `facing` only."""
        a, b, f = Vector(a), Vector(b), Vector(facing)
        n = (b - a).cross(f).normalized() * (width / 2)
        self.face([a - n, b - n, b + n, a + n], (a + b) / 2 - f)

    def fan(self, centre, radius, sides, facing=(0, 0, -1)):
        """A flat round face of `sides` corners, seen from `facing` only."""
        f = Vector(facing).normalized()
        u = f.cross(Vector((0, 1, 0)))
        if u.length < 1e-4:
            u = f.cross(Vector((1, 0, 0)))
        u.normalize()
        v = f.cross(u)
        c = Vector(centre)
        self.face([c + (u * math.cos(a) + v * math.sin(a)) * radius
                   for a in (2 * math.pi * k / sides for k in range(sides))], c - f)

    def make(self, name, mat, parent=None, smooth_deg=0.0, centred=False):
        """The object; `centred`: its origin at the middle of its bounds (where the game
        reads the part's place), else at the frame's."""
        at = Vector((0, 0, 0))
        if centred:
            lo = Vector([min(v[i] for v in self.verts) for i in range(3)])
            hi = Vector([max(v[i] for v in self.verts) for i in range(3)])
            at = (lo + hi) / 2
        o = kit.mesh_object(name, [v - at for v in self.verts], self.faces, mat, parent,
                            smooth_deg, outwards=False)
        o.location = at
        return o


def facing_uv(o):
    """Texture coordinates across the face the driver sees: u along x, v along y (0..1)."""
    me = o.data
    layer = me.uv_layers.new(name="UVMap")
    back = TO_BLENDER.inverted()
    pts = [back @ v.co for v in me.vertices]
    lo = [min(p[i] for p in pts) for i in range(2)]
    hi = [max(p[i] for p in pts) for i in range(2)]
    for loop in me.loops:
        p = pts[loop.vertex_index]
        layer.data[loop.index].uv = tuple((p[i] - lo[i]) / max(hi[i] - lo[i], 1e-6)
                                          for i in range(2))


def place(o, at=(0, 0, 0), turn=None):
    """Puts `o` at `at` in its parent's frame, turned by `turn` (a 3x3 in the game's frame)."""
    m = (TO_BLENDER @ turn @ TO_BLENDER.inverted()).to_4x4() if turn else Matrix.Identity(4)
    m.translation = bl(at)
    o.matrix_basis = m
    return o


def node(name, at=(0, 0, 0), turn=None, parent=None):
    return place(kit.empty(name, parent=parent), at, turn)


def measures(row):
    """What the parts of a body are placed by, from its row: its ends, width, floor, arches,
    top line and the glasshouse's stations (z)."""
    m = SimpleNamespace(**row)
    wheels = WHEELS[row["wheels"]]
    m.radius, (m.front_axle, m.rear_axle) = wheels["radius"], wheels["axles"]
    m.hw = row["half_width"]
    if "eye_z" in row:  # the driver's camera inside the glasshouse
        m.screen_z = min(m.screen_z, m.front - row["eye_z"] - 0.3)
        m.roof_front = min(m.roof_front, m.front - row["eye_z"] + 0.05)
    m.zf, m.zr = m.front - m.screen_z, m.rear + m.back_z  # the windscreen's and rear window's feet
    m.z1, m.z3 = m.front - m.roof_front, m.rear + m.roof_rear  # the roof's ends
    m.mid_z = (m.z1 + m.z3) / 2
    m.top_line = [(m.front, m.nose), (m.front - m.bonnet_run, m.bonnet), (m.zf, m.cowl),
                  (m.zr, m.deck), (m.rear + 0.15, m.tail + 0.04), (m.rear, m.tail)]
    m.arch = m.radius + 0.07
    m.belt, m.roof_half = 0.9 * m.hw, m.hw * m.roof_narrow
    m.end_half = m.hw * m.end_narrow
    m.nose_y, m.tail_y = smoothstep_line(m.top_line, m.front), smoothstep_line(m.top_line, m.rear)
    m.extra = row.get("extra")
    m.finish_trim = row.get("finish_trim", False)
    return m


def lower_body(m, shell):
    """The lower shell lofted front to back, open on top where the glasshouse stands, its
    floor lifted over the wheels into arches."""
    # Stations every 17 cm or so, closer over the wheel arches and at the side view's corners.
    zs = {round(m.rear + (m.front - m.rear) * k / 24, 4) for k in range(25)}
    zs |= {round(a + m.arch * k / 3, 4) for a in (m.front_axle, m.rear_axle) for k in range(-3, 4)}
    zs |= {round(z, 4) for z, _ in m.top_line}
    zs |= {round(m.front - 0.05, 4), round(m.rear + 0.05, 4)}
    zs = sorted((z for z in zs if m.rear <= z <= m.front), reverse=True)

    def station(z):
        top = smoothstep_line(m.top_line, z)
        bottom = m.floor
        for a in (m.front_axle, m.rear_axle):
            d = abs(z - a)
            if d < m.arch:
                bottom = max(bottom, m.radius + math.sqrt(m.arch * m.arch - d * d))
        end = min(min(m.front - z, z - m.rear) / 0.45, 1.0)
        half = m.hw * (m.end_narrow + (1 - m.end_narrow) * math.sqrt(max(end, 0)))
        return z, min(bottom, top - 0.1), top, half

    def ring(s):
        z, b, t, w = s
        h = t - b
        right = [(0.9 * w, b), (w, b + 0.05), (w, b + 0.55 * h), (0.985 * w, t - 0.07),
                 (0.95 * w, t - 0.022), (0.86 * w, t)]
        pts = right + [(-x, y) for x, y in reversed(right)]
        return [(x, y, z) for x, y in pts]

    stations = [station(z) for z in zs]
    rings = [ring(s) for s in stations]
    for i in range(len(rings) - 1):
        a, c = rings[i], rings[i + 1]
        za, zc = stations[i][0], stations[i + 1][0]
        inside = (0, (stations[i][1] + stations[i][2]) / 2, (za + zc) / 2)
        cockpit = za <= m.zf + 1e-4 and zc >= m.zr - 1e-4
        for k in range(len(a)):
            if cockpit and k == 5:  # the top between the shoulders, where the cabin is
                continue
            k2 = (k + 1) % len(a)
            shell.face([a[k], a[k2], c[k2], c[k]], inside)
    for s, r, out in ((stations[0], rings[0], 1), (stations[-1], rings[-1], -1)):
        shell.face(r, (0, (s[1] + s[2]) / 2, s[0] - out))


def glasshouse(m, shell, glass):
    """The glasshouse on the lower body: its sides lean in from the shoulders to a roof with
    a slight crown, in paint, and the glass lies over them, inset so that the pillars and
    the frames stay paint."""
    row = vars(m)
    zf, zr, z1, z3, belt = m.zf, m.zr, m.z1, m.z3, m.belt
    roof_half, top_line = m.roof_half, m.top_line
    # Stations between the roof's ends part the side windows (`windows` of them a side).
    windows = row.get("windows", 2)
    between = [z1 + (z3 - z1) * k / windows for k in range(1, windows)]
    cabin = [(zf, row["cowl"] - 0.01, row["cowl"] + 0.01, belt, belt * 0.97),
             (z1, smoothstep_line(top_line, z1) - 0.01, row["roof"], belt, roof_half)]
    cabin += [(z, smoothstep_line(top_line, z) - 0.01,
               row["roof"] + 0.02 * math.sin(math.pi * (z1 - z) / (z1 - z3)), belt,
               roof_half * 1.01) for z in between]
    cabin += [(z3, smoothstep_line(top_line, z3) - 0.01, row["roof"], belt, roof_half),
              (zr, row["deck"] - 0.01, row["deck"] + 0.01, belt, belt * 0.97)]

    def cabin_ring(c):
        z, foot, top, fh, th = c
        right = [(fh, foot), (th + (fh - th) * 0.35, foot + (top - foot) * 0.7),
                 (th, top - 0.03), (th * 0.5, top)]
        return [(x, y, z) for x, y in right + [(-x, y) for x, y in reversed(right)]]

    cab_rings = [cabin_ring(c) for c in cabin]
    for i in range(len(cabin) - 1):
        a, c = cab_rings[i], cab_rings[i + 1]
        inside = (0, cabin[i][1] - 0.4, (cabin[i][0] + cabin[i + 1][0]) / 2)
        for k in range(len(a) - 1):
            shell.face([a[k], a[k + 1], c[k + 1], c[k]], inside)

    def on_cabin(i, k, u, v, lift=0.006):
        """A point of the cabin between stations i, i+1 (share v) and ring points k, k+1
        (share u), lifted off the paint."""
        a = Vector(cab_rings[i][k]).lerp(Vector(cab_rings[i][k + 1]), u)
        c = Vector(cab_rings[i + 1][k]).lerp(Vector(cab_rings[i + 1][k + 1]), u)
        p = a.lerp(c, v)
        out = Vector((p.x * 0.6, p.y - (cabin[i][1] - 0.5), 0)).normalized()
        return tuple(p + out * lift)

    def pane(i0, i1, k0, k1, inset_v=(0.04, 0.04), inset_u=(0.04, 0.04)):
        """Glass over the cabin from station i0 to i1 and ring points k0 to k1, inset by
        shares of the first and last panels (the pillars and frames stay paint)."""
        for i in range(i0, i1):
            for k in range(k0, k1):
                v0 = inset_v[0] if i == i0 else 0
                v1 = 1 - (inset_v[1] if i == i1 - 1 else 0)
                u0 = inset_u[0] if k == k0 else 0
                u1 = 1 - (inset_u[1] if k == k1 - 1 else 0)
                q = [on_cabin(i, k, u0, v0), on_cabin(i, k, u1, v0), on_cabin(i, k, u1, v1),
                     on_cabin(i, k, u0, v1)]
                glass.face(q, (0, cabin[i][1] - 0.4, (cabin[i][0] + cabin[i + 1][0]) / 2))

    last = len(cabin) - 1
    pane(0, 1, 2, 5, (0.06, 0.05), (0.25, 0.25))  # the windscreen
    pane(last - 1, last, 2, 5, (0.05, 0.1), (0.25, 0.25))  # the rear window
    for k0 in (0, 5):  # the side windows, the first under the windscreen's pillar
        pane(0, 2, k0, k0 + 2, (0.25, 0.06), (0.12, 0.1))
        for i in range(2, last - 1):
            pane(i, i + 1, k0, k0 + 2, (0.06, 0.3 if i == last - 2 else 0.06), (0.12, 0.1))


def fittings(m, shell, glass, trim, chrome, lamps, indicators, back):
    """Bumpers, grille, sills, number plates, wing mirrors and lamps."""
    row = vars(m)
    front, rear, hw, floor, zf = m.front, m.rear, m.hw, m.floor, m.zf
    belt, end_half, nose, tail = m.belt, m.end_half, m.nose_y, m.tail_y
    front_axle, rear_axle, arch = m.front_axle, m.rear_axle, m.arch
    bumper_y = floor + 0.15
    for z, s in ((front + 0.03, 1), (rear - 0.03, -1)):
        trim.bar((-end_half, bumper_y, z), (end_half, bumper_y, z), 0.18, 0.12)
        for x in (-1, 1):  # the bumpers' ends wrapping round the corners
            trim.bar((x * end_half * 0.98, bumper_y, z - s * 0.02),
                     (x * hw * 0.99, bumper_y, z - s * 0.35), 0.17, 0.08)
    trim.box((0, (bumper_y + nose) / 2 + 0.02, front + 0.012), (hw * 0.75, row["lamp_h"], 0.03))
    for x in (-1, 1):
        trim.bar((x * (hw + 0.005), floor + 0.05, front_axle - arch - 0.02),
                 (x * (hw + 0.005), floor + 0.05, rear_axle + arch + 0.02), 0.05, 0.1)
    chrome.box((0, bumper_y + 0.02, front + 0.095), (0.44, 0.12, 0.01))
    chrome.box((0, (tail + floor) / 2 + 0.03, rear - 0.012), (0.44, 0.12, 0.01))
    mirror_glass = []
    for x in (-1, 1):
        lamp_y = nose - row["lamp_h"] * 0.75
        lamps.box((x * (end_half - 0.25), lamp_y, front + 0.006), (0.3, row["lamp_h"], 0.03))
        indicators.box((x * (end_half - 0.06), lamp_y, front - 0.004), (0.08, row["lamp_h"] * 0.8,
                                                                       0.03))
        back.box((x * (end_half - 0.2), tail - row["lamp_h"] * 0.8, rear - 0.008),
                 (0.34, row["lamp_h"], 0.03))
        # The wing mirror on its stalk just behind the windscreen's foot.
        m = (x * (belt + 0.17), row["cowl"] + 0.1, zf - 0.1)
        shell.bar((x * belt, row["cowl"] + 0.05, zf - 0.08), m, 0.04)
        shell.box(m, (0.17, 0.11, 0.08))
        mirror_glass.append(((m[0], m[1], m[2] - 0.041), (0.14, 0.08, 0.004)))
    for at, size in mirror_glass:
        glass.box(at, size)


def fixed_extras(m, shell, glass, trim, indicators):
    """What only some bodies have, fixed to them."""
    row = vars(m)
    front, rear, hw, floor, mid_z = m.front, m.rear, m.hw, m.floor, m.mid_z
    tail = m.tail_y
    if m.extra == "cargo_box":  # the truck's box body behind the cab
        box_front, box_rear = rear + row["roof_rear"] - 0.15, rear + 0.05
        mid = (box_front + box_rear) / 2
        shell.box((0, 1.55, mid), (hw * 2 * 1.02, 1.5, box_front - box_rear))
        trim.box((0, 0.82, mid), (hw * 2 * 0.98, 0.16, box_front - box_rear))
    elif m.extra == "bus":
        mid = (front + rear) / 2
        for x in (-1, 1):  # a rubbing strip along each side
            trim.box((x * (hw + 0.006), 1.28, mid), (0.02, 0.1, front - rear - 0.3))
        for z in (front - 0.65, mid - 0.4):  # the doors, glass to the step, on the kerb side
            glass.box((hw + 0.01, 1.3, z), (0.02, 2.2, 1.1))
        trim.box((0, row["roof"] + 0.1, rear + 2.2), (hw * 1.6, 0.2, 2.4))  # the roof unit
        # The band over the windows up to the roof, the destination sign over the windscreen.
        shell.box((0, row["roof"] - 0.22, mid - 0.1), (hw * 2 * 0.97, 0.44, front - rear - 0.5))
        indicators.box((0, row["roof"] - 0.22, front + 0.01), (hw * 1.3, 0.22, 0.02))
    elif m.extra == "wing":  # a fixed wing on two struts
        shell.box((0, tail + 0.3, rear + 0.25), (hw * 1.8, 0.04, 0.32), tilted(8))
        for x in (-0.5, 0.5):
            trim.box((x, tail + 0.15, rear + 0.28), (0.04, 0.3, 0.12))
    elif m.extra == "ducktail":  # a lip on the boot
        shell.box((0, tail + 0.03, rear + 0.12), (hw * 1.7, 0.06, 0.2), tilted(14))
    if row["roof"] < 1.3:  # the super cars' intakes behind the doors
        for x in (-1, 1):
            trim.box((x * (hw + 0.004), floor + 0.28, mid_z - 0.55), (0.02, 0.18, 0.5))


def moving_parts(m, paint_mat, glass_mat, trim_mat):
    """The parts the game moves, shows or recolours on their own: lamps lit while braking,
    spoilers, doors and the grand tourer's trim."""
    row = vars(m)
    front, rear, hw, floor, zf = m.front, m.rear, m.hw, m.floor, m.zf
    mid_z, belt, roof_half, end_half, tail = m.mid_z, m.belt, m.roof_half, m.end_half, m.tail_y
    if m.extra in ("air_brake", "doors", "lafe_doors"):
        # Lamps lit while braking (hidden until then) over the tail lamps lit with the lights.
        for name, mat, dz in (("BrakeLamp", glowing("brakelamp", (1.0, 0.06, 0.04)), 0),
                              ("TailLamp", glowing("taillamp", (0.45, 0.03, 0.03)), 0.005)):
            lamp = Shape()
            for x in (-1, 1):
                lamp.box((x * (end_half - 0.22), tail - row["lamp_h"] * 0.8, rear - 0.02 + dz),
                         (0.34, row["lamp_h"] * 0.9, 0.02))
            lamp.make(name, mat)
    if m.extra in ("air_brake", "lafe_doors"):  # a spoiler that rises, from its rest
        spoiler = Shape()
        spoiler.box((0, 0, 0), (hw * 1.75, 0.035, 0.36), tilted(6))
        place(spoiler.make("Bugatti_Spoiler" if m.extra == "air_brake" else "Laferrari_Spoiler",
                           paint_mat),
              (0, tail + (0.03 if m.extra == "air_brake" else 0.02),
               rear + (0.35 if m.extra == "air_brake" else 0.3)))
    if m.extra in ("doors", "lafe_doors"):
        # Doors swinging about their front hinges: each reaches back from its hinge.
        length, height = zf - (mid_z - 0.1) + 0.25, row["cowl"] - floor - 0.1
        hinge = (hw + 0.01, (floor + row["cowl"]) / 2 + 0.05, zf + 0.05)
        for x, name, holder in ((-1, "Door_L", "LaFeDoorL"), (1, "Door_R", "LaFeDoorR")):
            at = (x * hinge[0], hinge[1], hinge[2])
            panel = Shape()
            panel.box((x * 0.005, 0, -length / 2), (0.03, height, length))
            if m.extra == "doors":
                place(panel.make(name, paint_mat), at)
                continue
            # The hybrid's doors hang under holders at their hinges, glass first, then paint;
            # the door's glass leans in with the side windows, from the belt.
            foot = Vector((x * (belt - hinge[0]), row["cowl"] - hinge[1], -length / 2 - 0.05))
            up_to = Vector((x * (roof_half + (belt - roof_half) * 0.35 - hinge[0]),
                            row["cowl"] + (row["roof"] - row["cowl"]) * 0.6 - hinge[1], foot.z))
            rise = (up_to - foot).normalized()
            along = Vector((0, 0, 1))
            pane_shape = Shape()
            pane_shape.box((foot + up_to) / 2, (0.01, (up_to - foot).length, length * 0.7),
                           (rise.cross(along), rise, along))
            door = kit.join(name, [pane_shape.make(name, glass_mat),
                                   panel.make(name + "_paint", paint_mat)])
            door.parent = node(holder, at)
    if m.finish_trim:
        # The finish's trim: the front splitter, the side skirts and the rear diffuser.
        lip, skirts, diffuser = Shape(), Shape(), Shape()
        lip.box((0, floor - 0.02, front - 0.1), (hw * 1.8, 0.03, 0.25))
        for x in (-1, 1):
            skirts.box((x * (hw + 0.012), floor + 0.09, (front + rear) / 2), (0.02, 0.07, 1.8))
        diffuser.box((0, floor + 0.02, rear + 0.05), (hw * 1.3, 0.1, 0.14), tilted(-18))
        for name, shape in (("FerrariTrim", lip), ("FerrariTrim1", skirts),
                            ("FerrariTrim2", diffuser)):
            shape.make(name, trim_mat)


def body(row):
    """The body of one vehicle: the lower shell lofted front to back through its side view,
    the glasshouse on it, glass, lamps, bumpers and mirrors, and its row's extras."""
    m = measures(row)
    shell, glass = Shape(), Shape()
    lower_body(m, shell)
    glasshouse(m, shell, glass)
    trim, chrome, lamps, indicators, back = (Shape() for _ in range(5))
    fittings(m, shell, glass, trim, chrome, lamps, indicators, back)
    fixed_extras(m, shell, glass, trim, indicators)

    paint = shell.make("body", kit.material("paint", (0.95, 0.82, 0.1), 0.3, 0.35),
                       smooth_deg=40)
    glass_mat = kit.material("glass", (0.08, 0.11, 0.15), 0.6, 0.1)
    glass.make("glass", glass_mat, smooth_deg=40)
    trim_mat = kit.material("trim", (0.05, 0.05, 0.06), 0.0, 0.7)
    trim_obj = trim.make("trim", trim_mat)
    chrome.make("plates", kit.material("chrome", (0.85, 0.86, 0.88), 0.9, 0.2), trim_obj)
    lamp_obj = lamps.make("lamps", glowing("headlamp", (1.0, 1.0, 0.94)))
    indicators.make("indicators", kit.material("indicator", (0.9, 0.5, 0.05), 0.0, 0.3),
                    lamp_obj)
    rear_lamps = back.make("BackLight", glowing("rearlamp", (0.45, 0.03, 0.03)))
    if row.get("rear_lamps_in_body"):
        paint = kit.join("body", [paint, rear_lamps])
    paint_mat = paint.data.materials[0]
    moving_parts(m, paint_mat, glass_mat, trim_mat)


def wheel(name, row):
    """A wheel turning about x: the tyre's tread and walls, the rim's dish, spokes and hub."""
    r, hw, inner = row["radius"], row["width"] / 2, row["radius"] * row["rim"]
    sides = 16
    profile = [(-hw * 0.8, inner), (-hw, (inner + r) / 2), (-hw * 0.8, r), (hw * 0.8, r),
               (hw, (inner + r) / 2), (hw * 0.8, inner)]

    def at(x, radius, a):
        return (x, radius * math.cos(a), radius * math.sin(a))

    tyre = Shape()
    for k in range(sides):
        a, b = 2 * math.pi * k / sides, 2 * math.pi * (k + 1) / sides
        for j in range(len(profile) - 1):
            (x0, r0), (x1, r1) = profile[j], profile[j + 1]
            mid = at(0, (r + inner) / 2, (a + b) / 2)
            tyre.face([at(x0, r0, a), at(x1, r1, a), at(x1, r1, b), at(x0, r0, b)], mid)
    tyre.make("tyre", kit.material("tyre", (0.05, 0.05, 0.055), 0.0, 0.9), smooth_deg=50)
    rim, dish = Shape(), Shape()
    for s in (-1, 1):  # the dish on both faces, its spokes and hub standing out of it
        x = s * hw * 0.62
        dish.fan((x, 0, 0), inner * 1.02, sides, (s, 0, 0))
        rim.fan((x + s * 0.02, 0, 0), inner * 0.22, 8, (s, 0, 0))
        for k in range(row["spokes"]):
            a = 2 * math.pi * k / row["spokes"]
            rim.strip(at(x + s * 0.012, inner * 0.2, a), at(x + s * 0.012, inner * 0.95, a),
                      inner * 0.16, (s, 0, 0))
    spokes = rim.make("rim", kit.material("rim_" + name, row["colour"], 0.8, 0.3),
                      smooth_deg=30)
    dish.make("dish", kit.material("dish_" + name, tuple(c * 0.45 for c in row["colour"]),
                                   0.6, 0.5), spokes)


def rotation_x(deg):
    return Matrix.Rotation(math.radians(deg), 3, "X")


def tilted(deg):
    """A box's axes turned `deg` degrees about x, its rear edge up."""
    r = rotation_x(deg)
    return ((1, 0, 0), tuple(r @ Vector((0, 1, 0))), tuple(r @ Vector((0, 0, 1))))


def dial(parent, name, at, radius, spaces, red_from, mats):
    """A round gauge facing the driver: face, bezel, a scale of `spaces` long ticks over
    270 degrees (red from share `red_from`), and its needle "<name>_frame/<name>_needle". The
    needle turns about its frame's up axis, which points at the driver; unturned it points
    91 degrees anticlockwise from the dial's top (the game's gauges put their scale's start
    44 degrees further on)."""
    g = node(name, at, parent=parent)
    face = Shape()
    face.disc((0, 0, 0), radius, 0.006, 28)
    face.make(name + "_face", mats["face"], g)
    bezel = Shape()
    bezel.disc((0, 0, 0.006), radius * 1.07, 0.012, 28)
    bezel.make(name + "_bezel", mats["accent"], g)
    ticks, red = Shape(), Shape()
    for i in range(spaces * 2 + 1):
        share = i / (spaces * 2)
        a = math.radians(-135 + 270 * share)  # 0 up, clockwise as the driver sees it
        # The driver looks along +z: his right is +x, so clockwise from the top runs to +x.
        d = Vector((math.sin(a), math.cos(a), 0))
        long = i % 2 == 0
        inner = radius * (0.72 if long else 0.8)
        (red if share >= red_from - 1e-6 else ticks).strip(
            tuple(d * inner + Vector((0, 0, -0.004))),
            tuple(d * radius * 0.9 + Vector((0, 0, -0.004))), radius * (0.05 if long else 0.03))
    ticks.make(name + "_ticks", mats["ink"], g)
    if red.faces:
        red.make(name + "_red", mats["red"], g)
    # The frame: its up axis (y) towards the driver (-z), its forward (z) the needle unturned,
    # 91 degrees anticlockwise from the top as the driver sees it (to his left, a little
    # down).
    a = math.radians(91)
    rest = Vector((-math.sin(a), math.cos(a), 0))
    up = Vector((0, 0, -1))
    turn = Matrix((up.cross(rest), up, rest)).transposed()
    pivot = node(name + "_needle", parent=node(name + "_frame", (0, 0, -0.008), turn, g))
    blade = Shape()
    blade.box((0, 0, radius * 0.36), (radius * 0.05, 0.003, radius * 0.9))
    blade.make(name + "_blade", mats["needle"], pivot)
    cap = Shape()
    cap.disc((0, 0, -0.012), radius * 0.12, 0.006, 12)
    cap.make(name + "_cap", mats["black"], g)
    return g


def interior(row):
    """The dashboard and cabin seen from the driver's seat; the origin at the eyes."""
    cx, half = row["centre_x"], row["half_width"]
    top, rear = -row["dash_drop"], row["dash_ahead"]
    width = half * 2 - 0.04
    roof = 0.17
    n = str(row["number"])
    mats = {
        "dash": kit.material("dash" + n, row["dash"], 0.0, 0.8),
        "trim": kit.material("cabin_trim" + n, row["trim"], 0.0, 0.7),
        "accent": kit.material("accent" + n, row["accent"], 0.7, 0.3),
        "black": kit.material("interior_black", (0.06, 0.06, 0.07), 0.0, 0.8),
        "face": glowing("dial_face", row["face"]),
        "ink": glowing("dial_ink", row["ink"]),
        "red": glowing("dial_red", (0.9, 0.12, 0.08)),
        "needle": glowing("needle", (1.0, 0.3, 0.1)),
        "seat": kit.material("seat" + n, row["seat"], 0.0, 0.9),
        "mirror": kit.material("mirror_glass", (0.5, 0.56, 0.62), 0.9, 0.1),
    }
    dash = Shape()
    # The top running forward to the windscreen, falling `dash_slope` degrees from its rear
    # edge, a rounded lip over the face.
    slope_deg = row.get("dash_slope", 0)
    slope = math.radians(slope_deg)
    dash.box((cx, top - 0.04 - 0.3 * math.sin(slope), rear + 0.3), (width, 0.08, 0.6),
             tilted(slope_deg))
    for x0, x1 in ((cx - width / 2, -0.26), (0.26, cx + width / 2)):  # beside the dials
        dash.bar((x0, top - 0.05, rear + 0.01), (x1, top - 0.05, rear + 0.01), 0.09, 0.07)
    face_h = row.get("face_height", 0.34)
    dash.box((cx, top - 0.09 - face_h / 2, rear + 0.06), (width, face_h, 0.08))
    # The lower dashboard and the footwell down to the floor, under the driver's knees.
    dash.box((cx, -0.62 + 0.1, rear + 0.06), (width, 0.2, 0.08))
    # The hood over the dials.
    dash.box((0, top + 0.12, rear + 0.04), (0.5, 0.025, 0.16), (
        (1, 0, 0), tuple(rotation_x(12) @ Vector((0, 1, 0))),
        tuple(rotation_x(12) @ Vector((0, 0, 1)))))
    for x in (-0.25, 0.25):
        dash.box((x, top + 0.05, rear + 0.04), (0.025, 0.16, 0.14))
    dash.make("dashboard", mats["dash"], smooth_deg=30)
    strip = Shape()
    strip.box((cx, top - 0.12, rear + 0.015), (width, 0.022, 0.01))
    strip.make("trim_strip", mats["accent"])
    r = row["dial_radius"]
    centre = row.get("layout", "pair") == "centre"
    panel = Shape()
    panel.box((0, top - 0.005, rear - 0.006), (0.5, max(0.2, r * 2.5 + 0.01), 0.01))
    panel.make("dial_panel", mats["black"])

    dial_z = rear - 0.02  # standing before the dashboard's edge, half above it
    speed_at, revs_at = ((0.16, top - 0.02, dial_z), (-0.015, top, dial_z)) if centre else (
        (-0.1, top, dial_z), (0.1, top, dial_z))
    dial(None, "speedometer", speed_at, r * 0.8 if centre else r, 10, 2.0, mats)
    dial(None, "revcounter", revs_at, r * 1.25 if centre else r, REV_SCALE_RPM // 1000,
         row["redline_rpm"] / REV_SCALE_RPM, mats)
    if row.get("console"):  # rising from the floor between the seats to the dashboard
        console = Shape()
        console.box((cx, top - 0.36, rear - 0.12), (0.24, 0.3, 0.5), tilted(-20))
        console.box((cx, top - 0.18, rear - 0.28), (0.05, 0.08, 0.05))  # the selector
        console.make("console", mats["trim"], smooth_deg=30)

    # The steering wheel on its column, tilted back towards the driver; it turns about its
    # own forward axis.
    tilt = rotation_x(-24)
    forward = tilt @ Vector((0, 0, 1))
    hub = Vector((0, top - 0.27, rear - 0.3))
    column = Shape()
    column.bar(tuple(hub + forward * 0.02), tuple(hub + forward * 0.34), 0.07)
    column.make("steering_column", mats["black"])
    sw = node("steering_wheel", tuple(hub), tilt)
    wheel_rim = Shape()
    rim_r, segs = row.get("rim_radius", 0.185), 16
    # A flat-bottomed rim is cut level a fifth of its radius above its foot.
    low = -rim_r * (0.8 if row.get("flat_bottom") else 1.0)

    def on_rim(a):
        return (rim_r * math.sin(a), max(rim_r * math.cos(a), low), 0)

    for k in range(segs):
        wheel_rim.bar(on_rim(2 * math.pi * k / segs), on_rim(2 * math.pi * (k + 1) / segs), 0.03)
    for a in (90, 180, 270):  # three spokes
        d = Vector((math.sin(math.radians(a)), math.cos(math.radians(a)), 0))
        reach = -low if a == 180 else rim_r
        wheel_rim.bar(tuple(d * 0.04), tuple(d * reach), 0.035, 0.015)
    wheel_rim.make("steering_rim", mats["black"], sw, smooth_deg=60)
    if row.get("flat_bottom"):  # the mark at the rim's top, where the wheel is straight
        mark = Shape()
        mark.bar((-0.022, rim_r, 0), (0.022, rim_r, 0), 0.036)
        mark.make("steering_mark", mats["accent"], sw)
    boss = Shape()
    boss.disc((0, 0, -0.01), 0.06, 0.04, 16)
    boss.make("steering_hub", mats["accent"], sw)

    # The windscreen pillars from the dashboard's far edge up to the header, leaning back.
    rake = math.radians(row["pillar_rake"])
    base_z = rear + 0.55
    base_y = top - 0.02 - 0.55 * math.tan(slope)  # on the dashboard's top
    header_z = base_z - (roof - top + 0.55 * math.tan(slope)) * math.tan(rake)
    for side, name in ((-1, "pillarL"), (1, "pillarR")):
        x = cx + side * (half - 0.08)
        p = Shape()
        p.bar((x, base_y, base_z), (x, roof, header_z), 0.09, 0.07)
        p.make(name, mats["trim"], centred=True)
    head = Shape()
    head.box((cx, roof + 0.01, (header_z - 0.8) / 2), (width, 0.02, header_z + 0.8))
    head.box((cx, roof - 0.02, header_z), (width, 0.06, 0.1))
    head.make("headliner", mats["trim"])
    # The rear-view mirror: its stem from the header, its frame and glass.
    stem = Shape()
    stem.bar((cx, roof - 0.03, header_z - 0.03), (cx, roof - 0.1, header_z - 0.04), 0.02)
    stem.make("mirror_stem", mats["black"])
    yaw = Matrix.Rotation(math.radians(-8), 3, "Y")
    frame_at = Vector((cx, roof - 0.13, header_z - 0.04))
    frame = Shape()
    frame.box((0, 0, 0), (0.3, 0.08, 0.025))
    place(frame.make("mirror_frame", mats["black"]), tuple(frame_at), yaw)
    mirror = Shape()
    mirror.box((0, 0, -0.014), (0.27, 0.06, 0.003))
    glass = place(mirror.make("mirror_glass", mats["mirror"]), tuple(frame_at), yaw)
    facing_uv(glass)  # the mirror camera's picture is shown on it
    # The floor, the door panels and the two front seats.
    floor = Shape()
    floor.box((cx, -0.62, 0.1), (width + 0.04, 0.02, 1.4))
    for side in (-1, 1):
        floor.box((cx + side * (half - 0.02), -0.4, 0.1), (0.04, 0.35, 1.2))
    floor.make("floor", mats["black"])
    for name, x in (("seat_driver", 0.0), ("seat_passenger", 2 * cx)):
        seat = Shape()
        seat.box((x, -0.5, 0.05), (0.5, 0.14, 0.5))
        seat.box((x, -0.1, -0.22), (0.5, 0.7, 0.12), (
            (1, 0, 0), tuple(rotation_x(-10) @ Vector((0, 1, 0))),
            tuple(rotation_x(-10) @ Vector((0, 0, 1)))))
        seat.box((x, 0.34, -0.3), (0.26, 0.16, 0.1))
        seat.make(name, mats["seat"], smooth_deg=30)


def main():
    for row in VEHICLES:
        kit.reset()
        body(row)
        kit.export("car{}".format(row["car"]))
    for name, row in WHEELS.items():
        kit.reset()
        wheel(name, row)
        kit.export("car_wheel_" + name)
    for row in INTERIORS:
        kit.reset()
        interior(row)
        kit.export("interior{}".format(row["number"]))


main()
