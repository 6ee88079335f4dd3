"""Moving platforms and their ropes, the falling platform, trampoline, pipes, checkpoint,
the finish pole with its waving flag, and the castle."""

import math
import os
import sys

sys.path.insert(0, os.path.dirname(__file__))
from sk import Canvas, Source, OL  # noqa: E402


def plank(w, h, base, light, dark, mark):
    """A riveted platform w x h with a band of marks telling its kind apart."""
    c = Canvas(w, h)
    c.rect(0, 0, w - 1, h - 1, base)
    c.rect(0, 0, w - 1, 2, light)
    c.rect(0, h - 3, w - 1, h - 1, dark)
    for x in (3, w - 5):
        c.rect(x, 5, x + 1, 6, dark)
        c.px(x, 5, light)
    mid = h // 2
    if mark == "arrows_h":
        for cx in range(w // 2 - 14, w // 2 + 15, 14):
            c.poly([(cx - 4, mid), (cx, mid - 3.5), (cx, mid + 3.5)], light)
            c.poly([(cx + 4, mid), (cx + 1, mid - 3.5), (cx + 1, mid + 3.5)], light)
    elif mark == "arrows_v":
        for cx in range(w // 2 - 14, w // 2 + 15, 14):
            c.poly([(cx - 3.5, mid - 0.5), (cx + 3.5, mid - 0.5), (cx, mid - 4.5)], light)
            c.poly([(cx - 3.5, mid + 0.5), (cx + 3.5, mid + 0.5), (cx, mid + 4.5)], light)
    elif mark == "zigzag":
        pts = [(8 + i * 5, mid - 2.5 if i % 2 else mid + 2.5) for i in range((w - 16) // 5 + 1)]
        c.path(pts, light, 1.4)
    elif mark == "dots":
        for cx in range(10, w - 9, 7):
            c.circ(cx, mid, 1.5, light)
    elif mark == "boards":
        for x in range(w // 4, w, w // 4):
            c.line(x, 3, x, h - 4, dark, 1)
    return c


def falling_platform(cracked):
    c = Canvas(62, 18)
    c.rect(0, 0, 61, 17, "dirt_light")
    c.rect(0, 0, 61, 2, "sand")
    c.rect(0, 14, 61, 17, "dirt")
    for x in (15, 31, 46):
        c.line(x, 2, x, 14, "dirt", 1)
    for x in (5, 23, 39, 55):
        c.circ(x, 8, 1.4, "dirt_dark")
    if cracked:
        c.path([(20, 0), (23, 6), (21, 11), (24, 17)], "dirt_dark", 1.2)
        c.path([(42, 0), (40, 7), (43, 17)], "dirt_dark", 1.2)
    # hanging tassels show it is not fixed to anything
    return c


def wheel_hub():
    c = Canvas(30, 30)
    c.circ(15, 15, 14.5, "castle", ol=False)
    c.circ(15, 15, 11, "stone")
    for i in range(6):
        a = math.radians(i * 60)
        c.circ(15 + math.cos(a) * 8, 15 + math.sin(a) * 8, 1.6, "castle_dark")
    c.circ(15, 15, 4.5, "gold", ol=True)
    c.circ(14, 14, 1.5, "sun")
    return c


def rope():
    """A tileable rope segment 6x16 for the wheel's ropes (drawn stretched by a line)."""
    c = Canvas(6, 16)
    c.rect(1, 0, 4, 15, "dirt_light")
    for y in range(0, 16, 4):
        c.line(1, y, 4, y + 3, "dirt", 1)
    c.rect(0, 0, 0, 15, "dirt_dark")
    c.rect(5, 0, 5, 15, "dirt_dark")
    return c


def motor_pivot():
    c = Canvas(22, 22)
    c.circ(11, 11, 10.5, "stone_dark")
    c.circ(11, 11, 7.5, "stone")
    c.rect(9.5, 3, 12.5, 19, "stone_light")
    c.circ(11, 11, 3, "red", ol=True)
    return c


def trampoline(stage):
    """32x40 with its outline (1.25 units): the pad's top is the frame's top at
    rest and goes down 10 and 19 px (about the 0.3 units a compression step
    lowers the surface) in the two compressed frames."""
    c = Canvas(30, 38)
    top = [0, 10, 19][stage]
    # legs and feet
    c.rect(3, 34, 26, 37, "stone_dark", ol=True)
    # the spring: zig-zag coils that close up as it compresses
    coils = 4
    span = 34 - (top + 5)
    pts = []
    for i in range(coils * 2 + 1):
        y = top + 5 + span * i / (coils * 2)
        pts.append((9 if i % 2 == 0 else 21, y))
    c.path(pts, "stone_light", [1.8, 1.4, 1.0][stage], ol=True)
    # the bouncy pad
    c.rect(0, top, 29, top + 4, "red", ol=True)
    c.rect(2, top, 27, top + 1, "pink")
    c.rect(0, top + 3, 29, top + 4, "red_dark")
    for x in (4, 14, 24):
        c.rect(x, top + 2, x + 1, top + 2, "sun")
    return c


PIPE_W = 60


def pipe_mouth():
    """The rim of a vertical pipe, 64x32 with its outline; the body below tiles."""
    c = Canvas(62, 30)
    c.rect(0, 0, 61, 29, "sea")
    c.rect(0, 0, 61, 3, "sky")
    c.rect(4, 0, 9, 29, "sky")
    c.rect(12, 0, 13, 29, "sky_light")
    c.rect(48, 0, 55, 29, "sea_deep")
    c.rect(0, 26, 61, 29, "sea_deep")
    c.rect(20, 4, 41, 6, "shadow_blue")
    for x in (3, 58):
        c.circ(x, 15, 1.2, "sky_light")
    return c


def pipe_body():
    """A tileable length of vertical pipe: its side outlines are drawn in, it has none on
    top or bottom so lengths join without a seam."""
    c = Canvas(56, 32)
    c.rect(0, 0, 0, 31, OL)
    c.rect(55, 0, 55, 31, OL)
    c.rect(1, 0, 54, 31, "sea")
    c.rect(4, 0, 9, 31, "sky")
    c.rect(12, 0, 13, 31, "sky_light")
    c.rect(42, 0, 50, 31, "sea_deep")
    for y in (8, 24):
        c.rect(1, y, 54, y, "sea_deep")
        c.rect(1, y + 1, 54, y + 1, "sky_deep")
    return c


def checkpoint(on):
    c = Canvas(30, 62)
    c.rect(13, 4, 16, 58, "stone_light" if on else "stone", ol=True)
    c.rect(7, 56, 22, 61, "stone_dark", ol=True)
    c.circ(14.5, 4, 3.5, "gold" if on else "stone_light", ol=True)
    if on:
        # flag raised and bright, with a star
        c.poly([(17, 6), (29, 11), (17, 17)], "grass", ol=True)
        c.circ(21, 11, 1.6, "sun")
        for (x, y) in ((4, 6), (8, 16), (25, 22)):
            c.px(x, y, "sun")
    else:
        # flag lowered and pale
        c.poly([(17, 38), (28, 43), (17, 48)], "stone_light", ol=True)
    return c


def finish_pole():
    c = Canvas(14, 362)
    c.rect(4, 10, 9, 361, "snow")
    c.rect(4, 10, 5, 361, "white")
    c.rect(8, 10, 9, 361, "stone_light")
    for y in range(30, 361, 40):
        c.rect(4, y, 9, y + 1, "sky_light")
    c.circ(7, 6, 6.5, "gold", ol=True)
    c.circ(5, 4, 2, "sun")
    return c


def finish_base():
    c = Canvas(30, 30)
    c.rect(0, 0, 29, 29, "stone")
    c.rect(0, 0, 29, 2, "stone_light")
    c.rect(0, 26, 29, 29, "stone_dark")
    c.rect(4, 6, 25, 22, "stone_dark")
    c.rect(6, 8, 23, 20, "stone")
    return c


def finish_flag(phase):
    """The goal flag: green cloth with a checked hem and a gold twin-leaf badge."""
    c = Canvas(46, 30)

    def wave(i):
        return math.sin(i * 0.35 - phase * math.pi / 2) * 2.5 * (i / 23)

    pts_top, pts_bot = [], []
    for i in range(24):
        pts_top.append((i * 2, 2 + wave(i)))
        pts_bot.append((i * 2, 27 + wave(i)))
    c.poly(pts_top + list(reversed(pts_bot)), "grass")
    for i in range(0, 23, 2):
        x, y = i * 2, wave(i)
        c.rect(x, 20 + y, x + 1, 22 + y, "white", only=("grass",))
        c.rect(x + 2, 23 + y, x + 3, 25 + y, "white", only=("grass",))
    y = wave(8)
    c.line(16, 17 + y, 16, 10 + y, "gold", 1.6)
    c.poly([(16, 11 + y), (12, 6 + y), (6, 6 + y), (10, 10.5 + y)], "sun", ol=True)
    c.poly([(16, 10 + y), (20, 4 + y), (27, 3.5 + y), (23, 9 + y)], "sun", ol=True)
    c.line(9, 7.5 + y, 15, 10 + y, "gold", 1)
    c.line(17, 9 + y, 25, 5 + y, "gold", 1)
    return c


def castle():
    W, H = 190, 190
    c = Canvas(W, H)
    # towers
    for (x0, x1, top) in ((0, 40, 40), (150, 189, 40)):
        c.rect(x0, top, x1, H - 1, "castle", ol=True)
        for x in range(x0, x1 + 1, 10):
            c.rect(x, top - 8, x + 5, top, "castle", ol=True)
        c.rect(x0 + 14, top + 20, x0 + 25, top + 38, "castle_dark", ol=True)
        c.ell(x0 + 19.5, top + 20, 5.5, 5, "castle_dark")
        c.rect(x0 + 16, top + 24, x0 + 23, top + 37, "sun")
        c.ell(x0 + 19.5, top + 22, 3.5, 3, "sun")
        # pointed roofs
        c.poly([(x0 - 4, top - 8), ((x0 + x1) / 2, top - 40), (x1 + 4, top - 8)], "purple", ol=True)
        c.poly([((x0 + x1) / 2, top - 40), (x1 + 4, top - 8), ((x0 + x1) / 2 + 4, top - 8)], "purple_dark")
    # keep
    c.rect(36, 70, 154, H - 1, "castle", ol=True)
    for x in range(36, 155, 12):
        c.rect(x, 60, x + 6, 70, "castle", ol=True)
    c.rect(36, 70, 154, H - 1, "castle")
    # stone courses
    for y in range(80, H, 12):
        c.line(37, y, 153, y, "castle_dark", 1)
        off = 0 if (y // 12) % 2 else 9
        for x in range(40 + off, 153, 18):
            c.line(x, y - 11, x, y, "castle_dark", 1)
    # centre tower with flag
    c.rect(76, 20, 114, 70, "castle", ol=True)
    for x in range(76, 115, 10):
        c.rect(x, 12, x + 5, 20, "castle", ol=True)
    c.line(95, 12, 95, -1, "stone_light", 2)
    c.poly([(96, 0), (114, 5), (96, 10)], "red", ol=True)
    c.ell(95, 42, 8, 9, "castle_dark", ol=True)
    c.rect(87, 42, 103, 56, "castle_dark", ol=True)
    c.ell(95, 42, 6, 7, "sun")
    c.rect(89, 42, 101, 55, "sun")
    c.line(95, 35, 95, 55, "castle_dark", 1)
    # the door: an arch at the foot of the keep's centre
    c.rect(76, 140, 114, H - 1, "dirt_dark", ol=True)
    c.ell(95, 140, 19, 18, "dirt_dark", ol=True)
    c.rect(76, 140, 114, H - 1, "dirt_dark")
    c.rect(80, 140, 110, H - 1, "ink")
    c.ell(95, 140, 15, 14, "ink")
    for x in range(84, 110, 6):
        c.line(x, 130, x, H - 1, "dirt_dark", 1)
    for y in (150, 170):
        c.line(80, y, 110, y, "dirt_dark", 1)
    # windows on the keep
    for wx in (55, 135):
        c.ell(wx, 100, 5, 5, "castle_dark", ol=True)
        c.rect(wx - 5, 100, wx + 5, 116, "castle_dark", ol=True)
        c.ell(wx, 100, 3, 3, "sun")
        c.rect(wx - 3, 100, wx + 3, 115, "sun")
    return c


def main():
    pl = Source("platforms", "platforms.txt", "Moving platforms, their ropes and the falling platform", "props.py")
    pl.defaults("outline on shade 1 pivot 0.5 0.5")
    pl.frame("platform_horizontal", plank(94, 16, "grass", "grass_light", "grass_dark", "arrows_h"))
    pl.frame("platform_vertical", plank(94, 16, "orange", "sun", "orange_dark", "arrows_v"))
    pl.frame("platform_zigzag", plank(94, 16, "purple", "violet_light", "purple_dark", "zigzag"))
    pl.frame("platform_multi", plank(62, 16, "sky_deep", "sky_light", "sea", "dots"))
    pl.frame("platform_wheel", plank(62, 16, "stone", "stone_light", "stone_dark", "boards"))
    pl.frame("platform_motor", plank(126, 16, "dirt", "dirt_light", "dirt_dark", "boards"))
    pl.frame("platform_falling", falling_platform(False))
    pl.frame("platform_falling_cracked", falling_platform(True))
    pl.frame("platform_wheel_hub", wheel_hub())
    pl.frame("platform_motor_pivot", motor_pivot())
    pl.frame("platform_rope", rope(), "outline off shade 0")
    pl.write()

    pr = Source("props", "props.txt", "Trampoline, pipes, checkpoint, finish pole and flag, castle", "props.py")
    pr.defaults("outline on shade 1 pivot 0.5 0.5")
    for i in range(3):
        pr.frame(f"trampoline_{i}", trampoline(i), "pivot 0.5 0")
    pr.frame("pipe_top", pipe_mouth(), "pivot 0.5 1")
    pr.frame("pipe_body", pipe_body(), "outline off shade 0 pivot 0.5 1")
    pr.raw("# the bonus-area pipes also come out of walls: the same pieces turned on their side")
    pr.raw("derive pipe_side_top from pipe_top rot 90 pivot 0 0.5")
    pr.raw("derive pipe_side_body from pipe_body rot 90 pivot 0 0.5")
    pr.raw("derive pipe_bottom from pipe_top flipy pivot 0.5 0")
    pr.frame("checkpoint_off", checkpoint(False), "pivot 0.5 0")
    pr.frame("checkpoint_on", checkpoint(True), "pivot 0.5 0")
    pr.frame("finish_pole", finish_pole(), "pivot 0.5 0")
    pr.frame("finish_base", finish_base(), "pivot 0.5 0")
    for i in range(4):
        pr.frame(f"finish_flag_{i}", finish_flag(i), "pivot 0 1")
    pr.frame("castle", castle(), "pivot 0.5 0 shade 2")
    pr.write()


if __name__ == "__main__":
    main()
