#!/usr/bin/env python3
"""The lava world's last stretch before the final keep (141-144), drawn with the column
helpers of snow_levels.py beside this file, in the lava look.

Run it from anywhere: it rewrites assets/levels/level141.txt ... level144.txt beside
itself (or, with `--out DIR`, writes them there); then `ninja -C build levels` turns
them into maps. Each level is its own function, laid out by hand: nothing is random.

Heights are in tiles above the ordinary ground; a fireball waits at height -2, in the
lava at the bottom of its pit.
"""
import os
import sys

sys.dont_write_bytecode = True  # nothing written beside the levels
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import snow_levels  # noqa: E402

# The lava world's own pieces on top of the shared legend: its ghosts and its
# bricks of dark stone.
LAVA_LEGEND = [
    "y = enemy ghost",
    "u = brick 3",
    "d = brick 3 coin",
    "0 = brick 3 mush",
    "I = brick 3 star",
]


class Level(snow_levels.Level):
    def __init__(self, number, idea, width, bonus=None):
        super().__init__(number, idea, width, look="lava", bonus=bonus)

    def text(self):
        t = super().text()
        t = t.replace("assets/levels/snow_levels.py", "assets/levels/lava_last_stretch.py", 1)
        return t.replace("legend:\n", "legend:\n" + "".join("  " + l + "\n" for l in LAVA_LEGEND), 1)


def bridge(L, a, b, h, gaps):
    """A span of crumbling stone over columns a..b-1 at height h, open at the columns in
    `gaps`: the fireballs below leap up through those, never through the stone."""
    for x in range(a, b):
        if x not in gaps:
            L.solid(x, x + 1, h, h, "U")


LEVELS = []


def level(fn):
    LEVELS.append(fn)
    return fn


def main():
    # lava_last_stretch.py [--out DIR] [N ...]
    snow_levels.write_levels(LEVELS, sys.argv[1:])


@level
def level141():
    L = Level(141, "ember bridges: stone spans crumble under you over lava pits where fireballs leap through the gaps.",
              200, bonus="under")
    L.at(2, 0, "P..~")
    L.coins(8, 1, 4)
    L.at(14, 3, "?M?")
    L.pit(22, 27)
    L.at(24, -2, "r")
    L.arc(21, 1, 7)
    L.ground(32, 36, 2)
    L.pit(36, 46)
    bridge(L, 36, 46, 1, {39, 40, 41})
    L.at(40, -2, "r")
    L.coins(37, 2, 8)
    L.ground(46, 50, 2)
    L.at(56, 0, "s")
    L.at(62, 3, "udu")
    L.pit(70, 76)
    bridge(L, 70, 76, -1, {72, 73, 74})
    L.at(73, -2, "r")
    L.at(82, 0, "K")
    L.at(88, 1, "z")
    L.at(96, 0, "E")
    L.ground(102, 106, 3)
    L.pit(106, 118)
    bridge(L, 106, 118, 2, {108, 109, 114, 115})
    L.at(109, -2, "r")
    L.at(114, -2, "r")
    L.coins(107, 3, 10)
    L.ground(118, 122, 3)
    L.at(128, 0, "+")
    L.at(132, 3, "?*?")
    L.at(140, 0, "g")
    L.pit(148, 153)
    L.at(150, -2, "r")
    L.arc(147, 1, 7)
    L.at(160, 0, "^^")
    L.at(168, 0, "~.....~")
    L.finish(182)
    L.bonus_room([
        "",
        "..@",
        "",
        "..oooooooooooooooooooooooooo",
        "",
        "...UUUUUU.....UUUUUU.....UUUU",
        "",
        "..oooooooooooooooooooooooooo",
        "",
        "",
        ".....?????.......D",
        "",
        "",
        "...............................x",
    ])
    return L


@level
def level142():
    L = Level(142, "the haunted saw hall: ghosts drift after you while saws roll the floor, so never stop for long.",
              210, bonus="cloud")
    L.at(2, 0, "P..~")
    L.at(10, 3, "?M?")
    L.at(20, 1, "z")
    L.at(28, 4, "y")
    L.coins(24, 1, 8)
    L.pit(36, 41)
    L.at(38, -2, "r")
    L.arc(35, 1, 7)
    L.at(46, 1, "z")
    L.ground(52, 58, 3)
    L.at(56, 7, "y")
    L.ground(58, 62, 1)
    L.at(68, 3, "u0u")
    L.at(76, 0, "K")
    L.at(82, 3, "?L?")
    L.at(92, 1, "z")
    L.at(98, 0, "}")
    L.at(104, 5, "y")
    L.pit(110, 115)
    L.at(112, -2, "r")
    L.arc(109, 1, 7)
    L.at(120, 1, "z")
    L.at(126, 6, "y")
    L.ground(134, 140, 2)
    L.at(137, 2, "^")
    L.ground(140, 146, 2)
    L.at(152, 3, "uIu")
    L.at(160, 1, "z")
    L.at(168, 4, "y")
    L.at(176, 0, "~.....~")
    L.finish(192)
    L.bonus_room([
        "..@",
        "",
        "..######......oooooo",
        ".............########.....oooo",
        "....oooo..................####",
        "...######.......oooo",
        "...............######...oooooo",
        "........................######",
        "..oooooo......oooo...........{{",
        "..######.....######..........{{",
        "",
        "",
        "",
        "",
    ])
    return L


@level
def level143():
    L = Level(143, "the chain furnace: wide lava lakes crossed on drifting planks under turning chains, stones falling at the shores.",
              230, bonus="under")
    L.at(2, 0, "P..~")
    L.at(10, 3, "?M?")
    L.at(18, 6, "l")
    L.pit(22, 36)
    L.at(23, 1, "-")
    L.at(30, -2, "r")
    L.coins(24, 4, 8)
    L.at(40, 6, "l")
    L.at(46, 0, "s")
    L.at(52, 3, "udu")
    L.pit(60, 76)
    L.at(61, 1, "<")
    L.at(68, 7, "j")
    L.at(72, -2, "r")
    L.at(80, 6, "l.l")
    L.at(86, 0, "K")
    L.at(92, 0, "E")
    L.at(98, 0, "g")
    L.pit(104, 118)
    L.at(105, 2, "-")
    L.at(111, 7, "h")
    L.coins(106, 5, 10)
    L.at(122, 0, "+")
    L.at(126, 3, "?*?")
    L.at(134, 6, "l")
    L.pit(140, 158)
    L.at(141, 1, "<")
    L.at(149, 6, "j")
    L.at(147, -2, "r")
    L.at(154, -2, "r")
    L.at(162, 6, "l")
    L.at(168, 1, "z")
    L.at(176, 0, "t")
    L.at(190, 0, "~.....~")
    L.finish(206)
    L.bonus_room([
        "",
        "..@",
        "",
        "....oooooooooooooooooooooo",
        "",
        "...-.........-.........-",
        "",
        "..oooooooooooooooooooooooooooo",
        "",
        "",
        "....uuuuuu......DD",
        "",
        "",
        "...............................x",
    ])
    return L


@level
def level144():
    L = Level(144, "the last road: lifts, saws, fireballs, ghosts and falling stones, every trick of the fire on the way to the final keep.",
              270, bonus="water")
    L.at(2, 0, "P..~")
    L.at(10, 3, "?M?")
    L.pit(18, 23)
    L.at(20, -2, "r")
    L.arc(17, 1, 7)
    L.at(28, 1, "z")
    L.at(34, 6, "l..l")
    L.coins(33, 1, 6)
    L.at(44, 0, "!")
    L.ground(47, 54, 5)
    L.at(51, 5, "s")
    L.ground(54, 58, 2)
    L.pit(62, 76)
    L.at(63, 1, "-")
    L.at(69, -2, "r")
    L.at(70, 7, "h")
    L.at(82, 3, "u0u")
    L.at(90, 4, "y")
    L.at(96, 0, "K")
    L.ground(102, 106, 2)
    L.pit(106, 116)
    bridge(L, 106, 116, 1, {109, 110, 111})
    L.at(110, -2, "r")
    L.ground(116, 120, 2)
    L.at(126, 0, "E")
    L.at(132, 1, "z")
    L.at(140, 0, "&")
    L.ground(144, 150, 5)
    L.at(147, 5, "g")
    L.ground(150, 154, 2)
    L.at(160, 0, "+")
    L.at(164, 3, "?*?")
    L.at(172, 5, "y")
    L.pit(180, 194)
    L.at(181, 1, "%")
    L.at(187, 1, "%")
    L.at(185, -2, "r")
    L.at(200, 6, "l")
    L.at(206, 0, "^^")
    L.at(214, 1, "z")
    L.at(222, 0, "t")
    L.at(236, 0, "~.....~")
    L.finish(252)
    L.bonus_room([
        "..@",
        "",
        "....oooo......oooo......oooo",
        "..........m..........m",
        "",
        "...a.........a.........a",
        "",
        "..oooooooooooooooooooooooooooo",
        "",
        ".......m..........m",
        "",
        ".......D......?????",
        "",
        "...............................x",
    ])
    return L


if __name__ == "__main__":
    main()
