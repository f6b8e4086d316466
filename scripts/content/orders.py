"""The practice orders of the wood shop (assembly, painting and finishing,
until the other tools' levels come): their order levels, the preview models of
the good and the poor result, the order card, and the ScriptableOrder assets."""
from common import (animator, asset, box, button, clip, group, key, label, mat, mesh, obj, ref, resource,
                    sprite, state, track, widget)

WOOD = "Textures/WoodGrain"
PAINTABLE_WOOD = "builtin:wood"  # warm wood that needs no tint, so paint on it keeps its colour
BENCH_TOP = 0.95  # the order level's root sits on the workbench


def wood(color, gloss=0.25):
    return mat(color, tex=WOOD, gloss=gloss)


def board(name, size, color, pos, rot=None, extra=None, layer=None):
    return mesh(name, box(*size), wood(color), pos=pos, rot=rot, extra=extra, layer=layer)


class Part:
    """A loose part: where it lies on the bench and where it is fitted."""

    def __init__(self, name, size, color, lie, lie_rot, place, place_rot):
        self.name, self.size, self.color = name, size, color
        self.lie, self.lie_rot, self.place, self.place_rot = lie, lie_rot, place, place_rot

    def loose(self):
        return board(self.name, self.size, self.color, self.lie, self.lie_rot, layer="MovableWorkObject",
                     extra=[{"type": "BoxCollider", "size": list(self.size)}])

    def fitted(self, color=None, wobble=None, offset=None):
        rot = list(self.place_rot)
        pos = list(self.place)
        if wobble:
            rot = [a + b for a, b in zip(rot, wobble)]
        if offset:
            pos = [a + b for a, b in zip(pos, offset)]
        return board(self.name, self.size, color or self.color, pos, rot)


def assembly_work_object(name, base, parts, path_prefix):
    steps = []
    for i, p in enumerate(parts):
        steps.append(obj("Step%d" % (i + 1), pos=p.place, rot=p.place_rot, comps=[
            {"type": "AssemblyStep", "refPart": ref(path_prefix + name + "/Parts/" + p.name, "Transform")},
            {"type": "PathCreator", "points": [[-0.1, 0, 0], [0.1, 0, 0]]}]))
    activity = obj("Assemble", comps=[
        {"type": "ActivityController", "tool": asset("Tools/AssemblyTool"),
         "stepsHolder": ref(path_prefix + name + "/Assemble/Steps", "Transform")}],
        children=[group("Steps", steps)])
    return obj(name, comps=[
        {"type": "WorkObjectController", "endDelay": 1.0,
         "activities": [ref(path_prefix + name + "/Assemble", "ActivityController")]}],
        children=[group("Base", base), group("Parts", [p.loose() for p in parts]), activity])


def paintable(name, size, pos, rot=None):
    """A board the brush paints: every face in its own part of the texture, a canvas, a collider."""
    shape = dict(box(*size), unwrap=True)
    return mesh(name, shape, mat("#ffffff", tex=PAINTABLE_WOOD, gloss=0.25), pos=pos, rot=rot,
                extra=[{"type": "BoxCollider", "size": list(size)}, {"type": "PaintCanvas", "textureSize": 1024}])


def shows_capture(name, size, pos, rot=None):
    """A board of a preview that shows its painted capture (the same unwrapped box)."""
    return mesh(name, dict(box(*size), unwrap=True), mat("#ffffff", tex=PAINTABLE_WOOD, gloss=0.25), pos=pos,
                rot=rot)


def load_capture(capture, boards):
    """The preview shows the captures of `capture` on its boards, in the finishing shot only."""
    return {"type": "LoadTexture", "NameTexture": capture, "sceneObjects": [ref(b) for b in boards],
            "loadOnStart": True, "loadOnlyInPlay": True}


def paint_work_object(name, piece, canvases, capture, path_prefix):
    """The painting of a piece: the brush over it until the continue button, the canvases saved as
    `capture` when it ends. `canvases` are paths below the piece."""
    here = path_prefix + name
    step = obj("Step1", pos=[0, 0.3, 0], comps=[{"type": "ToolStepTrigger"},
                                                {"type": "PathCreator", "points": [[-0.3, 0, 0], [0.3, 0, 0]]}])
    activity = obj("Painting", comps=[
        {"type": "ActivityController", "tool": asset("Tools/BrushTool"),
         "stepsHolder": ref(here + "/Painting/Steps", "Transform")}],
        children=[group("Steps", [step])])
    return obj(name, comps=[
        {"type": "WorkObjectController", "endDelay": 1.0,
         "activities": [ref(here + "/Painting", "ActivityController")]},
        {"type": "SaveTexture", "NameTexture": capture,
         "sceneObjects": [ref(here + "/" + piece["name"] + "/" + c) for c in canvases],
         "activity": ref(here + "/Painting", "ActivityController")}],
        children=[piece, activity])


def finish_work_object(path_prefix):
    step = obj("Step1", comps=[{"type": "ToolStepTrigger"},
                               {"type": "PathCreator", "points": [[-0.1, 0, 0], [0.1, 0, 0]]}])
    activity = obj("Finishing", comps=[
        {"type": "ActivityController", "tool": asset("Tools/FinishTool"),
         "stepsHolder": ref(path_prefix + "Finish/Finishing/Steps", "Transform")}],
        children=[group("Steps", [step])])
    return obj("Finish", comps=[
        {"type": "WorkObjectController", "endDelay": 1.0,
         "activities": [ref(path_prefix + "Finish/Finishing", "ActivityController")]}],
        children=[activity])


def order_level(name, work_objects):
    # Paths of references start at the level's root object.
    return obj(name, pos=[0, BENCH_TOP, 0], comps=[
        {"type": "OrderController", "workObjects": [ref(w["name"], "WorkObjectController") for w in work_objects]}],
        children=work_objects)


def stains(spots):
    return [mesh("Stain%d" % i, box(*s[1]), mat("#4a3020", gloss=0.05), pos=s[0]) for i, s in enumerate(spots)]


# The wooden crate: a lid of three slats on two battens, a body of a bottom, two ends and two sides.
CRATE_LIGHT, CRATE_MID, CRATE_DARK = "#d9a066", "#c98f55", "#a9713f"
CRATE_LID = [
    Part("Slat1", (0.62, 0.025, 0.13), CRATE_LIGHT, (0.03, 0.0125, -0.40), (0, -5, 0), (0, 0.0425, -0.15), (0, 0, 0)),
    Part("Slat2", (0.62, 0.025, 0.13), CRATE_MID, (-0.02, 0.0125, 0.38), (0, 4, 0), (0, 0.0425, 0.0), (0, 0, 0)),
    Part("Slat3", (0.62, 0.025, 0.13), CRATE_LIGHT, (0.01, 0.0125, -0.56), (0, 3, 0), (0, 0.0425, 0.15), (0, 0, 0)),
]
CRATE_BODY = [
    Part("SideFront", (0.64, 0.2, 0.025), CRATE_MID, (0.0, 0.0125, -0.44), (90, 0, 3), (0, 0.125, -0.2125), (0, 0, 0)),
    Part("SideBack", (0.64, 0.2, 0.025), CRATE_LIGHT, (0.0, 0.0125, 0.44), (90, 0, -2), (0, 0.125, 0.2125), (0, 0, 0)),
]


def crate_lid_base():
    return [board("BattenL", (0.05, 0.03, 0.44), CRATE_DARK, (-0.26, 0.015, 0)),
            board("BattenR", (0.05, 0.03, 0.44), CRATE_DARK, (0.26, 0.015, 0))]


def crate_body_base():
    return [board("Bottom", (0.64, 0.025, 0.45), CRATE_DARK, (0, 0.0125, 0)),
            board("EndL", (0.025, 0.2, 0.4), CRATE_MID, (-0.3075, 0.125, 0)),
            board("EndR", (0.025, 0.2, 0.4), CRATE_MID, (0.3075, 0.125, 0)),
            board("HandleL", (0.03, 0.04, 0.16), CRATE_DARK, (-0.33, 0.17, 0)),
            board("HandleR", (0.03, 0.04, 0.16), CRATE_DARK, (0.33, 0.17, 0))]


def crate_assembled():
    """The crate as the painting finds it: assembled, its lid's slats paintable."""
    body = crate_body_base() + [p.fitted() for p in CRATE_BODY]
    lid = crate_lid_base() + [paintable(p.name, p.size, p.place, p.place_rot) for p in CRATE_LID]
    return group("Crate", [group("Body", body), group("Lid", lid, pos=[0, 0.225, 0])])


CRATE_CANVASES = ["Lid/" + p.name for p in CRATE_LID]


def crate_preview(good):
    wob = (lambda i: None) if good else (lambda i: [0, (-6, 5, -4)[i % 3], (3, -4, 5)[i % 3]])
    off = (lambda i: None) if good else (lambda i: [(0.02, -0.03, 0.01)[i % 3], 0.004, (0.015, -0.02, 0.03)[i % 3]])
    body = crate_body_base() + [p.fitted(wobble=wob(i), offset=off(i)) for i, p in enumerate(CRATE_BODY)]
    def slat(i, p):
        fitted = p.fitted(wobble=wob(i + 1), offset=off(i + 1))
        return shows_capture(p.name, p.size, fitted["transform"]["position"], fitted["transform"].get("rotation"))
    lid = crate_lid_base() + [slat(i, p) for i, p in enumerate(CRATE_LID)]
    children = [group("Body", body), group("Lid", lid, pos=[0, 0.225, 0], rot=None if good else [0, 7, -3])]
    if not good:
        children += stains([((0.1, 0.29, -0.05), (0.14, 0.004, 0.08)), ((-0.2, 0.12, -0.226), (0.12, 0.08, 0.004)),
                            ((0.22, 0.08, 0.226), (0.09, 0.06, 0.004))])
    return group("CrateGood" if good else "CratePoor", children, comps=[load_capture("Crate", CRATE_CANVASES)])


# The planter box: four sides around a bottom, with soil and sprouts in the preview.
PLANTER = "#c7955f"
PLANTER_SIDES = [
    Part("Front", (0.5, 0.18, 0.025), PLANTER, (0.0, 0.0125, -0.40), (90, 0, 4), (0, 0.1125, -0.2375), (0, 0, 0)),
    Part("Back", (0.5, 0.18, 0.025), "#b98650", (0.0, 0.0125, 0.40), (90, 0, -3), (0, 0.1125, 0.2375), (0, 0, 0)),
    Part("Left", (0.45, 0.18, 0.025), PLANTER, (0.0, 0.0125, -0.58), (90, 0, -2), (-0.2375, 0.1125, 0), (0, 90, 0)),
    Part("Right", (0.45, 0.18, 0.025), "#b98650", (0.0, 0.0125, 0.57), (90, 0, 2), (0.2375, 0.1125, 0), (0, 90, 0)),
]


def planter_base():
    return [board("Bottom", (0.45, 0.025, 0.45), "#9c6b3c", (0, 0.0125, 0)),
            board("FootL", (0.06, 0.03, 0.5), "#7e5530", (-0.18, -0.0, 0)),
            board("FootR", (0.06, 0.03, 0.5), "#7e5530", (0.18, -0.0, 0))]


def planter_preview(good):
    wob = (lambda i: None) if good else (lambda i: [0, (5, -7, 4, -5)[i], (4, -3, -5, 3)[i]])
    sides = [p.fitted(wobble=wob(i)) for i, p in enumerate(PLANTER_SIDES)]
    soil = [mesh("Soil", box(0.44, 0.03, 0.44), mat("#5a3a22", gloss=0.05), pos=(0, 0.19, 0))]
    if good:
        for i, (x, z) in enumerate([(-0.12, -0.1), (0.1, -0.08), (0.0, 0.1), (-0.1, 0.12), (0.13, 0.12)]):
            soil.append(mesh("Sprout%d" % i, {"primitive": "sphere", "radius": 0.05, "segments": 10, "rings": 6},
                             mat("#5cb85c", gloss=0.4), pos=(x, 0.23, z), scale=[1, 1.4, 1]))
            soil.append(mesh("Bloom%d" % i, {"primitive": "sphere", "radius": 0.025, "segments": 8, "rings": 5},
                             mat(("#e5483a", "#f4c430", "#c96f8a", "#ffffff", "#e67e22")[i], gloss=0.5),
                             pos=(x, 0.3, z)))
    else:
        soil += stains([((0.05, 0.115, -0.252), (0.16, 0.1, 0.004)), ((-0.252, 0.09, 0.05), (0.004, 0.08, 0.12))])
        soil.append(mesh("Wilted", {"primitive": "sphere", "radius": 0.04, "segments": 8, "rings": 5},
                         mat("#8a7a3a", gloss=0.1), pos=(0.05, 0.21, 0.0), scale=[1.4, 0.6, 1]))
    return group("PlanterGood" if good else "PlanterPoor", planter_base() + sides + soil)


# The toy chest: walls onto a bottom with two ends, then two lid planks onto battens.
CHEST_BLUE, CHEST_RED = "#3b6fb6", "#e5483a"
CHEST_WALLS = [
    Part("Front", (0.6, 0.26, 0.03), CHEST_BLUE, (0.0, 0.015, -0.42), (90, 0, -3), (0, 0.155, -0.185), (0, 0, 0)),
    Part("Back", (0.6, 0.26, 0.03), CHEST_BLUE, (0.0, 0.015, 0.42), (90, 0, 2), (0, 0.155, 0.185), (0, 0, 0)),
    Part("Trim", (0.62, 0.03, 0.06), "#f4c430", (0.0, 0.015, -0.58), (0, -3, 0), (0, 0.3, -0.17), (0, 0, 0)),
]
CHEST_LID = [
    Part("PlankFront", (0.62, 0.03, 0.2), CHEST_RED, (0.02, 0.015, -0.42), (0, 4, 0), (0, 0.045, -0.1), (0, 0, 0)),
    Part("PlankBack", (0.62, 0.03, 0.2), CHEST_RED, (-0.02, 0.015, 0.42), (0, -3, 0), (0, 0.045, 0.1), (0, 0, 0)),
]


def chest_base():
    return [board("Bottom", (0.6, 0.025, 0.4), "#2c548c", (0, 0.0125, 0)),
            board("EndL", (0.03, 0.26, 0.34), CHEST_BLUE, (-0.285, 0.155, 0)),
            board("EndR", (0.03, 0.26, 0.34), CHEST_BLUE, (0.285, 0.155, 0))]


def chest_lid_base():
    return [board("BattenL", (0.05, 0.03, 0.36), "#f4c430", (-0.24, 0.015, 0)),
            board("BattenR", (0.05, 0.03, 0.36), "#f4c430", (0.24, 0.015, 0))]


def chest_preview(good):
    wob = (lambda i: None) if good else (lambda i: [0, (6, -5, 4)[i], (-4, 5, 3)[i]])
    walls = chest_base() + [p.fitted(wobble=wob(i)) for i, p in enumerate(CHEST_WALLS)]
    lid = chest_lid_base() + [p.fitted(wobble=wob(i)) for i, p in enumerate(CHEST_LID)]
    extra = []
    if good:
        extra.append(mesh("Star", {"primitive": "extrusion", "depth": 0.01, "outline": [
            [0.0, 0.07], [0.02, 0.02], [0.07, 0.02], [0.03, -0.01], [0.045, -0.06], [0.0, -0.03], [-0.045, -0.06],
            [-0.03, -0.01], [-0.07, 0.02], [-0.02, 0.02]]}, mat("#f4c430", gloss=0.6), pos=(0, 0.16, -0.205)))
    else:
        extra += stains([((0.12, 0.17, -0.202), (0.15, 0.09, 0.004)), ((-0.15, 0.33, 0.0), (0.12, 0.004, 0.1))])
    return group("ChestGood" if good else "ChestPoor",
                 walls + extra + [group("Lid", lid, pos=[0, 0.285, 0], rot=None if good else [5, -6, 4])],
                 )


ORDERS = [
    # (asset name, shown name, cost, customer, preview scale, work objects, preview)
    ("Crate", "Wooden Crate", 120, "Carpenter", 0.62,
     lambda p: [assembly_work_object("Lid", crate_lid_base(), CRATE_LID, p),
                assembly_work_object("Body", crate_body_base(), CRATE_BODY, p),
                paint_work_object("Paint", crate_assembled(), CRATE_CANVASES, "Crate", p), finish_work_object(p)],
     crate_preview),
    ("PlanterBox", "Planter Box", 90, "Gardener", 0.7,
     lambda p: [assembly_work_object("Sides", planter_base(), PLANTER_SIDES, p), finish_work_object(p)],
     planter_preview),
    ("ToyChest", "Toy Chest", 150, "Kid", 0.6,
     lambda p: [assembly_work_object("Walls", chest_base(), CHEST_WALLS, p),
                assembly_work_object("Lid", chest_lid_base(), CHEST_LID, p), finish_work_object(p)],
     chest_preview),
]


def order_card():
    """The card a customer brings: a world-space sign with the order's name, price and preview, and the
    two buttons; the customer stands beside it."""
    panel = obj("Panel", scale=0.0013, layer="UI", comps=[
        {"type": "UIPanel", "worldSpace": True, "depth": 5},
        {"type": "UIWidget", "width": 560, "height": 740}], children=[
        sprite("Shadow", "rounded", 574, 754, "#00000040", 0, pos=[6, -12, 0], sliced=True),
        sprite("Back", "rounded", 560, 740, "#fff4dc", 1, sliced=True),
        sprite("Edge", "rounded_outline", 560, 740, "#d9bf8c", 2, sliced=True),
        sprite("Ribbon", "rounded", 460, 96, "#e67e22", 3, pos=[0, 330, 0], sliced=True,
               children=[label("Text", "NEW ORDER", 52, 420, 80, "#ffffff", 4, pos=[0, 2, 0], outline="#00000050")]),
        label("Name", "Order", 56, 500, 80, "#5a3a1e", 4, pos=[0, 232, 0]),
        sprite("Spot", "circle", 330, 330, "#f3e2bd", 3, pos=[0, 20, 0]),
        sprite("PriceTag", "rounded", 260, 92, "#fde9b0", 3, pos=[0, -172, 0], sliced=True),
        sprite("Coin", "coin", 76, 76, "#ffffff", 4, pos=[-70, -172, 0]),
        label("Cost", "0", 60, 150, 80, "#c98a00", 5, pos=[30, -172, 0], outline="#ffffff"),
        button("Cancel", 230, 100, "#e5483a", "#b03328", "NEXT", 6, pos=[-130, -286, 0], size=50),
        button("Accept", 230, 100, "#3cb371", "#23804d", "ACCEPT", 6, pos=[130, -286, 0], size=50),
    ])
    spin = animator([clip("Spin", 9.0, [track("", "rotation", [key(0, 0, 0, 0), key(9.0, 0, 360, 0)], smooth=False)],
                          loop=True)], [state("Spin")], default="Spin")
    # Previews stand on their base: the turntable sits below the card's middle.
    preview = obj("Preview", pos=[0, -0.12, -0.1], rot=[16, 0, 0], children=[obj("Turntable", comps=[spin])])
    card_anim = animator([
        clip("Show", 0.5, [track("", "scale", [key(0, 0, 0, 0), key(0.3, 1.08, 1.08, 1.08), key(0.5, 1, 1, 1)]),
                           track("", "rotation", [key(0, 0, 0, -12), key(0.3, 0, 0, 3), key(0.5, 0, 0, 0)])]),
        clip("Hide", 0.35, [track("", "scale", [key(0, 1, 1, 1), key(0.1, 1.06, 1.06, 1.06), key(0.35, 0, 0, 0)])]),
    ], [state("Show"), state("Hide")])
    card = obj("Card", pos=[0.02, 2.1, -0.45], scale=0, comps=[card_anim], children=[panel, preview])
    root = obj("OrderCard", comps=[{"type": "Order",
                                    "customerHolder": ref("CustomerHolder", "Transform"),
                                    "previewHolder": ref("Card/Preview/Turntable", "Transform"),
                                    "orderAnim": ref("Card", "Animator"),
                                    "orderText": ref("Card/Panel/Name", "UILabel"),
                                    "orderCost": ref("Card/Panel/Cost", "UILabel"),
                                    "acceptButton": ref("Card/Panel/Accept", "UIButtonTrigger"),
                                    "cancelButton": ref("Card/Panel/Cancel", "UIButtonTrigger")}],
               children=[obj("CustomerHolder", rot=[0, 0, 0]), card])
    resource("Orders/OrderCard", root)


def build():
    for name, shown, cost, customer, preview_scale, work_objects, preview in ORDERS:
        resource("Orders/%s/%sLevel" % (name, name), order_level(name + "Level", work_objects("")))
        resource("Orders/%s/%sGood" % (name, name), preview(True))
        resource("Orders/%s/%sPoor" % (name, name), preview(False))
        resource("Orders/" + name, {
            "type": "ScriptableOrder", "orderName": shown, "cost": cost,
            "customer": asset("Customers/" + customer),
            "orderLevel": asset("Orders/%s/%sLevel" % (name, name)),
            "previewModels": [asset("Orders/%s/%sGood" % (name, name)), asset("Orders/%s/%sPoor" % (name, name))],
            "previewScale": preview_scale})
    order_card()
