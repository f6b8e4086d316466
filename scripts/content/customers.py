"""The four customers: figures built from primitives, every part a skinned
mesh with the stipple material (so the order card fades them through
"_Transparency"; they start invisible and fade in), and an animator with the
states the order flow plays: "Show", "Accept", "Hide", "Happy", "Sad" (and
"Idle" between them)."""
from common import (animator, asset, box, capsule, clip, cyl, group, key, mat, mesh, obj, resource, sphere,
                    state, track)

SHOULDER_Y = 1.1
NECK_Y = 1.22


def part(name, shape, color, pos=None, rot=None, scale=None, children=None, gloss=0.25):
    return mesh(name, shape, mat(color, shader="Stipple", gloss=gloss, transparency=0), pos=pos, rot=rot,
                scale=scale, children=children, skinned=True)


def arm(name, side, sleeve, skin):
    return group(name, [part("Sleeve", capsule(0.072, 0.46), sleeve, pos=[0, -0.2, 0]),
                        part("Hand", sphere(0.07, 12, 8), skin, pos=[0, -0.45, 0])],
                 pos=[0.29 * side, SHOULDER_Y, 0])


def face(skin, extra):
    parts = [part("Skull", sphere(0.19, 20, 12), skin, pos=[0, 0.19, 0]),
             part("EyeL", sphere(0.026, 8, 6), "#2b2118", pos=[-0.068, 0.22, -0.172], gloss=0.8),
             part("EyeR", sphere(0.026, 8, 6), "#2b2118", pos=[0.068, 0.22, -0.172], gloss=0.8),
             part("Nose", sphere(0.034, 10, 6), skin, pos=[0, 0.165, -0.19]),
             part("Mouth", box(0.085, 0.016, 0.01), "#8e3b2f", pos=[0, 0.105, -0.178]),
             part("CheekL", sphere(0.03, 8, 6), "#f29c8f", pos=[-0.11, 0.14, -0.15], scale=[1, 0.6, 0.4]),
             part("CheekR", sphere(0.03, 8, 6), "#f29c8f", pos=[0.11, 0.14, -0.15], scale=[1, 0.6, 0.4])]
    return group("Head", parts + extra, pos=[0, NECK_Y, 0])


def body(shirt, trousers, shoes, extra, skirt=None):
    parts = [part("Torso", capsule(0.23, 0.66), shirt, pos=[0, 0.88, 0], scale=[1, 1, 0.8])]
    if skirt:
        parts.append(part("Skirt", cyl(0.27, 0.42, 18), skirt, pos=[0, 0.48, 0]))
    parts += [part("LegL", capsule(0.085, 0.62), trousers, pos=[-0.1, 0.33, 0]),
              part("LegR", capsule(0.085, 0.62), trousers, pos=[0.1, 0.33, 0]),
              part("ShoeL", box(0.13, 0.08, 0.22), shoes, pos=[-0.1, 0.04, -0.03]),
              part("ShoeR", box(0.13, 0.08, 0.22), shoes, pos=[0.1, 0.04, -0.03])]
    return parts + extra


def clips():
    rest = [0, 0, 0]
    idle = clip("Idle", 2.4, [
        track("Rig/Torso", "scale", [key(0, 1, 1, 0.8), key(1.2, 1.02, 1.015, 0.82), key(2.4, 1, 1, 0.8)]),
        track("Rig/Head", "rotation", [key(0, 0, 0, 0), key(0.6, 0, 0, 3), key(1.8, 0, 0, -3), key(2.4, 0, 0, 0)]),
    ], loop=True)
    show = clip("Show", 1.1, [
        track("Rig", "position", [key(0, 0, -0.3, 0), key(0.3, 0, 0.06, 0), key(0.45, *rest)]),
        track("Rig", "scale", [key(0, 0.85, 1.12, 0.85), key(0.3, 1.04, 0.96, 1.04), key(0.45, 1, 1, 1)]),
        track("Rig/ArmR", "rotation", [key(0.3, 0, 0, 0), key(0.5, 0, 0, 150), key(0.65, 0, 0, 125),
                                       key(0.8, 0, 0, 150), key(0.95, 0, 0, 125), key(1.1, 0, 0, 0)]),
    ])
    # A nod and a thumbs-up, then off to the side while the work is done (the finish brings them back).
    accept = clip("Accept", 2.4, [
        track("Rig/Head", "rotation", [key(0, *rest), key(0.2, 18, 0, 0), key(0.4, 0, 0, 0), key(0.6, 18, 0, 0),
                                       key(0.8, *rest)]),
        track("Rig/ArmL", "rotation", [key(0, *rest), key(0.25, -20, 0, -95), key(0.8, -20, 0, -95), key(1.0, *rest)]),
        track("Rig", "rotation", [key(1.0, *rest), key(1.3, 0, -90, 0)]),
        track("Rig", "position", [key(0, *rest), key(0.15, 0, 0.05, 0), key(0.3, *rest), key(1.2, *rest),
                                  key(1.5, 0.45, 0.05, 0), key(1.8, 0.9, 0, 0), key(2.1, 1.35, 0.05, 0),
                                  key(2.4, 1.8, 0, 0)]),
    ])
    hide = clip("Hide", 1.0, [
        track("Rig", "rotation", [key(0, *rest), key(0.35, 0, 180, 0)]),
        track("Rig", "position", [key(0.3, *rest), key(0.5, 0, 0.04, 0.25), key(0.7, 0, 0, 0.5), key(0.85, 0, 0.04, 0.75),
                                  key(1.0, 0, 0, 1.0)]),
    ])
    happy = clip("Happy", 0.8, [
        track("Rig", "position", [key(0, *rest), key(0.2, 0, 0.14, 0), key(0.4, *rest), key(0.8, *rest)]),
        track("Rig/ArmL", "rotation", [key(0, 0, 0, -150), key(0.2, 0, 0, -165), key(0.4, 0, 0, -150), key(0.8, 0, 0, -150)]),
        track("Rig/ArmR", "rotation", [key(0, 0, 0, 150), key(0.2, 0, 0, 165), key(0.4, 0, 0, 150), key(0.8, 0, 0, 150)]),
        track("Rig/Head", "rotation", [key(0, -8, 0, 0), key(0.4, -12, 0, 4), key(0.8, -8, 0, 0)]),
    ], loop=True)
    sad = clip("Sad", 2.0, [
        track("Rig/Head", "rotation", [key(0, 24, -8, 0), key(1.0, 24, 8, 0), key(2.0, 24, -8, 0)]),
        track("Rig/ArmL", "rotation", [key(0, 0, 0, -4), key(1.0, 0, 0, -1), key(2.0, 0, 0, -4)]),
        track("Rig/ArmR", "rotation", [key(0, 0, 0, 4), key(1.0, 0, 0, 1), key(2.0, 0, 0, 4)]),
        track("Rig", "position", [key(0, 0, -0.03, 0), key(1.0, 0, -0.045, 0), key(2.0, 0, -0.03, 0)]),
    ], loop=True)
    states = [state("Idle"), state("Show", next_state="Idle"), state("Accept"), state("Hide"),
              state("Happy"), state("Sad")]
    return animator([idle, show, accept, hide, happy, sad], states, default="Idle")


def figure(name, skin, shirt, trousers, shoes, head_extra, body_extra, sleeve=None, scale=1.0, skirt=None):
    rig = group("Rig", body(shirt, trousers, shoes, body_extra, skirt) +
                [arm("ArmL", -1, sleeve or shirt, skin), arm("ArmR", 1, sleeve or shirt, skin),
                 face(skin, head_extra)])
    root = obj(name, scale=[scale, scale, scale] if scale != 1.0 else None, comps=[clips()], children=[rig])
    resource("Customers/" + name, root)


def build():
    skin_light, skin_warm, skin_deep = "#f1c7a1", "#e0ac7e", "#b97c52"
    figure("Carpenter", skin_warm, "#c0392b", "#3d4f6b", "#4a3424",
           head_extra=[part("Beard", sphere(0.15, 14, 8), "#6b4226", pos=[0, 0.08, -0.06], scale=[1.05, 0.8, 0.9]),
                       part("Cap", cyl(0.2, 0.07, 20), "#5b6770", pos=[0, 0.36, 0]),
                       part("Visor", box(0.22, 0.02, 0.12), "#4a545c", pos=[0, 0.34, -0.2]),
                       part("Pencil", cyl(0.012, 0.16, 6), "#f4c430", pos=[0.19, 0.22, 0.02], rot=[0, 0, 75])],
           body_extra=[part("Apron", box(0.36, 0.5, 0.03), "#8b5a2b", pos=[0, 0.78, -0.19]),
                       part("Pocket", box(0.2, 0.1, 0.035), "#744a22", pos=[0, 0.68, -0.205]),
                       part("Hammer", box(0.03, 0.2, 0.03), "#6b4226", pos=[0.16, 0.62, -0.2])])
    figure("Gardener", skin_deep, "#f3efe4", "#3f8f4a", "#5a4030", sleeve="#f3efe4",
           head_extra=[part("Brim", cyl(0.33, 0.02, 24), "#e6c26e", pos=[0, 0.32, 0]),
                       part("Crown", cyl(0.17, 0.15, 20), "#ddb65c", pos=[0, 0.4, 0]),
                       part("Band", cyl(0.172, 0.04, 20), "#c0392b", pos=[0, 0.35, 0])],
           body_extra=[part("Bib", box(0.3, 0.3, 0.03), "#3f8f4a", pos=[0, 0.98, -0.18]),
                       part("Strap", box(0.05, 0.3, 0.03), "#347a3e", pos=[-0.12, 1.08, -0.17]),
                       part("Strap2", box(0.05, 0.3, 0.03), "#347a3e", pos=[0.12, 1.08, -0.17]),
                       part("Leaf", sphere(0.06, 8, 6), "#5cb85c", pos=[0.08, 0.95, -0.21], scale=[1, 0.5, 0.3])])
    figure("Grandmother", skin_light, "#8e5ea2", "#6d6a75", "#3b3440", skirt="#5e4b6e",
           head_extra=[part("Hair", sphere(0.2, 18, 10), "#d9d6d0", pos=[0, 0.24, 0.03], scale=[1.02, 0.85, 1.0]),
                       part("Bun", sphere(0.09, 12, 8), "#d0ccc5", pos=[0, 0.4, 0.1]),
                       part("LensL", cyl(0.048, 0.01, 14), "#1e2a33", pos=[-0.07, 0.22, -0.185], rot=[90, 0, 0]),
                       part("LensR", cyl(0.048, 0.01, 14), "#1e2a33", pos=[0.07, 0.22, -0.185], rot=[90, 0, 0]),
                       part("Bridge", box(0.05, 0.01, 0.01), "#1e2a33", pos=[0, 0.225, -0.19])],
           body_extra=[part("Shawl", capsule(0.245, 0.3), "#c96f8a", pos=[0, 1.06, 0], scale=[1.05, 0.7, 0.85]),
                       part("Brooch", sphere(0.025, 8, 6), "#f4c430", pos=[0, 1.0, -0.2])])
    figure("Kid", skin_light, "#f4c430", "#3b6fb6", "#e5483a", scale=0.8,
           head_extra=[part("CapTop", sphere(0.2, 18, 10), "#e5483a", pos=[0, 0.28, 0], scale=[1.02, 0.6, 1.02]),
                       part("CapVisor", box(0.24, 0.02, 0.16), "#c0392b", pos=[0, 0.28, -0.22]),
                       part("Button", sphere(0.025, 8, 6), "#ffffff", pos=[0, 0.4, 0])],
           body_extra=[part("Star", sphere(0.06, 10, 6), "#ffffff", pos=[0, 0.95, -0.19], scale=[1, 1, 0.3])])
