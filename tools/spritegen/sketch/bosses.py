"""The eight bosses, one per world, all facing left, about three world units tall
(96x96 grids, 98x98 px with the outline), pivot at the centre.

1 Thornback, the horned beetle      5 Frostmane, the snow yeti
2 Bouncer, the jumping toad king    6 Nightwing, the swooping owl
3 Cragg, the mossy rock golem       7 Shellfort, the hermit crab in a sea fort
4 Cinder, the fire salamander       8 Old Bones, the skeleton sorcerer (final)

Each has walk frames, shot frames and three die frames (stunned, toppling, puff of smoke);
the toad also has its crouch and leap frames.
"""

import math
import os
import sys

sys.path.insert(0, os.path.dirname(__file__))
from sk import Canvas, Source, OL  # noqa: E402

S = 96


def big_eye(c, x, y, r, iris="ink", white="white", look=-1, lid=None, state="walk"):
    if state == "die":
        c.circ(x, y, r, white, ol=True)
        c.line(x - r * 0.6, y - r * 0.6, x + r * 0.6, y + r * 0.6, "ink", 2)
        c.line(x - r * 0.6, y + r * 0.6, x + r * 0.6, y - r * 0.6, "ink", 2)
        return
    c.circ(x, y, r, white, ol=True)
    c.circ(x + look * r * 0.3, y + r * 0.1, r * 0.55, iris)
    c.circ(x + look * r * 0.3 - r * 0.2, y - r * 0.2, max(1, r * 0.18), "white")
    if lid:
        c.poly([(x - r - 1, y - r * 0.3 + lid), (x + r + 1, y - r * 0.3 - lid), (x + r + 1, y - r - 2), (x - r - 1, y - r - 2)],
               OL)


def teeth_mouth(c, x0, x1, y, h, open_=False):
    c.rect(x0, y, x1, y + (h if open_ else h * 0.45), "ink", ol=True)
    for x in range(int(x0) + 1, int(x1), 4):
        c.poly([(x, y), (x + 3, y), (x + 1.5, y + 3)], "white")
    if open_:
        c.ell((x0 + x1) / 2, y + h * 0.7, (x1 - x0) * 0.3, h * 0.25, "red")


def puff():
    c = Canvas(S, S)
    for (x, y, r) in ((48, 52, 22), (30, 58, 15), (66, 58, 16), (40, 36, 14), (60, 38, 13), (48, 70, 14)):
        c.circ(x, y, r, "stone_light")
    for (x, y, r) in ((44, 48, 10), (60, 44, 7), (32, 56, 7)):
        c.circ(x, y, r, "white")
    for (x, y) in ((16, 26), (82, 30), (22, 80), (78, 78), (50, 14)):
        c.line(x - 3, y, x + 3, y, "sun", 1.6)
        c.line(x, y - 3, x, y + 3, "sun", 1.6)
    return c


# ----------------------------------------------------------------------- 1 beetle

def thornback(state, phase):
    c = Canvas(S, S)
    step = [0, 3, 0, -3][phase % 4] if state == "walk" else 0
    for k, lx in enumerate((26, 46, 66)):
        off = step if k % 2 == 0 else -step
        c.path([(lx, 64), (lx - 6 + off, 78), (lx - 2 + off, 92)], "ink", 4, ol=True)
    # head and horn
    open_ = state == "shot"
    c.ell(22, 60, 16, 14, "ink", ol=True)
    c.poly([(14, 50), (0, 22 - (4 if open_ else 0)), (6, 20), (24, 46)], "stone_light", ol=True)
    c.poly([(3, 24), (8, 21), (14, 34)], "white")
    if open_:
        # the horn charges up before a shot
        r = 4 + phase * 1.5
        c.circ(8, 13, r, "sun", ol=True)
        c.circ(8, 13, r * 0.5, "white")
    big_eye(c, 16, 58, 5, iris="red", state=state, lid=2)
    c.poly([(8, 68), (2, 74 + (5 if open_ else 0)), (12, 72)], "stone_light", ol=True)
    # the shell: two domed wing cases
    c.ell(56, 52, 34, 26, "red", ol=True)
    c.line(56, 26, 60, 78, OL, 1.5)
    for (x, y, r) in ((40, 44, 5), (70, 40, 6), (48, 62, 4.5), (78, 58, 5), (62, 54, 3.5)):
        c.circ(x, y, r, "red_dark")
    c.ell(44, 36, 10, 5, "pink")
    # thorns along the rim
    for i in range(7):
        a = math.radians(200 + i * 22)
        bx, by = 56 + math.cos(a) * 33, 52 + math.sin(a) * 25
        tx, ty = 56 + math.cos(a) * 42, 52 + math.sin(a) * 33
        c.poly([(bx - 3, by), (tx, ty), (bx + 3, by)], "sun", ol=True)
    return c


# ----------------------------------------------------------------------- 2 toad

def bouncer(state, phase):
    c = Canvas(S, S)
    crouch = state == "jump" and phase == 0
    air = state == "jump" and phase == 1
    sq = 0.82 if crouch else (1.08 if air else 1.0)
    bob = [0, 2][phase % 2] if state == "walk" else 0
    cy = 60 + (8 if crouch else 0) - (6 if air else 0) + bob
    # hind legs
    if air:
        c.path([(70, cy + 10), (86, cy + 24), (92, cy + 34)], "purple", 9, ol=True)
        c.path([(26, cy + 10), (14, cy + 24), (6, cy + 32)], "purple", 8, ol=True)
    else:
        c.ell(76, 86, 14, 9, "purple", ol=True)
        c.ell(20, 88, 11, 6, "purple", ol=True)
        c.ell(78, 93, 12, 3, "purple_dark", ol=True)
    c.ell(48, cy, 40, 30 * sq, "purple", ol=True)
    c.ell(44, cy + 10 * sq, 28, 17 * sq, "sun")
    for (x, y, r) in ((62, cy - 16, 4), (74, cy - 6, 3), (36, cy - 22, 3), (80, cy + 8, 3.5)):
        c.circ(x, y, r, "purple_dark")
    # the crown
    top = cy - 30 * sq
    c.poly([(34, top + 6), (36, top - 12), (42, top - 2), (48, top - 16), (54, top - 2), (60, top - 12),
            (62, top + 6)], "gold", ol=True)
    for x in (36, 48, 60):
        c.circ(x, top - 12 if x != 48 else top - 16, 2.2, "red")
    big_eye(c, 30, top + 10, 8, state=state)
    big_eye(c, 54, top + 8, 8, state=state)
    wide = state == "shot"
    c.path([(10, cy + 4), (24, cy + (12 if wide else 8)), (44, cy + 6)], OL, 2)
    if wide:
        c.ell(24, cy + 9, 10, 5, "red", ol=True)
        c.ell(16, cy + 8, 6, 3, "pink")
    c.ell(16, 90, 7, 3.5, "purple_dark", ol=True)
    return c


# ----------------------------------------------------------------------- 3 golem

def cragg(state, phase):
    c = Canvas(S, S)
    step = [0, 4, 0, -4][phase % 4] if state == "walk" else 0
    c.rect(24 + step, 70, 40 + step, 92, "stone_dark", ol=True)
    c.rect(56 - step, 70, 72 - step, 92, "stone_dark", ol=True)
    # the back fist
    c.circ(82, 58 - step * 0.5, 11, "stone_dark", ol=True)
    # body: stacked boulders
    c.poly([(14, 34), (30, 14), (66, 10), (84, 30), (80, 74), (18, 76)], "stone", ol=True)
    c.poly([(20, 30), (32, 18), (62, 14), (70, 22), (40, 26)], "stone_light")
    for (a, b) in (((30, 46), (40, 56)), ((60, 40), (70, 48)), ((44, 64), (56, 70))):
        c.line(a[0], a[1], b[0], b[1], "stone_dark", 1.6)
    # moss cap with a flower
    c.poly([(22, 24), (34, 10), (64, 6), (80, 22), (70, 18), (56, 14), (40, 16), (30, 26)], "grass", ol=True)
    c.circ(62, 8, 4, "pink", ol=True)
    c.circ(62, 8, 1.6, "sun")
    # eyes: glowing slits in a carved brow
    c.rect(18, 30, 56, 36, "stone_dark")
    glow = "sun" if state != "die" else "stone_dark"
    c.rect(22, 38, 32, 42, glow, ol=True)
    c.rect(40, 38, 50, 42, glow, ol=True)
    if state == "die":
        c.line(22, 36, 32, 44, "ink", 2)
        c.line(40, 36, 50, 44, "ink", 2)
    c.rect(26, 52, 46, 56 + (6 if state == "shot" else 0), "ink", ol=True)
    # front fist, raised to throw when shooting
    if state == "shot":
        c.circ(12, 24 - phase * 4, 12, "stone", ol=True)
    else:
        c.circ(14, 60 + step * 0.5, 12, "stone", ol=True)
        c.line(8, 56 + step * 0.5, 18, 56 + step * 0.5, "stone_dark", 1.4)
    return c


# ----------------------------------------------------------------------- 4 salamander

def cinder(state, phase):
    c = Canvas(S, S)
    step = [0, 4, 0, -4][phase % 4] if state == "walk" else 0
    # tail curling up behind, tipped with flame
    c.path([(70, 70), (86, 66), (92, 50), (86, 40)], "orange", 9, ol=True)
    flick = [0, 2, -1, 1][phase % 4]
    c.poly([(80, 42), (84 + flick, 22), (90, 34), (94, 24 + flick), (94, 42), (88, 46)], "sun", ol=True)
    for lx, d in ((24, 1), (62, -1)):
        c.path([(lx, 70), (lx - 4 + step * d, 84), (lx - 8 + step * d, 92)], "orange_dark", 7, ol=True)
    c.ell(48, 62, 30, 16, "orange", ol=True)
    c.ell(44, 70, 22, 7, "sun")
    for x in range(30, 74, 10):
        c.poly([(x, 48), (x + 4, 40), (x + 8, 48)], "red", ol=True)
    for lx, d in ((34, -1), (72, 1)):
        c.path([(lx, 72), (lx - 4 + step * d, 84), (lx - 8 + step * d, 92)], "orange", 7, ol=True)
    # head
    open_ = state == "shot"
    c.ell(20, 50, 19, 14, "orange", ol=True)
    c.ell(10, 56 + (3 if open_ else 0), 11, 6 + (4 if open_ else 0), "orange", ol=True)
    if open_:
        c.ell(8, 58, 8, 5, "red")
        c.ell(6, 58, 5, 3, "sun")
        # the fireball it spits is a separate projectile; this is the glow
        for i in range(3):
            c.circ(2, 52 + i * 6, 2 - i * 0.4, "sun")
    c.circ(6, 48, 1.6, "ink")
    big_eye(c, 22, 42, 7, iris="ink", state=state, lid=3)
    c.ell(30, 54, 3, 2, "pink")
    return c


# ----------------------------------------------------------------------- 5 yeti

def frostmane(state, phase):
    c = Canvas(S, S)
    step = [0, 4, 0, -4][phase % 4] if state == "walk" else 0
    c.ell(32 + step, 88, 11, 7, "snow", ol=True)
    c.ell(64 - step, 88, 11, 7, "snow", ol=True)
    c.ell(30 + step, 91, 8, 3, "sky_deep")
    c.ell(62 - step, 91, 8, 3, "sky_deep")
    # shaggy body: a ring of fur tufts round a big oval
    c.ell(48, 54, 34, 34, "snow", ol=True)
    for i in range(16):
        a = math.radians(i * 22.5)
        c.circ(48 + math.cos(a) * 32, 54 + math.sin(a) * 32, 6, "snow", ol=True)
    c.ell(48, 54, 34, 34, "snow")
    for i in range(16):
        a = math.radians(i * 22.5)
        c.circ(48 + math.cos(a) * 32, 54 + math.sin(a) * 32, 6 - 0.01, "snow")
    for (x, y) in ((60, 70), (70, 56), (38, 78), (64, 36)):
        c.path([(x, y), (x + 3, y + 5), (x + 6, y)], "sky_light", 1.3)
    # face
    c.ell(38, 42, 20, 16, "sky", ol=True)
    c.ell(38, 48, 14, 9, "sky_light")
    big_eye(c, 30, 38, 5, state=state, lid=2)
    big_eye(c, 46, 38, 5, state=state, lid=2)
    roar = state == "shot"
    c.ell(38, 52, 8, 3 + (5 if roar else 0), "sea_deep", ol=True)
    c.poly([(32, 49), (34, 54), (36, 49)], "white")
    c.poly([(40, 49), (42, 54), (44, 49)], "white")
    # horns of ice
    c.poly([(22, 30), (12, 8), (28, 24)], "sky_light", ol=True)
    c.poly([(54, 28), (66, 6), (58, 26)], "sky_light", ol=True)
    # arms: raised holding an ice chunk when it throws
    if roar:
        c.path([(20, 56), (10, 30), (12, 14 - phase * 4)], "snow", 10, ol=True)
        c.poly([(2, 4 - phase * 4), (20, 0 - phase * 4), (24, 14 - phase * 4), (6, 18 - phase * 4)], "sky_light",
               ol=True)
    else:
        c.path([(22, 58), (10, 70 + step), (12, 80 + step)], "snow", 10, ol=True)
    return c


# ----------------------------------------------------------------------- 6 owl

def nightwing(state, phase):
    c = Canvas(S, S)
    flap = [-14, -4, 8, -4][phase % 4] if state != "die" else 6
    # wings behind the body
    for side in (-1, 1):
        c.poly([(48 + side * 16, 40), (48 + side * 46, 36 + flap), (48 + side * 42, 54 + flap), (48 + side * 34, 62),
                (48 + side * 18, 66)], "purple_dark", ol=True)
        for k in range(3):
            x = 48 + side * (26 + k * 6)
            c.line(x, 44 + flap * 0.5, x + side * 2, 60 + flap * 0.4, "purple", 1.4)
    c.ell(48, 56, 24, 30, "purple", ol=True)
    c.ell(48, 66, 15, 18, "violet_light")
    for y in range(56, 82, 6):
        for x in range(38, 60, 6):
            c.path([(x, y), (x + 2, y + 2), (x + 4, y)], "purple", 1)
    # ear tufts
    c.poly([(28, 34), (24, 14), (38, 28)], "purple", ol=True)
    c.poly([(68, 34), (72, 14), (58, 28)], "purple", ol=True)
    # face disc and the big moon eyes
    c.ell(38, 40, 12, 12, "violet_light", ol=True)
    c.ell(58, 40, 12, 12, "violet_light", ol=True)
    big_eye(c, 37, 40, 8, iris="ink", white="sun", state=state)
    big_eye(c, 59, 40, 8, iris="ink", white="sun", state=state)
    c.poly([(44, 48), (52, 48), (48, 58 + (3 if state == "shot" else 0))], "gold", ol=True)
    # talons
    for x in (40, 56):
        c.path([(x, 84), (x - 3, 92)], "gold", 2.5, ol=True)
        c.path([(x, 84), (x + 3, 92)], "gold", 2.5, ol=True)
    return c


# ----------------------------------------------------------------------- 7 hermit crab

def shellfort(state, phase):
    c = Canvas(S, S)
    step = [0, 3, 0, -3][phase % 4] if state == "walk" else 0
    for k in range(3):
        x = 22 + k * 10
        off = step if k % 2 else -step
        c.path([(x + 10, 70), (x + off, 82), (x - 4 + off, 92)], "red", 4.5, ol=True)
    # the fort it lives in: a spiral shell with a little turret
    c.ell(62, 50, 30, 32, "sand", ol=True)
    c.path([(62 + math.cos(t * 0.3) * (26 - t * 0.5), 50 + math.sin(t * 0.3) * (28 - t * 0.55)) for t in range(46)],
           "dirt_light", 3)
    c.rect(52, 4, 74, 22, "stone_light", ol=True)
    for x in (52, 60, 68):
        c.rect(x, 0, x + 5, 4, "stone_light", ol=True)
    c.rect(60, 10, 66, 20, "sea_deep")
    for (x, y) in ((44, 70), (80, 72), (86, 40)):
        c.circ(x, y, 3, "pink", ol=True)
    # the crab peeking out of the front
    c.ell(30, 56, 18, 16, "red", ol=True)
    c.ell(28, 62, 12, 6, "pink")
    for ex in (20, 34):
        c.line(ex, 44, ex - 2, 30, "red", 3, ol=True)
        if state == "die":
            c.circ(ex - 2, 28, 5, "white", ol=True)
            c.line(ex - 5, 25, ex + 1, 31, "ink", 1.6)
            c.line(ex - 5, 31, ex + 1, 25, "ink", 1.6)
        else:
            big_eye(c, ex - 2, 28, 5, state=state)
    # a huge claw, snapping when it shoots
    snap = 6 if state == "shot" and phase == 1 else 0
    c.ell(10, 72, 10, 8, "red", ol=True)
    c.poly([(2, 66), (-2, 54 - snap), (10, 60)], "red", ol=True)
    c.poly([(2, 78), (-2, 88 + snap), (10, 82)], "red", ol=True)
    c.path([(22, 58), (12, 70)], "red", 6, ol=True)
    return c


# ----------------------------------------------------------------------- 8 skeleton sorcerer

def old_bones(state, phase):
    c = Canvas(S, S)
    sway = [0, 2, 0, -2][phase % 4] if state == "walk" else 0
    # cloak
    c.poly([(30, 30), (66, 30), (80 + sway, 92), (16 + sway, 92)], "purple_dark", ol=True)
    c.poly([(36, 32), (60, 32), (66 + sway, 90), (48, 80), (30 + sway, 90)], "purple")
    c.line(48, 40, 48, 82, "purple_dark", 1.5)
    for x in range(20, 80, 8):
        c.poly([(x + sway, 88), (x + 4 + sway, 94), (x + 8 + sway, 88)], "purple_dark")
    # collar
    c.poly([(26, 32), (48, 44), (70, 32), (74, 24), (48, 34), (22, 24)], "red", ol=True)
    # skull
    c.ell(48, 20, 15, 14, "cream", ol=True)
    c.rect(40, 28, 56, 36, "cream", ol=True)
    if state == "die":
        for ex in (42, 54):
            c.line(ex - 4, 16, ex + 4, 24, "ink", 2)
            c.line(ex - 4, 24, ex + 4, 16, "ink", 2)
    else:
        for ex in (41, 55):
            c.ell(ex, 20, 4.5, 5, "ink")
            c.circ(ex, 21, 1.8, "lava" if state == "shot" else "red")
    c.poly([(47, 26), (49, 26), (48, 29)], "ink")
    for x in range(41, 56, 3):
        c.line(x, 32, x, 36, "stone", 1)
    # a crooked hat
    c.poly([(30, 10), (66, 10), (56, 2), (48, -1), (40, 2)], "purple_dark", ol=True)
    c.poly([(40, 4), (62, -1), (74, 8), (58, 4)], "purple_dark", ol=True)
    c.rect(30, 8, 66, 11, "sun", ol=True)
    # staff with an orb, raised to cast
    raise_ = state == "shot"
    top = 20 - (10 if raise_ else 0) - phase * (3 if raise_ else 0)
    c.line(16, top + 6, 14, 92, "dirt", 3, ol=True)
    c.circ(16, top, 7, "purple" if not raise_ else "lava", ol=True)
    c.circ(14, top - 2, 2.5, "white")
    # bony hand
    c.circ(18, 56 - (14 if raise_ else 0), 4, "cream", ol=True)
    c.circ(76, 58, 4, "cream", ol=True)
    return c


BOSSES = [
    ("boss1", thornback, 4, False),
    ("boss2", bouncer, 2, True),
    ("boss3", cragg, 4, False),
    ("boss4", cinder, 4, False),
    ("boss5", frostmane, 4, False),
    ("boss6", nightwing, 4, False),
    ("boss7", shellfort, 4, False),
    ("boss8", old_bones, 4, False),
]


def main():
    s = Source("bosses", "bosses.txt", "The eight bosses", "bosses.py")
    s.defaults("outline on shade 2 pivot 0.5 0.5")
    s.frame("boss_puff", puff(), "shade 0")
    for name, draw, walks, jumps in BOSSES:
        for i in range(walks):
            s.frame(f"{name}_walk_{i}", draw("walk", i))
        for i in range(2):
            s.frame(f"{name}_shot_{i}", draw("shot", i))
        if jumps:
            for i in range(2):
                s.frame(f"{name}_jump_{i}", draw("jump", i))
        die = draw("die", 0)
        s.frame(f"{name}_die_0", die)
        s.frame(f"{name}_die_1", die.rotated(-25, 48, 80))
        s.raw(f"derive {name}_die_2 from boss_puff")
    s.write()


if __name__ == "__main__":
    main()
