"""Helpers that write the game's designer data: objects, meshes, materials,
animator clips, UI widgets, and PNG textures drawn in code.

The JSON is written the way the other designer files are (one-space indents),
so a regenerated file diffs cleanly against the committed one."""
import json
import math
import os
import struct
import zlib

ROOT = os.path.normpath(os.path.join(os.path.dirname(__file__), "..", "..", "assets"))


def write_json(rel, data):
    path = os.path.join(ROOT, rel)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        json.dump(data, f, indent=1)
        f.write("\n")


def resource(rel, data):
    write_json(os.path.join("Resources", rel + ".json"), data)


def scene(name, objects):
    write_json(os.path.join("Scenes", name + ".json"), {"name": name, "objects": objects})


def r3(v):
    return [round(float(x), 4) for x in v]


def obj(name, pos=None, rot=None, scale=None, comps=None, children=None, layer=None, tag=None, active=None):
    o = {"name": name}
    if tag:
        o["tag"] = tag
    if layer:
        o["layer"] = layer
    if active is not None:
        o["active"] = active
    t = {}
    if pos is not None:
        t["position"] = r3(pos)
    if rot is not None:
        t["rotation"] = r3(rot)
    if scale is not None:
        t["scale"] = r3(scale if isinstance(scale, (list, tuple)) else [scale] * 3)
    if t:
        o["transform"] = t
    if comps:
        o["components"] = comps
    if children:
        o["children"] = children
    return o


def ref(path, component=None):
    r = {"ref": path}
    if component:
        r["component"] = component
    return r


def asset(path):
    return {"asset": path}


# Meshes.
def box(x, y, z):
    return {"primitive": "box", "size": r3([x, y, z])}


def cyl(radius, height, segments=20, caps=True):
    d = {"primitive": "cylinder", "radius": radius, "height": height, "segments": segments}
    if not caps:
        d["caps"] = False
    return d


def sphere(radius, segments=18, rings=10):
    return {"primitive": "sphere", "radius": radius, "segments": segments, "rings": rings}


def capsule(radius, height, segments=16, rings=6):
    return {"primitive": "capsule", "radius": radius, "height": height, "segments": segments, "rings": rings}


def extrusion(outline, depth):
    return {"primitive": "extrusion", "outline": [r3(p) for p in outline], "depth": depth}


def mat(color, shader="Lit", gloss=None, tex=None, tiling=None, emission=None, transparency=None):
    m = {"shader": shader, "color": color}
    if gloss is not None:
        m["glossiness"] = gloss
    if tex:
        m["mainTexture"] = tex
    if tiling:
        m["tiling"] = tiling
    if emission:
        m["emission"] = emission
    if transparency is not None:
        m["transparency"] = transparency
    return m


def mesh(name, shape, material, pos=None, rot=None, scale=None, children=None, extra=None, layer=None,
         skinned=False, active=None):
    """An object drawing one primitive. Skinned parts are a figure's (their materials fade)."""
    if skinned:
        comps = [{"type": "SkinnedMeshRenderer", "mesh": shape, "materials": [material]}]
    else:
        comps = [{"type": "MeshFilter", "mesh": shape}, {"type": "MeshRenderer", "materials": [material]}]
    if extra:
        comps += extra
    return obj(name, pos, rot, scale, comps, children, layer=layer, active=active)


def group(name, children, pos=None, rot=None, scale=None, comps=None, layer=None, active=None):
    return obj(name, pos, rot, scale, comps, children, layer=layer, active=active)


# Animator clips.
def key(t, *v):
    v = list(v) + [0] * (4 - len(v))
    return {"time": round(t, 4), "value": r3(v)}


def track(path, prop, keys, smooth=True):
    t = {"path": path, "property": prop, "keys": keys}
    if smooth:
        t["smooth"] = True
    return t


def clip(name, length, tracks, loop=False):
    c = {"name": name, "length": length, "tracks": tracks}
    if loop:
        c["loop"] = True
    return c


def animator(clips, states, default=None):
    a = {"type": "Animator", "clips": clips, "states": states}
    if default:
        a["defaultState"] = default
    return a


def state(name, clip_name=None, next_state=None, speed=None):
    s = {"name": name}
    if clip_name:
        s["clip"] = clip_name
    if next_state:
        s["next"] = next_state
    if speed is not None:
        s["speed"] = speed
    return s


# Widgets.
def sprite(name, sprite_name, w, h, color, depth, pos=None, sliced=False, touchable=False, extra=None,
           children=None, active=None, fill=None):
    c = {"type": "UISprite", "spriteName": sprite_name, "width": w, "height": h, "color": color, "depth": depth}
    if sliced:
        c["spriteType"] = "Sliced"
    if fill:
        c["spriteType"] = "Filled"
        c["fillDirection"] = fill
    if touchable:
        c["touchable"] = True
    return obj(name, pos, comps=[c] + (extra or []), children=children, layer="UI", active=active)


def label(name, text, size, w, h, color, depth, pos=None, outline=None, align=None, extra=None):
    c = {"type": "UILabel", "text": text, "fontSize": size, "width": w, "height": h, "color": color, "depth": depth}
    if outline:
        c["effect"] = "Outline"
        c["effectColor"] = outline
        c["effectDistance"] = [3, 3]
    if align:
        c["alignment"] = align
    return obj(name, pos, comps=[c] + (extra or []), layer="UI")


def widget(name, w, h, pos=None, children=None, extra=None, active=None, scale=None):
    return obj(name, pos, scale=scale, comps=[{"type": "UIWidget", "width": w, "height": h}] + (extra or []),
               children=children, layer="UI", active=active)


def button(name, w, h, color, shade, caption, depth, pos, size=60, icon=None):
    """The game's button: a rounded face over its shade, a caption, a press animation."""
    children = [sprite("Shade", "rounded", w, h, shade, depth - 1, pos=[0, -10, 0], sliced=True)]
    if icon:
        children.append(sprite("Icon", icon, h * 0.55, h * 0.55, "#ffffff", depth + 2, pos=[-w * 0.3, 4, 0]))
        children.append(label("Caption", caption, size, w * 0.62, h - 20, "#ffffff", depth + 2,
                              pos=[w * 0.1, 4, 0], outline="#00000055"))
    else:
        children.append(label("Caption", caption, size, w - 40, h - 20, "#ffffff", depth + 2, pos=[0, 4, 0],
                              outline="#00000055"))
    return sprite(name, "rounded", w, h, color, depth, pos=pos, sliced=True, touchable=True,
                  extra=[{"type": "UIButtonTrigger"}], children=children)


# Textures drawn in code.
def write_png(rel, width, height, pixel):
    """pixel(x, y) -> (r, g, b) in 0..255, y from the top."""
    rows = bytearray()
    for y in range(height):
        rows.append(0)
        for x in range(width):
            r, g, b = pixel(x, y)
            rows += bytes((max(0, min(255, int(r))), max(0, min(255, int(g))), max(0, min(255, int(b)))))

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(bytes(rows), 9)) + chunk(b"IEND", b"")
    path = os.path.join(ROOT, "Resources", rel + ".png")
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as f:
        f.write(png)


def hash_noise(x, y, seed):
    n = (x * 374761393 + y * 668265263 + seed * 982451653) & 0xFFFFFFFF
    n = ((n ^ (n >> 13)) * 1274126177) & 0xFFFFFFFF
    return (n & 0xFFFF) / 65535.0


def smooth_noise(x, y, seed):
    xi, yi = int(math.floor(x)), int(math.floor(y))
    fx, fy = x - xi, y - yi
    fx, fy = fx * fx * (3 - 2 * fx), fy * fy * (3 - 2 * fy)
    a, b = hash_noise(xi, yi, seed), hash_noise(xi + 1, yi, seed)
    c, d = hash_noise(xi, yi + 1, seed), hash_noise(xi + 1, yi + 1, seed)
    return (a * (1 - fx) + b * fx) * (1 - fy) + (c * (1 - fx) + d * fx) * fy
