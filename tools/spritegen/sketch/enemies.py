"""Enemies of every map kind, hazards and projectiles.

Enemies face left (the game mirrors them when they walk right) and are about one world
unit: 32x32 grids, 34x34 px with their outline, pivot at the centre.
"""

import math
import os
import sys

sys.path.insert(0, os.path.dirname(__file__))
from sk import Canvas, Source, OL  # noqa: E402

N = 32


def eye(c, x, y, r=2.6, look=-1, white="white", angry=False):
    c.circ(x, y, r, white, ol=True)
    c.circ(x + look * r * 0.35, y + 0.3, r * 0.5, "ink")
    c.px(x + look * r * 0.35 - 0.5, y - r * 0.35, "white")
    if angry:
        c.line(x - r - 0.5, y - r - 1 + (1 if look < 0 else -1), x + r + 0.5, y - r - 1 - (1 if look < 0 else -1),
               OL, 1.3)


def dead_eye(c, x, y, r=2):
    c.line(x - r, y - r, x + r, y + r, "ink", 1.3)
    c.line(x - r, y + r, x + r, y - r, "ink", 1.3)


# --------------------------------------------------------------------------- walkers

def snail(phase, shell_only=False):
    c = Canvas(N, N)
    stretch = [0, 1.5, 2.5, 1.5][phase]
    if not shell_only:
        c.poly([(2 - stretch, 29), (4, 22), (12, 19), (28, 21), (30 + stretch * 0.3, 29)], "grass_light", ol=True)
        c.line(6 - stretch * 0.5, 22, 3 - stretch, 11, "grass_light", 2, ol=True)
        c.line(9 - stretch * 0.5, 21, 9 - stretch, 10, "grass_light", 2, ol=True)
        c.circ(3 - stretch, 10, 2.4, "white", ol=True)
        c.circ(9 - stretch, 9, 2.4, "white", ol=True)
        c.px(2 - stretch, 10, "ink")
        c.px(8 - stretch, 9, "ink")
        c.line(1, 27, 30, 27, "grass", 1, only=("grass_light",))
    c.circ(19, 17 if not shell_only else 18, 11, "orange", ol=True)
    cx, cy = 19, 17 if not shell_only else 18
    pts = []
    for i in range(40):
        a = i * 0.42
        r = 9 - i * 0.2
        pts.append((cx + math.cos(a + phase * 0.3) * r, cy + math.sin(a + phase * 0.3) * r))
    c.path(pts, "orange_dark", 1.6)
    if shell_only:
        c.rect(8, 27, 30, 29, "gold", ol=True)
    return c


def turtle(phase, shell_only=False):
    c = Canvas(N, N)
    step = [(0, 0), (-2, 2), (0, 0), (2, 2)][phase]
    top = 8 if not shell_only else 12
    if not shell_only:
        c.ell(29.5, 22, 2.5, 1.5, "grass_light", ol=True)  # tail
    c.ell(18, top + 11, 12.5, 11, "sun", ol=True)
    shell = Canvas(N, N)
    shell.ell(18, top + 11, 12.5, 11, "sky_deep", ol=True)
    for y in range(top + 12, N):
        shell.p[y] = [None] * N
    c.paste(shell, 0, 0)
    c.rect(6, top + 11, 30, top + 13, "cream", ol=True)
    for (x, y) in ((12, top + 6), (18, top + 3), (24, top + 6), (18, top + 8)):
        c.circ(x, y, 2.4, "sky")
    if not shell_only:
        for fx, lift in ((10 + step[0], step[1]), (24 - step[0], 2 - step[1])):
            c.ell(fx, 28.5 - lift * 0.5, 3.5, 2.5, "grass_light", ol=True)
        c.circ(5, 15, 5, "grass_light", ol=True)
        eye(c, 4, 13.5, 2.2)
        c.path([(1, 18), (3, 18.8), (5, 18)], "ink", 1)
    return c


def hedgehog(phase, dead=False):
    c = Canvas(N, N)
    bob = [0, -1, 0, -1][phase]
    # spines: a fan of triangles along the back
    for i in range(9):
        a = math.radians(200 + i * 19)
        bx, by = 17 + math.cos(a) * 9, 19 + bob + math.sin(a) * 8
        tx, ty = 17 + math.cos(a) * 15, 19 + bob + math.sin(a) * 14
        perp = a + math.pi / 2
        c.poly([(bx + math.cos(perp) * 3, by + math.sin(perp) * 3), (tx, ty),
                (bx - math.cos(perp) * 3, by - math.sin(perp) * 3)], "dirt_dark", ol=True)
    c.ell(17, 20 + bob, 12, 9, "dirt", ol=True)
    c.ell(8, 22 + bob, 7, 6, "dirt_light", ol=True)
    c.circ(2.5, 23 + bob, 1.6, "ink")
    if dead:
        dead_eye(c, 8, 20 + bob)
    else:
        eye(c, 8, 20 + bob, 2.2)
    step = [(0, 0), (2, 0), (0, 0), (-2, 0)][phase]
    c.ell(11 + step[0], 29.5, 3, 2, "dirt_dark", ol=True)
    c.ell(23 - step[0], 29.5, 3, 2, "dirt_dark", ol=True)
    return c


def worm(phase, dead=False):
    c = Canvas(N, N)
    segs = 5
    for i in reversed(range(segs)):
        x = 7 + i * 5
        lift = math.sin(phase * math.pi / 2 + i * 1.1) * 2.5
        y = 24 - max(0, lift)
        if dead:
            y = 27
        col = "pink" if i % 2 == 0 else "red"
        c.ell(x, y, 4.6, 4.4 if not dead else 2.8, col, ol=True)
    hy = 20 if not dead else 26
    c.circ(6, hy, 6, "pink", ol=True)
    if dead:
        dead_eye(c, 4, hy - 1, 1.6)
    else:
        eye(c, 4, hy - 1, 2.2)
        c.path([(1, hy + 3), (3, hy + 4), (5, hy + 3)], "ink", 1)
    # a tiny leaf hat: our worm lives in the garden
    c.ell(7, hy - 6.5, 3.5, 1.6, "grass", ol=True)
    return c


def crab(phase, dead=False):
    c = Canvas(N, N)
    bob = [0, -1, 0, -1][phase]
    legs = [0, 2, 0, -2][phase]
    for side in (-1, 1):
        for k in range(3):
            bx = 16 + side * (5 + k * 3)
            c.line(bx, 24 + bob, bx + side * 4 + (legs if k % 2 else -legs) * 0.5, 30, "red_dark", 2, ol=True)
    # claws up
    for side in (-1, 1):
        cx = 16 + side * 12
        up = 0 if dead else [0, -2, 0, -1][phase]
        c.line(16 + side * 8, 20 + bob, cx, 10 + bob + up, "red", 2.5, ol=True)
        c.circ(cx, 8 + bob + up, 4.2, "red", ol=True)
        c.erase(c.m_poly([(cx - 1.2, 3 + bob + up), (cx + 1.2, 3 + bob + up), (cx, 8 + bob + up)]))
    c.ell(16, 21 + bob, 11, 7, "red", ol=True)
    c.ell(16, 24 + bob, 7, 2.5, "pink")
    for ex in (12, 20):
        c.line(ex, 16 + bob, ex, 12 + bob, "red", 1.5)
        if dead:
            dead_eye(c, ex, 11 + bob, 1.6)
        else:
            c.circ(ex, 11 + bob, 2.2, "white", ol=True)
            c.px(ex - 1, 11 + bob, "ink")
    return c


def frog(kind, phase=0):
    """kind: sit (breathing), jump, dead."""
    c = Canvas(N, N)
    if kind == "jump":
        c.line(20, 22, 29, 30 - phase * 2, "grass", 3.5, ol=True)
        c.ell(29, 30 - phase * 2, 3, 1.5, "grass_dark", ol=True)
        c.ell(16, 15, 11, 8, "grass", ol=True)
        c.ell(13, 18, 6, 4, "grass_light")
        c.line(9, 19, 3, 26, "grass", 3, ol=True)
        eye(c, 9, 7, 3.2)
        eye(c, 17, 7, 3.2)
        c.ell(7, 16, 3, 1.8, "ink")
        return c
    breath = phase if kind == "sit" else 0
    c.ell(16, 22, 13, 9 + breath * 0.5, "grass", ol=True)
    c.ell(13, 25, 8, 4.5 + breath, "grass_light")
    c.ell(26, 27, 5, 4, "grass", ol=True)
    c.ell(6, 29.5, 4, 1.6, "grass_dark", ol=True)
    c.ell(24, 29.5, 4, 1.6, "grass_dark", ol=True)
    if kind == "dead":
        dead_eye(c, 9, 12, 2.2)
        dead_eye(c, 18, 12, 2.2)
        c.circ(9, 12, 3.4, "grass", only=(None,))
    else:
        eye(c, 9, 12, 3.4)
        eye(c, 18, 12, 3.4)
    c.path([(4, 20), (8, 22), (13, 21)], "ink", 1.2)
    c.ell(4, 18, 1.5, 1, "pink")
    return c


def bird(phase, dead=False):
    c = Canvas(N, N)
    wing = [-8, -3, 4, -3][phase]
    c.poly([(22, 17), (31, 12), (30, 20)], "sky_deep", ol=True)  # tail
    c.ell(16, 18, 10, 8, "sky", ol=True)
    c.ell(14, 21, 6, 4, "cream")
    c.poly([(3, 16), (-1, 18), (3, 20)], "gold", ol=True)
    c.poly([(5, 17.5), (0, 18), (5, 19.5)], "sun")
    if dead:
        dead_eye(c, 9, 14, 2)
    else:
        eye(c, 9, 14, 2.8)
    c.poly([(14, 17), (24, 16), (26 - abs(wing) * 0.3, 17 + wing)], "sky_deep", ol=True)
    c.line(13, 25, 12, 29, "gold", 1.3)
    c.line(18, 25, 18, 29, "gold", 1.3)
    return c


def bird_shot(phase):
    """The bird drops a stone: phase 0 holds it in its claws, phase 1 lets go."""
    c = bird(1 if phase == 0 else 0)
    if phase == 0:
        c.circ(15.5, 28, 3.2, "stone", ol=True)
        c.circ(14.5, 27, 1.1, "stone_light")
    else:
        c.line(12, 25, 9, 28, "gold", 1.3)
        c.line(18, 25, 21, 28, "gold", 1.3)
    return c


def bee(phase, dead=False):
    c = Canvas(N, N)
    flap = phase % 2
    for dx in (0, 5):
        c.ell(14 + dx, 7 + flap * 2, 4.5, 6 - flap * 2, "snow", ol=True)
    c.ell(16, 18, 11, 8.5, "sun", ol=True)
    for x in (15, 21):
        c.line(x, 9, x + 1, 27, "ink", 2.6, only=("sun",))
    c.poly([(26, 17), (31, 18), (26, 20)], "ink", ol=True)
    if dead:
        dead_eye(c, 9, 15, 2)
    else:
        eye(c, 9, 15, 2.8)
    c.line(6, 10, 3, 4, OL, 1)
    c.circ(3, 4, 1.3, "ink")
    c.path([(5, 21), (7, 22), (9, 21)], "ink", 1)
    return c


def spider(phase, dead=False):
    c = Canvas(N, N)
    wig = [0, 2][phase % 2]
    for side in (-1, 1):
        for k in range(4):
            a = math.radians(-40 + k * 28)
            kx = 16 + side * (9 + math.cos(a) * 3)
            ky = 16 + math.sin(a) * 7
            fx = 16 + side * 15
            fy = 10 + k * 6 + (wig if (k + (side > 0)) % 2 else -wig)
            c.path([(16 + side * 5, 16 + k), (kx, ky - 4), (fx, fy)], "ink", 1.6, ol=True)
    c.line(16, 0, 16, 8, "snow", 1)
    c.circ(16, 17, 9, "purple_dark", ol=True)
    c.circ(16, 19, 5, "purple")
    if dead:
        dead_eye(c, 12, 14, 1.6)
        dead_eye(c, 20, 14, 1.6)
    else:
        for ex in (12, 20):
            c.circ(ex, 14, 2.4, "white", ol=True)
            c.circ(ex, 15, 1.1, "red")
    c.line(13, 22, 14, 24, "white", 1)
    c.line(19, 22, 18, 24, "white", 1)
    return c


def spider_web():
    c = Canvas(32, 96)
    c.line(15.5, 12, 15.5, 96, "stone_light", 1)
    for r in (4, 8, 12):
        pts = []
        for i in range(7):
            a = math.radians(180 + i * 30)
            pts.append((16 + math.cos(a) * r * 1.3, 1 + abs(math.sin(a)) * r))
        c.path(pts, "stone_light", 1)
    for i in range(7):
        a = math.radians(180 + i * 30)
        c.line(16, 1, 16 + math.cos(a) * 15.6, 1 + abs(math.sin(a)) * 12, "stone_light", 1)
    return c


def cactus(phase, dead=False):
    c = Canvas(N, 48)
    sway = [0, 1][phase % 2]
    c.rect(9, 8, 22, 47, "grass", ol=True)
    c.ell(15.5, 8, 6.5, 6, "grass", ol=True)
    c.rect(9, 8, 22, 47, "grass")
    c.line(2 + sway, 14, 2, 26, "grass", 5, ol=True)
    c.line(2, 26, 9, 26, "grass", 5, ol=True)
    c.line(29 - sway, 18, 29, 30, "grass", 5, ol=True)
    c.line(29, 30, 22, 30, "grass", 5, ol=True)
    c.rect(9, 8, 22, 47, "grass")
    for x in (12, 19):
        c.line(x, 10, x, 46, "grass_dark", 1)
    for (x, y) in ((10, 16), (21, 22), (10, 34), (21, 40), (3, 18), (29, 22)):
        c.px(x, y, "cream")
    c.circ(16, 3, 3, "pink", ol=True)
    c.circ(16, 3, 1.2, "sun")
    if dead:
        dead_eye(c, 12, 14, 1.7)
        dead_eye(c, 19, 14, 1.7)
    else:
        eye(c, 12, 14, 2.4, angry=True)
        eye(c, 19, 14, 2.4, angry=True)
    c.path([(12, 20), (15.5, 19), (19, 20)], "ink", 1.2)
    return c


def snowman(kind, phase=0):
    """kind: idle, shot, dead. The snowman lobs snowballs from a little cannon-hat."""
    c = Canvas(N, 40)
    c.circ(16, 30, 9.5, "snow", ol=True)
    c.circ(16, 16, 7.5, "snow", ol=True)
    for y in (27, 32):
        c.circ(16, y, 1.1, "sky_deep")
    # scarf
    c.rect(9, 21, 23, 23, "red", ol=True)
    c.rect(19, 22, 22, 28, "red", ol=True)
    # a barrel on its head, which is where the snowballs come from
    recoil = [0, 2, 1][phase] if kind == "shot" else 0
    c.rect(8 + recoil, 4, 22 + recoil, 10, "stone_dark", ol=True)
    c.rect(5 + recoil, 3, 8 + recoil, 11, "stone", ol=True)
    if kind == "shot" and phase == 1:
        for (x, y, r) in ((2, 7, 2.6), (0, 3, 1.6), (1, 11, 1.5)):
            c.circ(x, y, r, "white")
    if kind == "dead":
        dead_eye(c, 13, 15, 1.5)
        dead_eye(c, 19, 15, 1.5)
    else:
        c.circ(13, 15, 1.4, "ink")
        c.circ(19, 15, 1.4, "ink")
    c.poly([(15, 17), (9, 18.5), (15, 19.5)], "orange", ol=True)
    # twig arms
    c.line(7, 27, 1, 22 - (phase if kind == "shot" else 0), "dirt_dark", 1.4)
    c.line(25, 27, 31, 23, "dirt_dark", 1.4)
    return c


# --------------------------------------------------------------------------- water

def sea_fish(phase, dead=False):
    c = Canvas(N, 26)
    tail = [0, 2, 0, -2][phase]
    c.poly([(23, 13), (31, 6 + tail), (31, 20 + tail)], "orange_dark", ol=True)
    c.ell(14, 13, 12, 9, "orange", ol=True)
    c.ell(12, 16, 7, 4, "cream")
    for x in (13, 18):
        c.line(x, 5, x - 1, 21, "cream", 1.5, only=("orange",))
    c.poly([(12, 4), (20, 1), (20, 6)], "orange_dark", ol=True)
    if dead:
        dead_eye(c, 7, 11, 2)
    else:
        eye(c, 7, 11, 2.8)
    c.ell(2.8, 15, 1.6, 1.2, "ink")
    return c


def ffish(phase, dead=False):
    c = Canvas(N, N)
    fin = [0, 3][phase % 2]
    c.poly([(14, 20), (16, 8), (24, 2 + fin), (20, 14)], "sky_light", ol=True)  # wing fin
    c.poly([(10, 24), (16, 29), (22, 31)], "sky_deep", ol=True)  # tail
    c.ell(14, 16, 8, 11, "sky_deep", ol=True)
    c.ell(12, 17, 4, 7, "sky_light")
    if dead:
        dead_eye(c, 13, 9, 1.8)
    else:
        eye(c, 13, 9, 2.6, look=0)
    c.ell(9, 6, 2, 1.4, "ink")
    c.poly([(18, 14), (28, 10 - fin), (26, 20)], "sky", ol=True)
    return c


def sea_bomb(phase):
    c = Canvas(N, N)
    for i in range(8):
        a = math.radians(i * 45 + phase * 10)
        c.line(16 + math.cos(a) * 9, 16 + math.sin(a) * 9, 16 + math.cos(a) * 14.5, 16 + math.sin(a) * 14.5,
               "stone_light", 3, ol=True)
        c.circ(16 + math.cos(a) * 14.5, 16 + math.sin(a) * 14.5, 1.6, "stone_light")
    c.circ(16, 16, 10.5, "shadow_blue", ol=True)
    c.circ(13, 13, 3.5, "sea")
    c.circ(12, 12, 1.2, "white")
    c.circ(20, 19, 2, "red" if phase % 2 else "red_dark")
    return c


def explosion(phase):
    c = Canvas(40, 40)
    r = [6, 11, 15, 17][phase]
    cols = [("white", "sun"), ("sun", "orange"), ("orange", "red"), ("stone_light", "stone")][phase]
    for i in range(8):
        a = math.radians(i * 45 + phase * 12)
        c.circ(20 + math.cos(a) * r * 0.7, 20 + math.sin(a) * r * 0.7, r * 0.45, cols[1])
    c.circ(20, 20, r * 0.7, cols[1])
    c.circ(20, 20, r * 0.5, cols[0])
    if phase == 3:
        c.erase(c.m_ell(20, 20, r * 0.45, r * 0.45))
    return c


def octopus(kind):
    c = Canvas(N, 40)
    dy = 0 if kind != "jump" else -4
    legs = 6
    for i in range(legs):
        x = 5 + i * 4.4
        if kind == "jump":
            pts = [(x, 20), (x + (i - 2.5) * 0.6, 30), (x + (i - 2.5) * 1.4, 38)]
        else:
            pts = [(x, 20), (x + (i - 2.5) * 1.8, 28), (x + (i - 2.5) * 2.6, 31)]
        c.path(pts, "pink", 3.2, ol=True)
    for i in range(legs):
        x = 5 + i * 4.4
        c.circ(x, 21, 2, "pink")
    c.ell(16, 13 + dy, 12, 11, "pink", ol=True)
    c.ell(16, 22 + dy * 0.5, 12, 3, "pink")
    for (x, y) in ((10, 6), (21, 7), (15, 3)):
        c.circ(x, y + dy, 1.5, "red")
    if kind == "dead":
        dead_eye(c, 11, 13, 2)
        dead_eye(c, 20, 13, 2)
    else:
        eye(c, 11, 13 + dy, 3)
        eye(c, 20, 13 + dy, 3)
    c.ell(15.5, 19 + dy, 2, 1.5, "ink")
    return c


def ghost(phase, dead=False):
    c = Canvas(N, N)
    wave = phase % 2
    pts = [(3, 16), (5, 6), (16, 1), (27, 6), (29, 16), (29, 29)]
    for i in range(5):
        x = 29 - i * 6.5
        pts.append((x - 3.2, 26 + ((i + wave) % 2) * 4))
    pts.append((3, 30))
    c.poly(pts, "snow", ol=True)
    if dead:
        dead_eye(c, 12, 12, 2)
        dead_eye(c, 20, 12, 2)
    else:
        c.ell(12, 12, 2.5, 3.5, "shadow_blue")
        c.ell(20, 12, 2.5, 3.5, "shadow_blue")
        c.px(11, 11, "white")
        c.px(19, 11, "white")
    c.ell(16, 20, 3, 2.2 + wave * 0.6, "shadow_blue")
    c.ell(7, 17, 2, 1, "pink")
    c.ell(25, 17, 2, 1, "pink")
    c.line(2, 18, 0, 14 + wave * 2, "snow", 3, ol=True)
    return c


# --------------------------------------------------------------------------- hazards

def chain(links):
    """A rotating chain: a hub on the left, then links, then a spiked ball. Pivot at the hub."""
    w = 16 + links * 12 + 18
    c = Canvas(w, 24)
    for i in range(links):
        x = 14 + i * 12
        c.ell(x + 6, 12, 5.5, 3.6, "stone_dark", ol=True)
        c.erase(c.m_ell(x + 6, 12, 3, 1.3))
    c.circ(8, 12, 7.5, "castle", ol=True)
    c.circ(8, 12, 3, "castle_dark")
    bx = w - 11
    for i in range(8):
        a = math.radians(i * 45)
        c.poly([(bx + math.cos(a - 0.4) * 7, 12 + math.sin(a - 0.4) * 7), (bx + math.cos(a) * 11.5, 12 + math.sin(a) * 11.5),
                (bx + math.cos(a + 0.4) * 7, 12 + math.sin(a + 0.4) * 7)], "stone_light", ol=True)
    c.circ(bx, 12, 8, "stone", ol=True)
    c.circ(bx - 2.5, 9.5, 2.2, "stone_light")
    return c


def saw(phase):
    c = Canvas(40, 40)
    teeth = 12
    pts = []
    for i in range(teeth * 2):
        a = math.radians(i * 180 / teeth + phase * 7.5)
        r = 19.5 if i % 2 == 0 else 15
        pts.append((20 + math.cos(a) * r, 20 + math.sin(a) * r))
    c.poly(pts, "stone_light")
    c.circ(20, 20, 13, "stone")
    c.circ(20, 20, 5, "stone_dark", ol=True)
    c.circ(20, 20, 2, "castle_dark")
    for i in range(3):
        a = math.radians(i * 120 + phase * 20)
        c.line(20 + math.cos(a) * 7, 20 + math.sin(a) * 7, 20 + math.cos(a) * 12, 20 + math.sin(a) * 12,
               "stone_light", 1.5)
    return c


def fireball(phase):
    c = Canvas(24, 36)
    flick = [0, 1, -1, 0][phase]
    c.poly([(4, 22), (6 + flick, 8), (9, 13), (12 - flick, 1), (15, 12), (18 + flick, 6), (20, 22)], "orange")
    c.circ(12, 25, 10, "orange")
    c.poly([(7, 23), (10 + flick, 12), (12, 16), (15 - flick, 10), (17, 23)], "sun")
    c.circ(12, 26, 6.5, "sun")
    c.circ(12, 28, 3.5, "cream")
    c.circ(9, 25, 1.3, "ink")
    c.circ(15, 25, 1.3, "ink")
    return c


def fblock(landed):
    c = Canvas(62, 62)
    c.rect(0, 0, 61, 61, "stone")
    c.rect(3, 3, 58, 58, "stone_light")
    c.rect(6, 6, 55, 55, "stone")
    for (x, y) in ((6, 6), (53, 6), (6, 53), (53, 53)):
        c.rect(x, y, x + 2, y + 2, "stone_dark")
    # a grumpy carved face; the landed block closes its eyes
    if landed:
        c.line(15, 24, 25, 24, "stone_dark", 2.5)
        c.line(37, 24, 47, 24, "stone_dark", 2.5)
        c.rect(21, 39, 41, 42, "stone_dark")
    else:
        for ex in (20, 42):
            c.rect(ex - 6, 18, ex + 6, 30, "stone_dark")
            c.rect(ex - 3, 22, ex + 3, 29, "white")
            c.rect(ex - 1, 25, ex + 2, 29, "ink")
        c.line(12, 13, 26, 17, "stone_dark", 3)
        c.line(50, 13, 36, 17, "stone_dark", 3)
        c.rect(18, 38, 44, 47, "stone_dark")
        for x in range(20, 44, 5):
            c.rect(x, 38, x + 2, 41, "white")
            c.rect(x + 2, 44, x + 4, 47, "white")
    return c


def cannon_ball():
    c = Canvas(16, 16)
    c.circ(8, 8, 7.5, "snow")
    c.circ(6, 6, 2.5, "white")
    c.circ(10.5, 10.5, 1.5, "sky_light")
    return c


def stone():
    c = Canvas(16, 16)
    c.poly([(3, 2), (11, 0), (16, 6), (14, 14), (5, 16), (0, 9)], "stone")
    c.poly([(4, 3), (10, 2), (8, 7), (3, 8)], "stone_light")
    c.line(9, 10, 13, 8, "stone_dark", 1)
    return c


def pellet(col_in, col_out, phase):
    c = Canvas(16, 16)
    c.circ(8, 8, 7 - phase * 0.5, col_out)
    c.circ(8 - phase * 0.5, 8, 4, col_in)
    c.circ(6, 6, 1.5, "white")
    return c


def ice_shard():
    c = Canvas(20, 12)
    c.poly([(0, 6), (12, 0), (20, 6), (12, 12)], "sky_light")
    c.poly([(3, 6), (12, 2), (12, 6)], "white")
    return c


def main():
    s = Source("enemies", "enemies.txt", "Enemies of every map kind, hazards and projectiles", "enemies.py")
    s.defaults("outline on shade 1 pivot 0.5 0.5")
    for i in range(4):
        s.frame(f"snail_walk_{i}", snail(i))
    s.frame("snail_die_0", snail(0, shell_only=True))
    for i in range(4):
        s.frame(f"turtle_walk_{i}", turtle(i))
    s.frame("turtle_die_0", turtle(0, shell_only=True))
    for i in range(4):
        s.frame(f"hedgehog_walk_{i}", hedgehog(i))
    s.frame("hedgehog_die_0", hedgehog(0, dead=True).squashed(0.6, 1.15))
    for i in range(4):
        s.frame(f"worm_walk_{i}", worm(i))
    s.frame("worm_die_0", worm(0, dead=True))
    for i in range(4):
        s.frame(f"crab_walk_{i}", crab(i))
    s.frame("crab_die_0", crab(0, dead=True).squashed(0.6, 1.1))
    for i in range(2):
        s.frame(f"frog_walk_{i}", frog("sit", i))
    for i in range(2):
        s.frame(f"frog_jump_{i}", frog("jump", i))
    s.frame("frog_die_0", frog("dead").squashed(0.65, 1.1))
    for i in range(4):
        s.frame(f"bird_walk_{i}", bird(i))
    s.frame("bird_die_0", bird(0, dead=True))
    for i in range(2):
        s.frame(f"bird_shot_{i}", bird_shot(i))
    s.raw("# the vertical flyer is the same bird in sunset colours")
    for i in range(4):
        s.raw(f"derive vbird_walk_{i} from bird_walk_{i} swap sky=pink sky_deep=purple cream=sun")
    s.raw("derive vbird_die_0 from bird_die_0 swap sky=pink sky_deep=purple cream=sun")
    for i in range(4):
        s.frame(f"bee_walk_{i}", bee(i))
    s.frame("bee_die_0", bee(0, dead=True))
    for i in range(2):
        s.frame(f"spider_walk_{i}", spider(i))
    s.frame("spider_die_0", spider(0, dead=True))
    s.frame("spider_web", spider_web(), "outline off shade 0 pivot 0.5 1")
    for i in range(2):
        s.frame(f"cactus_walk_{i}", cactus(i))
    s.frame("cactus_die_0", cactus(0, dead=True).squashed(0.7, 1.1))
    s.frame("snowman_walk_0", snowman("idle"))
    s.raw("derive snowman_walk_1 from snowman_walk_0 shift 0 1")
    for i in range(3):
        s.frame(f"snowman_shot_{i}", snowman("shot", i))
    s.frame("snowman_die_0", snowman("dead").squashed(0.7, 1.15))
    for i in range(4):
        s.frame(f"sea_fish_walk_{i}", sea_fish(i))
    s.frame("sea_fish_die_0", sea_fish(0, dead=True))
    for i in range(2):
        s.frame(f"ffish_walk_{i}", ffish(i))
    s.frame("ffish_die_0", ffish(0, dead=True))
    for i in range(2):
        s.frame(f"sea_bomb_walk_{i}", sea_bomb(i))
    for i in range(4):
        s.frame(f"sea_bomb_die_{i}", explosion(i), "outline off")
    s.frame("octopus_sink", octopus("sink"))
    s.frame("octopus_jump", octopus("jump"))
    s.frame("octopus_die_0", octopus("dead"))
    for i in range(2):
        s.frame(f"ghost_walk_{i}", ghost(i))
    s.frame("ghost_die_0", ghost(0, dead=True))
    # hazards
    for name, links in (("chain", 3), ("chain_long", 6)):
        c = chain(links)
        s.frame(name, c, f"pivot {9 / (c.w + 2):.4f} 0.5")  # pivot on the hub's centre
    for i in range(2):
        s.frame(f"saw_{i}", saw(i))
    for i in range(4):
        s.frame(f"fireball_{i}", fireball(i))
    s.frame("fblock_fall", fblock(False))
    s.frame("fblock_landed", fblock(True))
    # projectiles
    s.frame("cannon_ball", cannon_ball())
    s.frame("stone", stone())
    for i in range(2):
        s.frame(f"fire_pellet_{i}", pellet("sun", "orange", i))
    s.frame("ice_shard", ice_shard())
    s.write()


if __name__ == "__main__":
    main()
