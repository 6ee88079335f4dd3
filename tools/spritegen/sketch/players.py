"""The three player characters: Tomo (fox kid), Bibi (blob kid), Rook (knit-hat kid).

Every frame faces right; the game mirrors the sprite for the left. Frames are 54x62 grids
(56x64 px with the outline), feet on the bottom row, drawn for the player object's small and
grown scales. The shooting-power colours are one `variant power_` line per character.
"""

import math
import sys
import os

sys.path.insert(0, os.path.dirname(__file__))
from sk import Canvas, Source, OL  # noqa: E402

W, H = 54, 62
GROUND = 58.5  # centre of a planted boot


def pose(**kw):
    p = dict(bob=0, ff=(32, GROUND), bf=(22, GROUND), fh=(35, 46), bh=(19, 46),
             eyes="open", mouth="smile", lean=0, squash=1.0, swim=False, tilt=0, t=0)
    p.update(kw)
    return p


def walk_poses():
    out = []
    # contact, passing, contact (other foot ahead), passing
    out.append(pose(bob=1, ff=(37, GROUND), bf=(17, GROUND), fh=(21, 45), bh=(36, 44)))
    out.append(pose(bob=-1, ff=(29, GROUND - 4), bf=(25, GROUND), fh=(28, 47), bh=(27, 47)))
    out.append(pose(bob=1, ff=(17, GROUND), bf=(37, GROUND), fh=(37, 44), bh=(20, 45)))
    out.append(pose(bob=-1, ff=(25, GROUND), bf=(29, GROUND - 4), fh=(28, 47), bh=(27, 47)))
    return out


def idle_poses():
    bobs = [0, 0, 1, 1, 2, 2, 1]
    return [pose(bob=b, fh=(35, 46 + b), bh=(19, 46 + b), t=i) for i, b in enumerate(bobs)]


def swim_poses():
    out = []
    strokes = [((42, 30), (14, 38)), ((38, 42), (18, 30)), ((30, 48), (24, 28)), ((40, 38), (12, 40))]
    kicks = [((30, 57), (17, 53)), ((27, 54), (20, 58)), ((30, 57), (17, 53)), ((27, 54), (20, 58))]
    for (fh, bh), (ff, bf) in zip(strokes, kicks):
        out.append(pose(bob=-2, fh=fh, bh=bh, ff=ff, bf=bf, mouth="o", swim=True))
    return out


POSES = {}


def all_poses():
    frames = []
    for i, p in enumerate(idle_poses()):
        frames.append((f"idle_{i}", p))
    frames.append(("idle_7", idle_poses()[0]))  # loop helper: the idle loop never shows its last frame
    for i, p in enumerate(walk_poses()):
        p["t"] = i * 1.75
        frames.append((f"walk_{i}", p))
    frames.append(("walk_4", dict(walk_poses()[0], t=0)))  # likewise for the walk loop
    for i, p in enumerate(swim_poses()):
        frames.append((f"swim_{i}", p))
    frames.append(("jump_0", pose(bob=-3, ff=(36, 53), bf=(20, 57), fh=(42, 26), bh=(14, 40), mouth="open")))
    frames.append(("squat_0", pose(bob=7, squash=0.85, ff=(33, GROUND), bf=(20, GROUND), fh=(38, 53), bh=(16, 53),
                                   eyes="squint")))
    frames.append(("shot_0", pose(bob=0, ff=(36, GROUND), bf=(18, GROUND), fh=(49, 40), bh=(14, 46), mouth="open")))
    frames.append(("die_0", pose(bob=-2, ff=(35, GROUND), bf=(19, GROUND), fh=(44, 24), bh=(10, 24), eyes="x",
                                 mouth="o")))
    return frames


# --------------------------------------------------------------------------- parts

def limb(c, a, b, col, width, ol=True):
    c.line(a[0], a[1], b[0], b[1], col, width, ol=ol)


def boot(c, f, col, ol=True):
    c.ell(f[0] + 1.5, f[1] + 0.5, 5, 3.2, col, ol=ol)


def hand(c, h, col):
    c.circ(h[0], h[1], 3.2, col, ol=True)


def eyes(c, p, e1, e2, rx, ry, style, pupil="ink"):
    for (x, y) in (e1, e2):
        if style == "x":
            c.line(x - 2, y - 2, x + 2, y + 2, "ink", 1.4)
            c.line(x - 2, y + 2, x + 2, y - 2, "ink", 1.4)
        elif style == "squint":
            c.line(x - 2, y + 1, x + 2, y + 1, "ink", 1.6)
        else:
            c.ell(x, y, rx, ry, pupil)
            c.px(x - 1, y - 2, "white")


def mouth(c, x, y, style):
    if style == "smile":
        c.path([(x - 3, y - 1), (x - 1.5, y + 0.6), (x + 1.5, y + 0.6), (x + 3, y - 1)], "ink", 1.2)
    elif style == "open":
        c.ell(x, y + 0.5, 2.6, 2.2, "ink")
        c.ell(x, y + 1.6, 1.6, 0.9, "red")
    else:  # "o"
        c.ell(x, y + 0.5, 1.7, 1.9, "ink")


# --------------------------------------------------------------------------- Tomo

def sway(p):
    """-1..1 over a seven-step cycle: tails, sprouts and pompoms move with it."""
    return math.sin(p["t"] * 2 * math.pi / 7)


def draw_tomo(p):
    c = Canvas(W, H)
    b = p["bob"]
    wag = sway(p) * 1.6
    sq = p["squash"]
    hip = (27, 50 + b * 0.5)
    # tail, behind everything: a fluffy curl with a cream tip
    tail = [(22, 49 + b), (17, 48 + b), (12 + wag * 0.4, 45 + b), (9 + wag * 0.8, 40 + b), (8 + wag, 35 + b)]
    rad = [3.5, 4.8, 5.6, 5.4, 4.2]
    for (x, y), r in zip(tail, rad):
        c.circ(x, y, r, "orange", ol=True)
    for (x, y), r in zip(tail, rad):
        c.circ(x, y, r - 0.01, "orange")
    c.circ(8 + wag, 34 + b, 3.8, "cream")
    c.circ(9.5 + wag * 0.8, 37 + b, 2.5, "cream")
    # back limbs
    limb(c, (hip[0] - 2, hip[1]), p["bf"], "orange_dark", 5.5)
    boot(c, p["bf"], "dirt_dark")
    limb(c, (22, 40 + b), p["bh"], "orange_dark", 5)
    hand(c, p["bh"], "orange_dark")
    # body
    c.ell(27, 44 + b, 9, 8.5 * sq, "orange", ol=True)
    c.ell(29, 46 + b, 5, 5 * sq, "cream")
    limb(c, (hip[0] + 3, hip[1]), p["ff"], "orange", 5.5)
    boot(c, p["ff"], "dirt_dark")
    # head
    hx, hy = 29 + p["lean"], 22 + b
    c.poly([(hx - 12, hy - 3), (hx - 8, hy - 19), (hx - 1, hy - 8)], "orange", ol=True)
    c.poly([(hx + 2, hy - 8), (hx + 10, hy - 19), (hx + 12, hy - 2)], "orange", ol=True)
    c.poly([(hx - 9.5, hy - 6), (hx - 7.6, hy - 14), (hx - 4, hy - 8)], "pink")
    c.poly([(hx + 5, hy - 8), (hx + 9.5, hy - 14), (hx + 10, hy - 5)], "pink")
    c.ell(hx, hy, 14, 12, "orange", ol=True)
    # cheeks and muzzle
    c.ell(hx + 6, hy + 6, 9, 5.5, "cream")
    c.ell(hx + 13, hy + 2.5, 2.4, 2, "ink")
    eyes(c, p, (hx + 1, hy - 1), (hx + 8, hy - 1), 1.8, 2.8, p["eyes"])
    mouth(c, hx + 8, hy + 7, p["mouth"])
    # scarf: a snug band round the neck, its two ends fluttering behind
    wave = (b % 2)
    c.poly([(hx - 6, hy + 11), (hx - 15, hy + 13 + wave), (hx - 16, hy + 17 + wave), (hx - 6, hy + 15)],
           "grass", ol=True)
    c.poly([(hx - 7, hy + 13), (hx - 12, hy + 18), (hx - 9, hy + 20), (hx - 4, hy + 15)], "grass_dark", ol=True)
    c.ell(hx, hy + 12, 9.5, 3.6, "grass", ol=True)
    c.line(hx - 7, hy + 14, hx + 7, hy + 14, "grass_dark", 1, only=("grass",))
    # front arm last
    limb(c, (31, 40 + b), p["fh"], "orange", 5)
    hand(c, p["fh"], "cream")
    return c


# --------------------------------------------------------------------------- Bibi

def draw_bibi(p):
    c = Canvas(W, H)
    b = p["bob"]
    sq = p["squash"]
    cy = 39 + b + (1 - sq) * 10
    ry = 18 * sq
    # back limbs
    limb(c, (22, cy + 10), p["bf"], "violet_dark", 6)
    boot(c, p["bf"], "violet_dark")
    # short nub arms: the pose's hands, pulled in towards the blob's sides
    bh = (13 + (p["bh"][0] - 19) * 0.45, cy + 6 + (p["bh"][1] - 46) * 0.45)
    fh = (43 + (p["fh"][0] - 35) * 0.45, cy + 7 + (p["fh"][1] - 46) * 0.45)
    limb(c, (17, cy + 4), bh, "violet_dark", 5)
    hand(c, bh, "violet_dark")
    # sprout, swaying a little
    top = cy - ry
    sw = sway(p) * 1.2
    c.line(27, top + 2, 28 + sw, top - 7, "gold", 2, ol=True)
    c.ell(22.5 + sw, top - 8 - sw * 0.5, 5, 2.6, "sun", ol=True)
    c.ell(33 + sw, top - 10 + sw * 0.5, 5.5, 2.8, "sun", ol=True)
    c.line(27, top + 2, 28 + sw, top - 7, "gold", 2)
    c.line(20 + sw, top - 8 - sw * 0.5, 25 + sw, top - 8 - sw * 0.5, "gold", 1)
    c.line(30 + sw, top - 10 + sw * 0.5, 35 + sw, top - 10 + sw * 0.5, "gold", 1)
    # the blob, standing on short legs
    limb(c, (32, cy + ry - 6), p["ff"], "violet", 6)
    c.ell(27, cy, 20, ry, "violet", ol=True)
    boot(c, p["ff"], "violet_dark")
    c.ell(31, cy + ry * 0.45, 11, ry * 0.35, "violet_light")
    # big white eyes
    ey = cy - 5
    for ex in (28, 39):
        if p["eyes"] in ("x", "squint"):
            c.ell(ex, ey, 5, 6.2 * (0.6 if p["eyes"] == "squint" else 1), "white", ol=True)
        else:
            c.ell(ex, ey, 5, 6.5, "white", ol=True)
    if p["eyes"] == "open":
        for ex in (30, 41):
            c.ell(ex, ey + 1, 2.5, 3.6, "ink")
            c.px(ex - 1, ey - 1, "white")
    else:
        eyes(c, p, (28, ey), (39, ey), 2, 3, p["eyes"])
    mouth(c, 33, cy + 6, p["mouth"])
    limb(c, (42, cy + 6), fh, "violet", 5)
    hand(c, fh, "violet")
    return c


# --------------------------------------------------------------------------- Rook

def draw_rook(p):
    c = Canvas(W, H)
    b = p["bob"]
    sq = p["squash"]
    hip = (27, 50 + b * 0.5)
    limb(c, (hip[0] - 2, hip[1]), p["bf"], "shadow_blue", 5.5)
    boot(c, p["bf"], "dirt_dark")
    limb(c, (22, 40 + b), p["bh"], "purple_dark", 5)
    hand(c, p["bh"], "skin_dark")
    # jumper
    c.ell(27, 44 + b, 9.5, 8.5 * sq, "purple", ol=True)
    c.line(19, 48 + b, 36, 48 + b, "purple_dark", 1.2, only=("purple",))
    c.line(19, 50 + b, 36, 50 + b, "snow", 1.2, only=("purple",))
    limb(c, (hip[0] + 3, hip[1]), p["ff"], "shadow_blue", 5.5)
    boot(c, p["ff"], "dirt_dark")
    # head
    hx, hy = 29 + p["lean"], 25 + b
    c.ell(hx, hy, 12.5, 11.5, "skin", ol=True)
    c.ell(hx - 11, hy + 1, 2.5, 3.5, "skin", ol=True)  # ear
    c.ell(hx - 11, hy + 1, 2.5, 3.5, "skin")
    c.ell(hx, hy, 12.5, 11.5, "skin")
    # knit hat with a folded brim and a pompom
    c.circ(hx - 1 + sway(p) * 0.8, hy - 21 + abs(sway(p)) * 0.8, 5, "snow", ol=True)
    hat = Canvas(W, H)
    hat.ell(hx, hy - 6, 14, 12, "purple", ol=True)
    for y in range(int(hy - 3), H):
        hat.p[y] = [None] * W
    c.paste(hat, 0, 0)
    c.poly([(hx - 13, hy - 4), (hx - 6, hy - 4), (hx - 11, hy + 3)], "dirt", ol=True)
    c.rect(hx - 14, hy - 8, hx + 14, hy - 3, "purple_dark", ol=True)
    for x in range(int(hx - 13), int(hx + 14), 3):
        c.line(x, hy - 7, x, hy - 4, "purple", 1, only=("purple_dark",))
    for x in range(int(hx - 11), int(hx + 12), 4):
        c.line(x, hy - 16, x + 1, hy - 9, "purple_dark", 1, only=("purple",))
    eyes(c, p, (hx + 1.5, hy + 2.5), (hx + 7.5, hy + 2.5), 2.1, 2.9, p["eyes"])
    c.ell(hx - 1.5, hy + 6.5, 2.4, 1.4, "pink")
    c.ell(hx + 8, hy + 7, 1.6, 1.2, "pink")
    mouth(c, hx + 5, hy + 8, p["mouth"])
    limb(c, (31, 40 + b), p["fh"], "purple", 5)
    hand(c, p["fh"], "skin")
    return c


CHARACTERS = [
    ("player1", "Tomo, the orange fox kid with the green scarf", draw_tomo,
     "swap orange=cream orange_dark=sand cream=white grass=red grass_dark=red_dark pink=red"),
    ("player2", "Bibi, the blue-violet blob kid with the yellow sprout", draw_bibi,
     "swap violet=cream violet_dark=sand violet_light=white sun=red gold=red_dark"),
    ("player3", "Rook, the kid in the purple knit hat", draw_rook,
     "swap purple=cream purple_dark=red snow=red shadow_blue=red_dark"),
]


def main():
    for sheet, header, draw, swap in CHARACTERS:
        src = Source(sheet, f"{sheet}.txt", header, "players.py")
        src.defaults("outline on shade 2 pivot 0.5 0")
        for name, p in all_poses():
            src.frame(name, draw(p))
        src.raw(f"variant power_ {swap}")
        src.write()


if __name__ == "__main__":
    main()
