"""Wood textures for the shop, drawn in code: light greys that the
materials' colours tint (warm browns for wood)."""
import math

from common import smooth_noise, write_png


def wood_grain(x, y, size=256):
    # Grain runs along x: rings bent by low noise, fine streaks on top.
    u, v = x / size, y / size
    warp = smooth_noise(u * 3, v * 6, 7) * 2.2
    ring = math.sin((v * 18 + warp) * math.pi)
    fine = smooth_noise(u * 40, v * 90, 3)
    value = 212 + 26 * ring * 0.5 + 22 * (fine - 0.5)
    if ring > 0.85:
        value -= 26 * (ring - 0.85) / 0.15
    return value, value * 0.97, value * 0.93


def planks(x, y, size=256):
    row = y // 64
    shift = (row * 97) % size
    r, g, b = wood_grain((x + shift) % size, y, size)
    if y % 64 < 3 or (x + shift) % 256 < 2:
        return r * 0.55, g * 0.55, b * 0.55
    tone = 0.9 + 0.1 * smooth_noise(row * 3.1, 0.5, 11)
    return r * tone, g * tone, b * tone


def plaster(x, y, size=256):
    n = smooth_noise(x / 12, y / 12, 5) * 0.6 + smooth_noise(x / 3, y / 3, 9) * 0.4
    value = 226 + 22 * (n - 0.5)
    return value, value, value * 0.98


def build():
    write_png("Textures/WoodGrain", 256, 256, wood_grain)
    write_png("Textures/Planks", 256, 256, planks)
    write_png("Textures/Plaster", 128, 128, lambda x, y: plaster(x, y, 128))
