#!/usr/bin/env python3
"""Writes the desert levels 21-39 and 101-119 as text maps (assets/levels/levelNNN.txt).

Each level below is laid out by hand, piece by piece, at explicit columns: the
helpers only save typing the same ground, pits, stairs and rooms character by
character. Run it from anywhere; then `ninja -C build levels` turns the text
maps into TMX maps.

    python3 assets/levels/desert_levels.py          # writes every level
    python3 assets/levels/desert_levels.py 24 27    # writes only these

Rows count from 0 at the top of the map; the ground's top is row 16 (world
y = -7) and things standing on it sit in row 15.
"""
import os
import sys

ROWS = 18
TOP = 16  # the ground's top row
HERE = os.path.dirname(os.path.abspath(__file__))


class Level:
    def __init__(self, number, idea, width, look="desert", bonus=None, legend=None):
        self.number, self.idea, self.width = number, idea, width
        self.look, self.bonus, self.legend = look, bonus, legend or {}
        self.cells = [["."] * width for _ in range(ROWS)]

    # --- drawing ------------------------------------------------------------------
    def put(self, x, y, text):
        """Writes `text` from (x, y) rightwards; '.' in it leaves the cell as it is."""
        for i, ch in enumerate(text):
            if ch != " ":
                if not 0 <= x + i < self.width or not 0 <= y < ROWS:
                    raise ValueError(f"level {self.number}: ({x + i}, {y}) is off the map")
                self.cells[y][x + i] = ch

    def fill(self, x0, x1, y0, y1, ch="#"):
        """Fills columns x0..x1-1 and rows y0..y1-1."""
        for y in range(y0, y1):
            for x in range(x0, x1):
                self.cells[y][x] = ch

    def ground(self, x0, x1, top=TOP):
        self.fill(x0, x1, top, ROWS)

    def shelf(self, x0, x1, row, thick=1):
        """A floating ledge of sand."""
        self.fill(x0, x1, row, row + thick)

    def pit(self, x0, x1):
        self.fill(x0, x1, 0, ROWS, ".")

    def mesa(self, x0, x1, height):
        """A raised plateau of sand `height` tiles above the ground."""
        self.ground(x0, x1, TOP - height)

    def stairs(self, x0, height, up=True, step=1, ch="#"):
        """Steps `step` columns wide from the ground up (or down) `height` tiles;
        returns the column after them."""
        for i in range(height):
            h = i + 1 if up else height - i
            self.fill(x0 + i * step, x0 + (i + 1) * step, TOP - h, TOP, ch)
        return x0 + height * step

    def coins(self, x, y, n):
        self.put(x, y, "o" * n)

    def arc(self, x0, width, y=12):
        """Coins over a jump of `width` columns: low at the ends, high in the middle."""
        for i in range(width):
            lift = min(i, width - 1 - i)
            self.put(x0 + i, y - min(lift, 2), "o")

    def start(self, x=3):
        self.put(x, TOP - 1, "P")

    def finish(self, x):
        """The finish pole stands at x; its castle door is 15 columns on, so the
        ground must go on at least 17 columns past it."""
        self.put(x, TOP - 1, "F")

    # --- hidden bonus areas -------------------------------------------------------
    def room(self, x0, coin_rows=(), exit_at=None, fall_at=3):
        """An enclosed room from x0 to the map's right edge (underground or under
        water): walls, ceiling and floor, where the player drops in at the left and
        leaves by the pipe near the right."""
        x1 = self.width
        self.fill(x0, x1, 0, 2)
        self.fill(x0, x0 + 1, 2, TOP)
        self.fill(x1 - 1, x1, 2, TOP)
        self.ground(x0, x1)
        self.put(x0, 0, "$")
        self.put(x0 + fall_at, 3, "@")
        self.put(exit_at if exit_at is not None else x1 - 5, TOP - 1, "x")
        for y, a, n in coin_rows:
            self.coins(x0 + a, y, n)

    def clouds(self, x0, floor=13):
        """A walk over the clouds from x0 to the right edge: the balloon drops the
        player in at the left, the way home is the bank of cloud at the far end."""
        x1 = self.width
        self.put(x0, 0, "$")
        self.put(x0 + 4, 3, "@")
        self.fill(x0 + 1, x1 - 1, floor, floor + 2)
        self.fill(x1 - 4, x1 - 1, floor - 4, floor, "{")

    # --- output -------------------------------------------------------------------
    def text(self):
        lines = [f"# Level {self.number}: {self.idea}", f"look: {self.look}"]
        if self.bonus:
            lines.append(f"bonus: {self.bonus}")
        if self.legend:
            lines.append("legend:")
            lines += [f"  {c} = {m}" for c, m in self.legend.items()]
        lines.append("map:")
        lines += ["".join(r) for r in self.cells]
        return "\n".join(lines) + "\n"

    def write(self):
        path = os.path.join(HERE, f"level{self.number:03d}.txt")
        with open(path, "w") as f:
            f.write(self.text())
        return path


LEVELS = {}


def level(fn):
    LEVELS[int(fn.__name__[1:])] = fn
    return fn


@level
def L21():
    L = Level(21, "the first dunes: wide flat sand, short pits with coins over them, one crab or worm at a time.", 170)
    L.ground(0, 170)
    L.start()
    L.put(6, 15, ";..:")
    L.coins(10, 12, 4)
    L.put(16, 12, "?.M.?")
    L.pit(26, 28); L.arc(25, 4)
    L.put(34, 15, "k")
    L.pit(44, 47); L.arc(43, 5)
    L.put(50, 15, "'")
    L.stairs(54, 2); L.ground(56, 60, TOP - 2); L.stairs(60, 2, up=False)
    L.coins(54, 10, 6)
    L.put(66, 15, "w")
    L.put(72, 12, "B?B")
    L.put(80, 15, "K")
    L.pit(88, 91); L.arc(87, 5)
    L.put(96, 15, "k")
    L.coins(100, 11, 5)
    L.put(102, 12, "BCB")
    L.pit(112, 116); L.arc(111, 6, y=11)
    L.put(120, 15, "`")
    L.put(126, 15, "w")
    L.pit(134, 137); L.arc(133, 5)
    L.stairs(140, 3)
    L.ground(143, 146, TOP - 3)
    L.coins(141, 10, 5)
    L.finish(152)
    L.put(149, 15, '"')
    return L


@level
def L22():
    L = Level(22, "cacti rise out of the sand and sink again: wait for one to drop, then cross.", 190, bonus="under")
    L.ground(0, 160)
    L.start()
    L.coins(8, 12, 3)
    L.put(14, 15, "c")
    L.coins(18, 12, 3)
    L.pit(26, 29); L.arc(25, 5)
    L.put(34, 12, "?M?")
    L.put(40, 15, "c")
    L.put(47, 15, "k")
    L.put(54, 15, "c")
    L.mesa(60, 66, 2); L.coins(60, 12, 6)
    L.put(70, 15, "c")
    L.put(76, 15, "E")
    L.put(84, 15, "K")
    L.pit(90, 94); L.arc(89, 6)
    L.put(98, 15, "c")
    L.put(102, 12, "B?B")
    L.put(106, 15, "c")
    L.put(112, 15, "w")
    L.put(116, 15, "+")
    L.stairs(120, 3); L.ground(123, 128, TOP - 3); L.put(125, TOP - 4, "c")
    L.stairs(128, 3, up=False)
    L.put(134, 15, "c")
    L.finish(140)
    L.put(145, 15, ";;")
    L.room(160, coin_rows=[(7, 4, 22), (10, 4, 22), (13, 4, 22)], exit_at=185)
    L.put(166, 12, "?????")
    return L


@level
def L23():
    L = Level(23, "mesas: climb stepped plateaus, hop the gaps between their tops, bricks hide a mushroom up high.", 200)
    L.ground(0, 200)
    L.start()
    L.coins(9, 12, 3)
    x = L.stairs(14, 3)
    L.ground(x, x + 6, TOP - 3)
    L.put(x + 2, TOP - 4, "w")
    L.pit(x + 6, x + 9)
    L.ground(x + 9, x + 16, TOP - 4)
    L.put(x + 10, 8, "BNB")
    L.coins(x + 10, 6, 3)
    L.pit(x + 16, x + 19)
    L.ground(x + 19, x + 24, TOP - 2)
    L.put(x + 21, TOP - 3, "k")
    x = x + 24
    L.put(x + 6, 12, "?D?")
    L.put(x + 12, 15, "w")
    x = L.stairs(x + 18, 5)
    L.ground(x, x + 5, TOP - 5)
    L.coins(x, TOP - 8, 5)
    L.pit(x + 5, x + 8)
    L.ground(x + 8, x + 14, TOP - 5)
    L.put(x + 11, TOP - 6, "K")
    L.pit(x + 14, x + 17)
    L.ground(x + 17, x + 22, TOP - 3)
    L.pit(x + 22, x + 24)
    L.ground(x + 24, x + 28, TOP - 1)
    x = x + 28
    L.put(x + 4, 15, "k")
    L.put(x + 10, 12, "B?B?B")
    L.put(x + 18, 15, "w")
    x = L.stairs(x + 22, 4, step=2)
    L.ground(x, x + 4, TOP - 4)
    L.pit(x + 4, x + 8)
    L.arc(x + 3, 6, y=8)
    L.ground(x + 8, x + 14, TOP - 4)
    L.put(x + 10, TOP - 5, "k")
    L.stairs(x + 14, 4, up=False, step=2)
    L.finish(176)
    return L


@level
def L24():
    L = Level(24, "sand bridges that crumble underfoot: keep moving across them, and an oasis pool below the dunes.", 220, bonus="water")
    L.ground(0, 190)
    L.start()
    L.coins(10, 12, 4)
    L.pit(20, 24); L.put(20, TOP, "UUUU"); L.coins(20, 13, 4)
    L.put(30, 15, "k")
    L.pit(38, 44); L.put(38, TOP, "UUUUUU"); L.coins(38, 13, 6)
    L.put(50, 12, "?M?")
    L.put(56, 15, "E")
    L.pit(62, 66); L.arc(61, 6)
    L.mesa(70, 76, 3); L.put(72, 12, "w")
    L.pit(76, 84); L.put(76, TOP - 3, "UUUUUUUU"); L.coins(76, TOP - 5, 8)
    L.mesa(84, 88, 3)
    L.put(94, 15, "K")
    L.put(100, 15, "+")
    L.put(104, 15, "w")
    L.pit(110, 120)
    L.put(110, TOP, "UUU"); L.put(114, TOP - 2, "UU"); L.put(117, TOP, "UUU")
    L.coins(114, TOP - 4, 2)
    L.put(126, 12, "BCB")
    L.put(132, 15, "k")
    L.pit(140, 146); L.put(140, TOP - 1, "UUUUUU"); L.coins(140, TOP - 3, 6)
    L.put(152, 15, "k")
    L.put(156, 12, "?")
    L.finish(166)
    L.room(190, coin_rows=[(5, 4, 24), (9, 4, 24), (12, 4, 10)], exit_at=215)
    L.put(200, 8, "a"); L.put(208, 11, "a"); L.put(196, 12, "q")
    return L


@level
def L25():
    L = Level(25, "ferries: sand rafts glide back and forth over dry riverbeds too wide to jump; a balloon block lifts you to the clouds.",
              240, bonus="cloud", legend={"~": "platform platform_horizontal 10", "=": "platform platform_horizontal 12"})
    L.ground(0, 200)
    L.start()
    L.coins(9, 12, 4)
    L.put(16, 12, "?M?")
    L.pit(24, 38); L.put(24, TOP, "~"); L.coins(27, 12, 8)
    L.put(50, 12, "B?B")
    L.put(53, 15, "k")
    L.pit(58, 74); L.put(58, TOP - 1, "="); L.coins(60, 11, 12)
    L.put(80, 15, "w")
    L.put(86, 11, "L")
    L.put(92, 15, "K")
    L.mesa(96, 102, 2)
    L.pit(102, 116); L.put(102, TOP - 2, "~"); L.coins(104, 10, 10)
    L.mesa(116, 122, 2)
    L.put(127, 15, "|...k....|")
    L.put(140, 15, "}")
    L.pit(144, 160); L.put(144, TOP, "="); L.coins(146, 12, 12)
    L.put(160, 12, "?D?")
    L.finish(174)
    L.clouds(200)
    L.coins(206, 10, 28)
    L.coins(210, 7, 6); L.coins(222, 7, 6)
    L.put(214, 9, "?"); L.put(226, 9, "?")
    return L


@level
def L26():
    L = Level(26, "birds over the dunes: flyers at head height, stomp them from a rise or pass beneath their swoop.", 210, bonus="under")
    L.ground(0, 180)
    L.start()
    L.coins(8, 12, 3)
    L.put(18, 12, "b")
    L.mesa(24, 28, 1)
    L.put(34, 11, "b")
    L.put(40, 12, "?M?")
    L.pit(48, 52); L.arc(47, 6)
    L.put(56, 10, "v")
    L.put(62, 15, "k")
    L.mesa(66, 72, 2); L.put(68, 9, "b")
    L.put(78, 15, "E")
    L.put(86, 15, "K")
    L.put(92, 11, "b"); L.put(98, 12, "b")
    L.pit(104, 108); L.put(105, 10, "v"); L.arc(103, 6)
    L.put(114, 12, "BCBC")
    L.put(120, 15, "+")
    L.put(126, 15, "w")
    L.put(132, 10, "v")
    L.mesa(136, 142, 2); L.put(140, 9, "b")
    L.pit(146, 150)
    L.put(154, 12, "b")
    L.finish(160)
    L.room(180, coin_rows=[(6, 3, 26), (9, 3, 26), (12, 6, 20)], exit_at=205)
    L.put(184, 12, "??*??")
    return L


@level
def L27():
    L = Level(27, "the high road: trampolines throw you up to sand shelves rich in coins, over a low road of spikes and crabs.", 230)
    L.ground(0, 230)
    L.start()
    L.coins(8, 12, 3)
    L.put(14, 15, "T")
    L.shelf(18, 30, 9); L.coins(18, 7, 12); L.put(26, 5, "?D?")
    L.put(22, 15, "^^"); L.put(28, 15, "k")
    L.put(36, 15, "^^^")
    L.put(44, 12, "B?B")
    L.put(52, 15, "T")
    L.shelf(56, 64, 10); L.shelf(67, 76, 8); L.coins(56, 8, 8); L.coins(67, 6, 9)
    L.put(58, 15, "^^"); L.put(64, 15, "k"); L.put(70, 15, "^^^"); L.put(75, 15, "k")
    L.put(82, 15, "K")
    L.pit(88, 92); L.arc(87, 6)
    L.put(96, 15, "T")
    L.shelf(100, 112, 9); L.put(104, 8, "w"); L.coins(100, 6, 12)
    L.put(102, 15, "^^"); L.put(108, 15, "^^")
    L.pit(116, 121)
    L.put(126, 12, "?*?")
    L.put(138, 15, "^^^")
    L.put(146, 15, "T")
    L.shelf(150, 158, 10); L.shelf(161, 168, 7); L.shelf(171, 178, 10)
    L.coins(150, 8, 8); L.coins(161, 5, 7); L.coins(171, 8, 7)
    L.put(154, 15, "^^"); L.put(164, 15, "^^^"); L.put(174, 15, "^^")
    L.put(186, 15, "w")
    L.finish(206)
    return L


@level
def L28():
    L = Level(28, "spider canyon: narrow ledges under rock overhangs where spiders drop on their threads; an oasis pool lies below.",
              235, bonus="water")
    L.ground(0, 205)
    L.start()
    L.coins(8, 12, 3)
    L.fill(16, 26, 6, 8); L.put(20, 8, "p")
    L.put(28, 12, "?M?")
    L.pit(34, 38)
    L.ground(38, 44, TOP - 1); L.fill(38, 46, 5, 7); L.put(42, 7, "p")
    L.pit(44, 48)
    L.put(52, 15, "k")
    L.put(58, 15, "E")
    L.fill(64, 80, 5, 7); L.put(68, 7, "p"); L.put(75, 7, "p"); L.coins(66, 12, 12)
    L.put(86, 15, "K")
    L.pit(92, 95); L.ground(95, 99, TOP - 2); L.pit(99, 102); L.ground(102, 106, TOP - 4); L.pit(106, 109)
    L.fill(94, 108, 3, 5); L.put(100, 5, "p"); L.put(104, 5, "p")
    L.coins(95, 11, 4); L.coins(102, 9, 4)
    L.put(114, 15, "+")
    L.put(118, 15, "w")
    L.put(124, 12, "BNB")
    L.fill(130, 146, 5, 7); L.put(133, 7, "p"); L.put(138, 7, "p"); L.put(143, 7, "p")
    L.put(140, 15, "k")
    L.pit(150, 154); L.arc(149, 6)
    L.put(160, 12, "?D?")
    L.put(168, 15, "w")
    L.finish(182)
    L.room(205, coin_rows=[(5, 3, 26), (8, 3, 26), (11, 3, 26)], exit_at=230)
    L.put(210, 9, "a"); L.put(220, 6, "a"); L.put(226, 12, "q"); L.put(215, 13, "m")
    return L


@level
def L29():
    L = Level(29, "spikes and sinking rafts: patches of spikes between safe sand, and rafts that drop once you stand on them.", 200)
    L.ground(0, 200)
    L.start()
    L.coins(8, 12, 3)
    L.put(16, 15, "^^")
    L.put(24, 12, "?M?")
    L.put(30, 15, "^^^")
    L.pit(38, 48); L.put(41, TOP - 2, "%"); L.coins(41, 11, 2)
    L.put(52, 15, "k")
    L.put(58, 15, "^^^^"); L.coins(57, 12, 6)
    L.mesa(66, 70, 2); L.put(70, 15, "^^^^"); L.mesa(74, 78, 2)
    L.put(84, 15, "K")
    L.pit(90, 104); L.put(92, TOP - 2, "%"); L.put(98, TOP - 3, "%"); L.coins(92, 10, 2); L.coins(98, 9, 2)
    L.put(108, 12, "BCB")
    L.put(112, 15, "w")
    L.put(118, 15, "^^"); L.put(125, 15, "^^")
    L.put(120, 11, "ooooo")
    L.pit(134, 146); L.put(136, TOP - 1, "%"); L.put(141, TOP - 2, "%")
    L.put(150, 12, "?*?")
    L.put(155, 15, "|..k...|"); L.put(168, 15, "^^")
    L.finish(176)
    return L


@level
def L30():
    L = Level(30, "the sandstone fortress: fireballs leap from the pits, chains turn on their pillars and blocks drop from the ceiling.",
              210, look="castle", legend={"~": "platform platform_horizontal 8"})
    L.ground(0, 210)
    L.fill(0, 210, 0, 2)
    L.start()
    L.coins(8, 12, 4)
    L.put(14, 12, "?M?")
    L.pit(22, 26); L.put(23, 17, "r"); L.arc(21, 6)
    L.put(33, 10, "h")
    L.coins(28, 11, 3); L.coins(36, 11, 3)
    L.pit(42, 46); L.put(43, 17, "r"); L.pit(50, 54); L.put(51, 17, "r")
    L.put(58, 3, "l"); L.put(64, 3, "l")
    L.put(60, 12, "BCB")
    L.fill(70, 76, 2, 8)
    L.stairs(78, 3, ch="#"); L.ground(81, 86, TOP - 3); L.put(84, 8, "z"); L.stairs(86, 3, up=False)
    L.put(94, 15, "K")
    L.pit(100, 114); L.put(100, TOP - 1, "~"); L.put(104, 17, "r"); L.put(110, 17, "r")
    L.coins(102, 11, 10)
    L.put(120, 12, "?*?")
    L.put(129, 8, "j")
    L.put(138, 9, "z")
    L.pit(144, 148); L.put(145, 17, "r"); L.arc(143, 6)
    L.put(152, 15, "^^"); L.put(158, 15, "^^")
    L.put(166, 10, "h")
    L.finish(180)
    return L


@level
def L31():
    L = Level(31, "lifts in the gorge: chasms too wide to jump, crossed on platforms that rise and sink; a balloon leads to the clouds.",
              235, bonus="cloud")
    L.ground(0, 200)
    L.start()
    L.coins(9, 12, 4)
    L.put(16, 12, "?M?")
    L.pit(24, 37); L.put(29, TOP, "!"); L.coins(29, 9, 3)
    L.mesa(37, 44, 2)
    L.put(50, 15, "|...k...|")
    L.put(58, 11, "L")
    L.mesa(64, 70, 4); L.pit(70, 74); L.put(70, 2, "V"); L.mesa(74, 82, 4)
    L.coins(75, 9, 6)
    L.stairs(82, 4, up=False)
    L.put(92, 15, "K")
    L.put(98, 15, "}")
    L.pit(104, 118); L.put(106, TOP, "!"); L.put(112, TOP, "!")
    L.coins(106, 8, 3); L.coins(112, 8, 3)
    L.put(124, 15, "w")
    L.mesa(130, 136, 3); L.pit(136, 149); L.put(141, TOP - 2, "!"); L.mesa(149, 154, 3)
    L.put(158, 12, "B?B")
    L.finish(176)
    L.clouds(200)
    L.coins(206, 10, 24)
    L.put(212, 9, "??*??")
    return L


@level
def L32():
    L = Level(32, "shells in the wash: stomp a tortoise and kick its shell through the crabs that march in groups.", 225, bonus="under")
    L.ground(0, 195)
    L.start()
    L.coins(8, 12, 3)
    L.put(16, 15, "t")
    L.put(26, 15, "k.k")
    L.put(34, 12, "?M?")
    L.pit(42, 46); L.arc(41, 6)
    L.put(50, 15, "|.t.....k..k..|")
    L.mesa(66, 70, 2)
    L.put(74, 15, "E")
    L.put(80, 15, "k..k..k")
    L.put(92, 15, "K")
    L.put(98, 12, "BCB")
    L.put(102, 15, "t")
    L.mesa(108, 114, 2)
    L.pit(114, 118)
    L.put(122, 15, "+")
    L.put(128, 15, "|..k.k.t...|")
    L.put(142, 12, "?*?")
    L.pit(148, 152); L.arc(147, 6)
    L.put(156, 15, "w.w")
    L.finish(172)
    L.room(195, coin_rows=[(5, 3, 24), (8, 3, 24), (11, 3, 24)], exit_at=220)
    L.put(201, 12, "DDD")
    return L


@level
def L33():
    L = Level(33, "sinkholes: rafts that zigzag up and down and rafts that sink under you, over a field of bottomless holes.",
              225, bonus="water")
    L.ground(0, 195)
    L.start()
    L.coins(8, 12, 4)
    L.put(16, 12, "?M?")
    L.pit(24, 36); L.put(25, TOP - 1, "&"); L.coins(25, 10, 8)
    L.put(42, 15, "k")
    L.pit(48, 58); L.put(50, TOP - 2, "%"); L.put(54, TOP - 2, "%")
    L.put(62, 15, "E")
    L.put(68, 12, "BNB")
    L.pit(74, 88); L.put(75, TOP - 1, "&"); L.put(82, TOP - 3, "%"); L.coins(76, 9, 10)
    L.put(92, 15, "K")
    L.put(98, 15, "+")
    L.put(102, 15, "w")
    L.pit(108, 114); L.arc(107, 8)
    L.pit(118, 132); L.put(119, TOP - 1, "&"); L.put(126, TOP - 2, "&")
    L.put(138, 12, "?D?")
    L.put(144, 15, "|.k..|")
    L.pit(152, 162); L.put(154, TOP - 2, "%"); L.put(158, TOP - 3, "%")
    L.finish(172)
    L.room(195, coin_rows=[(5, 3, 24), (9, 3, 24), (12, 3, 24)], exit_at=220)
    L.put(204, 7, "a"); L.put(212, 10, "m"); L.put(216, 6, "q")
    return L


@level
def L34():
    L = Level(34, "the brick vault: a low ceiling of bricks and blocks, some hiding coins, a star or a mushroom, worms beneath.",
              220, bonus="under")
    L.ground(0, 190)
    L.start()
    L.coins(8, 12, 3)
    L.put(14, 12, "BBCBB?BB")
    L.put(18, 15, "w")
    L.put(28, 12, "BBNBBBCB")
    L.coins(28, 10, 8)
    L.put(40, 11, "..H..J")
    L.put(50, 12, "GGGRGGG")
    L.put(54, 15, "w")
    L.pit(60, 64); L.arc(59, 6)
    L.put(68, 15, "E")
    L.put(74, 12, "GGCGGCGG")
    L.put(86, 15, "K")
    L.put(92, 8, "BBBBBB"); L.put(92, 12, "?M?D?C"); L.coins(92, 11, 6)
    L.put(102, 15, "+")
    L.put(106, 12, "U.U.U.U")
    L.put(116, 15, "|..w..w..|")
    L.put(116, 10, "BCBCBCBCBC")
    L.pit(130, 134); L.arc(129, 6)
    L.put(138, 11, "H...H...H")
    L.put(150, 12, "GGNGG")
    L.put(152, 15, "k")
    L.finish(168)
    L.room(190, coin_rows=[(4, 3, 24), (7, 3, 24)], exit_at=215)
    L.put(194, 11, "CCCCCCCCCCCCCCCCCCCC")
    return L


@level
def L35():
    L = Level(35, "the windmills: planks turning on their hubs carry you over wide chasms while birds cross the sky; a balloon leads up.",
              240, bonus="cloud")
    L.ground(0, 205)
    L.start()
    L.coins(8, 12, 4)
    L.put(14, 12, "?M?")
    L.put(22, 15, "w")
    L.pit(30, 38); L.put(33, 13, "O"); L.coins(31, 9, 6)
    L.put(44, 11, "b")
    L.put(50, 11, "L")
    L.put(58, 15, "}")
    L.pit(64, 78); L.put(67, 13, "O"); L.put(74, 13, "O"); L.coins(66, 8, 10)
    L.put(86, 15, "K")
    L.put(92, 10, "v")
    L.put(98, 12, "BCB")
    L.pit(104, 112); L.put(107, 13, "O")
    L.put(118, 15, "k")
    L.put(124, 10, "b")
    L.pit(132, 146); L.put(135, 12, "O"); L.put(142, 13, "O"); L.coins(134, 8, 10)
    L.put(152, 12, "?D?")
    L.put(158, 15, "w")
    L.finish(180)
    L.clouds(205)
    L.coins(211, 10, 24)
    L.put(216, 9, "?.?.?")
    L.coins(224, 6, 8)
    return L


@level
def L36():
    L = Level(36, "the cactus gauntlet: cacti rise between patches of spikes, and a hidden trail of blocks over the oasis path.",
              230, bonus="water")
    L.ground(0, 200)
    L.start()
    L.coins(8, 12, 3)
    L.put(14, 15, "c")
    L.put(20, 15, "^^")
    L.put(26, 15, "c")
    L.put(32, 11, "H.H.H.J")
    L.put(42, 15, "^^^"); L.put(48, 15, "c")
    L.pit(54, 58); L.arc(53, 6)
    L.put(62, 15, "E")
    L.put(68, 15, "c"); L.put(74, 15, "^^"); L.put(80, 15, "c")
    L.put(86, 15, "K")
    L.mesa(92, 100, 2); L.put(95, 13, "c"); L.put(100, 15, "^^^"); L.mesa(103, 108, 2)
    L.put(112, 15, "+")
    L.put(116, 12, "?*?")
    L.put(122, 15, "c"); L.put(128, 15, "^^"); L.put(134, 15, "c"); L.put(140, 15, "^^"); L.put(146, 15, "c")
    L.put(126, 11, "H...H...H")
    L.pit(152, 156); L.arc(151, 6)
    L.put(160, 15, "|..k..|")
    L.finish(176)
    L.room(200, coin_rows=[(5, 3, 26), (8, 3, 26), (11, 3, 26)], exit_at=225)
    L.put(206, 9, "a"); L.put(214, 12, "m"); L.put(220, 7, "q"); L.put(210, 6, "a")
    return L


@level
def L37():
    L = Level(37, "two roads: a high road of crumbling sand and trampolines above a low road of spikes and crab patrols.",
              240)
    L.ground(0, 240)
    L.start()
    L.coins(8, 12, 3)
    L.put(14, 15, "T")
    L.shelf(18, 26, 10); L.put(26, 10, "UUUU"); L.shelf(30, 38, 10); L.coins(18, 8, 20)
    L.put(22, 15, "|..k...|"); L.put(32, 15, "^^")
    L.put(42, 12, "?M?")
    L.put(50, 15, "T")
    L.shelf(54, 60, 9); L.put(60, 9, "UUUUU"); L.shelf(65, 72, 9); L.put(72, 9, "UUU"); L.shelf(75, 80, 9)
    L.coins(54, 7, 26)
    L.put(56, 15, "^^"); L.put(61, 15, "|.k..k.|"); L.put(70, 15, "^^"); L.put(75, 15, "k")
    L.put(86, 15, "K")
    L.pit(92, 97); L.put(92, TOP, "UUUUU")
    L.put(102, 15, "T")
    L.shelf(106, 112, 8); L.put(112, 8, "UUUU"); L.shelf(116, 124, 8); L.put(118, 7, "w")
    L.coins(106, 6, 18)
    L.put(108, 15, "^^^"); L.put(114, 15, "|..k..|"); L.put(122, 15, "^^")
    L.put(130, 12, "BNB")
    L.pit(136, 141); L.arc(135, 7)
    L.put(146, 15, "T")
    L.shelf(150, 156, 10); L.put(156, 10, "UUUUUU"); L.shelf(162, 168, 10)
    L.coins(150, 8, 18)
    L.put(152, 15, "^^"); L.put(157, 15, "|..k.k..|"); L.put(166, 15, "^^")
    L.put(176, 12, "?D?")
    L.put(184, 15, "w")
    L.finish(212)
    return L


@level
def L38():
    L = Level(38, "the long crossing: one great dry lake crossed on every kind of moving platform, with a checkpoint island halfway.",
              280, legend={"~": "platform platform_horizontal 8"})
    L.ground(0, 280)
    L.start()
    L.coins(8, 12, 4)
    L.put(14, 12, "?M?")
    L.put(20, 15, "k")
    L.pit(28, 124)
    L.put(28, TOP - 1, "~"); L.coins(30, 11, 8)
    L.shelf(39, 42, TOP - 1, 2)
    L.put(46, TOP, "!"); L.coins(46, 8, 3)
    L.shelf(53, 56, TOP - 2, 2)
    L.put(59, TOP - 2, "%"); L.put(64, TOP - 2, "%")
    L.shelf(68, 70, TOP - 2, 2)
    L.put(73, 13, "O")
    L.ground(80, 92, TOP - 1); L.put(86, TOP - 2, "K"); L.put(82, 12, "BCB")
    L.put(92, TOP - 1, "&"); L.coins(93, 9, 6)
    L.shelf(100, 103, TOP - 2, 2)
    L.put(107, 13, "O"); L.put(114, 13, "O"); L.coins(106, 8, 12)
    L.shelf(120, 124, TOP - 1, 2)
    L.ground(124, 280)
    L.put(128, 15, "w")
    L.put(134, 12, "?*?")
    L.pit(142, 156); L.put(142, TOP - 1, "~"); L.put(145, 17, ".")
    L.put(162, 15, "|.k..k.|")
    L.pit(174, 178); L.arc(173, 6)
    L.put(184, 12, "B?BDB")
    L.put(192, 15, "w")
    L.pit(198, 212); L.put(200, TOP - 1, "&")
    L.finish(240)
    return L


@level
def L39():
    L = Level(39, "the last march to the fortress: crab patrols, rising cacti, spikes, lifts and crumbling bridges all at once.",
              275, bonus="under", legend={"~": "platform platform_horizontal 9"})
    L.ground(0, 245)
    L.start()
    L.coins(8, 12, 3)
    L.put(14, 12, "?M?")
    L.put(20, 15, "|.k..k.|")
    L.pit(32, 38); L.put(32, TOP, "UUUUUU")
    L.put(42, 15, "c"); L.put(48, 15, "^^^"); L.put(54, 15, "c")
    L.pit(60, 73); L.put(60, TOP - 1, "~"); L.coins(62, 11, 8)
    L.put(76, 10, "b")
    L.put(80, 15, "E")
    L.mesa(86, 92, 3); L.pit(92, 104); L.put(97, TOP - 3, "!"); L.mesa(104, 110, 3)
    L.put(114, 15, "K")
    L.put(118, 12, "BNBCB")
    L.put(124, 15, "+")
    L.put(128, 15, "|..t..k..|")
    L.put(142, 15, "^^"); L.put(148, 15, "c"); L.put(154, 15, "^^")
    L.pit(160, 172); L.put(162, TOP - 2, "%"); L.put(167, TOP - 2, "%")
    L.put(176, 10, "v")
    L.put(182, 12, "?*?")
    L.put(188, 15, "T"); L.shelf(192, 200, 9); L.coins(192, 7, 8); L.put(194, 15, "^^^^")
    L.pit(204, 208); L.put(204, TOP, "UUUU")
    L.put(212, 15, "w")
    L.finish(222)
    L.room(245, coin_rows=[(5, 3, 26), (8, 3, 26)], exit_at=270)
    L.put(250, 12, "??D??M")
    return L


# --- the second round through the desert (101-119): longer pits, enemies in groups,
# moving platforms over pits, trampolines to high roads and hidden areas more often.

def pyramid(L, x0, height, ch="#"):
    """A stepped pyramid of sandstone: `height` steps up, a two-wide peak, and
    as many down; returns the column after it."""
    x = L.stairs(x0, height, ch=ch)
    L.fill(x, x + 2, TOP - height, TOP, ch)
    return L.stairs(x + 2, height, up=False, ch=ch)


@level
def L101():
    L = Level(101, "the dunes again: pits a tile wider than the first time, each with its arc of coins, and crabs now walk in pairs.", 180)
    L.ground(0, 180)
    L.start()
    L.put(6, 15, ":.;")
    L.coins(10, 12, 5)
    L.put(18, 12, "?M?")
    L.pit(26, 29); L.arc(25, 5)
    L.put(36, 15, "k...k")
    L.pit(46, 50); L.arc(45, 6)
    L.put(54, 15, "'")
    L.put(58, 12, "B?BCB")
    L.put(66, 15, "|.k..k.|")
    L.put(82, 15, "K")
    L.pit(88, 92); L.arc(87, 6, y=11)
    L.mesa(96, 104, 2); L.coins(97, 11, 6)
    L.pit(104, 108); L.arc(103, 6, y=11)
    L.put(112, 15, "w")
    L.put(118, 12, "?D?")
    L.put(124, 15, "k..k")
    L.pit(134, 139); L.arc(133, 7, y=11)
    L.put(144, 15, "`")
    L.put(148, 15, "w")
    L.finish(158)
    L.put(155, 15, '"')
    return L


@level
def L102():
    L = Level(102, "worm warrens: banks of sand step up and down, worms wriggle in the dips between them, and a pipe leads to a cellar.",
              205, bonus="under")
    L.ground(0, 175)
    L.start()
    L.coins(8, 12, 3)
    L.mesa(14, 20, 1); L.put(24, 15, "w"); L.mesa(28, 34, 2)
    L.put(29, 10, "?M?")
    L.put(39, 15, "w"); L.mesa(43, 49, 1); L.coins(44, 12, 5)
    L.put(50, 15, "E")
    L.mesa(54, 58, 2); L.mesa(58, 62, 3); L.put(64, 15, "w.w"); L.mesa(69, 73, 3); L.mesa(73, 77, 2)
    L.coins(64, 10, 4)
    L.put(84, 15, "K")
    L.pit(90, 94); L.arc(89, 6)
    L.put(98, 12, "BCBNB")
    L.put(100, 15, "w")
    L.mesa(108, 114, 2); L.put(116, 15, "k"); L.mesa(120, 126, 2); L.put(122, 13, "w")
    L.put(130, 15, "+")
    L.put(134, 15, "w..w")
    L.pit(142, 146); L.arc(141, 6)
    L.finish(154)
    L.room(175, coin_rows=[(6, 3, 24), (10, 3, 24)], exit_at=200)
    L.put(180, 13, "?????..?????")
    return L


@level
def L103():
    L = Level(103, "sandstone pyramids: climb stepped pyramids and leap from their peaks over the cactus hollows between them.", 215)
    L.ground(0, 215)
    L.start()
    L.coins(8, 12, 4)
    x = pyramid(L, 14, 3)
    L.put(x + 2, 15, "c")
    L.coins(16, 10, 4)
    x = pyramid(L, x + 5, 4)
    L.put(x - 6, 8, "?M?")
    L.put(x + 3, 15, "c")
    x = pyramid(L, x + 7, 3)
    L.put(x + 2, 15, "k")
    L.put(x + 8, 15, "K")
    x = pyramid(L, x + 14, 5)
    L.coins(x - 8, TOP - 7, 4)
    L.put(x + 3, 15, "c"); L.put(x + 7, 15, "^^")
    L.pit(x + 10, x + 14); L.arc(x + 9, 6)
    x = pyramid(L, x + 17, 4)
    L.put(x + 5, 12, "B?B")
    L.put(x + 10, 15, "w")
    x = pyramid(L, x + 15, 6)
    L.put(x - 9, TOP - 10, "?D?")
    L.put(x + 3, 15, "c")
    L.finish(x + 12)
    return L


@level
def L104():
    L = Level(104, "ferries over the wadi: rafts slide back and forth over riverbeds too wide to jump, crabs wait on every bank.",
              235, bonus="water", legend={"~": "platform platform_horizontal 9", "=": "platform platform_horizontal 12"})
    L.ground(0, 205)
    L.start()
    L.coins(8, 12, 4)
    L.put(15, 12, "?M?")
    L.pit(24, 36); L.put(24, TOP, "~"); L.coins(27, 12, 7)
    L.put(40, 15, "k")
    L.put(46, 15, "E")
    L.mesa(50, 56, 2); L.put(53, 13, "k")
    L.pit(56, 72); L.put(56, TOP - 2, "="); L.coins(58, 10, 12)
    L.mesa(72, 76, 2)
    L.put(80, 12, "BCB")
    L.put(86, 15, "K")
    L.put(92, 15, "k..k")
    L.pit(100, 112); L.put(100, TOP - 1, "~"); L.coins(102, 11, 8)
    L.put(116, 15, "+")
    L.put(120, 15, "|..k..k...|")
    L.pit(134, 150); L.put(134, TOP, "="); L.coins(136, 12, 12)
    L.put(154, 12, "?D?")
    L.put(160, 15, "w")
    L.finish(182)
    L.room(205, coin_rows=[(5, 3, 26), (9, 3, 26)], exit_at=230)
    L.put(212, 12, "a"); L.put(222, 7, "a"); L.put(217, 13, "q")
    return L


@level
def L105():
    L = Level(105, "crumbling dunes: every bridge is sand that gives way, first low over shallow dips, then high over deep pits.", 205)
    L.ground(0, 205)
    L.start()
    L.coins(8, 12, 4)
    L.put(14, 12, "?M?")
    L.pit(22, 26); L.put(22, TOP, "UUUU"); L.coins(22, 14, 4)
    L.put(30, 15, "w")
    L.pit(36, 42); L.put(36, TOP, "UUUUUU")
    L.put(46, 15, "k")
    L.mesa(52, 58, 2); L.pit(58, 66); L.put(58, TOP - 2, "UUUUUUUU"); L.coins(58, TOP - 4, 8); L.mesa(66, 70, 2)
    L.put(76, 12, "BCB")
    L.put(84, 15, "K")
    L.mesa(90, 94, 3); L.pit(94, 104); L.put(94, TOP - 3, "UUUUUUUUUU"); L.mesa(104, 108, 3)
    L.coins(96, TOP - 6, 6)
    L.put(112, 15, "k")
    L.pit(118, 130)
    L.put(118, TOP, "UUU"); L.put(122, TOP - 2, "UUUU"); L.put(127, TOP, "UUU")
    L.coins(122, TOP - 4, 4)
    L.put(134, 15, "w")
    L.mesa(138, 142, 4); L.pit(142, 152); L.put(142, TOP - 4, "UUUUUUUUUU"); L.mesa(152, 156, 4)
    L.put(145, TOP - 8, "?D?")
    L.stairs(156, 4, up=False)
    L.finish(178)
    return L


@level
def L106():
    L = Level(106, "vultures: birds circle and dive over the gaps, so time each jump to pass under or stomp them; a balloon leads up.",
              235, bonus="cloud")
    L.ground(0, 200)
    L.start()
    L.coins(8, 12, 4)
    L.put(16, 12, "?M?")
    L.put(24, 11, "b")
    L.pit(30, 34); L.arc(29, 6)
    L.put(38, 9, "v")
    L.mesa(44, 50, 2); L.put(47, 10, "b")
    L.pit(50, 54)
    L.mesa(54, 58, 2)
    L.put(62, 15, "k")
    L.put(68, 11, "L")
    L.put(76, 10, "v"); L.put(82, 12, "b")
    L.put(90, 15, "K")
    L.put(96, 15, "}")
    L.pit(102, 106); L.put(103, 9, "v"); L.arc(101, 6)
    L.put(112, 12, "BCB")
    L.put(118, 11, "b")
    L.pit(124, 128); L.arc(123, 6)
    L.put(132, 10, "v"); L.put(138, 15, "w")
    L.mesa(142, 148, 2); L.put(146, 9, "b")
    L.pit(148, 153); L.put(150, 9, "v")
    L.mesa(153, 157, 2)
    L.put(162, 12, "?D?")
    L.finish(176)
    L.clouds(200)
    L.coins(206, 10, 24)
    L.put(211, 7, "?.?.?.?")
    return L


@level
def L107():
    L = Level(107, "trampoline canyon: the canyon floor is all spikes and crabs; trampolines on each mesa throw you to the next.", 225)
    L.ground(0, 225)
    L.start()
    L.coins(8, 12, 4)
    L.put(14, 12, "B?B")
    L.put(22, 15, "T")
    L.mesa(26, 34, 4); L.coins(26, 9, 8)
    L.put(34, 15, "^^^.k.^^^")
    L.put(31, 11, "T")
    L.mesa(43, 50, 5); L.coins(43, 8, 7)
    L.put(50, 15, "^^.k..^^")
    L.mesa(58, 64, 3)
    L.put(66, 12, "?M?")
    L.put(72, 15, "K")
    L.put(78, 15, "T")
    L.mesa(82, 88, 5); L.put(86, 10, "T"); L.coins(82, 7, 6)
    L.put(88, 15, "^^^^")
    L.shelf(92, 100, 6); L.coins(92, 4, 8)
    L.put(92, 15, "k...k...")
    L.mesa(100, 106, 5)
    L.put(106, 15, "^^^^")
    L.stairs(110, 3, up=False)
    L.put(118, 15, "w")
    L.put(124, 15, "T")
    L.shelf(128, 140, 9); L.coins(128, 7, 12); L.put(133, 8, "w")
    L.put(128, 15, "^^..k...^^^^")
    L.put(146, 12, "?*?")
    L.put(154, 15, "T")
    L.shelf(158, 164, 10); L.shelf(167, 173, 8); L.shelf(176, 182, 10)
    L.coins(158, 8, 6); L.coins(167, 6, 6); L.coins(176, 8, 6)
    L.put(160, 15, "^^^"); L.put(168, 15, "k..^^"); L.put(177, 15, "^^^")
    L.finish(198)
    return L


@level
def L108():
    L = Level(108, "the cave of threads: spiders hang from rock roofs over a path of low steps and pits; a pipe drops to a cellar.",
              240, bonus="under")
    L.ground(0, 210)
    L.start()
    L.coins(8, 12, 3)
    L.fill(14, 24, 5, 7); L.put(19, 7, "p")
    L.put(26, 12, "?M?")
    L.mesa(32, 36, 1); L.fill(30, 42, 4, 6); L.put(34, 6, "p"); L.put(39, 6, "p")
    L.pit(36, 40); L.mesa(40, 44, 1)
    L.put(48, 15, "k")
    L.put(54, 15, "E")
    L.fill(60, 80, 5, 7); L.put(63, 7, "p"); L.put(69, 7, "p"); L.put(75, 7, "p")
    L.put(66, 15, "w"); L.coins(61, 12, 18)
    L.pit(82, 86); L.arc(81, 6)
    L.put(90, 15, "K")
    L.put(96, 12, "BNB")
    L.mesa(102, 106, 1); L.mesa(106, 110, 2); L.pit(110, 113); L.mesa(113, 117, 2); L.mesa(117, 121, 1)
    L.fill(100, 124, 2, 4); L.put(104, 4, "p"); L.put(111, 4, "p"); L.put(118, 4, "p")
    L.coins(106, 11, 4); L.coins(113, 11, 4)
    L.put(126, 15, "+")
    L.put(130, 15, "|..k..k..|")
    L.fill(140, 156, 5, 7); L.put(143, 7, "p"); L.put(148, 7, "p"); L.put(153, 7, "p")
    L.put(146, 15, "^^")
    L.pit(160, 164); L.arc(159, 6)
    L.put(168, 12, "?D?")
    L.finish(186)
    L.room(210, coin_rows=[(5, 3, 26), (8, 3, 26), (11, 3, 26)], exit_at=235)
    L.put(214, 13, "?.?.?.?")
    return L


@level
def L109():
    L = Level(109, "sinking rafts: rafts that drop once you stand on them and rafts that zigzag, over a chain of bottomless holes.",
              230, bonus="water")
    L.ground(0, 200)
    L.start()
    L.coins(8, 12, 4)
    L.put(15, 12, "?M?")
    L.pit(22, 30); L.put(24, TOP - 2, "%"); L.coins(24, 11, 2)
    L.put(34, 15, "w")
    L.pit(40, 52); L.put(41, TOP - 1, "&"); L.coins(42, 10, 8)
    L.put(56, 15, "E")
    L.put(62, 15, "k")
    L.pit(68, 82); L.put(70, TOP - 2, "%"); L.put(75, TOP - 3, "%"); L.coins(70, 10, 2); L.coins(75, 9, 2)
    L.put(86, 15, "K")
    L.put(92, 12, "BCBCB")
    L.put(98, 15, "+")
    L.put(102, 15, "|.k..k.|")
    L.pit(114, 130); L.put(115, TOP - 1, "&"); L.put(123, TOP - 2, "%"); L.coins(116, 9, 6)
    L.put(134, 15, "w")
    L.put(140, 12, "?*?")
    L.pit(148, 160); L.put(150, TOP - 2, "%"); L.put(155, TOP - 2, "%")
    L.put(164, 15, "k")
    L.finish(176)
    L.room(200, coin_rows=[(5, 3, 26), (9, 3, 26)], exit_at=225)
    L.put(206, 12, "a"); L.put(214, 7, "m"); L.put(220, 11, "q")
    return L


@level
def L110():
    L = Level(110, "the sun temple: a low stone roof over pits of leaping fire, saws on the steps, chains turning under posts, blocks that drop.",
              225, look="castle", legend={"~": "platform platform_horizontal 7", "=": "platform platform_horizontal 10"})
    L.ground(0, 225)
    L.fill(0, 225, 0, 2)
    L.start()
    L.coins(8, 12, 4)
    L.put(14, 12, "?M?")
    L.pit(22, 25); L.put(23, 17, "r"); L.arc(21, 5)
    L.pit(30, 33); L.put(31, 17, "r"); L.arc(29, 5)
    L.fill(38, 40, 2, 8); L.put(38, 8, "h")
    L.put(44, 3, "l"); L.put(49, 3, "l"); L.coins(43, 13, 8)
    L.stairs(56, 3); L.ground(59, 64, TOP - 3); L.put(61, 9, "z"); L.stairs(64, 3, up=False)
    L.put(70, 12, "BCB")
    L.pit(76, 88); L.put(76, TOP - 1, "~"); L.put(80, 17, "r"); L.put(85, 17, "r"); L.coins(78, 11, 8)
    L.put(94, 15, "K")
    L.put(100, 15, "^^"); L.put(106, 15, "^^")
    L.put(103, 3, "l")
    L.fill(112, 114, 2, 7); L.put(112, 7, "j")
    L.put(120, 12, "?*?")
    L.pit(128, 144); L.put(128, TOP - 2, "="); L.put(133, 17, "r"); L.put(139, 17, "r"); L.coins(130, 10, 12)
    L.put(150, 9, "z")
    L.put(156, 3, "l"); L.put(160, 3, "l")
    L.pit(166, 170); L.put(167, 17, "r"); L.arc(165, 6)
    L.fill(174, 176, 2, 8); L.put(174, 8, "h")
    L.put(182, 15, "^^")
    L.finish(195)
    return L


@level
def L111():
    L = Level(111, "the wind pumps: planks turning on their hubs carry you over chasms, a big wheel first, then small ones in pairs.",
              245, bonus="cloud")
    L.ground(0, 210)
    L.start()
    L.coins(8, 12, 4)
    L.put(15, 12, "?M?")
    L.put(22, 15, "k")
    L.pit(30, 40); L.put(34, 13, "Q"); L.coins(31, 8, 8)
    L.put(46, 15, "w")
    L.put(52, 11, "L")
    L.pit(60, 70); L.put(63, 13, "O"); L.put(67, 12, "O")
    L.put(76, 15, "}")
    L.put(84, 15, "K")
    L.put(90, 10, "b")
    L.put(96, 12, "BCB")
    L.pit(102, 118); L.put(106, 13, "Q"); L.put(113, 13, "O"); L.coins(104, 8, 12)
    L.put(123, 15, "|...k...k.|")
    L.mesa(136, 142, 2); L.pit(142, 154); L.put(144, 12, "O"); L.put(150, 12, "O"); L.mesa(154, 160, 2)
    L.coins(144, 7, 10)
    L.put(164, 12, "?D?")
    L.put(168, 15, "w")
    L.finish(185)
    L.clouds(210)
    L.coins(216, 10, 24)
    L.put(220, 7, "?..D..?")
    return L


@level
def L112():
    L = Level(112, "the bazaar: rows of bricks at two heights, coin bricks and a star brick, and hidden blocks that step up to the top row.",
              220, bonus="under")
    L.ground(0, 190)
    L.start()
    L.coins(8, 12, 3)
    L.put(14, 12, "BBCBB")
    L.put(22, 12, "GGNGG"); L.put(22, 8, "GCGCG")
    L.put(26, 15, "w")
    L.put(34, 12, "H"); L.put(37, 10, "H"); L.put(40, 8, "B?BBRBB?B")
    L.coins(40, 6, 9)
    L.put(46, 15, "k")
    L.pit(54, 58); L.arc(53, 6)
    L.put(62, 15, "E")
    L.put(66, 12, "?M?C?")
    L.put(76, 12, "GGGGGG"); L.put(76, 8, "GCGCGC"); L.put(79, 15, "w")
    L.put(88, 15, "K")
    L.put(94, 12, "BBBB"); L.put(98, 11, "J"); L.put(100, 12, "BBBB")
    L.put(96, 15, "k")
    L.put(108, 15, "+")
    L.put(112, 12, "U.U.U")
    L.put(120, 15, "|..w..k..|")
    L.put(120, 12, "BCBCBCBCBC"); L.put(122, 8, "G.D.G")
    L.pit(134, 138); L.arc(133, 6)
    L.put(142, 11, "H..H..H")
    L.put(152, 12, "GGCGG")
    L.finish(166)
    L.room(190, coin_rows=[(4, 3, 24), (7, 3, 24)], exit_at=215)
    L.put(194, 11, "CCCCC.CCCCC.CCCCC")
    return L


@level
def L113():
    L = Level(113, "cactus stairs: staircases climb and drop, cacti rise on the landings and spikes wait at the foot of each flight.", 230)
    L.ground(0, 230)
    L.start()
    L.coins(8, 12, 3)
    L.put(14, 12, "?M?")
    x = L.stairs(20, 3, step=2)
    L.ground(x, x + 6, TOP - 3); L.put(x + 3, TOP - 4, "c")
    x = L.stairs(x + 6, 3, up=False, step=2)
    L.put(x, 15, "^^"); L.put(x + 5, 15, "w")
    x = L.stairs(x + 10, 4, step=2)
    L.ground(x, x + 8, TOP - 4); L.put(x + 2, TOP - 5, "c"); L.put(x + 6, TOP - 5, "c"); L.coins(x, TOP - 7, 8)
    x = L.stairs(x + 8, 4, up=False, step=2)
    L.put(x, 15, "^^^")
    L.put(x + 8, 15, "K")
    L.put(x + 14, 12, "BCB")
    x = L.stairs(x + 20, 5, step=2)
    L.ground(x, x + 5, TOP - 5); L.put(x + 2, TOP - 6, "c")
    L.pit(x + 5, x + 9); L.arc(x + 4, 6, y=TOP - 8)
    L.ground(x + 9, x + 14, TOP - 5); L.put(x + 10, TOP - 9, "?*?")
    x = L.stairs(x + 14, 5, up=False, step=2)
    L.put(x, 15, "^^"); L.put(x + 6, 15, "k")
    x = L.stairs(x + 12, 3)
    L.ground(x, x + 4, TOP - 3); L.put(x + 1, TOP - 4, "c")
    x = L.stairs(x + 4, 3, up=False)
    L.put(x, 15, "^^^"); L.put(x + 6, 15, "c")
    L.put(x + 10, 12, "?D?")
    L.finish(x + 20)
    return L


@level
def L114():
    L = Level(114, "the lift shafts: lifts rise and sink up the faces of tall mesas and down into the gorges between them.",
              245, bonus="water")
    L.ground(0, 215)
    L.start()
    L.coins(8, 12, 4)
    L.put(15, 12, "?M?")
    L.pit(22, 30); L.put(25, TOP, "!"); L.coins(25, 9, 3)
    L.mesa(30, 38, 2); L.put(34, 13, "k")
    L.pit(38, 42); L.mesa(42, 48, 5); L.put(39, TOP, "!")
    L.coins(42, 8, 6)
    L.stairs(48, 5, up=False)
    L.put(56, 15, "E")
    L.put(62, 15, "w")
    L.mesa(68, 74, 4); L.pit(74, 79); L.put(74, 2, "V"); L.mesa(79, 86, 4)
    L.coins(80, 9, 5)
    L.stairs(86, 4, up=False)
    L.put(94, 15, "K")
    L.put(100, 12, "BCBNB")
    L.put(106, 15, "+")
    L.pit(112, 126); L.put(114, TOP, "!"); L.put(120, TOP, "!"); L.coins(114, 8, 3); L.coins(120, 8, 3)
    L.put(130, 15, "|.k..k.|")
    L.mesa(142, 148, 3); L.pit(148, 160); L.put(150, TOP - 2, "!"); L.put(155, TOP - 3, "!"); L.mesa(160, 166, 3)
    L.put(170, 12, "?D?")
    L.finish(190)
    L.room(215, coin_rows=[(5, 3, 26), (8, 3, 26), (12, 3, 26)], exit_at=240)
    L.put(222, 10, "a"); L.put(232, 6, "a"); L.put(228, 13, "m")
    return L


@level
def L115():
    L = Level(115, "shells and claws: stomp a tortoise and kick its shell into crab squads fenced between posts.", 235, bonus="under")
    L.ground(0, 205)
    L.start()
    L.coins(8, 12, 3)
    L.put(16, 15, "t")
    L.put(24, 15, "|...k.k...|")
    L.put(38, 12, "?M?")
    L.put(44, 15, "t")
    L.put(50, 15, "|....k..k..k..|")
    L.pit(68, 72); L.arc(67, 6)
    L.put(76, 15, "E")
    L.mesa(80, 90, 2); L.put(87, 13, "t")
    L.put(93, 15, "|..k...k..|")
    L.put(106, 15, "K")
    L.put(112, 12, "BCBNB")
    L.put(114, 15, "t")
    L.put(110, 15, "+")  # short of the tortoise, so its shell has a clear run at the crabs
    L.put(126, 15, "|...t..k..k.k...|")
    L.pit(146, 150); L.arc(145, 6)
    L.put(154, 12, "?*?")
    L.put(160, 15, "w..w")
    L.finish(180)
    L.room(205, coin_rows=[(5, 3, 26), (8, 3, 26), (11, 3, 26)], exit_at=230)
    L.put(210, 12, "D.D.D")
    return L


@level
def L116():
    L = Level(116, "the dry sea: a long sunken basin crossed on every kind of moving platform, resting on sandbars, a checkpoint midway.",
              265, legend={"~": "platform platform_horizontal 8"})
    L.ground(0, 265)
    L.start()
    L.coins(8, 12, 4)
    L.put(14, 12, "?M?")
    L.put(22, 15, "k")
    L.pit(30, 128)
    L.put(30, TOP, "~"); L.coins(32, 12, 6)
    L.shelf(41, 44, TOP, 2)
    L.put(47, TOP - 1, "&"); L.coins(48, 10, 6)
    L.shelf(55, 58, TOP - 1, 2)
    L.put(61, 13, "O")
    L.shelf(67, 70, TOP - 1, 2)
    L.put(73, TOP, "!"); L.coins(73, 9, 3)
    L.ground(78, 92, TOP - 1); L.put(85, TOP - 2, "K"); L.put(81, 11, "BCB"); L.put(88, TOP - 2, "w")
    L.put(93, TOP - 2, "%"); L.put(98, TOP - 2, "%")
    L.shelf(102, 105, TOP - 2, 2)
    L.put(108, 13, "Q"); L.coins(107, 8, 6)
    L.shelf(114, 117, TOP - 1, 2)
    L.put(120, TOP - 1, "~")
    L.ground(128, 265)
    L.put(132, 15, "w")
    L.put(138, 12, "?*?")
    L.pit(146, 158); L.put(147, TOP - 1, "&")
    L.put(164, 15, "|..k...k..|")
    L.pit(178, 182); L.arc(177, 6)
    L.put(186, 12, "B?BDB")
    L.put(193, 15, "|...k..|")
    L.pit(202, 214); L.put(204, TOP - 2, "%"); L.put(209, TOP - 2, "%")
    L.finish(232)
    return L


@level
def L117():
    L = Level(117, "the swarm: birds and diving vultures fill the sky above crumbling bridges and patches of spikes; a balloon leads up.",
              245, bonus="cloud")
    L.ground(0, 210)
    L.start()
    L.coins(8, 12, 4)
    L.put(15, 12, "?M?")
    L.put(22, 11, "b")
    L.pit(28, 33); L.put(28, TOP, "UUUUU"); L.put(30, 9, "v")
    L.put(38, 15, "^^"); L.put(40, 11, "b")
    L.put(46, 15, "k")
    L.put(52, 11, "L")
    L.pit(58, 66); L.put(58, TOP - 1, "UUUUUUUU"); L.put(60, 9, "b"); L.put(64, 8, "v"); L.coins(58, 12, 8)
    L.put(70, 15, "^^^")
    L.put(76, 15, "}")
    L.put(84, 15, "K")
    L.put(90, 12, "BCB")
    L.put(96, 10, "v"); L.put(100, 12, "b")
    L.pit(106, 116); L.put(106, TOP, "UUU"); L.put(110, TOP - 2, "UU"); L.put(113, TOP, "UUU")
    L.put(120, 15, "^^"); L.put(124, 11, "b"); L.put(126, 15, "w")
    L.mesa(132, 136, 3); L.pit(136, 146); L.put(136, TOP - 3, "UUUUUUUUUU"); L.put(141, 7, "v"); L.mesa(146, 150, 3)
    L.coins(138, 10, 6)
    L.stairs(150, 3, up=False)
    L.put(158, 15, "^^^"); L.put(160, 11, "b")
    L.put(166, 12, "?D?")
    L.finish(184)
    L.clouds(210)
    L.coins(216, 10, 24)
    L.coins(218, 6, 6); L.coins(230, 6, 6)
    L.put(225, 8, "?*?")
    return L


@level
def L118():
    L = Level(118, "the high mesa: trampolines and lifts to a long road on the clifftops, above a floor of spikes, cacti and crabs.",
              250, bonus="water")
    L.ground(0, 220)
    L.start()
    L.coins(8, 12, 3)
    L.put(14, 12, "?M?")
    L.put(22, 15, "T")
    L.mesa(26, 34, 4); L.coins(26, 9, 8); L.put(30, 11, "k")
    L.put(34, 15, "^^^^")
    L.shelf(38, 48, 10); L.put(43, 9, "w"); L.coins(38, 8, 10)
    L.put(38, 15, "c...^^^.c.")
    L.mesa(48, 54, 4)
    L.stairs(54, 4, up=False)
    L.put(60, 15, "E")
    L.put(64, 15, "k")
    L.mesa(68, 74, 3); L.pit(74, 78); L.put(75, TOP - 3, "!"); L.mesa(78, 84, 5); L.coins(78, 8, 6)
    L.put(84, 15, "^^^^^^")
    L.shelf(84, 98, 8); L.put(90, 7, "k"); L.coins(85, 6, 12)
    L.mesa(98, 104, 5)
    L.stairs(104, 5, up=False)
    L.put(114, 15, "K")
    L.put(120, 12, "BNBCB")
    L.put(128, 15, "+")
    L.put(132, 15, "T")
    L.shelf(136, 144, 9); L.shelf(147, 155, 9); L.shelf(158, 166, 9)
    L.coins(136, 7, 8); L.coins(147, 7, 8); L.coins(158, 7, 8)
    L.put(150, 5, "?C?")
    L.put(136, 15, "^^^.c..^^^^.....c...^^^.....c...^^")
    L.put(172, 12, "?D?")
    L.put(180, 15, "w")
    L.finish(196)
    L.room(220, coin_rows=[(5, 3, 26), (8, 3, 26), (12, 3, 26)], exit_at=245)
    L.put(226, 10, "a"); L.put(236, 7, "q"); L.put(232, 12, "m")
    return L


@level
def L119():
    L = Level(119, "the road to the second fortress: crab squads, rising cacti, sinking rafts, turning planks, crumbling bridges and spikes.",
              280, bonus="under", legend={"~": "platform platform_horizontal 9"})
    L.ground(0, 250)
    L.start()
    L.coins(8, 12, 3)
    L.put(14, 12, "?M?")
    L.put(20, 15, "|..k..k..|")
    L.pit(34, 40); L.put(34, TOP, "UUUUUU")
    L.put(44, 15, "c"); L.put(50, 15, "^^^"); L.put(56, 15, "c")
    L.pit(62, 75); L.put(62, TOP - 1, "~"); L.coins(64, 11, 8)
    L.put(78, 10, "v")
    L.put(84, 15, "E")
    L.pit(90, 100); L.put(93, 13, "O"); L.coins(91, 9, 6)
    L.put(104, 15, "t")
    L.put(112, 15, "K")
    L.put(118, 12, "BNBCB")
    L.put(126, 15, "+")
    L.put(130, 15, "|..t..k..k..|")
    L.pit(146, 158); L.put(148, TOP - 2, "%"); L.put(153, TOP - 2, "%")
    L.put(162, 15, "^^"); L.put(166, 15, "c"); L.put(170, 15, "^^")
    L.put(176, 11, "b")
    L.put(182, 12, "?*?")
    L.put(188, 15, "T"); L.shelf(192, 200, 9); L.coins(192, 7, 8); L.put(194, 15, "^^^^")
    L.pit(204, 209); L.put(204, TOP, "UUUUU")
    L.put(212, 15, "w")
    L.finish(226)
    L.room(250, coin_rows=[(5, 3, 26), (8, 3, 26)], exit_at=275)
    L.put(255, 12, "??D??M")
    return L


def main(argv):
    wanted = [int(a) for a in argv] or sorted(LEVELS)
    for n in wanted:
        print(LEVELS[n]().write())


if __name__ == "__main__":
    main(sys.argv[1:])
