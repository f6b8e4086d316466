"""The wood shop's orders as shipped: the Wooden Stool, the Birdhouse and the
Coat Rack. Each order level makes the product's parts with the workshop's
tools, each activity set up the way the tool's practice piece is (its zone,
path, marking and helpers), laid out on the part it works on; the last work
object is the finishing. The previews are the Products models."""
import json
import math
import os

from common import ROOT, asset, box, cyl, extrusion, group, mat, mesh, obj, ref, resource
from orders import PAINTABLE_WOOD, finish_work_object, load_capture, order_level, paint_work_object, paintable

WOOD = "Textures/WoodGrain"


def wood(color, gloss=0.25):
    return mat(color, tex=WOOD, gloss=gloss)


def metal(color="#9aa6b2"):
    return mat(color, tex="builtin:metal", tiling=[2, 2], gloss=0.75)


def dark_line():
    return mat("#2d2d35", shader="Unlit", gloss=0.0)


def solid(name, size, material, pos, rot=None, collider=False, layer=None, tag=None, children=None, extra=None):
    comps = [{"type": "BoxCollider", "size": list(size)}] if collider else []
    node = mesh(name, box(*size), material, pos=pos, rot=rot, extra=comps + (extra or []), layer=layer,
                children=children)
    if tag:
        node["tag"] = tag
    return node


def activity(name, tool, steps_path, children=None, extra=None):
    """An activity of `tool`; steps_path runs from the level's root."""
    comps = [{"type": "ActivityController", "tool": asset("Tools/" + tool),
              "stepsHolder": ref(steps_path, "Transform")}] + (extra or [])
    return obj(name, comps=comps, children=children)


# Where the gameplay camera looks: pieces marked with the ruler lie here, in the middle of the view (the
# other tools bring their own cameras); tall pieces are painted nearer still, so their top sits there.
MARK_AT = (0, 0, -0.3)
PAINT_AT = (0, 0, -0.5)


def work_object(name, activities, children, extra=None, pos=None):
    comps = [{"type": "WorkObjectController", "endDelay": 1.0,
              "activities": [ref(name + "/" + a, "ActivityController") for a in activities]}] + (extra or [])
    return obj(name, pos=pos, comps=comps, children=children)


def trail_saver(holder):
    return {"type": "TrailSaver", "trailsHolder": ref(holder, "Transform")}


# Ruler and pencil: straight lines along +z, each with its zone and its guide line; the pencil only
# draws over the pencil zones.
def ruler(prefix, lines, y, zones):
    steps = []
    for i, (x, z0, length) in enumerate(lines):
        steps.append(obj("Line%d" % (i + 1), pos=[x, y, z0], comps=[
            {"type": "ToolStepTrigger"}, {"type": "PathCreator", "points": [[0, 0, 0], [0, 0, length]]}], children=[
            obj("Zone", tag="StepTrigger", pos=[0, 0, length / 2],
                comps=[{"type": "BoxCollider", "isTrigger": True, "size": [0.07, 0.06, round(length * 0.625, 4)]}]),
            mesh("Guide", box(0.004, 0.001, length * 0.9), mat("#f4e9d8", emission=[0.3, 0.3, 0.3]),
                 pos=[0, 0.0005, length / 2], extra=[{"type": "ControlLine"}])]))
    drawables = [obj("Drawable%d" % (i + 1), tag="PencilZone", pos=p,
                     comps=[{"type": "BoxCollider", "isTrigger": True, "size": list(s)}])
                 for i, (p, s) in enumerate(zones)]
    return activity("Mark", "RulerTool", prefix + "Mark/Steps", children=[group("Steps", steps)] + drawables)


# Saw: cut lines across the plank (along +z from z0), each step's zone around its line; the plank
# turns half round after every `turn_after` cuts so the saw always cuts at its right-hand end. A cut
# line goes once cut, so its zone cannot catch the tools that work the piece next.
def saw_steps(plank_path, cuts, y, z0, length):
    steps = []
    for i, x in enumerate(cuts):
        name = "Step%d" % (i + 1)
        steps.append(obj(name, tag="StepTrigger", pos=[x, y, z0], comps=[
            {"type": "PathCreator", "points": [[0, 0, 0], [0, 0, length]], "spacing": 0.02},
            {"type": "ToolStepTrigger", "withinTrigger": True,
             "renderTarget": [ref(plank_path + "/Steps/" + name + "/Mark", "MeshRenderer")]},
            {"type": "BoxCollider", "isTrigger": True, "center": [0, 0, length / 2], "size": [0.1, 0.1, length]}],
            children=[mesh("Mark", box(0.004, 0.002, length - 0.02), dark_line(), pos=[0, 0.0012, length / 2])]))
    return group("Steps", steps)


def saw(plank_path, top, turn_after=None, children=None):
    extra = None
    if turn_after:
        extra = [{"type": "ActivityMover", "rotationTargets": [ref(plank_path, "Transform")],
                  "rotationValue": [0, 180, 0], "rotateAfterSteps": turn_after}]
    aim = obj("AimPlane", layer="WorkZone", pos=[0, top, 0],
              comps=[{"type": "BoxCollider", "isTrigger": True, "size": [2.4, 0.004, 1.4]}])
    return activity("Saw", "SawTool", plank_path + "/Steps", children=[aim] + (children or []), extra=extra)


def falls_when_cut(node, size, center=None, mass=0.25):
    """Makes node a cut part: it rests until its cut is made, then falls."""
    collider = {"type": "BoxCollider", "isTrigger": True, "size": list(size)}
    if center:
        collider["center"] = list(center)
    node["components"] += [{"type": "Rigidbody", "isKinematic": True, "mass": mass, "drag": 0.05, "angularDrag": 0.3},
                           collider, {"type": "CutPartDropper"}]
    return node


def offcut(name, shape, material, pos, rot=None, size=None, center=None, mass=0.25):
    return falls_when_cut(mesh(name, shape, material, pos=pos, rot=rot), size or shape["size"], center, mass)


def offcuts(activity_path, parts):
    return obj("Offcuts", comps=[{"type": "CompositePartDropper", "skipSteps": 1,
                                  "activity": ref(activity_path, "ActivityController")}], children=parts)


# Drill: straight down into the piece at each spot; the punch marks show where. The bit starts as far
# above the hole's zone as on the practice bar, so it is never in the zone before it drills; the zone's
# centre lies `depth` into the piece and the path ends just below it.
DRILL_PATH = 0.11
DRILL_GAP = 0.07  # from the bit's start to the top of the zone


def drill(prefix, spots, top, depth):
    steps = []
    start = top - depth + 0.03 + DRILL_GAP  # the zone is 0.06 deep
    for i, (x, z) in enumerate(spots):
        steps.append(obj("Step%d" % (i + 1), pos=[x, round(start, 4), z], rot=[90, 0, 0], comps=[
            {"type": "PathCreator", "points": [[0, 0, 0], [0, 0, DRILL_PATH]], "spacing": 0.005},
            {"type": "ToolStepTrigger"}], children=[
            obj("Zone", tag="StepTrigger", pos=[0, 0, round(DRILL_GAP + 0.03, 4)],
                comps=[{"type": "BoxCollider", "isTrigger": True, "size": [0.14, 0.14, 0.06]}])]))
    return activity("Drill", "DrillTool", prefix + "Drill/Steps", children=[group("Steps", steps)])


def punch_marks(spots, y):
    return [{"template": "Tools/Drill/PunchMark", "name": "Mark%d" % (i + 1),
             "transform": {"position": [x, y, z]}} for i, (x, z) in enumerate(spots)]


# Centre punch: a white cross on the piece at each spot; the piece is the punch's aim.
def punch(prefix, spots, top):
    steps = []
    for i, (x, z) in enumerate(spots):
        name = "Step%d" % (i + 1)
        cross = prefix + "Punch/Steps/" + name + "/Cross/"
        steps.append(obj(name, pos=[x, top + 0.015, z], rot=[90, 0, 0], comps=[
            {"type": "PathCreator", "points": [[0, 0, 0], [0, 0, 0.02]], "spacing": 0.004},
            {"type": "ToolStepTrigger", "renderTarget": [ref(cross + "A", "MeshRenderer"), ref(cross + "B", "MeshRenderer")]}],
            children=[
                obj("Zone", tag="StepTrigger", pos=[0, 0, 0.015],
                    comps=[{"type": "BoxCollider", "isTrigger": True, "size": [0.14, 0.14, 0.06]}]),
                group("Cross", [mesh("A", box(0.044, 0.001, 0.0025), mat("#f4f1e8", shader="Unlit", gloss=0.0)),
                                mesh("B", box(0.0025, 0.001, 0.044), mat("#f4f1e8", shader="Unlit", gloss=0.0))],
                      pos=[0, 0, 0.0142], rot=[-90, 0, 0])]))
    aim = obj("AimPlane", layer="WorkZone", pos=[0, top - 0.002, 0],
              comps=[{"type": "BoxCollider", "isTrigger": True, "size": [1.6, 0.002, 1.4]}])
    return activity("Punch", "KernTool", prefix + "Punch/Steps", children=[group("Steps", steps), aim])


# Jigsaw: a curved cut line on the board's top (points relative to the step's start).
def jigsaw(prefix, cuts, y):
    steps = []
    for i, points in enumerate(cuts):
        name = "Step%d" % (i + 1)
        sx, sz = points[0]
        rel = [[round(px - sx, 4), 0, round(pz - sz, 4)] for px, pz in points]
        steps.append(obj(name, tag="StepTrigger", pos=[sx, y, sz], comps=[
            {"type": "PathCreator", "points": rel, "spacing": 0.01},
            {"type": "ToolStepTrigger", "renderTarget": [ref(prefix + "Cut/Steps/" + name + "/Mark", "MeshRenderer")]}],
            children=[obj("Mark", pos=[0, 0.0015, 0], comps=[
                {"type": "PathMeshCreator", "path": ref(prefix + "Cut/Steps/" + name, "PathCreator"),
                 "settings": {"shape": "Road", "width": 0.005, "thickness": 0.001}},
                {"type": "MeshRenderer", "materials": [dark_line()]}])]))
    return activity("Cut", "JigSawTool", prefix + "Cut/Steps", children=[group("Steps", steps)])


# Bender: each step sits on its pivot; its forward axis (+z) is where the bent arm should point,
# shown by the yellow mark.
def bender(prefix, pivots):
    steps = []
    for i, (x, y, z) in enumerate(pivots):
        steps.append(obj("Bend%d" % (i + 1), pos=[x, y, z], comps=[
            {"type": "ToolStepTrigger"}, {"type": "PathCreator", "points": [[0, 0, 0], [0, 0, 0.04]]}], children=[
            obj("Zone", tag="StepTrigger", comps=[{"type": "BoxCollider", "isTrigger": True, "size": [0.24, 0.2, 0.24]}]),
            mesh("Mark", box(0.012, 0.002, 0.14), mat("#f2d14b", emission=[0.3, 0.25, 0.05]), pos=[0, 0.014, 0.09])]))
    return activity("Bend", "BenderTool", prefix + "Bend/Steps", children=[group("Steps", steps)])


# Assembly: loose parts on the bench, each fitted at its step's pose.
class Part:
    def __init__(self, name, shape, material, lie, lie_rot, place, place_rot, size, children=None):
        self.name, self.shape, self.material, self.size = name, shape, material, size
        self.lie, self.lie_rot, self.place, self.place_rot = lie, lie_rot, place, place_rot
        self.children = children

    def loose(self):
        return mesh(self.name, self.shape, self.material, pos=self.lie, rot=self.lie_rot, layer="MovableWorkObject",
                    extra=[{"type": "BoxCollider", "size": list(self.size)}], children=self.children)

    def fitted(self):
        return mesh(self.name, self.shape, self.material, pos=self.place, rot=self.place_rot, children=self.children)


def assembly(prefix, parts, base):
    steps = [obj("Step%d" % (i + 1), pos=p.place, rot=p.place_rot, comps=[
        {"type": "AssemblyStep", "refPart": ref(prefix + "Assemble/Parts/" + p.name, "Transform")},
        {"type": "PathCreator", "points": [[-0.1, 0, 0], [0.1, 0, 0]]}]) for i, p in enumerate(parts)]
    return activity("Assemble", "AssemblyTool", prefix + "Assemble/Steps", children=[
        group("Base", base), group("Parts", [p.loose() for p in parts]), group("Steps", steps)])


# ---------------------------------------------------------------------------------------------
# The Wooden Stool: a square seat marked, trimmed at both ends and drilled for the legs; leg stock
# cut to length and punched for the stretchers; the legs fitted into the seat upside down; the seat
# painted.
SEAT, SEAT_END, LEG = "#d9a066", "#cf9a5f", "#c98f55"
SEAT_TOP = 0.04
LEG_HOLES = [(0.12, 0.12), (0.12, -0.12), (-0.12, 0.12), (-0.12, -0.12)]


def stool_seat():
    p = "Seat/"
    board = solid("Board", (0.40, 0.04, 0.40), wood(SEAT), (0, 0.02, 0), collider=True, layer="WorkZone",
                  tag="DestroyObject", children=punch_marks(LEG_HOLES, 0.02))
    ends = offcuts(p + "Saw", [offcut("SliceR", box(0.10, 0.04, 0.40), wood(SEAT_END), (0.25, 0.02, 0)),
                               offcut("SliceL", box(0.10, 0.04, 0.40), wood(SEAT_END), (-0.25, 0.02, 0))])
    plank = group("Plank", [board, ends, saw_steps(p + "Plank", [0.2, -0.2], SEAT_TOP, -0.21, 0.42),
                            group("Trails", [])])
    mark = ruler(p, [(0.2, -0.26, 0.52), (-0.2, -0.26, 0.52)], SEAT_TOP + 0.001,
                 [((0, SEAT_TOP, 0), (0.62, 0.04, 0.40))])
    return work_object("Seat", ["Mark", "Saw", "Drill"],
                       [plank, mark, saw(p + "Plank", SEAT_TOP, turn_after=1), drill(p, LEG_HOLES, SEAT_TOP, 0.03)],
                       extra=[trail_saver(p + "Plank/Trails")], pos=MARK_AT)


def leg_bundle(name, length, x, material, extra=None, layer=None):
    """Four leg blanks side by side: the front one is the object's own box, the other three beside it."""
    sticks = [mesh("Stick%d" % i, box(length, 0.05, 0.05), material, pos=(0, 0, dz))
              for i, dz in enumerate((0.06, 0.12, 0.18))]
    return mesh(name, box(length, 0.05, 0.05), material, pos=(x, 0.025, -0.09), children=sticks, extra=extra,
                layer=layer)


def stool_legs():
    p = "Legs/"
    board = leg_bundle("Board", 0.56, -0.06, wood(LEG), layer="WorkZone",
                       extra=[{"type": "BoxCollider", "size": [0.56, 0.05, 0.23], "center": [0, 0, 0.09]}])

    def slice_(name, x):
        return falls_when_cut(leg_bundle(name, 0.12, x, wood(SEAT_END)), (0.12, 0.05, 0.23), (0, 0, 0.09))

    ends = offcuts(p + "Saw", [slice_("SliceA", 0.40), slice_("SliceB", 0.28), slice_("SliceC", -0.40)])
    plank = group("Plank", [board, ends, saw_steps(p + "Plank", [0.34, 0.22, -0.34], 0.05, -0.13, 0.26)])
    # After the third cut the plank lies half turned: the stretcher marks are set in the bench's frame.
    plank["children"].append(group("Trails", []))
    return work_object("Legs", ["Saw", "Punch"],
                       [plank, saw(p + "Plank", 0.05, turn_after=2), punch(p, [(0.0, -0.03), (0.16, 0.03)], 0.05)],
                       extra=[trail_saver(p + "Plank/Trails")])


def stool_leg(i, lie, lie_rot):
    x, z = LEG_HOLES[i]
    return Part("Leg%d" % (i + 1), box(0.045, 0.36, 0.045), wood(LEG), lie, lie_rot, (x, SEAT_TOP + 0.18, z),
                (0, 0, 0), (0.045, 0.36, 0.045))


def stool_assembly():
    holes = [mesh("Hole%d" % i, cyl(0.02, 0.001, 12), mat("#3b2a1c"), pos=(x, SEAT_TOP + 0.0005, z))
             for i, (x, z) in enumerate(LEG_HOLES)]
    base = [solid("Seat", (0.40, 0.04, 0.40), wood(SEAT), (0, 0.02, 0))] + holes
    # In front of the seat, so no fitted leg hides a loose one from the camera.
    legs = [stool_leg(0, (-0.05, 0.0225, -0.30), (0, 4, 90)), stool_leg(1, (0.04, 0.0225, -0.38), (0, -3, 90)),
            stool_leg(2, (-0.03, 0.0225, -0.46), (0, 3, 90)), stool_leg(3, (0.05, 0.0225, -0.54), (0, -5, 90))]
    return work_object("Assembly", ["Assemble"], [assembly("Assembly/", legs, base)])


def stool_paint():
    legs = [mesh("Leg%d" % i, box(0.045, 0.36, 0.045), wood(LEG), pos=(x, 0.18, z)) for i, (x, z) in enumerate(LEG_HOLES)]
    stretchers = [solid("StretcherFront", (0.22, 0.03, 0.03), wood(SEAT_END), (0, 0.14, -0.12)),
                  solid("StretcherBack", (0.22, 0.03, 0.03), wood(SEAT_END), (0, 0.14, 0.12))]
    seat = paintable("Seat", (0.40, 0.04, 0.40), (0, 0.38, 0))
    return paint_work_object("Paint", group("Piece", legs + stretchers + [seat], pos=PAINT_AT), ["Seat"], "WoodenStool", "")


def wooden_stool(prefix):
    return [stool_seat(), stool_legs(), stool_assembly(), stool_paint(), finish_work_object(prefix)]


# ---------------------------------------------------------------------------------------------
# The Birdhouse: the front marked, its round top cut out and its entrance drilled; the roof stock
# cut to length and the roof, ridge and perch fitted on the body; the roof painted.
FRONT, BODY, ROOF = "#d9a066", "#c98f55", "#d6a46b"


def arch(steps=10):
    """The front's round top: a circle through (0.25, -0.2), (0.40, 0) and (0.25, 0.2)."""
    c = (0.40 ** 2 - 0.25 ** 2 - 0.04) / (2 * (0.40 - 0.25))
    r = 0.40 - c
    a0 = math.asin(0.2 / r)
    return [(round(c + r * math.cos(a), 4), round(r * math.sin(a), 4))
            for a in (-a0 + 2 * a0 * i / steps for i in range(steps + 1))]


def birdhouse_front():
    p = "Front/"
    curve = arch()
    outline = [(-0.25, -0.2)] + curve + [(-0.25, 0.2)]
    waste = [(0.47, -0.2), (0.47, 0.2)] + list(reversed(curve))
    board = mesh("Board", extrusion(outline, 0.03), wood(FRONT), pos=(0, 0, 0), rot=(90, 0, 0))
    panel = obj("Panel", tag="DestroyObject", pos=[0, 0.015, 0],
                comps=[{"type": "BoxCollider", "size": [0.5, 0.03, 0.4]}],
                children=[board] + punch_marks([(0.1, 0.0)], 0.015))
    cutoff = offcut("Waste", extrusion(waste, 0.03), wood(BODY), (0, 0.015, 0), rot=(90, 0, 0), mass=0.2,
                    size=(0.16, 0.4, 0.03), center=(0.39, 0, 0))
    mark = ruler(p, [(0.1, -0.26, 0.52)], 0.031, [((0, 0.03, 0), (0.5, 0.04, 0.4))])
    return work_object("Front", ["Mark", "Cut", "Drill"],
                       [panel, offcuts(p + "Cut", [cutoff]), group("Trails", []), mark,
                        jigsaw(p, [curve], 0.03), drill(p, [(0.1, 0.0)], 0.03, 0.02)],
                       extra=[trail_saver(p + "Trails")], pos=MARK_AT)


ROOF_TILT = 42.5


def birdhouse_body():
    house = [(-0.12, 0.0), (0.12, 0.0), (0.12, 0.24), (0.0, 0.35), (-0.12, 0.24)]
    return [solid("Floor", (0.32, 0.02, 0.3), wood(BODY), (0, 0.01, 0)),
            mesh("Body", extrusion(house, 0.22), wood(FRONT), pos=(0, 0.02, 0)),
            mesh("Hole", cyl(0.04, 0.006, 14), mat("#2b2f33"), pos=(0, 0.17, -0.112), rot=(90, 0, 0))]


def birdhouse_roof():
    p = "Roof/"
    board = solid("Board", (0.44, 0.02, 0.30), wood(ROOF), (0, 0.01, 0), collider=True, layer="WorkZone")
    ends = offcuts(p + "Saw", [offcut("SliceR", box(0.12, 0.02, 0.30), wood(BODY), (0.28, 0.01, 0)),
                               offcut("SliceL", box(0.12, 0.02, 0.30), wood(BODY), (-0.28, 0.01, 0))])
    plank = group("Plank", [board, ends, saw_steps(p + "Saw/Plank", [0.22, -0.22], 0.02, -0.16, 0.32),
                            group("Trails", [])])
    roof = [Part("RoofLeft", box(0.2128, 0.02, 0.3), wood(ROOF), (-0.05, 0.01, -0.30), (0, 5, 0), (-0.07, 0.32, 0),
                 (0, 0, ROOF_TILT), (0.2128, 0.02, 0.3)),
            Part("RoofRight", box(0.2128, 0.02, 0.3), wood(ROOF), (0.06, 0.01, -0.40), (0, -4, 0), (0.07, 0.32, 0),
                 (0, 0, -ROOF_TILT), (0.2128, 0.02, 0.3)),
            Part("Perch", cyl(0.012, 0.1, 8), wood(BODY), (-0.02, 0.012, -0.50), (0, 0, 90), (0, 0.1, -0.16),
                 (90, 0, 0), (0.03, 0.1, 0.03))]
    return work_object("Roof", ["Saw", "Assemble"],
                       [saw(p + "Saw/Plank", 0.02, turn_after=1, children=[plank]),
                        assembly(p, roof, birdhouse_body())], extra=[trail_saver(p + "Saw/Plank/Trails")])


def birdhouse_paint():
    piece = birdhouse_body() + [
        solid("Perch", (0.024, 0.024, 0.1), wood(BODY), (0, 0.1, -0.16)),
        paintable("RoofLeft", (0.2128, 0.02, 0.3), (-0.07, 0.32, 0), rot=(0, 0, ROOF_TILT)),
        paintable("RoofRight", (0.2128, 0.02, 0.3), (0.07, 0.32, 0), rot=(0, 0, -ROOF_TILT)),
        solid("Ridge", (0.03, 0.02, 0.31), wood(BODY), (0, 0.395, 0))]
    return paint_work_object("Paint", group("Piece", piece, pos=PAINT_AT), ["RoofLeft", "RoofRight"], "Birdhouse", "")


def birdhouse(prefix):
    return [birdhouse_front(), birdhouse_roof(), birdhouse_paint(), finish_work_object(prefix)]


# ---------------------------------------------------------------------------------------------
# The Coat Rack: the board marked, cut to length and drilled for three hooks; three steel rods bent
# into hooks; the hooks fitted into the board; the board painted.
RACK, RACK_END = "#d9a066", "#cf9a5f"
RACK_TOP = 0.03
HOOK_X = [-0.22, 0.0, 0.22]
HOOK_Z = [-0.22, 0.0, 0.22]


def rack_board():
    p = "Board/"
    spots = [(x, 0.0) for x in HOOK_X]
    board = solid("Board", (0.70, 0.03, 0.16), wood(RACK), (0, 0.015, 0), collider=True, layer="WorkZone",
                  tag="DestroyObject", children=punch_marks(spots, 0.015))
    end = offcuts(p + "Saw", [offcut("Slice", box(0.12, 0.03, 0.16), wood(RACK_END), (0.41, 0.015, 0))])
    plank = group("Plank", [board, end, saw_steps(p + "Plank", [0.35], RACK_TOP, -0.1, 0.2), group("Trails", [])])
    mark = ruler(p, [(0.35, -0.15, 0.3)], RACK_TOP + 0.001, [((0.06, RACK_TOP, 0), (0.82, 0.04, 0.16))])
    return work_object("Board", ["Mark", "Saw", "Drill"],
                       [plank, mark, saw(p + "Plank", RACK_TOP), drill(p, spots, RACK_TOP, 0.02)],
                       extra=[trail_saver(p + "Plank/Trails")], pos=MARK_AT)


def hook_arm():
    return [mesh("Knuckle", cyl(0.02, 0.02, 16), metal(), pos=(0, 0, 0)),
            mesh("Arm", box(0.03, 0.02, 0.14), metal(), pos=(0, 0, 0.07)),
            mesh("Tip", cyl(0.016, 0.03, 12), metal(), pos=(0, 0.005, 0.135))]


def rack_hooks():
    rods = []
    for i, z in enumerate(HOOK_Z):
        rods.append(group("Rod%d" % (i + 1), [
            mesh("Shank", box(0.24, 0.02, 0.03), metal(), pos=(-0.02, 0.01, 0)),
            obj("Pivot", pos=[0.1, 0.01, 0], rot=[0, 90, 0],
                comps=[{"type": "BendingPivot"}, {"type": "SphereCollider", "isTrigger": True, "radius": 0.08}],
                children=hook_arm())], pos=(0, 0, z)))
    return work_object("Hooks", ["Bend"], rods + [bender("Hooks/", [(0.1, 0.01, z) for z in HOOK_Z])])


def hook_part(i, lie, lie_rot):
    """A bent hook: its shank stands in the board's hole, its arm points back."""
    arm = [mesh("Arm", box(0.03, 0.02, 0.14), metal(), pos=(0.12, 0, 0.06)),
           mesh("Tip", cyl(0.016, 0.03, 12), metal(), pos=(0.12, 0.005, 0.125))]
    return Part("Hook%d" % (i + 1), box(0.24, 0.02, 0.03), metal(), lie, lie_rot, (HOOK_X[i], RACK_TOP + 0.12, 0),
                (0, 0, 90), (0.24, 0.02, 0.03), children=arm)


def rack_base():
    holes = [mesh("Hole%d" % i, cyl(0.014, 0.001, 12), mat("#3b2a1c"), pos=(x, RACK_TOP + 0.0005, 0))
             for i, x in enumerate(HOOK_X)]
    return [solid("Board", (0.70, 0.03, 0.16), wood(RACK), (0, 0.015, 0))] + holes


def rack_assembly():
    hooks = [hook_part(0, (-0.1, 0.01, -0.28), (0, 6, 0)), hook_part(1, (0.08, 0.01, -0.40), (0, -4, 0)),
             hook_part(2, (-0.02, 0.01, -0.52), (0, 3, 0))]
    return work_object("Assembly", ["Assemble"], [assembly("Assembly/", hooks, rack_base())])


def rack_paint():
    hooks = [mesh("Hook%d" % i, box(0.24, 0.02, 0.03), metal(), pos=(x, RACK_TOP + 0.12, 0), rot=(0, 0, 90),
                  children=hook_part(i, None, None).children) for i, x in enumerate(HOOK_X)]
    board = paintable("Board", (0.70, 0.03, 0.16), (0, 0.015, 0))
    return paint_work_object("Paint", group("Piece", [board] + hooks), ["Board"], "CoatRack", "")


def coat_rack(prefix):
    return [rack_board(), rack_hooks(), rack_assembly(), rack_paint(), finish_work_object(prefix)]


# ---------------------------------------------------------------------------------------------
# The previews: the Products models, with the painted parts made the shape of the painted piece (an
# unwrapped box in bare wood) that shows the player's capture in the finishing shot. On the card they
# show bare wood; the batch goes, so each painted part keeps its own material.
def find(node, path):
    for name in path.split("/"):
        node = next(c for c in node.get("children", []) if c.get("name") == name)
    return node


def preview(name, good, capture, parts):
    src = "Products/%s%s" % (name, "Good" if good else "Poor")
    with open(os.path.join(ROOT, "Resources", src + ".json")) as f:
        model = json.load(f)
    for path, size, rot in parts:
        part = find(model, path)
        t = part.setdefault("transform", {})
        if rot:
            t["rotation"] = [round(a + b, 4) for a, b in zip(t.get("rotation", [0, 0, 0]), rot)]
        part["components"] = [{"type": "MeshFilter", "mesh": dict(box(*size), unwrap=True)},
                              {"type": "MeshRenderer", "materials": [mat("#ffffff", tex=PAINTABLE_WOOD, gloss=0.25)]}]
    model["components"] = [c for c in model.get("components", []) if c["type"] != "StaticBatch"] + [
        load_capture(capture, [p[0] for p in parts])]
    return model


# The painted parts of each preview, in the order their work piece's canvases are saved.
PAINTED = {
    "WoodenStool": [("Seat", (0.40, 0.045, 0.40), None)],
    "Birdhouse": [("RoofLeft", (0.2128, 0.02, 0.3), None), ("RoofRight", (0.2128, 0.02, 0.3), None)],
    "CoatRack": [("Rack/Board", (0.70, 0.025, 0.13), (-90, 0, 0))],
}

# name, shown name, cost, customer, preview scale, work objects
ORDERS = [
    ("WoodenStool", "Wooden Stool", 120, "Grandmother", 0.68, wooden_stool),
    ("Birdhouse", "Birdhouse", 150, "Kid", 0.9, birdhouse),
    ("CoatRack", "Coat Rack", 160, "Carpenter", 0.6, coat_rack),
]


def build():
    for name, shown, cost, customer, preview_scale, work_objects in ORDERS:
        level = "Orders/%s/%sLevel" % (name, name)
        resource(level, order_level(name + "Level", work_objects("")))
        previews = []
        for good in (True, False):
            path = "Orders/%s/%s%s" % (name, name, "Good" if good else "Poor")
            model = preview(name, good, name, PAINTED[name])
            model["name"] = os.path.basename(path)
            resource(path, model)
            previews.append(asset(path))
        resource("Orders/" + name, {
            "type": "ScriptableOrder", "orderName": shown, "cost": cost,
            "customer": asset("Customers/" + customer), "orderLevel": asset(level),
            "previewModels": previews, "previewScale": preview_scale})


if __name__ == "__main__":
    build()
