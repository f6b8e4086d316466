"""Level01, the wood shop: a workbench under a lamp, pegboard and shelves,
a window, lumber; the five named virtual cameras tagged "VCam"; the Stage
with the level's managers (game states, orders and their pool, scoring, the
level UI); the world-space progress bar riding with the gameplay camera."""
from common import asset, box, cyl, group, mat, mesh, obj, ref, scene, sphere

WOOD = "Textures/WoodGrain"


def wood(color, tiling=None, gloss=0.25):
    return mat(color, tex=WOOD, tiling=tiling, gloss=gloss)


def solid(name, size, material, pos, rot=None, collider=False, children=None):
    extra = [{"type": "BoxCollider", "size": list(size)}] if collider else None
    return mesh(name, box(*size), material, pos=pos, rot=rot, extra=extra, children=children)


def room():
    plaster = mat("#efe2c8", tex="Textures/Plaster", tiling=[4, 2], gloss=0.05)
    side = mat("#e3d0ad", tex="Textures/Plaster", tiling=[4, 2], gloss=0.05)
    return group("Room", [
        solid("Floor", (9, 0.1, 9), mat("#b3804f", tex="Textures/Planks", tiling=[5, 5], gloss=0.15), (0, -0.05, 0.5),
              collider=True),
        solid("BackWall", (9, 4.2, 0.1), plaster, (0, 2.1, 2.75)),
        solid("Wainscot", (9, 1.05, 0.04), wood("#8b5a33", [6, 1]), (0, 0.525, 2.68)),
        solid("Rail", (9, 0.06, 0.07), wood("#6b4226"), (0, 1.07, 2.66)),
        solid("WallLeft", (0.1, 4.2, 9), side, (-3.3, 2.1, 0.5)),
        solid("WallRight", (0.1, 4.2, 9), side, (3.3, 2.1, 0.5)),
        solid("Beam", (9, 0.25, 0.25), wood("#7a4e2d", [6, 1]), (0, 3.6, 1.2)),
        window((-1.55, 2.05, 2.69)),
    ])


def window(pos):
    frame = wood("#6b4226")
    glass = mat("#cfeaff", shader="Unlit")
    return group("Window", [
        solid("Frame", (1.15, 0.95, 0.05), frame, (0, 0, 0)),
        solid("Glass", (1.0, 0.8, 0.02), glass, (0, 0, -0.03)),
        solid("Sky", (0.98, 0.3, 0.01), mat("#a9d6f5", shader="Unlit"), (0, 0.24, -0.035)),
        solid("Hill", (0.98, 0.18, 0.01), mat("#8cc07a", shader="Unlit"), (0, -0.28, -0.035)),
        solid("BarV", (0.05, 0.8, 0.04), frame, (0, 0, -0.045)),
        solid("BarH", (1.0, 0.05, 0.04), frame, (0, 0, -0.045)),
        solid("Sill", (1.3, 0.06, 0.16), frame, (0, -0.5, -0.06)),
        mesh("Plant", cyl(0.07, 0.12, 12), mat("#c0603a"), pos=(0.35, -0.41, -0.08),
             children=[mesh("Leaves", sphere(0.1, 10, 7), mat("#4f9a4a", gloss=0.4), pos=(0, 0.12, 0))]),
    ], pos=pos)


def pegboard():
    metal = mat("#9aa3ad", gloss=0.7)
    handle = wood("#a0522d")
    red = mat("#d64535", gloss=0.4)
    tools = [
        group("Hammer", [solid("Handle", (0.04, 0.34, 0.03), handle, (0, -0.1, 0)),
                         solid("Head", (0.16, 0.06, 0.05), metal, (0, 0.08, 0))], pos=(-0.6, 0.05, -0.04)),
        group("Saw", [mesh("Blade", {"primitive": "extrusion", "depth": 0.006,
                                     "outline": [[-0.25, 0.06], [0.18, 0.06], [0.18, -0.03], [-0.25, -0.06]]},
                           metal, pos=(0, 0, 0)),
                      solid("Grip", (0.12, 0.12, 0.03), handle, (0.24, 0.0, 0))], pos=(-0.1, 0.15, -0.04)),
        group("Wrench", [solid("Shaft", (0.035, 0.3, 0.015), metal, (0, 0, 0)),
                         mesh("Jaw", cyl(0.045, 0.02, 12), metal, pos=(0, 0.16, 0), rot=(90, 0, 0))],
              pos=(0.35, -0.05, -0.04)),
        group("Driver", [solid("Grip", (0.045, 0.12, 0.045), red, (0, 0.08, 0)),
                         mesh("Tip", cyl(0.008, 0.16, 6), metal, pos=(0, -0.06, 0))], pos=(0.58, 0.0, -0.04)),
        group("Square", [solid("Long", (0.3, 0.03, 0.01), metal, (0, -0.12, 0)),
                         solid("Short", (0.03, 0.2, 0.01), metal, (-0.135, -0.03, 0))], pos=(0.15, -0.3, -0.04)),
    ]
    pegs = [mesh("Peg%d" % i, cyl(0.008, 0.05, 6), mat("#5b4a3a"), pos=(x, y, -0.03), rot=(90, 0, 0))
            for i, (x, y) in enumerate([(-0.6, 0.25), (-0.1, 0.25), (0.35, 0.14), (0.58, 0.14), (0.15, -0.14)])]
    return group("Pegboard", [solid("Board", (1.8, 0.95, 0.03), wood("#c9a36b", [2, 1], 0.1), (0, 0, 0))] + pegs + tools,
                 pos=(0.1, 1.75, 2.66))


def shelf():
    board = wood("#8b5a33")
    jars = [mesh("Jar%d" % i, cyl(0.06 + 0.01 * (i % 2), 0.16 + 0.03 * (i % 3), 14),
                 mat(c, gloss=0.5), pos=(x, 0.1 + 0.015 * (i % 3), 0))
            for i, (x, c) in enumerate([(-0.35, "#4a7fb0"), (-0.18, "#d9a441"), (0.0, "#7a8f5a"), (0.2, "#c0603a")])]
    return group("Shelf", [solid("Board", (1.0, 0.04, 0.28), board, (0, 0, 0)),
                           solid("BracketL", (0.03, 0.16, 0.22), board, (-0.4, -0.1, 0.02)),
                           solid("BracketR", (0.03, 0.16, 0.22), board, (0.4, -0.1, 0.02))] + jars,
                 pos=(1.85, 1.95, 2.55))


def workbench():
    top = wood("#c8935a", [3, 2])
    legs = wood("#8b5a33")
    parts = [solid("Top", (2.3, 0.1, 1.4), top, (0, 0.9, 0), collider=True),
             solid("Apron", (2.2, 0.12, 0.04), legs, (0, 0.79, -0.66)),
             solid("Shelf", (2.1, 0.04, 1.2), wood("#a8743f", [3, 2]), (0, 0.22, 0))]
    for i, (x, z) in enumerate([(-1.05, -0.6), (1.05, -0.6), (-1.05, 0.6), (1.05, 0.6)]):
        parts.append(solid("Leg%d" % i, (0.1, 0.85, 0.1), legs, (x, 0.425, z)))
    metal = mat("#56606b", gloss=0.6)
    parts.append(group("Vise", [solid("Jaw", (0.22, 0.12, 0.06), metal, (0, 0, 0)),
                                solid("Back", (0.22, 0.12, 0.06), metal, (0, 0, 0.12)),
                                mesh("Screw", cyl(0.015, 0.3, 8), metal, pos=(0, 0, -0.05), rot=(90, 0, 0)),
                                mesh("Bar", cyl(0.01, 0.22, 8), metal, pos=(0, 0, -0.2), rot=(0, 0, 90))],
                       pos=(1.0, 0.99, -0.62)))
    parts.append(group("Mug", [mesh("Cup", cyl(0.045, 0.1, 14), mat("#e5483a", gloss=0.5), pos=(0, 0.05, 0)),
                               mesh("Coffee", cyl(0.04, 0.005, 14), mat("#3b2314"), pos=(0, 0.1, 0))],
                       pos=(-0.95, 0.95, 0.5)))
    parts.append(group("Shavings", [mesh("Curl%d" % i, sphere(0.025, 6, 4), mat("#e8c48e"), pos=(x, 0.955, z),
                                         scale=[1.6, 0.4, 1]) for i, (x, z) in
                                    enumerate([(0.7, 0.35), (0.78, 0.3), (0.74, 0.42), (-0.7, -0.45)])]))
    return group("Workbench", parts)


def props():
    lumber = [solid("Plank%d" % i, (0.18, 2.2, 0.04), wood(c), (-2.7 + 0.2 * i, 1.1, 2.45), rot=(-12, 0, 4 - 3 * i))
              for i, c in enumerate(["#d9a066", "#c98f55", "#e0b07a", "#b97c46"])]
    horse_wood = wood("#a8743f")
    sawhorse = group("Sawhorse", [solid("Beam", (1.0, 0.08, 0.1), horse_wood, (0, 0.7, 0)),
                                  solid("LegA", (0.06, 0.75, 0.06), horse_wood, (-0.4, 0.35, -0.12), rot=(-12, 0, 0)),
                                  solid("LegB", (0.06, 0.75, 0.06), horse_wood, (-0.4, 0.35, 0.12), rot=(12, 0, 0)),
                                  solid("LegC", (0.06, 0.75, 0.06), horse_wood, (0.4, 0.35, -0.12), rot=(-12, 0, 0)),
                                  solid("LegD", (0.06, 0.75, 0.06), horse_wood, (0.4, 0.35, 0.12), rot=(12, 0, 0))],
                     pos=(2.2, 0, 1.3), rot=(0, -25, 0))
    bin_ = group("Bin", [mesh("Can", cyl(0.25, 0.55, 18), mat("#56606b", gloss=0.5), pos=(0, 0.275, 0)),
                         mesh("Offcut", box(0.06, 0.5, 0.06), wood("#d9a066"), pos=(0.05, 0.55, 0.02), rot=(10, 0, 8))],
                 pos=(-2.3, 0, 0.6))
    lamp = group("Lamp", [mesh("Cord", cyl(0.008, 0.7, 6), mat("#222222"), pos=(0, 0.35, 0)),
                          mesh("Shade", cyl(0.22, 0.18, 20, caps=False), mat("#2f6b4a", gloss=0.5), pos=(0, 0, 0)),
                          mesh("Bulb", sphere(0.07, 10, 6), mat("#fff6d8", shader="Unlit"), pos=(0, -0.06, 0))],
                  pos=(0, 2.95, 0.35))
    return group("Props", lumber + [sawhorse, bin_, lamp])


def vcam(name, pos, rot, fov, children=None):
    return obj(name, pos=pos, rot=rot, tag="VCam",
               comps=[{"type": "VirtualCamera", "priority": 0, "lens": {"fieldOfView": fov}}], children=children)


def progress_canvas():
    bar = obj("Bar", layer="UI")
    caption = obj("Caption", pos=[0, 92, 0], layer="UI", comps=[
        {"type": "UILabel", "text": "Activity 1, Step 1/1", "fontSize": 40, "width": 600, "height": 56,
         "color": "#ffffff", "depth": 3, "effect": "Outline", "effectColor": "#00000090", "effectDistance": [3, 3]}])
    backing = obj("Backing", layer="UI", comps=[
        {"type": "UISprite", "spriteName": "rounded", "spriteType": "Sliced", "width": 760, "height": 150,
         "color": "#1b222dcc", "depth": 0}])
    progress = obj("ProgressBar", layer="UI", comps=[
        {"type": "ProgressBar", "barHolder": ref("Cameras/gameplayCam/ProgressCanvas/ProgressBar/Bar", "Transform"),
         "canvasBar": ref("Cameras/gameplayCam/ProgressCanvas", "UIPanel"), "Length": 600,
         "nameLevel": ref("Cameras/gameplayCam/ProgressCanvas/ProgressBar/Caption", "UILabel"),
         "iconTools": asset("UI/Level/ProgressIcon"), "Slider": asset("UI/Level/ProgressSlider"),
         "FinishSprite": "icon_finish"}], children=[backing, caption, bar])
    # Close to the camera, so the cameras of the card and the finish never see it.
    return obj("ProgressCanvas", pos=[0, 0.135, 0.45], scale=0.000234, layer="UI", comps=[
        {"type": "UIPanel", "worldSpace": True, "depth": 2},
        {"type": "UIWidget", "width": 760, "height": 200}], children=[progress])


def cameras():
    return group("Cameras", [
        vcam("startCam", (0, 2.3, -4.1), (12, 0, 0), 60),
        vcam("stageCam", (0.9, 2.1, -2.9), (17, -14, 0), 55),
        vcam("gameplayCam", (0, 2.55, -1.7), (49, 0, 0), 58, children=[progress_canvas()]),
        vcam("orderCam", (0, 1.7, -2.9), (3, 0, 0), 50),
        vcam("finishCam", (0, 1.7, -2.1), (8, 0, 0), 55),
    ])


def stage(pool=("Orders/Crate", "Orders/PlanterBox", "Orders/ToyChest")):
    cams = ["stageCam", "startCam", "gameplayCam", "orderCam", "finishCam"]
    orders = obj("Orders", pos=[0, 0, 1.25], comps=[
        {"type": "OrdersManager", "orderPref": asset("Orders/OrderCard"),
         "orderPool": [asset(o) for o in pool],
         "starsTreshold": 2.5}])
    return obj("Stage", comps=[
        {"type": "StageController", "stageCams": [ref("Cameras/" + c) for c in cams]},
        {"type": "GameManager"},
        {"type": "UIManager", "canvasHolder": ref("Level Canvas/Holder", "Transform"),
         "settingsPref": asset("UI/Level/SettingsPanel"), "loadingPref": asset("UI/Level/WorkshopOverlay")},
        {"type": "ScoreManager", "perfectTexts": ["Perfect!", "Great!", "Superb!", "Nice fit!", "Excellent!"]},
    ], children=[orders])


def lights():
    return [obj("Sun", rot=(48, -32, 0), comps=[{"type": "Light", "color": "#fff1dc", "intensity": 1.0}]),
            obj("Fill", rot=(24, 150, 0), comps=[{"type": "Light", "color": "#c8d4ff", "intensity": 0.35}])]


def level_canvas():
    return obj("Level Canvas", layer="UI", comps=[{"type": "UIRoot", "manualHeight": 1792, "depth": -1},
                                                  {"type": "UICamera"}],
               children=[obj("Holder", layer="UI")])


def build():
    scene("Level01", lights() + [room(), pegboard(), shelf(), workbench(), props(), cameras(), stage(),
                                 level_canvas()])
