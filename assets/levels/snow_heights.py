#!/usr/bin/env python3
"""The snow world's second round (121-139, the ice citadel at 130), drawn with the same
helpers as the first round's levels (snow_levels.py beside this file).

Run it from anywhere: it rewrites assets/levels/level121.txt ... level139.txt beside
itself (or, with `--out DIR`, writes them there); then `ninja -C build levels` turns
them into maps. Every level is its own function, laid out by hand column by column:
nothing here is random.

Heights are in tiles above the ordinary ground, as in snow_levels.py.
"""
import os
import sys

sys.dont_write_bytecode = True  # nothing written beside the levels
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import snow_levels  # noqa: E402


class Level(snow_levels.Level):
    def text(self):
        return self.text_from(super().text())

    @staticmethod
    def text_from(t):
        return t.replace("assets/levels/snow_levels.py", "assets/levels/snow_heights.py", 1)


LEVELS = []


def level(fn):
    LEVELS.append(fn)
    return fn


def main():
    # snow_heights.py [--out DIR] [N ...]
    snow_levels.write_levels(LEVELS, sys.argv[1:])


# Most underground rooms share one shape (a drop point, coin rows, a row of blocks), each
# level filling it with its own rows; the water and cloud rooms are drawn in full below.
def cellar(coin_rows, blocks, extra=""):
    """An underground room: a drop point, rows of coins, a row of blocks, the pipe out."""
    rows = ["", "..@", ""]
    for r in coin_rows:
        rows += [r, ""]
    rows.append(blocks)
    rows.append(extra)
    while len(rows) < 13:
        rows.append("")
    rows.append("...............................x")
    return rows


# =====================================================================================
# The levels
# =====================================================================================

@level
def level121():
    L = Level(121, "the snowfield again: wide gaps grow a tile at a time, and worms hide in the drifts between.",
              160, bonus="under")
    L.at(2, 0, "P..~")
    L.coins(8, 1, 4)
    L.at(14, 3, "?M?")
    L.pit(22, 26)
    L.arc(21, 1, 6)
    L.at(30, 0, "w")
    L.pit(36, 41)
    L.arc(35, 1, 7)
    L.at(44, 0, ":.n")
    L.at(52, 3, "B?B?B")
    L.coins(52, 7, 5)
    L.pit(62, 68)
    L.arc(61, 1, 8)
    L.at(72, 0, "K")
    L.at(78, 0, "w")
    L.at(84, 0, "E")
    L.ground(90, 96, 2)
    L.at(93, 2, "n")
    L.pit(100, 106)
    L.arc(99, 1, 8)
    L.at(112, 0, "+")
    L.at(114, 3, "?*?")
    L.at(122, 0, "w...w")
    L.at(132, 0, "([_])")
    L.finish(142)  # 18 tiles before the bonus area: room for the castle
    L.bonus_room(cellar(["....oooooooooooooooooooooo", "....oooooooooooooooooooooo"],
                        "....??????......M"))
    return L


@level
def level122():
    L = Level(122, "stone stairs in the snow: block pyramids to climb, snails waiting at their feet.",
              170, bonus="water")
    L.at(2, 0, "P.;")
    L.at(10, 3, "?M?")
    for x0, h, en in ((20, 3, "s"), (46, 4, "s"), (78, 5, "t"), (116, 4, "s")):
        L.at(x0 - 4, 0, en)
        for i in range(h):
            L.solid(x0 + i, x0 + 2 * h - i, i, i, "X")
        L.coins(x0 + h - 1, h + 2, 2)
    L.pit(29, 33)
    L.arc(28, 1, 6)
    L.at(60, 3, "BCB")
    L.at(68, 0, "K")
    L.pit(89, 94)
    L.at(98, 0, "E")
    L.at(106, 0, "n")
    L.at(130, 0, "+")
    L.at(134, 3, "?*?")
    L.at(142, 0, "s.s")
    L.finish(152)
    L.bonus_room([
        "..@",
        "",
        "....oooooo.......oooooo",
        "..........a",
        "",
        "......m..........m",
        "",
        "..oooooooooooooooooooooooooo",
        "",
        ".............a",
        "",
        "",
        "",
        "...............................x",
    ])
    return L


@level
def level123():
    L = Level(123, "the thin-ice viaduct: long crumbling bridges over fish holes, so keep moving.",
              190, bonus="under")
    L.at(2, 0, "P..:")
    L.at(10, 3, "?M?")
    L.ground(18, 22, 2)
    L.pit(22, 32)
    L.solid(22, 32, 1, 1, "U")
    L.at(26, 0, "i")
    L.coins(23, 2, 8)
    L.ground(32, 36, 2)
    L.at(42, 0, "n")
    L.at(50, 3, "B?B")
    L.ground(58, 62, 3)
    L.pit(62, 76)
    L.solid(62, 76, 2, 2, "U")
    L.at(65, 0, "i")
    L.at(71, 0, "i")
    L.coins(63, 3, 12)
    L.ground(76, 80, 3)
    L.at(86, 0, "K")
    L.at(92, 0, "t")
    L.at(98, 0, "E")
    L.pit(104, 110)
    L.solid(104, 110, -1, -1, "U")
    L.at(114, 0, "+")
    L.at(118, 3, "?*?")
    L.ground(126, 130, 2)
    L.pit(130, 146)
    L.solid(130, 146, 1, 1, "U")
    L.at(134, 0, "i")
    L.at(141, 0, "i")
    L.coins(131, 2, 14)
    L.ground(146, 150, 2)
    L.at(156, 0, "n")
    L.finish(172)
    L.bonus_room(cellar(["...UUUUUUUUUUUUUUUUUUUUUUU", "...oooooooooooooooooooooooo"],
                        "......?????.....D"))
    return L


@level
def level124():
    L = Level(124, "cliff lifts: elevators ride up sheer ice faces to shelves of coins, and a balloon to the clouds.",
              190, bonus="cloud")
    L.at(2, 0, "P.~")
    L.at(10, 3, "?M?")
    L.at(20, 0, "!")
    L.ground(23, 34, 5)
    L.coins(24, 6, 8)
    L.at(30, 5, "s")
    L.ground(34, 40, 2)
    L.at(46, 0, "n")
    L.pit(52, 58)
    L.arc(51, 1, 8)
    L.at(62, 0, "!")
    L.ground(65, 72, 6)
    L.coins(65, 7, 7)
    L.ground(72, 76, 3)
    L.at(82, 0, "K")
    L.at(88, 3, "?L?")
    L.at(98, 0, "t")
    L.at(106, 0, "}")
    L.at(110, 0, "V")
    L.ground(114, 122, 7)
    L.coins(114, 8, 8)
    L.ground(122, 126, 4)
    L.ground(126, 130, 2)
    L.at(136, 0, "s")
    L.at(142, 3, "B*B")
    L.at(150, 0, "n")
    L.finish(172)
    L.bonus_room([
        "..@",
        "",
        "..######.....oooooo",
        "............######......oooo",
        "....oooo................####",
        "...######......oooo",
        "..............######....oooooo",
        "........................######",
        "..oooooo.....oooooo..........{{",
        "..######....########.........{{",
        "",
        "",
        "",
        "",
    ])
    return L


@level
def level125():
    L = Level(125, "the glacier's hidden store: invisible blocks over the path and coin bricks to bump, a diamond for the thorough.",
              180, bonus="under")
    L.at(2, 0, "P..;")
    L.at(10, 3, "?M?")
    L.at(18, 3, ".H.H.H")
    L.at(28, 0, "s")
    L.at(34, 3, "CBC")
    L.at(34, 7, "D")
    L.pit(42, 47)
    L.arc(41, 1, 7)
    L.at(44, 4, "H")
    L.at(52, 0, "n")
    L.at(58, 3, "BJB")
    L.ground(66, 72, 2)
    L.at(68, 5, "HH")
    L.at(78, 0, "K")
    L.at(84, 3, "G.W.G")
    L.at(92, 0, "t")
    L.at(98, 0, "E")
    L.pit(104, 110)
    L.arc(103, 1, 8)
    L.at(114, 0, "+")
    L.at(118, 3, "?R?")
    L.at(126, 3, "HHHH")
    L.coins(126, 5, 4)
    L.at(134, 0, "g")
    L.at(140, 3, "C?C")
    L.at(148, 0, "s..n")
    L.finish(162)
    L.bonus_room(cellar(["...CCCCCCCCCC", "....oooooooooooooooooooo"],
                        "....H.H.H.H.H.H......D"))
    return L


@level
def level126():
    L = Level(126, "shell slope: turtles march down the terraces in twos and threes; stomp the first and kick it into the rest.",
              200, bonus="water")
    L.at(2, 0, "P.~")
    L.at(10, 3, "?M?")
    L.ground(18, 26, 4)
    L.ground(26, 34, 2)
    L.at(22, 4, "t")
    L.at(30, 2, "t")
    L.at(40, 0, "t.t")
    L.coins(38, 3, 6)
    L.pit(50, 55)
    L.arc(49, 1, 7)
    L.ground(58, 66, 4)
    L.ground(66, 74, 2)
    L.ground(74, 80, 1)
    L.at(63, 4, "t")
    L.at(77, 1, "t")
    L.at(84, 0, "K")
    L.at(88, 3, "B?B")
    L.at(96, 0, "ttt")
    L.at(104, 0, "E")
    L.ground(110, 116, 4)
    L.at(112, 4, "n")
    L.pit(116, 121)
    L.ground(121, 127, 4)
    L.at(134, 0, "+")
    L.at(136, 3, "?*?")
    L.at(144, 0, "t..t..t")
    L.ground(156, 162, 3)
    L.ground(162, 168, 1)
    L.at(159, 3, "g")
    L.finish(182)
    L.bonus_room([
        "..@",
        "",
        "...oooooooo.........oooooooo",
        "",
        "..........m",
        "....a.............a",
        "",
        "..........oooooooooo",
        "",
        "..m..................m",
        "",
        ".......oooooooooooooooo",
        "",
        "...............................x",
    ])
    return L


@level
def level127():
    L = Level(127, "the sinking lake: a chain of rafts that sink under your weight, with fish below and coins above.",
              200, bonus="under")
    L.at(2, 0, "P..:")
    L.at(10, 3, "?M?")
    L.pit(18, 30)
    L.at(20, 1, "%")
    L.at(25, 1, "%")
    L.coins(20, 4, 8)
    L.at(36, 0, "n")
    L.pit(44, 60)
    L.at(46, 1, "%")
    L.at(51, 2, "%")
    L.at(56, 1, "%")
    L.at(53, 0, "i")
    L.coins(46, 5, 12)
    L.at(66, 3, "B?B")
    L.at(74, 0, "K")
    L.at(80, 0, "s")
    L.at(86, 0, "E")
    L.pit(92, 112)
    L.at(94, 1, "%")
    L.at(99, 2, "%")
    L.at(104, 1, "%")
    L.at(109, 2, "%")
    L.at(97, 0, "i")
    L.at(107, 0, "i")
    L.at(116, 0, "+")
    L.at(120, 3, "?*?")
    L.at(128, 0, "t")
    L.pit(136, 150)
    L.at(138, 1, "%")
    L.at(143, 1, "-")
    L.at(141, 0, "i")
    L.at(156, 0, "n..([_])")
    L.finish(182)
    L.bonus_room(cellar(["....%.....%.....%.....%", "..oooooooooooooooooooooooooo"],
                        ".........??????"))
    return L


@level
def level128():
    L = Level(128, "springboard gorge: trampolines throw you to the high road, birds guard the low one.",
              210, bonus="cloud")
    L.at(2, 0, "P.;")
    L.at(10, 3, "?M?")
    L.at(18, 0, "T")
    L.ground(20, 26, 6)
    L.coins(20, 7, 6)
    L.solid(28, 36, 9, 9, "X")
    L.coins(28, 10, 8)
    L.at(32, 3, "b")
    L.at(40, 0, "s")
    L.pit(46, 52)
    L.arc(45, 1, 8)
    L.at(56, 0, "T")
    L.ground(58, 64, 5)
    L.at(61, 5, "n")
    L.pit(64, 70)
    L.ground(70, 76, 5)
    L.coins(70, 6, 6)
    L.at(82, 0, "K")
    L.at(88, 3, "?L?")
    L.at(96, 6, "v")
    L.at(102, 0, "T")
    L.ground(104, 110, 6)
    L.solid(112, 120, 10, 10, "X")
    L.coins(112, 11, 8)
    L.at(114, 4, "b")
    L.at(124, 0, "}")
    L.at(128, 0, "tt")
    L.at(136, 0, "T")
    L.ground(138, 142, 5)
    L.pit(142, 150)
    L.arc(141, 5, 10)
    L.ground(150, 154, 5)
    L.at(160, 3, "B*B")
    L.at(168, 7, "b")
    L.at(174, 0, "g")
    L.finish(192)
    L.bonus_room([
        "..@",
        "",
        "...oooooo.........oooooo",
        "..########......########",
        "",
        "..........oooo...............oo",
        ".........######........T....###",
        "......................####",
        "..oooo.......oooooo..........{{",
        "..####......########.........{{",
        "",
        "",
        "",
        "",
    ])
    return L


@level
def level129():
    L = Level(129, "the icicle gallery: low roofs bristle with icicles, and loose ice drops where the roof breaks off.",
              210, bonus="under")
    L.at(2, 0, "P..~")
    L.at(10, 3, "?M?")
    L.solid(18, 44, 6, 15)
    L.at(20, 5, "^^^..^^^..^^^..^^^..^^^")
    L.coins(20, 1, 22)
    L.at(32, 0, "s")
    L.at(48, 6, "l")
    L.at(52, 6, "l")
    L.pit(56, 61)
    L.arc(55, 1, 7)
    L.at(64, 0, "n")
    L.solid(70, 100, 5, 15)
    L.at(72, 4, "^^^^...^^^^...^^^^...^^^")
    L.coins(72, 1, 26)
    L.at(84, 0, "w")
    L.at(104, 0, "K")
    L.at(108, 6, "l.l")
    L.at(114, 0, "E")
    L.pit(120, 126)
    L.at(122, 0, "i")
    L.arc(119, 1, 8)
    L.at(130, 0, "+")
    L.at(133, 1, "p")
    L.solid(136, 170, 6, 15)
    L.at(138, 5, "^^.^^.^^.^^.^^.^^.^^.^^.^^.^^")
    L.at(146, 0, "g")
    L.at(158, 0, "t")
    L.at(174, 3, "B*B")
    L.at(180, 6, "l")
    L.finish(192)
    L.bonus_room(cellar(["..oooooooooooooooooooooooooooo", "...l....l....l....l",
                         "..oooooooooooooooooooooooooooo"], "......?????...M"))
    return L


@level
def level130():
    L = Level(130, "the ice citadel: saws roll the corridors between fireball moats, chains turn over the stairs.",
              230, look="castle")
    L.at(2, 0, "P..~")
    L.coins(8, 1, 4)
    L.at(14, 3, "?M?")
    L.at(22, 1, "z")
    L.pit(30, 34)
    L.at(31, -2, "r")
    L.ground(38, 42, 2)
    L.ground(42, 46, 4)
    L.at(44, 8, "h")
    L.ground(46, 54, 4)
    L.ground(54, 58, 2)
    L.coins(46, 5, 8)
    L.at(62, 0, "^^")
    L.at(70, 3, "BRB")
    L.pit(78, 83)
    L.at(80, -2, "r")
    L.arc(77, 1, 7)
    L.at(88, 1, "z")
    L.at(96, 0, "K")
    L.at(102, 6, "l")
    L.at(106, 6, "l")
    L.at(112, 4, "j")
    L.coins(108, 1, 8)
    L.pit(122, 126)
    L.at(123, -2, "r")
    L.ground(130, 136, 3)
    L.at(133, 3, "^")
    L.ground(136, 140, 3)
    L.at(146, 3, "?D?")
    L.at(154, 0, "t")
    L.at(160, 1, "z")
    L.pit(168, 173)
    L.at(170, -2, "r")
    L.at(178, 4, "h")
    L.at(186, 0, "^^^")
    L.arc(184, 1, 7)
    L.at(196, 0, "~.....~")
    L.finish(212)
    return L


@level
def level131():
    L = Level(131, "zigzag towers: lifts that swing as they climb carry you from one frozen tower top to the next.",
              200, bonus="water")
    L.at(2, 0, "P.:")
    L.at(10, 3, "?M?")
    L.at(18, 0, "&")
    L.ground(22, 28, 5)
    L.coins(22, 6, 6)
    L.pit(28, 34)
    L.ground(34, 40, 5)
    L.at(37, 5, "s")
    L.ground(40, 44, 2)
    L.at(50, 0, "n")
    L.at(56, 3, "B?B")
    L.at(64, 0, "&")
    L.ground(68, 74, 6)
    L.coins(68, 7, 6)
    L.ground(74, 78, 3)
    L.at(84, 0, "K")
    L.at(90, 0, "E")
    L.at(96, 0, "t")
    L.pit(102, 110)
    L.at(103, 1, "&")
    L.ground(110, 116, 4)
    L.at(120, 0, "+")
    L.at(124, 3, "?*?")
    L.at(132, 0, "&")
    L.ground(136, 142, 6)
    L.at(140, 6, "n")
    L.ground(142, 148, 3)
    L.at(154, 0, "g")
    L.at(160, 0, "([_])")
    L.finish(182)
    L.bonus_room([
        "..@",
        "",
        "..oooo....oooo....oooo....oooo",
        "",
        ".......a.........a........a",
        "",
        "....m.......m.......m",
        "",
        "...oooooooooooooooooooooooooo",
        "",
        "",
        "..........D",
        "",
        "...............................x",
    ])
    return L


@level
def level132():
    L = Level(132, "the snowman fort: cannons on three tiers, so climb from wall to wall in their shadow.",
              200, bonus="under")
    L.at(2, 0, "P..~")
    L.at(10, 3, "?M?")
    L.at(18, 0, "n")
    L.ground(24, 26, 2)
    L.ground(30, 40, 2)
    L.at(38, 2, "n")
    L.ground(44, 46, 4)
    L.ground(48, 60, 4)
    L.at(58, 4, "n")
    L.coins(49, 6, 6)
    L.ground(60, 64, 2)
    L.at(70, 3, "BRB")
    L.at(78, 0, "K")
    L.at(84, 0, "n.n")
    L.ground(92, 94, 2)
    L.at(98, 0, "E")
    L.pit(102, 107)
    L.arc(101, 1, 7)
    L.ground(110, 118, 3)
    L.ground(118, 126, 6)
    L.at(124, 6, "n")
    L.coins(119, 8, 5)
    L.ground(126, 132, 3)
    L.at(136, 0, "+")
    L.at(140, 3, "?C?")
    L.at(150, 0, "w")
    L.ground(154, 156, 2)
    L.at(160, 0, "n")
    L.at(166, 0, "n")
    L.finish(182)
    L.bonus_room(cellar(["...oooooooooooooooooooooo", "...XXXX.....XXXX.....XXXX", "...oooooooooooooooooooooo"],
                        "..........?M?"))
    return L


@level
def level133():
    L = Level(133, "the motor mill: planks turning on their motors over a broken floor, one pit wider than the last.",
              220, bonus="cloud")
    L.at(2, 0, "P..(")
    L.at(6, 0, ")")
    L.at(12, 3, "?M?")
    L.pit(20, 28)
    L.at(22, 1, "O")
    L.coins(22, 5, 4)
    L.at(34, 0, "s")
    L.pit(40, 50)
    L.at(43, 2, "O")
    L.at(56, 0, "n")
    L.ground(62, 66, 3)
    L.pit(66, 78)
    L.at(69, 3, "O")
    L.at(74, 0, "i")
    L.ground(78, 84, 3)
    L.at(90, 0, "K")
    L.at(96, 3, "?L?")
    L.at(106, 0, "}")
    L.pit(110, 120)
    L.at(112, 2, "O")
    L.at(116, 9, "b")
    L.at(126, 0, "tt")
    L.at(138, 7, "Q")
    L.coins(136, 14, 6)
    L.pit(152, 164)
    L.at(155, 1, "O")
    L.at(170, 0, "g")
    L.at(180, 3, "B*B")
    L.finish(202)
    L.bonus_room([
        "..@",
        "",
        "..oooooo...........oooooo",
        "..######....O......######",
        "",
        "..............oooo",
        ".............######.....oooo",
        "........................####",
        "..oooo.......oooooo..........{{",
        "..####......########.........{{",
        "",
        "",
        "",
        "",
    ])
    return L


@level
def level134():
    L = Level(134, "blizzard plain: flocks of birds sweep low over a field of short gaps, snowmen firing between.",
              210, bonus="under")
    L.at(2, 0, "P..;")
    L.at(10, 3, "?M?")
    L.at(18, 4, "b")
    L.pit(24, 28)
    L.arc(23, 1, 6)
    L.at(30, 6, "v")
    L.at(34, 4, "b")
    L.pit(38, 42)
    L.at(46, 0, "n")
    L.at(52, 3, "B?B")
    L.at(58, 5, "b.b")
    L.pit(64, 69)
    L.arc(63, 1, 7)
    L.at(74, 0, "s")
    L.at(80, 0, "K")
    L.at(86, 6, "v")
    L.at(90, 0, "E")
    L.pit(96, 100)
    L.at(102, 4, "b")
    L.pit(106, 111)
    L.at(114, 0, "+")
    L.at(118, 3, "?*?")
    L.at(126, 5, "b..b..b")
    L.at(130, 0, "n")
    L.pit(138, 143)
    L.arc(137, 1, 7)
    L.at(148, 7, "v")
    L.at(152, 0, "t")
    L.pit(158, 162)
    L.at(166, 4, "b")
    L.at(172, 0, "n")
    L.finish(192)
    L.bonus_room(cellar(["..oooooooooooooooooooooooooo", "..oooooooooooooooooooooooooo"],
                        "...?.?.?.?.?.?.?....D"))
    return L

@level
def level135():
    L = Level(135, "hedgehog hollows: spiky walkers crowd every dip, so fetch the flower from the bricks and fire.",
              210, bonus="water")
    L.at(2, 0, "P..;")
    L.at(10, 3, "?M?")
    L.at(18, 3, "BNB")
    L.ground(26, 30, 2)
    L.ground(30, 40, 0)
    L.at(34, 0, "g")
    L.ground(40, 44, 2)
    L.pit(48, 53)
    L.arc(47, 1, 7)
    L.ground(56, 60, 3)
    L.ground(68, 72, 3)
    L.at(63, 0, "g.g")
    L.coins(60, 4, 8)
    L.at(78, 0, "K")
    L.at(84, 3, "?M?")
    L.at(92, 0, "n")
    L.at(98, 0, "E")
    L.ground(104, 108, 2)
    L.at(111, 0, "g..g")
    L.ground(118, 122, 2)
    L.at(126, 0, "+")
    L.at(130, 3, "?*?")
    L.at(138, 0, "s")
    L.ground(144, 148, 3)
    L.at(151, 0, "g.g.g")
    L.ground(160, 164, 3)
    L.coins(148, 5, 12)
    L.at(170, 0, "t")
    L.finish(192)
    L.bonus_room([
        "..@",
        "",
        "...oooooooooo......oooooooooo",
        "",
        "........m.............m",
        "",
        "...a.........a.........a",
        "",
        "....oooooooooooooooooooooo",
        "",
        "..........??????",
        "",
        "",
        "...............................x",
    ])
    return L


@level
def level136():
    L = Level(136, "the lift ladder: stacked elevators and plain ones climb a cliff face, then floes carry you down the far side.",
              220, bonus="under")
    L.at(2, 0, "P.~")
    L.at(10, 3, "?M?")
    L.at(18, 0, "V")
    L.ground(22, 30, 6)
    L.coins(22, 7, 8)
    L.at(27, 6, "s")
    L.ground(30, 34, 3)
    L.at(40, 0, "n")
    L.pit(46, 52)
    L.at(53, 0, "!")
    L.ground(56, 62, 5)
    L.ground(62, 64, 8)
    L.coins(62, 9, 2)
    L.ground(64, 70, 5)
    L.pit(70, 84)
    L.at(72, 4, "-")
    L.coins(74, 7, 8)
    L.ground(84, 88, 2)
    L.at(94, 0, "K")
    L.at(100, 3, "?C?")
    L.at(108, 0, "E")
    L.at(114, 0, "V")
    L.ground(118, 126, 7)
    L.at(122, 7, "n")
    L.ground(126, 130, 4)
    L.pit(130, 144)
    L.at(131, 3, "<")
    L.at(138, 9, "b")
    L.ground(144, 148, 2)
    L.at(152, 0, "+")
    L.at(156, 3, "B*B")
    L.at(164, 0, "tt")
    L.at(174, 0, "g")
    L.finish(202)
    L.bonus_room(cellar(["..oooooooooooooooooooooooooo", "...!......!......!", "..oooooooooooooooooooooooooo"],
                        "....DD.........?????"))
    return L


@level
def level137():
    L = Level(137, "the thorn bridges: crumbling ice spans laid over beds of spikes, with springs to the far ledges.",
              220, bonus="cloud")
    L.at(2, 0, "P..:")
    L.at(10, 3, "?M?")
    L.ground(18, 22, 2)
    L.at(22, 0, "^^^^^^")
    L.solid(22, 28, 1, 1, "U")
    L.ground(28, 32, 2)
    L.coins(22, 2, 6)
    L.at(38, 0, "s")
    L.at(44, 0, "T")
    L.ground(46, 50, 5)
    L.pit(50, 58)
    L.solid(50, 58, 4, 4, "U")
    L.ground(58, 62, 5)
    L.coins(51, 5, 6)
    L.at(68, 0, "n")
    L.at(74, 3, "?L?")
    L.at(82, 0, "K")
    L.at(88, 0, "}")
    L.ground(92, 96, 3)
    L.at(96, 0, "^^^^^^^^")
    L.solid(96, 104, 2, 2, "U")
    L.ground(104, 108, 3)
    L.at(106, 3, "w")
    L.at(114, 0, "t")
    L.at(120, 0, "T")
    L.ground(122, 126, 5)
    L.pit(126, 136)
    L.solid(126, 136, 4, 4, "U")
    L.at(130, 9, "b")
    L.ground(136, 140, 5)
    L.at(146, 3, "B*B")
    L.ground(154, 158, 2)
    L.at(158, 0, "^^^^^^")
    L.solid(158, 164, 1, 1, "U")
    L.ground(164, 168, 2)
    L.at(174, 0, "g")
    L.finish(202)
    L.bonus_room([
        "..@",
        "",
        "...oooooo.........oooo",
        "..UUUUUUUU......UUUUUU.....oooo",
        "...........................####",
        "......oooo",
        ".....######......oooooo",
        "................UUUUUUUU",
        "..oooo.....................oo{{",
        "..####...........T.........##{{",
        "................###",
        "",
        "",
        "",
    ])
    return L


@level
def level138():
    L = Level(138, "the frozen sea: open water from shore to shore, crossed on drifting and sinking floes while fish leap.",
              240, bonus="water")
    L.at(2, 0, "P..~")
    L.at(10, 3, "?M?")
    L.pit(18, 32)
    L.at(19, 1, "-")
    L.at(25, 0, "i")
    L.coins(20, 4, 10)
    L.at(38, 0, "n")
    L.pit(44, 60)
    L.at(46, 1, "%")
    L.at(51, 2, "%")
    L.at(56, 1, "%")
    L.at(49, 0, "i")
    L.at(62, 3, "B?B")
    L.at(70, 0, "s")
    L.pit(76, 94)
    L.at(77, 1, "<")
    L.at(86, 0, "i")
    L.at(84, 8, "b")
    L.at(98, 0, "K")
    L.at(104, 0, "E")
    L.at(110, 0, "t")
    L.pit(116, 130)
    L.at(118, 1, "%")
    L.at(123, 1, "-")
    L.at(121, 0, "i")
    L.at(135, 0, "+")
    L.at(138, 3, "?*?")
    L.pit(146, 164)
    L.at(147, 2, "<")
    L.at(156, 9, "v")
    L.at(170, 0, "g")
    L.pit(176, 188)
    L.at(178, 1, "%")
    L.at(183, 1, "%")
    L.at(186, 0, "i")
    L.at(194, 0, "n..[__]")
    L.finish(220)
    L.bonus_room([
        "..@",
        "",
        "....oooo.....oooo.....oooo",
        "..........m..........m",
        "",
        "...a.......a.......a.......a",
        "",
        "..oooooooooooooooooooooooooooo",
        "",
        "......m..........m",
        "",
        ".......D......?????",
        "",
        "...............................x",
    ])
    return L


@level
def level139():
    L = Level(139, "the last glacier: fish holes, thin ice, falling ice, icicles, cannons and lifts, all on the way down to the lava.",
              270, bonus="under")
    L.at(2, 0, "P..~")
    L.at(10, 3, "?M?")
    L.pit(18, 22)
    L.at(19, 0, "i")
    L.arc(17, 1, 6)
    L.at(26, 0, "n")
    L.ground(32, 36, 2)
    L.pit(36, 46)
    L.solid(36, 46, 1, 1, "U")
    L.coins(37, 2, 8)
    L.ground(46, 50, 2)
    L.at(56, 6, "l..l")
    L.coins(55, 1, 6)
    L.solid(66, 90, 6, 15)
    L.at(68, 5, "^^^...^^^...^^^...^^^")
    L.at(78, 0, "s")
    L.at(94, 3, "BRB")
    L.at(102, 0, "K")
    L.at(106, 0, "&")
    L.ground(110, 116, 5)
    L.at(113, 5, "n")
    L.pit(116, 130)
    L.at(118, 4, "-")
    L.ground(130, 134, 3)
    L.at(140, 0, "E")
    L.at(146, 0, "tt")
    L.pit(154, 166)
    L.at(156, 1, "%")
    L.at(161, 1, "%")
    L.at(164, 0, "i")
    L.at(170, 0, "+")
    L.at(174, 3, "?*?")
    L.at(182, 0, "T")
    L.ground(184, 190, 5)
    L.coins(184, 6, 6)
    L.pit(190, 196)
    L.ground(196, 200, 5)
    L.at(204, 0, "g")
    L.at(210, 0, "!")
    L.ground(213, 220, 6)
    L.at(217, 6, "n")
    L.ground(220, 224, 3)
    L.at(230, 0, "w.w")
    L.finish(252)
    L.bonus_room(cellar(["..oooooooooooooooooooooooooooo", "..UUUUUU....UUUUUU....UUUUUU", "..oooooooooooooooooooooooooooo"],
                        "...D....?????....M"))
    return L


if __name__ == "__main__":
    main()
