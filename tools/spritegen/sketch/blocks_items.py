"""Blocks (bonus, hidden, bricks in four styles, crumbling in one look per kind of place) and items (coins, growth items,
diamond, star, balloon, bubble, shield, the player's bullet and its burst).

Blocks are 30x30 grids, 32x32 px with their outline: exactly one world unit.
"""

import math
import os
import sys

sys.path.insert(0, os.path.dirname(__file__))
from sk import Canvas, Source, OL  # noqa: E402

B = 30


def rivets(c, col):
    for (x, y) in ((3, 3), (26, 3), (3, 26), (26, 26)):
        c.rect(x, y, x + 1, y + 1, col)


def sparkle(c, x, y, r, col, core="white"):
    c.line(x - r, y, x + r, y, col, 1.6)
    c.line(x, y - r, x, y + r, col, 1.6)
    if r > 2:
        c.line(x - r * 0.45, y - r * 0.45, x + r * 0.45, y + r * 0.45, col, 1.2)
        c.line(x - r * 0.45, y + r * 0.45, x + r * 0.45, y - r * 0.45, col, 1.2)
    c.px(x, y, core)


def bonus_block(phase):
    c = Canvas(B, B)
    c.rect(0, 0, B - 1, B - 1, "gold")
    c.rect(2, 2, B - 3, B - 3, "sun")
    rivets(c, "orange")
    # a round emblem: a ringed gem that glints in turn
    c.circ(15, 15, 8.5, "orange", ol=True)
    c.circ(15, 15, 7, "gold")
    c.poly([(15, 8.5), (21.5, 15), (15, 21.5), (8.5, 15)], "cream", ol=True)
    c.poly([(15, 10.5), (19.5, 15), (15, 19.5), (10.5, 15)], "white")
    glints = [(0, 0, 0), (11, 11, 2), (19, 11, 3), (19, 19, 2)]
    gx, gy, r = glints[phase]
    if r:
        sparkle(c, gx, gy, r + 1, "white")
    # a light sweep across the face
    sweep = [None, (2, 12), (9, 19), (16, 26)][phase]
    if sweep:
        a, b = sweep
        for k in range(2):
            c.line(a + k * 3, 2, 2, a + k * 3, "cream", 1.2, only=("sun",))
    return c


def spent_block():
    c = Canvas(B, B)
    c.rect(0, 0, B - 1, B - 1, "dirt")
    c.rect(2, 2, B - 3, B - 3, "dirt_light")
    c.rect(4, 4, B - 5, B - 5, "dirt")
    rivets(c, "dirt_dark")
    c.line(8, 15, 22, 15, "dirt_dark", 1)
    return c


def hidden_block(phase):
    c = Canvas(B, B)
    c.rect(0, 0, B - 1, B - 1, "sky_light")
    c.rect(2, 2, B - 3, B - 3, "snow")
    for i in range(0, B, 4):
        c.rect(i, 0, i + 1, 0, "sky")
        c.rect(i, B - 1, i + 1, B - 1, "sky")
        c.rect(0, i, 0, i + 1, "sky")
        c.rect(B - 1, i, B - 1, i + 1, "sky")
    c.line(6, 24, 24, 6, "white", 3)
    c.line(12, 26, 26, 12, "white", 1.5)
    pts = [(9, 9), (21, 12), (12, 21), (20, 20)]
    x, y = pts[phase]
    sparkle(c, x, y, 3, "sky")
    return c


def brick():
    c = Canvas(B, B)
    c.rect(0, 0, B - 1, B - 1, "red")
    mortar = "dirt_light"
    for y in (7, 14, 22):
        c.rect(0, y, B - 1, y, mortar)
    rows = [(0, 7), (8, 14), (15, 22), (23, 29)]
    for i, (y0, y1) in enumerate(rows):
        off = 0 if i % 2 == 0 else 7
        for x in range(off, B + 14, 14):
            c.rect(x, y0, x, y1 - (0 if y1 == 29 else 1), mortar)
    # each brick lit on top, darker underneath
    for i, (y0, y1) in enumerate(rows):
        c.line(0, y0 + (0 if i == 0 else 0.5), B, y0 + (0 if i == 0 else 0.5), "pink", 1, only=("red",))
        c.line(0, y1 - 1.5 if y1 != 29 else 28.5, B, y1 - 1.5 if y1 != 29 else 28.5, "red_dark", 1, only=("red",))
    return c


def brick_spent():
    c = Canvas(B, B)
    c.rect(0, 0, B - 1, B - 1, "red_dark")
    c.rect(2, 2, B - 3, B - 3, "red")
    c.rect(4, 4, B - 5, B - 5, "red_dark")
    rivets(c, "ink")
    return c


def brick_piece():
    c = Canvas(12, 12)
    c.poly([(1, 2), (9, 0), (11, 7), (4, 11), (0, 8)], "red")
    c.line(2, 3, 8, 1.5, "pink", 1)
    c.line(1, 6, 10, 5, "dirt_light", 1)
    return c


# The cracks of a crumbling block, stage by stage (each stage adds to the last).
CRACKS = [
    [],
    [((15, 0), (13, 8)), ((13, 8), (17, 13))],
    [((15, 0), (13, 8)), ((13, 8), (17, 13)), ((17, 13), (12, 21)), ((0, 16), (8, 18))],
    [((15, 0), (13, 8)), ((13, 8), (17, 13)), ((17, 13), (12, 21)), ((12, 21), (15, 29)), ((0, 16), (8, 18)),
     ((8, 18), (12, 21)), ((29, 10), (21, 12)), ((21, 12), (17, 13))],
    [((15, 0), (13, 8)), ((13, 8), (17, 13)), ((17, 13), (12, 21)), ((12, 21), (15, 29)), ((0, 16), (8, 18)),
     ((8, 18), (12, 21)), ((29, 10), (21, 12)), ((21, 12), (17, 13)), ((29, 22), (22, 20)), ((22, 20), (17, 13)),
     ((4, 0), (8, 6))],
]


def face_ice(c):
    c.rect(0, 0, B - 1, B - 1, "sky")
    c.rect(2, 2, B - 3, B - 3, "sky_light")
    c.line(5, 22, 13, 6, "white", 2)
    c.line(11, 25, 16, 15, "white", 1.3)


def face_grass(c):
    # a clod of earth under a tuft of turf, like the grassland's ground
    c.rect(0, 0, B - 1, B - 1, "dirt")
    c.rect(2, 8, B - 3, B - 3, "dirt_light", only=("dirt",))
    for (x, y) in ((6, 14), (20, 12), (11, 22), (23, 23), (4, 25)):
        c.ell(x, y, 1.6, 1.1, "dirt")
    c.rect(0, 0, B - 1, 5, "grass")
    for x in range(1, B, 5):
        c.ell(x + 1.5, 6, 2.2, 1.8, "grass")
    c.line(2, 1.5, B - 3, 1.5, "grass_light", 1)


def face_sand(c):
    # sandstone in wavy layers, the desert's mesas in small
    c.rect(0, 0, B - 1, B - 1, "dirt_light")
    c.rect(2, 2, B - 3, B - 3, "sand")
    for (y, dy) in ((8, 1.5), (16, -1.5), (23, 1)):
        c.path([(2, y), (9, y + dy), (17, y - dy * 0.5), (27, y + dy)], "dirt_light", 1.2)
    for (x, y) in ((7, 4), (21, 12), (10, 19), (24, 26), (5, 13)):
        c.px(x, y, "dirt")
        c.px(x + 1, y, "dirt_light")


def face_basalt(c):
    # dark volcanic rock; its cracks glow with the heat inside
    c.rect(0, 0, B - 1, B - 1, "purple_dark")
    c.rect(2, 2, B - 3, B - 3, "castle_dark")
    for (x, y, rx, ry) in ((8, 8, 4, 3), (21, 19, 5, 3.5), (9, 23, 3, 2.5)):
        c.ell(x, y, rx, ry, "purple_dark", only=("castle_dark",))
    c.line(4, 3.5, 12, 3.5, "castle", 1)


def face_castle(c):
    # a dressed block of pale stone, lighter than the hall's wall behind it
    c.rect(0, 0, B - 1, B - 1, "stone")
    c.rect(1, 1, B - 2, B - 2, "stone_light")
    for y in (10, 20):
        c.rect(1, y, B - 2, y, "stone")
    for (x, y0, y1) in ((15, 1, 9), (7, 11, 19), (22, 11, 19), (15, 21, 28)):
        c.rect(x, y0, x, y1, "stone")
    for (y, xs) in ((2, (2, 16)), (12, (2, 8, 23)), (22, (2, 16))):
        for x in xs:
            c.line(x, y, x + 5, y, "white", 1, only=("stone_light",))


def face_cave(c):
    # plain grey rock, as under the ground
    c.rect(0, 0, B - 1, B - 1, "stone_dark")
    c.rect(2, 2, B - 3, B - 3, "stone")
    for (x, y) in ((6, 7), (19, 5), (24, 16), (9, 18), (16, 25), (4, 26)):
        c.ell(x, y, 1.8, 1.3, "stone_dark", only=("stone",))
        c.px(x - 1, y - 1, "stone_light")


def face_cloud(c):
    # a packed puff of cloud
    c.rect(0, 0, B - 1, B - 1, "sky_light")
    c.rect(2, 2, B - 3, B - 3, "white")
    for (x, y, r) in ((8, 9, 4), (20, 8, 5), (13, 20, 5), (24, 22, 3.5)):
        c.circ(x, y, r, "snow", only=("white",))
        c.circ(x - 1, y - 1, r - 1.5, "white")


def face_coral(c):
    # a chunk of coral rock from the sea floor
    c.rect(0, 0, B - 1, B - 1, "red")
    c.rect(2, 2, B - 3, B - 3, "pink")
    for (x, y) in ((6, 6), (16, 9), (24, 5), (9, 16), (21, 18), (5, 25), (15, 24), (25, 26)):
        c.circ(x, y, 1.4, "red")
        c.px(x, y, "red_dark")


# look -> (its face, the colour of its cracks, the glow inside them)
CRUMBLE_LOOKS = {
    "grass": (face_grass, "dirt_dark", None),
    "sand": (face_sand, "dirt", None),
    "ice": (face_ice, "sea", None),
    "basalt": (face_basalt, "lava", "sun"),
    "castle": (face_castle, "castle_dark", None),
    "cave": (face_cave, "castle_dark", None),
    "cloud": (face_cloud, "sky_deep", None),
    "coral": (face_coral, "red_dark", None),
}


def crumble(stage, look):
    """A block that cracks while it is stood on; stage 0 is whole."""
    face, crack, glow = CRUMBLE_LOOKS[look]
    c = Canvas(B, B)
    face(c)
    for (a, b) in CRACKS[stage]:
        c.line(a[0], a[1], b[0], b[1], crack, 1.3)
    if glow and stage >= 2:
        # the heat shows through where the cracks meet
        for (x, y) in ((13, 8), (17, 13), (12, 21), (8, 18), (21, 12))[:stage + 1]:
            c.px(x, y, glow)
    if stage == 4:
        # the last stage has lost chips from its corners
        c.erase(c.m_poly([(0, 0), (6, 0), (0, 5)]))
        c.erase(c.m_poly([(30, 30), (22, 30), (30, 24)]))
        c.erase(c.m_poly([(30, 0), (26, 0), (30, 4)]))
    return c


# --------------------------------------------------------------------------- items

def coin(phase, small=False):
    """A spinning coin: phases 0..5 go full face, three-quarter, half, edge, half, three-quarter."""
    w, h = (18, 22) if not small else (14, 18)
    c = Canvas(w, h)
    widths = [1.0, 0.7, 0.4, 0.12, 0.4, 0.7]
    k = widths[phase]
    cx, cy = w / 2, h / 2
    rx, ry = (w / 2 - 0.5) * k, h / 2 - 0.5
    if k < 0.2:
        c.rect(cx - 1, 0.5, cx, h - 1, "gold")
        c.rect(cx - 1, 1, cx - 1, h - 2, "sun")
        return c
    c.ell(cx, cy, rx, ry, "gold")
    c.ell(cx, cy, rx * 0.72, ry * 0.75, "sun")
    if k > 0.5:
        # a little leaf stamped on the face
        c.ell(cx, cy, rx * 0.28, ry * 0.42, "gold")
        c.line(cx, cy - ry * 0.3, cx, cy + ry * 0.45, "orange", 1)
    c.line(cx - rx * 0.45, cy - ry * 0.5, cx - rx * 0.45, cy + ry * 0.1, "white", 1)
    return c


def mushroom():
    """The growth item: a blue-capped mushroom with snow freckles and a shy face."""
    c = Canvas(28, 28)
    c.rect(7, 14, 20, 26, "cream", ol=True)
    c.ell(13.5, 22, 7.5, 4.8, "cream")
    cap = Canvas(28, 28)
    cap.ell(14, 14, 13.5, 13, "sky_deep", ol=True)
    for y in range(15, 28):
        cap.p[y] = [None] * 28
    cap.line(1, 14.5, 27, 14.5, OL, 1)
    c.paste(cap, 0, 0)
    for (x, y, r) in ((8, 8, 2.5), (17, 5, 2), (21.5, 10, 2.5), (12.5, 11.5, 1.6)):
        c.circ(x, y, r, "snow")
    c.ell(11, 19, 1.3, 2, "ink")
    c.ell(16, 19, 1.3, 2, "ink")
    c.path([(11.5, 23), (13.5, 24), (15.5, 23)], "ink", 1)
    return c


def flower(phase):
    c = Canvas(28, 30)
    c.line(14, 14, 14, 29, "grass_dark", 2.5, ol=True)
    sway = [0, 1, 0, -1][phase]
    c.ell(8, 24, 5, 2.5, "grass", ol=True)
    c.ell(20, 22, 5, 2.5, "grass", ol=True)
    cx, cy = 14 + sway, 11
    for i in range(6):
        a = math.radians(i * 60 + phase * 15)
        c.circ(cx + math.cos(a) * 7, cy + math.sin(a) * 7, 4.2, "pink", ol=True)
    for i in range(6):
        a = math.radians(i * 60 + phase * 15)
        c.circ(cx + math.cos(a) * 7, cy + math.sin(a) * 7, 4.2 - 0.01, "pink")
    c.circ(cx, cy, 5.5, "sun", ol=True)
    c.ell(cx - 2, cy - 0.5, 1, 1.6, "ink")
    c.ell(cx + 2, cy - 0.5, 1, 1.6, "ink")
    c.path([(cx - 2, cy + 2), (cx, cy + 3), (cx + 2, cy + 2)], "ink", 1)
    return c


def diamond(phase):
    c = Canvas(24, 22)
    c.poly([(5, 1), (19, 1), (24, 7), (12, 22), (0, 7)], "sky", ol=False)
    c.poly([(5, 1), (19, 1), (24, 7), (0, 7)], "sky_light")
    c.poly([(8, 1), (16, 1), (18, 7), (6, 7)], "white")
    c.poly([(6, 7), (18, 7), (12, 21)], "sky_deep")
    c.poly([(9, 7), (15, 7), (12, 18)], "sky")
    c.line(0, 7, 24, 7, "sea", 1)
    if phase:
        sparkle(c, [0, 5, 17, 20][phase], [0, 3, 4, 12][phase], 2.5, "white")
    return c


def star(phase):
    c = Canvas(28, 28)
    cx, cy = 14, 14.8
    rot = [0, 6, 0, -6][phase]
    pts = []
    for i in range(10):
        a = math.radians(-90 + i * 36 + rot)
        r = 13.5 if i % 2 == 0 else 6.2
        pts.append((cx + math.cos(a) * r, cy + math.sin(a) * r))
    c.poly(pts, "sun")
    inner = [(cx + (x - cx) * 0.55, cy + (y - cy) * 0.55) for (x, y) in pts]
    c.poly(inner, "cream")
    c.circ(cx - 3.5, cy - 3.5, 1.5, "white")
    if phase in (1, 3):
        sparkle(c, 23 if phase == 1 else 4, 4 if phase == 1 else 22, 2.5, "white")
    return c


def balloon(phase):
    c = Canvas(30, 46)
    sway = [0, 1, 0, -1][phase]
    c.path([(15, 32), (15 + sway, 36), (15 - sway, 41), (15, 45)], OL, 1)
    c.poly([(12, 31), (18, 31), (15, 27)], "red_dark", ol=True)
    c.ell(15, 15, 13.5, 15, "red", ol=True)
    c.ell(9, 9, 3, 4.5, "pink")
    c.circ(8, 6, 1.3, "white")
    return c


def bubble(size):
    c = Canvas(size, size)
    r = size / 2 - 0.5
    c.circ(size / 2, size / 2, r, "sky")
    c.circ(size / 2, size / 2, r - 1, "sky_light")
    c.ell(size * 0.35, size * 0.33, max(0.8, size * 0.12), max(1, size * 0.18), "white")
    return c


def shield():
    c = Canvas(28, 28)
    c.circ(14, 14, 13.5, "sky")
    c.erase(c.m_ell(14, 14, 11.5, 11.5))
    c.poly([(14, 5), (22, 8), (21, 16), (14, 23), (7, 16), (6, 8)], "sky_deep", ol=True)
    c.poly([(14, 7), (20, 9.5), (19.5, 15.5), (14, 21), (14, 7)], "sky")
    c.circ(8, 7, 1.5, "white")
    return c


def bullet(phase):
    """The player's shot: a bouncing spark, cream with a red rim, spinning."""
    c = Canvas(14, 14)
    c.circ(7, 7, 6.2, "red")
    c.circ(7, 7, 4.4, "cream")
    a = math.radians(phase * 45)
    for k in range(2):
        b = a + k * math.pi
        c.line(7 + math.cos(b) * 2, 7 + math.sin(b) * 2, 7 + math.cos(b) * 6, 7 + math.sin(b) * 6, "sun", 1.6)
    c.circ(7, 7, 1.6, "white")
    return c


def burst(phase):
    c = Canvas(24, 24)
    r = [3, 6, 8.5, 10][phase]
    size = [3.5, 2.8, 2, 1.2][phase]
    for i in range(8):
        a = math.radians(i * 45 + 22.5 * (phase % 2))
        c.circ(12 + math.cos(a) * r, 12 + math.sin(a) * r, size, "sun" if i % 2 else "cream")
    if phase < 2:
        c.circ(12, 12, 4 - phase * 1.5, "white")
    return c


BRICK_STYLES = [
    ("", ""),  # style 0: red clay
    ("swap red=stone pink=stone_light red_dark=stone_dark dirt_light=castle_dark ink=outline",
     "stone grey"),
    ("swap red=sky pink=white red_dark=sky_deep dirt_light=sea ink=sea_deep", "ice blue"),
    ("swap red=dirt pink=dirt_light red_dark=dirt_dark dirt_light=sand ink=ink", "sand brown"),
    ("swap red=purple pink=violet_light red_dark=purple_dark dirt_light=ink ink=outline", "castle purple"),
]


def main():
    blocks = Source("blocks", "blocks.txt", "Bonus, hidden, brick and crumbling blocks", "blocks_items.py")
    blocks.defaults("outline on shade 1 pivot 0.5 0.5")
    for i in range(4):
        blocks.frame(f"bonus_block_{i}", bonus_block(i))
    blocks.frame("bonus_block_spent", spent_block())
    for i in range(4):
        blocks.frame(f"hidden_block_{i}", hidden_block(i))
    blocks.frame("brick_0", brick())
    blocks.frame("brick_0_spent", brick_spent())
    blocks.frame("brick_0_piece", brick_piece())
    blocks.raw("# brick styles 1..4: one palette swap per style and picture")
    for n, (swap, what) in enumerate(BRICK_STYLES[1:], start=1):
        blocks.raw(f"# style {n}: {what}")
        for part in ("", "_spent", "_piece"):
            blocks.raw(f"derive brick_{n}{part} from brick_0{part} {swap}")
    for look in CRUMBLE_LOOKS:
        blocks.raw(f"# crumbling block: {look}")
        for i in range(5):
            blocks.frame(f"crumble_{look}_{i}", crumble(i, look))
    blocks.write()

    items = Source("items", "items.txt", "Coins, power-ups, collectables and the player's bullet", "blocks_items.py")
    items.defaults("outline on shade 1 pivot 0.5 0.5")
    for i in range(6):
        items.frame(f"coin_{i}", coin(i))
    for i in range(6):
        items.frame(f"coin_pop_{i}", coin(i, small=True))
    items.frame("mushroom", mushroom(), "pivot 0.5 0")
    for i in range(4):
        items.frame(f"flower_{i}", flower(i), "pivot 0.5 0")
    for i in range(4):
        items.frame(f"diamond_{i}", diamond(i))
    for i in range(4):
        items.frame(f"star_{i}", star(i))
    for i in range(4):
        items.frame(f"balloon_{i}", balloon(i), "pivot 0.5 0.65")
    items.frame("swim_bubble", bubble(12), "shade 0 outline sky_deep")
    items.frame("swim_bubble_small", bubble(7), "shade 0 outline sky_deep")
    items.frame("shield", shield())
    for i in range(4):
        items.frame(f"bullet_{i}", bullet(i), "shade 0")
    for i in range(4):
        items.frame(f"bullet_burst_{i}", burst(i), "outline off shade 0")
    items.write()


if __name__ == "__main__":
    main()
