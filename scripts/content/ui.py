"""The stars screen's view (828x1792 design, anchored for any portrait size)
and the progress bar's icon and segment templates."""
from common import (animator, button, clip, group, key, label, obj, ref, resource, sprite, state, track,
                    widget)


def stars_view():
    rays_anim = animator([clip("AnimLoadingIn", 1.2, [
        track("", "scale", [key(0, 0.5, 0.5, 1), key(1.2, 1, 1, 1)]),
        track("", "rotation", [key(0, 0, 0, 0), key(1.2, 0, 0, 45)]),
    ])], [state("AnimLoadingIn")], default="AnimLoadingIn")
    spin = animator([clip("Spin", 10.0, [track("", "rotation", [key(0, 0, 0, 0), key(10.0, 0, 360, 0)], smooth=False)],
                          loop=True)], [state("Spin")], default="Spin")
    star_pop = animator([clip("Pop", 0.35, [track("", "scale", [key(0, 0.2, 0.2, 1), key(0.2, 1.25, 1.25, 1),
                                                                 key(0.35, 1, 1, 1)])])], [state("Pop")], default="Pop")

    def star(name, x, y, size, depth):
        return sprite(name, "star", size, size, "#ffc83d", depth, pos=[x, y, 0], extra=[dict(star_pop)],
                      active=False, children=[sprite("Shine", "star", size * 0.5, size * 0.5, "#fff1bf", depth + 1,
                                                     pos=[-size * 0.12, size * 0.12, 0])])

    slots = group("StarSlots", [
        sprite("Slot1", "star", 150, 150, "#d9c7a0", 20, pos=[-170, -10, 0]),
        sprite("Slot2", "star", 190, 190, "#d9c7a0", 20, pos=[0, 20, 0]),
        sprite("Slot3", "star", 150, 150, "#d9c7a0", 20, pos=[170, -10, 0]),
    ], pos=[0, -70, 0], layer="UI")
    stars = obj("Stars", pos=[0, -70, 0], layer="UI", comps=[{"type": "StarSequencer", "waitTime": 0.5}], children=[
        star("Star1", -170, -10, 150, 22), star("Star2", 0, 20, 190, 22), star("Star3", 170, -10, 150, 22)])

    progress = obj("Progress", pos=[0, -235, 0], layer="UI", comps=[
        {"type": "UIWidget", "width": 480, "height": 100},
        {"type": "OrderProgress", "progressText": ref("Popup/Progress/Percent", "UILabel"),
         "progressSlider": ref("Popup/Progress/Bar", "UISlider")}], children=[
        label("Title", "ORDER PROGRESS", 34, 440, 44, "#8a6a3d", 20, pos=[0, 42, 0]),
        sprite("Track", "rounded", 400, 40, "#e6d3ad", 20, pos=[-40, -10, 0], sliced=True),
        sprite("Bar", "rounded", 400, 40, "#3cb371", 21, pos=[-40, -10, 0], fill="Horizontal",
               extra=[{"type": "UISlider", "value": 0, "foreground": ref("Popup/Progress/Bar", "UISprite")}]),
        label("Percent", "0%", 40, 110, 50, "#2f7d4f", 22, pos=[200, -10, 0]),
    ])

    model = obj("Model", pos=[0, 175, 0], layer="UI", active=False, comps=[{"type": "UIWidget", "width": 400, "height": 340}],
                children=[sprite("Backdrop", "circle", 360, 360, "#f3e2bd", 10),
                          obj("ModelView", comps=[{"type": "UIModelView"}], children=[
                              obj("Tilt", pos=[0, -110, -300], rot=[18, 0, 0], scale=560, children=[
                                  obj("Turntable", comps=[spin])])])])

    popup = widget("Popup", 640, 960, pos=[0, -60, 0], children=[
        sprite("Shadow", "rounded", 652, 972, "#00000055", 1, pos=[0, -16, 0], sliced=True),
        sprite("Card", "rounded", 640, 960, "#fff4dc", 2, sliced=True),
        sprite("CardEdge", "rounded_outline", 640, 960, "#e8d5ac", 3, sliced=True),
        sprite("RibbonShade", "rounded", 540, 112, "#23804d", 4, pos=[0, 468, 0], sliced=True),
        sprite("Ribbon", "rounded", 540, 104, "#3cb371", 5, pos=[0, 476, 0], sliced=True,
               children=[label("Text", "PIECE DONE!", 58, 500, 84, "#ffffff", 6, pos=[0, 2, 0], outline="#00000070")]),
        obj("Glow", pos=[0, 175, 0], layer="UI", active=False, children=[
            sprite("Halo", "circle", 430, 430, "#ffe08a88", 8)]),
        model, slots, stars, progress,
        button("Claim", 420, 130, "#3cb371", "#23804d", "CONTINUE", 30, pos=[0, -385, 0], size=58),
    ])

    top = widget("Top", 848, 380, children=[
        sprite("Band", "rounded", 848, 380, "#22303f", 1, sliced=True),
        label("Caption", "level 1", 84, 760, 120, "#ffc83d", 3, pos=[0, -110, 0], outline="#5a3300"),
    ])
    # The top strip stretches with the view's width.
    top["components"][0]["leftAnchor"] = {"target": ref("."), "relative": 0, "absolute": 0}
    top["components"][0]["rightAnchor"] = {"target": ref("."), "relative": 1, "absolute": 0}
    top["children"][0]["components"][0]["leftAnchor"] = {"target": ref("Top"), "relative": 0, "absolute": -30}
    top["children"][0]["components"][0]["rightAnchor"] = {"target": ref("Top"), "relative": 1, "absolute": 30}

    rays = sprite("Rays", "star", 1200, 1200, "#ffd24d26", 0, pos=[0, 60, 0], extra=[rays_anim])
    view = obj("StarsView", layer="UI", comps=[
        {"type": "UIPanel", "depth": 31},
        {"type": "UIWidget", "width": 848, "height": 1812},
        {"type": "StarsView",
         "top": ref("Top"), "popup": ref("Popup"), "background": ref("Background", "UISprite"),
         "lblLevel": ref("Top/Caption", "UILabel"),
         "orderProgress": ref("Popup/Progress", "OrderProgress"),
         "modelHolder": ref("Popup/Model/ModelView/Tilt/Turntable", "Transform"),
         "starSequencer": ref("Popup/Stars", "StarSequencer"),
         "transitionAnim": ref("Rays", "Animator"),
         "model": ref("Popup/Model"),
         "effGlow": ref("Popup/Glow"),
         "btnClaim": ref("Popup/Claim", "UIButtonTrigger")}],
        children=[sprite("Background", "white", 1248, 2212, "#000000", 0, touchable=True), rays, top, popup])
    resource("UI/StarsView/StarsView", view)


def progress_templates():
    icon = obj("ProgressIcon", layer="UI", comps=[
        {"type": "UIWidget", "width": 96, "height": 96},
        {"type": "IconTools", "iconTools": ref("Image", "UISprite"), "ActiveColor": "#ffc83d"}], children=[
        sprite("Disc", "circle", 96, 96, "#2a3444", 4),
        sprite("Ring", "ring", 96, 96, "#56647a", 5),
        sprite("Image", "icon_assembly", 60, 60, "#8d99a8", 6),
    ])
    resource("UI/Level/ProgressIcon", icon)

    line = animator([clip("Shine", 1.0, [track("", "position", [key(0, -200, 22, 0), key(1.0, 200, 22, 0)],
                                               smooth=False)], loop=True)], [state("Shine")], default="Shine")
    stretch = lambda c: dict(c, leftAnchor={"target": ref("."), "relative": 0, "absolute": 6},
                             rightAnchor={"target": ref("."), "relative": 1, "absolute": -6})
    track_sprite = sprite("Track", "rounded", 150, 28, "#1b222d", 1, sliced=True)
    track_sprite["components"][0] = stretch(track_sprite["components"][0])
    fill = sprite("Fill", "white", 150, 20, "#3cb371", 2, fill="Horizontal")
    fill["components"][0] = stretch(fill["components"][0])
    shine = sprite("Line", "dot", 40, 20, "#ffffff66", 3, extra=[dict(line, enabled=False)])
    slider = obj("ProgressSlider", layer="UI", comps=[
        {"type": "UIWidget", "width": 150, "height": 80},
        {"type": "UISlider", "value": 0, "foreground": ref("Fill", "UISprite")}],
        children=[track_sprite, fill, shine])
    resource("UI/Level/ProgressSlider", slider)


def workshop_overlay():
    """The wood shop's note while the level comes up: what the player does here."""
    bob = animator([clip("Bob", 2.4, [track("", "position", [key(0, 0, -430, 0), key(1.2, 0, -416, 0),
                                                               key(2.4, 0, -430, 0)])], loop=True)],
                   [state("Bob")], default="Bob")
    note = sprite("WorkshopOverlay", "rounded", 680, 230, "#1d2733cc", 1, pos=[0, -430, 0], sliced=True,
                  extra=[bob], children=[
                      sprite("Icon", "icon_assembly", 70, 70, "#ffc83d", 2, pos=[-270, 40, 0]),
                      label("Goal", "Make it to order", 52, 520, 70, "#ffffff", 2, pos=[30, 40, 0]),
                      label("Hint", "accept an order, then work each tool in turn", 34, 620, 56, "#ffd35a", 2,
                            pos=[0, -40, 0])])
    resource("UI/Level/WorkshopOverlay", note)


def build():
    workshop_overlay()
    stars_view()
    progress_templates()
