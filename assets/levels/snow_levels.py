#!/usr/bin/env python3
"""The snow world's levels (41-59), drawn with a few words instead of 18 rows of text.

Run it from anywhere: it rewrites assets/levels/level041.txt ... level059.txt beside
itself (or, with `--out DIR`, writes them there); then `ninja -C build levels` turns
them into maps. Each level below is its own
function, laid out column by column by hand: nothing here is random, the helpers only
save counting dots.

Heights are in tiles above the ordinary ground: height 0 is the row a walker stands
in, so `at(x, 3, "?")` puts a bonus block three tiles up, where a small player's head
reaches it from the ground.
"""
import os
import sys

ROWS = 18

# Extra scenery pieces of the look (the tileset's two-tile bush, the fence run and the
# look's special piece: a snowman in the snow, a torch in the castle).
EXTRA_LEGEND = [
    "( = tile bush_left",
    ") = tile bush_right",
    "[ = tile fence_left",
    "_ = tile fence_mid",
    "] = tile fence_right",
    "~ = tile special",
    "< = platform platform_horizontal 9",
    "> = platform platform_horizontal 4",
]


class Level:
    def __init__(self, number, idea, width, look="snow", bonus=None):
        self.number, self.idea, self.look, self.bonus = number, idea, look, bonus
        self.width = width          # the playable part; a bonus room goes to its right
        self.top = [0] * width      # ground height per column, None for a pit
        self.cells = {}             # (x, row) -> character, laid over the ground
        self.room = None

    # --- ground -------------------------------------------------------------------------
    def ground(self, a, b, h=0):
        """Columns a..b-1 get ground whose top is h tiles above the ordinary ground."""
        for x in range(a, b):
            self.top[x] = h

    def pit(self, a, b):
        for x in range(a, b):
            self.top[x] = None

    def solid(self, a, b, h0, h1, ch="#"):
        """A floating solid (or a run of anything) from height h0 up to h1 inclusive."""
        for x in range(a, b):
            for h in range(h0, h1 + 1):
                self.cells[(x, 15 - h)] = ch

    # --- things -------------------------------------------------------------------------
    def at(self, x, h, text):
        """Writes text to the right from column x at height h; '.' leaves a cell alone."""
        for i, c in enumerate(text):
            if c != " ":
                self.cells[(x + i, 15 - h)] = c

    def coins(self, x, h, n, step=1):
        for i in range(n):
            self.cells[(x + i * step, 15 - h)] = "o"

    def arc(self, x, h, n):
        """An arch of coins over a jump: up two tiles and down again."""
        ups = [0, 1, 2, 2, 1, 0] if n == 6 else [min(i, n - 1 - i, 2) for i in range(n)]
        for i in range(n):
            self.cells[(x + i, 15 - h - ups[i])] = "o"

    def finish(self, x):
        self.at(x, 0, "F")

    # --- the hidden room ----------------------------------------------------------------
    def bonus_room(self, art, width=36):
        """A room to the right of the level: `art` lists its inner rows from the ceiling
        down to the floor (rows 2..15), each up to width-2 characters."""
        self.room = (width, art)

    # --- writing ------------------------------------------------------------------------
    def rows(self):
        total = self.width + (self.room[0] if self.room else 0)
        grid = [["."] * total for _ in range(ROWS)]
        for x, t in enumerate(self.top):
            if t is None:
                continue
            for r in range(16 - t, ROWS):
                grid[r][x] = "#"
        for (x, r), c in self.cells.items():
            if not (0 <= x < self.width and 0 <= r < ROWS):
                raise SystemExit(f"level {self.number}: cell ({x}, row {r}) is outside the level")
            grid[r][x] = c
        if self.room:
            w, art = self.room
            x0 = self.width
            for r in range(ROWS):
                for x in range(x0, x0 + w):
                    edge = r < 2 or r >= 16 or x == x0 or x == x0 + w - 1
                    if self.bonus == "cloud":
                        edge = r >= 16 and x > x0
                    grid[r][x] = "#" if edge else "."
            grid[0][x0] = "$"
            if len(art) != 14:
                raise SystemExit(f"level {self.number}: the room needs 14 rows of art, has {len(art)}")
            for i, line in enumerate(art):
                if len(line) > w - 2:
                    raise SystemExit(f"level {self.number}: room row {i} is wider than the room")
                for j, c in enumerate(line):
                    if c != " ":
                        grid[2 + i][x0 + 1 + j] = c
        return ["".join(r) for r in grid]

    def text(self):
        out = [f"# Level {self.number}: {self.idea}",
               "# Written by assets/levels/snow_levels.py: change the level there and run it again.",
               f"look: {self.look}"]
        if self.bonus:
            out.append(f"bonus: {self.bonus}")
        out.append("legend:")
        out += ["  " + l for l in EXTRA_LEGEND]
        out.append("map:")
        out += self.rows()
        return "\n".join(out) + "\n"


LEVELS = []


def level(fn):
    LEVELS.append(fn)
    return fn


def write_levels(levels, args):
    # SCRIPT [--out DIR] [N ...]: every level, or only those numbered, into DIR (by
    # default the folder the scripts live in). The other snow and lava scripts use it too.
    out = os.path.dirname(os.path.abspath(__file__))
    if args[:1] == ["--out"] and len(args) >= 2:
        out, args = args[1], args[2:]
    wanted = {int(a) for a in args}
    for fn in levels:
        lv = fn()
        if wanted and lv.number not in wanted:
            continue
        path = os.path.join(out, f"level{lv.number:03d}.txt")
        with open(path, "w") as f:
            f.write(lv.text())
        print(path)


def main():
    write_levels(LEVELS, sys.argv[1:])


# =====================================================================================
# The levels
# =====================================================================================

@level
def level41():
    L = Level(41, "the first snowfield, where wide, friendly gaps and lone snowmen teach the jump.",
              170, bonus="under")
    L.at(2, 0, '"P.~')
    L.coins(10, 2, 5)
    L.at(18, 3, "?M?")
    # Gap one: four tiles, coins showing the arc.
    L.pit(26, 30)
    L.arc(25, 1, 6)
    L.at(36, 0, "n")
    L.coins(40, 1, 4)
    L.pit(48, 53)
    L.arc(47, 1, 7)
    L.at(56, 0, ":")
    L.at(60, 3, "B?B?B")
    L.coins(60, 7, 5)
    L.ground(70, 76, 2)
    L.at(72, 2, "w")
    L.pit(80, 86)
    L.arc(79, 1, 8)
    L.at(88, 0, "K")
    L.at(94, 0, "n")
    L.coins(96, 1, 6)
    L.at(104, 0, "E")
    L.ground(110, 114, 3)
    L.ground(114, 118, 1)
    L.pit(121, 127)
    L.arc(120, 1, 8)
    L.at(131, 3, "?*?")
    L.at(136, 0, "+")
    L.at(139, 0, "n.([_])")
    L.finish(152)
    L.at(156, 0, "~")
    L.bonus_room([
        "",
        "..@",
        "",
        "",
        "....oooooooooooooooooooooooo",
        "",
        "....oooooooooooooooooooooooo",
        "",
        "....??????.......DD",
        "",
        "",
        "",
        "",
        "...............................x",
    ])
    return L


@level
def level42():
    L = Level(42, "frozen ponds: a fish waits under every hole in the ice, so time the leap over it.",
              180, bonus="water")
    L.at(2, 0, "P..;")
    L.coins(9, 1, 3)
    # The first hole is short and its fish shows itself before the player reaches it.
    L.pit(16, 19)
    L.at(17, 0, "i")
    L.arc(15, 1, 5)
    L.at(24, 3, "?")
    L.at(28, 0, "~")
    L.pit(33, 37)
    L.at(35, 0, "i")
    L.coins(33, 4, 4)
    L.at(42, 0, "s")
    L.at(46, 3, "B?BM")
    L.pit(54, 59)
    L.at(55, 0, "i")
    L.at(57, 0, "i")
    L.arc(53, 1, 7)
    L.ground(62, 70, 2)
    L.coins(63, 3, 6)
    L.pit(70, 74)
    L.at(72, 0, "i")
    L.ground(74, 80, 2)
    L.at(84, 0, "K")
    L.at(88, 0, "t")
    L.at(92, 0, "E")
    L.pit(98, 104)
    L.at(99, 0, "i")
    L.at(102, 0, "i")
    L.coins(98, 5, 6)
    L.at(108, 3, "?*?")
    L.at(112, 0, "n")
    L.pit(118, 121)
    L.at(119, 0, "i")
    L.pit(124, 128)
    L.at(126, 0, "i")
    L.at(130, 0, "+")
    L.pit(134, 140)
    L.at(135, 0, "i")
    L.at(138, 0, "i")
    L.arc(133, 1, 8)
    L.at(144, 0, "s..[__]")
    L.finish(162)
    L.bonus_room([
        "..@",
        "",
        "......oooo.......oooo.......oooo",
        "",
        "...............a",
        "......m..................m",
        "",
        "...oooooo....oooooo....oooooo",
        "",
        "..........a...........a",
        "",
        "....oooooooooooooooooooooo",
        "",
        "...............................x",
    ])
    return L


@level
def level43():
    L = Level(43, "crumbling ice: ledges of thin ice give way a moment after they are stepped on.",
              190, bonus="under")
    L.at(2, 0, "P.:")
    L.at(10, 3, "?B?")
    # Over safe ground first: a crumbling bridge between two ledges, with coins on it.
    L.ground(18, 22, 3)
    L.solid(22, 30, 2, 2, "U")
    L.coins(22, 3, 8)
    L.ground(30, 34, 3)
    L.at(26, 0, "w")
    L.at(40, 0, "n")
    # A staircase of single crumbling steps up to a coin shelf.
    L.at(46, 2, "U")
    L.at(49, 4, "U")
    L.at(52, 6, "UUUU")
    L.coins(52, 7, 4)
    L.pit(58, 64)
    L.solid(58, 64, -1, -1, "U")
    L.arc(57, 1, 8)
    L.at(68, 0, "s")
    L.at(74, 3, "BNB")
    L.at(84, 0, "K")
    L.ground(90, 96, 2)
    L.solid(96, 104, 1, 1, "U")
    L.ground(104, 110, 2)
    L.at(99, 0, "t")
    L.at(114, 0, "E")
    L.pit(120, 126)
    L.solid(120, 126, -1, -1, "U")
    L.coins(120, 3, 6)
    L.at(130, 0, "n")
    L.at(134, 3, "U?U")
    L.at(137, 3, "UUU")
    L.at(142, 0, "+")
    L.pit(146, 152)
    L.arc(145, 1, 8)
    L.at(155, 0, "g")
    L.solid(158, 164, 4, 4, "U")
    L.coins(158, 5, 6)
    L.finish(172)
    L.bonus_room([
        "",
        "..@",
        "",
        "",
        "...UUUUUU......UUUUUU......UUUU",
        "...oooooo......oooooo......oooo",
        "",
        "",
        ".........UUUUUU......UUUUUU",
        ".........oooooo......oooooo",
        "",
        "...?D?",
        "",
        "...............................x",
    ])
    return L


@level
def level44():
    L = Level(44, "shell terraces: turtles patrol snowy steps, and a kicked shell clears the way down.",
              200, bonus="cloud")
    L.at(2, 0, "P...(")
    L.at(6, 0, ")")
    L.ground(14, 24, 2)
    L.ground(24, 34, 4)
    L.ground(34, 44, 2)
    L.at(28, 4, "t")
    L.coins(25, 6, 8)
    L.at(47, 3, "NBCB")
    L.at(54, 0, "t")
    L.ground(60, 66, 1)
    L.ground(66, 72, 3)
    L.ground(72, 78, 5)
    L.at(74, 5, "t")
    L.ground(78, 84, 3)
    L.ground(84, 90, 1)
    L.at(86, 1, "s")
    L.pit(90, 95)
    L.arc(89, 2, 7)
    L.at(98, 0, "K")
    L.at(103, 3, "?L?")
    L.at(108, 0, "tt")
    L.pit(116, 121)
    L.ground(121, 131, 3)
    L.at(125, 3, "t")
    L.coins(122, 5, 8)
    L.ground(131, 138, 1)
    L.at(142, 3, "BRB")
    L.at(146, 0, "t")
    L.at(150, 0, "}")
    L.ground(154, 160, 2)
    L.ground(160, 166, 4)
    L.ground(166, 172, 2)
    L.at(169, 2, "t")
    L.finish(182)
    L.bonus_room([
        "",
        "..@",
        "",
        "..#####.....oooo",
        "...........######.....oooo",
        "....oooo.............######",
        "...######...................oo",
        "............................##",
        "......oooo........oooo",
        ".....######......######.....{{",
        "............................{{",
        "",
        "",
        "",
    ])
    return L


@level
def level45():
    L = Level(45, "icicle caves: low ice ceilings hang with spikes, so the jumps must stay short.",
              210, bonus="under")
    L.at(2, 0, "P.~")
    L.coins(8, 1, 4)
    # First cave: an overhang of ice from the sky down to height 6, icicles under it.
    L.solid(16, 40, 6, 15)
    L.at(20, 5, "^^...^^...^^...^^")
    L.coins(18, 1, 20)
    L.at(30, 0, "s")
    L.at(44, 3, "?M?")
    L.pit(50, 55)
    L.arc(49, 1, 7)
    L.at(58, 0, "n")
    # Second cave: lower ceiling, a spider hangs where the icicles stop.
    L.solid(64, 96, 5, 15)
    L.at(66, 4, "^^^....^^^^....^^^")
    L.at(61, 1, "p")
    L.coins(66, 1, 28)
    L.at(100, 0, "K")
    L.at(106, 0, "E")
    L.pit(112, 118)
    L.at(114, 0, "i")
    L.arc(111, 1, 8)
    L.ground(122, 128, 2)
    L.at(126, 2, "^")
    L.ground(128, 134, 2)
    L.at(138, 0, "+")
    L.at(140, 1, "p")
    L.solid(142, 168, 6, 15)
    L.at(144, 5, "^^..^^..^^..^^..^^..^^")
    L.at(150, 0, "g")
    L.at(160, 0, "s")
    L.at(172, 3, "B*B")
    L.finish(192)
    L.bonus_room([
        "",
        "..@",
        "",
        "..oooooooooooooooooooooooooooooo",
        "",
        "...^^^^^^.........^^^^^^",
        "",
        "..oooooooooooooooooooooooooooooo",
        "",
        "",
        "......??????..........??????",
        "",
        "",
        "...............................x",
    ])
    return L


@level
def level46():
    L = Level(46, "drifting floes: wide chasms crossed on ice rafts, with birds circling overhead.",
              220, bonus="under")
    L.at(2, 0, "P..;")
    L.at(12, 3, "?M?")
    L.pit(20, 36)
    L.at(21, 1, "-")
    L.coins(24, 4, 8)
    L.at(40, 0, "s")
    L.at(46, 7, "b")
    L.pit(54, 72)
    L.at(55, 1, "<")
    L.coins(58, 5, 10)
    L.at(64, 8, "b")
    L.at(76, 3, "B?B")
    L.at(84, 0, "n")
    L.at(92, 0, "K")
    L.pit(98, 116)
    L.at(99, 2, "-")
    L.at(108, 9, "v")
    L.coins(100, 6, 12)
    L.at(120, 0, "E")
    L.at(124, 0, "t")
    L.pit(130, 146)
    L.at(131, 1, "<")
    L.at(140, 7, "b")
    L.at(150, 0, "+")
    L.at(154, 3, "?*?")
    L.pit(162, 180)
    L.at(163, 1, "-")
    L.at(171, 1, ">")
    L.coins(165, 5, 12)
    L.at(184, 0, "n")
    L.finish(202)
    L.bonus_room([
        "",
        "..@",
        "",
        "",
        "...oooo....oooo....oooo....oooo",
        "...####....####....####....####",
        "",
        "",
        ".......oooo....oooo....oooo",
        ".......####....####....####",
        "",
        "",
        "..D...........?*?",
        "...............................x",
    ])
    return L


@level
def level47():
    L = Level(47, "snowman batteries: cannons stand on the ledges ahead, so climb in the cover of the walls.",
              200, bonus="water")
    L.at(2, 0, "P.~")
    L.at(10, 3, "?M?")
    L.at(20, 0, "n")
    L.ground(26, 28, 2)      # cover
    L.ground(34, 44, 3)
    L.at(42, 3, "n")
    L.coins(35, 5, 6)
    L.ground(50, 52, 3)      # cover
    L.ground(56, 66, 2)
    L.at(64, 2, "n")
    L.at(60, 6, "BRB")
    L.pit(66, 71)
    L.arc(65, 2, 7)
    L.ground(71, 80, 4)
    L.at(78, 4, "n")
    L.at(86, 0, "K")
    L.at(92, 0, "t")
    L.at(96, 3, "B?B")
    L.ground(102, 104, 2)
    L.at(108, 0, "n")
    L.at(112, 0, "n")
    L.at(118, 0, "E")
    L.ground(124, 130, 3)
    L.ground(130, 138, 5)
    L.at(136, 5, "n")
    L.coins(131, 7, 5)
    L.ground(138, 144, 3)
    L.at(148, 0, "+")
    L.pit(152, 157)
    L.arc(151, 1, 7)
    L.at(160, 3, "?C?")
    L.ground(166, 168, 2)
    L.at(172, 0, "n")
    L.finish(182)
    L.bonus_room([
        "..@",
        "",
        "",
        ".....oooooo........oooooo",
        "........m.............m",
        "",
        "...........a......a.......a",
        "",
        "..oooo....oooo....oooo....oooo",
        "",
        "",
        "....m............m.........m",
        "",
        "...............................x",
    ])
    return L


@level
def level48():
    L = Level(48, "spring peaks: trampolines bounce to a high road of coins above the valleys of birds.",
              230, bonus="cloud")
    L.at(2, 0, "P..;")
    L.at(12, 0, "T")
    L.ground(14, 20, 5)
    L.coins(14, 6, 6)
    L.at(24, 4, "v")
    L.at(30, 3, "?M?")
    L.at(38, 0, "s")
    L.at(44, 0, "T")
    L.ground(46, 50, 6)
    L.solid(52, 60, 9, 9, "X")
    L.coins(52, 10, 8)
    L.at(56, 3, "v")
    L.ground(62, 66, 4)
    L.pit(66, 72)
    L.arc(65, 5, 8)
    L.ground(72, 76, 4)
    L.at(84, 0, "K")
    L.at(88, 0, "T")
    L.ground(90, 96, 6)
    L.at(94, 6, "n")
    L.at(100, 8, "b")
    L.at(104, 3, "?L?")
    L.at(112, 0, "tt")
    L.at(120, 0, "T")
    L.ground(122, 128, 5)
    L.at(130, 10, "oooooo")
    L.at(126, 9, "o")
    L.ground(136, 140, 5)
    L.at(132, 3, "v")
    L.pit(140, 148)
    L.at(150, 0, "}")
    L.at(155, 0, "T")
    L.ground(158, 162, 5)
    L.at(164, 7, "b")
    L.ground(166, 170, 3)
    L.at(176, 0, "g")
    L.at(184, 3, "B*B")
    L.finish(212)
    L.bonus_room([
        "..@",
        "",
        "..####......oooooo",
        "...........########......oooo",
        "....oooo.................####",
        "...######......T",
        "..............####.....oooooo",
        "......................########",
        "..oooooo.......oooo..........{{",
        "..######......######.........{{",
        "",
        "",
        "",
        "",
    ])
    return L


@level
def level49():
    L = Level(49, "falling ice and sinking rafts: blocks drop as you pass beneath, rafts sink as you stand.",
              220, bonus="under")
    L.at(2, 0, "P.:")
    L.coins(8, 1, 5)
    L.at(18, 5, "l")
    L.coins(17, 1, 3)
    L.at(26, 3, "?M?")
    L.at(34, 5, "l")
    L.at(38, 5, "l")
    L.pit(46, 58)
    L.at(48, 1, "%")
    L.at(53, 1, "%")
    L.coins(48, 4, 9)
    L.at(62, 0, "s")
    L.at(68, 6, "l..l..l")
    L.coins(68, 1, 7)
    L.at(80, 0, "n")
    L.at(88, 0, "K")
    L.pit(94, 106)
    L.at(96, 1, "%")
    L.at(101, 2, "%")
    L.at(110, 0, "E")
    L.ground(116, 130, 2)
    L.at(118, 7, "l...l...l")
    L.at(124, 2, "t")
    L.pit(134, 146)
    L.at(136, 1, "%")
    L.at(141, 1, "%")
    L.at(144, 0, "i")
    L.at(150, 0, "+")
    L.at(154, 3, "B*B")
    L.at(162, 5, "l.l")
    L.at(170, 0, "g")
    L.finish(202)
    L.bonus_room([
        "",
        "..@",
        "",
        "",
        ".....oooooooooooooooooooooo",
        "",
        "....%.....%.....%.....%",
        "",
        "..oooooooooooooooooooooooooooo",
        "",
        "",
        ".........?????",
        "",
        "...............................x",
    ])
    return L


@level
def level50():
    L = Level(50, "the frost keep: a moat of fireballs, turning chains in the halls and stones that fall on the stairs.",
              240, look="castle")
    L.at(2, 0, "P..~")
    L.coins(8, 1, 4)
    L.at(16, 3, "?M?")
    # The moat: short pits with a fireball each.
    L.pit(24, 28)
    L.at(25, -2, "r")
    L.pit(34, 38)
    L.at(36, -2, "r")
    L.at(44, 0, "t")
    L.at(50, 4, "h")
    L.coins(47, 1, 7)
    L.at(60, 0, "^^")
    L.at(66, 3, "BRB")
    L.ground(74, 78, 2)
    L.ground(78, 82, 4)
    L.at(80, 8, "l")
    L.ground(82, 90, 6)
    L.at(85, 11, "l")
    L.ground(90, 94, 4)
    L.ground(94, 98, 2)
    L.at(104, 0, "K")
    L.at(112, 6, "j")
    L.at(120, 7, "l")
    L.pit(126, 131)
    L.at(128, -2, "r")
    L.at(136, 1, "z")
    L.at(142, 0, "^^^")
    L.arc(140, 1, 7)
    L.at(150, 3, "?D?")
    L.at(158, 4, "h")
    L.at(166, 0, "g")
    L.pit(172, 177)
    L.at(174, -2, "r")
    L.at(182, 1, "z")
    L.at(188, 0, "~.....~")
    L.finish(222)
    return L


@level
def level51():
    L = Level(51, "hedgehog hollows: spiky walkers fill the dips, so take the flower from the blocks and shoot.",
              220, bonus="water")
    L.ground(0, 220, 2)
    L.at(2, 2, "P.;")
    L.at(10, 5, "?M?")
    L.ground(18, 30, 0)
    L.at(24, 0, "g")
    L.coins(19, 3, 10)
    L.at(36, 5, "BMB")
    L.ground(42, 58, 0)
    L.at(46, 0, "g")
    L.at(52, 0, "g")
    L.coins(44, 3, 12)
    L.at(64, 2, "s")
    L.pit(70, 75)
    L.arc(69, 3, 7)
    L.ground(80, 96, 0)
    L.at(84, 0, "ggg")
    L.at(86, 3, "?*?")
    L.at(100, 2, "K")
    L.at(106, 2, "E")
    L.ground(112, 124, 4)
    L.at(118, 4, "g")
    L.ground(128, 148, 0)
    L.at(132, 0, "g.g")
    L.at(142, 0, "gg")
    L.coins(130, 4, 16)
    L.at(152, 2, "+")
    L.at(158, 5, "BCB")
    L.pit(166, 171)
    L.at(168, 1, "i")
    L.ground(176, 190, 0)
    L.at(180, 0, "g.g.g")
    L.ground(196, 220, 0)  # the finish stretch at the ordinary height: the castle stands on it
    L.finish(202)
    L.at(206, 0, "~")
    L.bonus_room([
        "..@",
        "",
        "",
        "....oooooooooo.....oooooooooo",
        "",
        "..........q..............q",
        "",
        "...a.........a.........a",
        "",
        "......m.........m.........m",
        "",
        "...oooooooooooooooooooooooooo",
        "",
        "...............................x",
    ])
    return L


@level
def level52():
    L = Level(52, "the motor gorge: planks turning on their motors carry you over a broken floor.",
              240, bonus="cloud")
    L.at(2, 0, "P..(")
    L.at(6, 0, ")")
    L.at(14, 3, "?M?")
    L.pit(22, 32)
    L.at(24, 2, "O")
    L.coins(24, 6, 6)
    L.at(38, 0, "s")
    L.pit(44, 54)
    L.at(47, 1, "O")
    L.at(58, 0, "n")
    L.ground(64, 70, 3)
    L.pit(70, 80)
    L.at(72, 4, "O")
    L.ground(80, 86, 3)
    L.at(92, 0, "K")
    L.at(98, 3, "?L?")
    L.pit(106, 116)
    L.at(108, 2, "O")
    L.at(110, 9, "b")
    L.at(122, 0, "tt")
    L.at(136, 7, "Q")
    L.coins(134, 14, 6)
    L.at(150, 0, "}")
    L.pit(156, 166)
    L.at(158, 1, "O")
    L.at(162, 0, "i")
    L.at(172, 0, "g")
    L.ground(178, 184, 2)
    L.pit(184, 194)
    L.at(186, 3, "O")
    L.ground(194, 200, 2)
    L.at(204, 3, "B*B")
    L.finish(222)
    L.bonus_room([
        "",
        "..@",
        "",
        "..oooo......oooo......oooo",
        ".######....######....######",
        "",
        "",
        ".......oooo......oooo......oo",
        "......######....######.....{{",
        "...........................{{",
        "",
        "",
        "",
        "",
    ])
    return L


@level
def level53():
    L = Level(53, "ice towers: zigzag lifts and stacked elevators climb from one frozen tower to the next.",
              230, bonus="under")
    L.at(2, 0, "P.:")
    L.at(10, 3, "?M?")
    L.at(18, 0, "&")
    L.ground(22, 28, 5)
    L.coins(22, 6, 6)
    L.at(34, 0, "s")
    L.pit(40, 46)
    L.at(47, 0, "!")
    L.ground(50, 56, 5)
    L.ground(56, 58, 9)
    L.coins(56, 10, 2)
    L.at(54, 5, "n")
    L.at(62, 3, "?C?")
    L.at(70, 0, "V")
    L.ground(74, 80, 6)
    L.coins(74, 7, 6)
    L.at(86, 0, "K")
    L.at(92, 1, "&")
    L.ground(96, 102, 4)
    L.pit(102, 110)
    L.ground(110, 116, 4)
    L.at(120, 0, "E")
    L.at(128, 0, "tt")
    L.pit(136, 144)
    L.at(145, 0, "!")
    L.ground(148, 150, 5)
    L.coins(148, 6, 2)
    L.at(152, 0, "+")  # the way back up: a pipe clear of the column
    L.at(154, 0, "V")
    L.ground(158, 164, 6)
    L.at(162, 6, "n")
    L.ground(164, 170, 3)
    L.at(178, 3, "B*B")
    L.at(190, 0, "g")
    L.finish(212)
    L.bonus_room([
        "",
        "..@",
        "",
        "",
        "...oooooo........oooooo",
        "...######........######",
        "",
        "...........!...........!",
        "",
        ".......oooooooooooooooooooo",
        "",
        "..?D?",
        "",
        "...............................x",
    ])
    return L


@level
def level54():
    L = Level(54, "floe fishing: rafts drift over open water, and fish leap from the holes between the floes.",
              250, bonus="water")
    L.at(2, 0, "P..~")
    L.at(12, 3, "?M?")
    L.pit(20, 34)
    L.at(21, 1, "-")
    L.coins(22, 4, 10)
    L.at(40, 0, "s")
    L.pit(46, 50)
    L.at(48, 0, "i")
    L.at(56, 0, "ss")
    # A raft to a floe, then a fish hole, then another raft.
    L.pit(64, 80)
    L.at(65, 1, "<")
    L.coins(66, 5, 12)
    L.at(82, 0, ":")
    L.pit(88, 92)
    L.at(90, 0, "i")
    L.at(94, 3, "BNB")
    L.at(98, 0, "t")
    L.at(102, 0, "K")
    L.pit(106, 122)
    L.at(107, 2, "<")
    L.at(104, 9, "b")
    L.at(126, 0, "E")
    L.ground(132, 140, 3)
    L.at(138, 3, "n")
    L.pit(140, 156)
    L.at(141, 3, "<")
    L.pit(159, 162)
    L.at(160, 0, "i")
    L.at(166, 0, "+")
    L.at(170, 3, "?*?")
    L.pit(176, 180)
    L.at(178, 0, "i")
    L.pit(184, 188)
    L.at(186, 0, "i")
    L.at(192, 0, "tt")
    L.pit(198, 214)
    L.at(199, 1, "-")
    L.at(207, 1, ">")
    L.coins(200, 5, 12)
    L.pit(218, 221)
    L.at(219, 0, "i")
    L.finish(232)
    L.bonus_room([
        "..@",
        "",
        "....oooo....a.....oooo......a",
        "",
        "..........m............m",
        "",
        "..q.........oooooooo.........q",
        "",
        "......a.............a",
        "",
        "...m.......m.......m.......m",
        "",
        "..oooooooooooooooooooooooooooo",
        "...............................x",
    ])
    return L


@level
def level55():
    L = Level(55, "the glacier's secrets: invisible blocks, coin bricks and a diamond wait to be found by a bump.",
              240, bonus="under")
    L.at(2, 0, "P.;")
    L.at(10, 3, "H")          # the first secret, right where the first jump goes
    L.at(16, 3, "CCC")
    L.at(24, 0, "s")
    L.at(30, 3, "B.H.B")
    L.at(30, 7, "?D?")
    L.pit(40, 46)
    L.arc(39, 1, 8)
    L.at(50, 3, "J")
    L.at(58, 0, "t")
    L.ground(64, 72, 3)
    L.at(66, 6, "HHH")
    L.at(78, 3, "BCBCB")
    L.at(80, 7, "W")
    L.at(88, 0, "n")
    L.at(96, 0, "K")
    L.at(102, 3, "GNG")
    L.pit(110, 116)
    L.at(112, 0, "i")
    L.at(110, 4, "H....H")
    L.at(122, 0, "E")
    L.at(128, 0, "gg")
    L.at(134, 3, "CRC")
    L.ground(142, 150, 4)
    L.at(144, 7, "?D?")
    L.at(146, 4, "s")
    L.at(156, 0, "+")
    L.at(162, 3, "B.J.B")
    L.pit(172, 178)
    L.at(174, 0, "i")
    L.at(182, 0, "t.t")
    L.at(190, 3, "WWCWW")
    L.at(200, 0, "n")
    L.finish(222)
    L.bonus_room([
        "",
        "..@",
        "",
        "...CCCCCC.....CCCCCC.....CCCC",
        "",
        "",
        "...oooooo.....oooooo.....oooo",
        "",
        "",
        "...HHHHHH.....DD",
        "",
        "",
        "",
        "...............................x",
    ])
    return L


@level
def level56():
    L = Level(56, "avalanche run: a long way down the mountain, snowmen firing from ledges and ice falling from above.",
              260, bonus="cloud")
    # The run starts high on the slope and steps down to the valley.
    L.ground(0, 30, 6)
    L.at(2, 6, "P.~")
    L.at(14, 9, "?M?")
    L.at(24, 11, "l")
    L.ground(30, 40, 5)
    L.ground(40, 52, 4)
    L.at(48, 4, "n")
    L.pit(52, 57)
    L.ground(57, 70, 4)
    L.at(62, 4, "t")
    L.at(67, 11, "l")
    L.ground(70, 82, 3)
    L.at(76, 6, "BLB")
    L.ground(82, 96, 2)
    L.at(90, 2, "n")
    L.at(86, 7, "l")
    L.ground(96, 110, 1)
    L.at(102, 1, "K")
    L.pit(110, 116)
    L.arc(109, 2, 8)
    L.ground(116, 126, 0)
    L.at(120, 0, "ss")
    L.ground(126, 130, 3)     # cover
    L.at(136, 0, "n")
    L.at(134, 5, "l")
    L.at(140, 3, "?*?")
    L.pit(148, 153)
    L.at(150, 0, "i")
    L.at(156, 0, "}")
    L.ground(160, 172, 2)
    L.at(168, 2, "n")
    L.at(164, 7, "l")
    L.pit(172, 177)
    L.ground(177, 190, 1)
    L.at(184, 1, "tt")
    L.pit(190, 195)
    L.at(198, 0, "g")
    L.at(202, 6, "l")
    L.at(212, 0, "n")
    L.at(216, 3, "B?B")
    L.finish(242)
    L.bonus_room([
        "",
        "..@",
        "",
        "",
        "..######....oooooo",
        "...........########....oooooo",
        "......................########",
        "",
        "....oooooo.....oooooo",
        "...########...########.......{{",
        ".............................{{",
        "",
        "",
        "",
    ])
    return L


@level
def level57():
    L = Level(57, "spider crevasse: spiders drop by the edges of deep cracks, and lifts ride inside them.",
              250, bonus="water")
    L.at(2, 0, "P..;")
    L.at(10, 3, "?M?")
    L.at(18, 1, "p")
    L.pit(22, 30)
    L.arc(21, 1, 10)
    L.at(34, 0, "s")
    L.pit(40, 48)
    L.at(41, 0, "!")
    L.at(50, 1, "p")
    L.ground(54, 60, 3)
    L.pit(60, 66)
    L.ground(66, 72, 3)
    L.at(68, 3, "t")
    L.at(76, 2, "p")
    L.at(82, 3, "BNB")
    L.pit(90, 100)
    L.at(92, 3, "&")
    L.at(104, 0, "K")
    L.at(110, 1, "p.p")
    L.at(118, 0, "E")
    L.pit(124, 132)
    L.at(126, 0, "i")
    L.at(136, 0, "n")
    L.at(142, 9, "v")
    L.pit(146, 156)
    L.at(148, 2, "!")
    L.at(160, 0, "+")
    L.at(164, 1, "p")
    L.at(170, 3, "?*?")
    L.pit(178, 186)
    L.at(180, 0, "i")
    L.at(190, 0, "gg")
    L.at(198, 2, "p")
    L.pit(204, 212)
    L.arc(203, 1, 10)
    L.at(216, 0, "t")
    L.finish(232)
    L.bonus_room([
        "..@",
        "",
        "..oooooo......a.......oooooo",
        "",
        ".........m..........m",
        "",
        "....a........oooo........a",
        "",
        "..q....................q",
        "",
        "....oooooooooooooooooooooo",
        "......m........m........m",
        "",
        "...............................x",
    ])
    return L


@level
def level58():
    L = Level(58, "blizzard ridge: crumbling steps and springs along a broken ridge, under flocks of birds.",
              270, bonus="under")
    L.at(2, 0, "P.~")
    L.at(10, 3, "?M?")
    L.at(18, 0, "T")
    L.ground(20, 28, 4)
    L.at(28, 3, "UUUU")
    L.ground(32, 40, 4)
    L.at(36, 9, "b")
    L.at(44, 0, "tt")
    L.pit(50, 56)
    L.solid(50, 56, -1, -1, "U")
    L.at(52, 6, "v")
    L.ground(60, 66, 3)
    L.at(66, 5, "U.U.U")
    L.ground(71, 80, 3)
    L.at(78, 3, "n")
    L.at(82, 9, "b")
    L.at(86, 3, "BRB")
    L.at(94, 0, "s.s")
    L.at(100, 0, "T")
    L.ground(102, 108, 5)
    L.coins(102, 6, 6)
    L.pit(108, 114)
    L.ground(114, 120, 5)
    L.at(124, 0, "K")
    L.at(128, 8, "b")
    L.at(132, 0, "E")
    L.pit(138, 144)
    L.at(140, 0, "i")
    L.at(148, 3, "UUUUUU")
    L.coins(148, 4, 6)
    L.at(154, 0, "g")
    L.at(160, 0, "+")
    L.at(164, 7, "b")
    L.ground(168, 174, 2)
    L.pit(174, 180)
    L.solid(174, 180, 1, 1, "U")
    L.ground(180, 186, 2)
    L.at(190, 0, "t")
    L.at(196, 5, "l")
    L.at(200, 3, "B?B")
    L.at(206, 0, "T")
    L.ground(208, 216, 5)
    L.at(212, 5, "n")
    L.at(220, 9, "v")
    L.pit(222, 228)
    L.arc(221, 1, 8)
    L.at(232, 0, "s")
    L.finish(252)
    L.bonus_room([
        "",
        "..@",
        "",
        "...T......T......T......T",
        "",
        "",
        "...oooo...oooo...oooo...oooo",
        "",
        "",
        "..UUUUUUUUUUUUUUUUUUUUUUUUUUU",
        "..ooooooooooooooooooooooooooo",
        "",
        "..?D?",
        "...............................x",
    ])
    return L


@level
def level59():
    L = Level(59, "the summit climb: holes with fish, floes, snowmen, icicles and falling ice, all on the way to the top.",
              280, bonus="cloud")
    L.at(2, 0, "P..;")
    L.at(10, 3, "?M?")
    L.pit(18, 22)
    L.at(20, 0, "i")
    L.at(26, 0, "n")
    L.ground(30, 32, 2)       # cover
    L.solid(36, 56, 6, 15)
    L.at(38, 5, "^^..^^..^^..^^..^^")
    L.at(46, 0, "g")
    L.pit(60, 76)
    L.at(61, 1, "-")
    L.at(68, 0, "i")
    L.at(70, 9, "b")
    L.at(80, 3, "BNB")
    L.ground(86, 90, 3)
    L.pit(90, 94)
    L.solid(90, 94, 2, 2, "U")
    L.at(88, 7, "l")
    L.ground(94, 102, 3)
    L.at(100, 3, "n")
    L.at(106, 1, "p")
    L.pit(110, 118)
    L.at(112, 1, "%")
    L.at(122, 0, "K")
    L.at(126, 3, "?L?")
    L.at(134, 0, "tt")
    L.pit(140, 149)
    L.at(142, 2, "O")
    L.at(154, 0, "T")
    L.ground(156, 166, 5)
    L.at(165, 5, "n")
    L.at(168, 7, "v")
    L.at(172, 0, "}")
    L.at(176, 5, "l..l")
    L.at(184, 0, "g.g")
    L.pit(192, 208)
    L.at(193, 1, "<")
    L.at(200, 0, "i")
    L.at(212, 3, "B*B")
    L.solid(220, 240, 5, 15)
    L.at(222, 4, "^^^...^^^...^^^")
    L.at(230, 0, "s")
    L.at(244, 0, "n")
    L.finish(262)
    L.bonus_room([
        "..@",
        "",
        "..####.......oooooo",
        "............########.....oooo",
        "....oooo.................####",
        "...######......oooo",
        "..............######.....oooo",
        "..oooo..................######",
        ".######.......oooooo.........{{",
        ".............########........{{",
        "",
        "",
        "",
        "",
    ])
    return L


if __name__ == "__main__":
    main()
