#!/usr/bin/env python3
"""Draws the grassland levels 2-19 (10 is a castle) as text maps beside this script.

Each level below is its own function: it lays its ground from left to right with a
cursor and places its blocks, enemies, coins and platforms by hand at the columns it
chose. The Map class only paints characters of the levelgen legend into the 18 rows,
so what a level holds is decided here, line by line.

    python3 assets/levels/grassland.py          # writes assets/levels/level002.txt ... level019.txt
    ninja -C build levels                        # text maps to TMX

Heights are counted in tiles above the ground's surface: height 0 is the row a
walker stands in (row 15 of 18), height 3 is three tiles above it. The ground's
surface is row 16, so `run(n, up=2)` raises a stretch of ground two tiles.
"""
import os
import sys

ROWS = 18
SURFACE = 16  # first solid row of flat ground


def row(h):
    """The map row of a cell standing h tiles above flat ground."""
    return SURFACE - 1 - h


class Map:
    MAX_WIDTH = 400
    SCRIPT = 'grassland.py'  # the script named in the text maps it writes

    def __init__(self):
        self.g = [['.'] * self.MAX_WIDTH for _ in range(ROWS)]
        self.x = 0  # the cursor: where the next stretch of ground starts
        self.legend = {}

    # --- painting ---------------------------------------------------------------
    def put(self, x, h, text):
        """Writes text at height h from column x; a space leaves the cell as it is."""
        r = row(h)
        for i, ch in enumerate(text):
            if ch != ' ':
                self.g[r][x + i] = ch

    def column(self, x, h0, h1, ch):
        """Fills heights h0..h1 (inclusive) of column x with ch."""
        for h in range(h0, h1 + 1):
            self.g[row(h)][x] = ch

    def box(self, x, h, w, tall, ch='X'):
        """A w-wide, tall-high box whose bottom row is at height h."""
        for i in range(w):
            self.column(x + i, h, h + tall - 1, ch)

    def solid(self, x0, x1, up=0, ch='#'):
        for x in range(x0, x1):
            for r in range(SURFACE - up, ROWS):
                self.g[r][x] = ch

    # --- the cursor ---------------------------------------------------------------
    def run(self, n, up=0):
        """Ground n tiles long at the cursor (raised `up` tiles); returns its first column."""
        start = self.x
        self.solid(start, start + n, up)
        self.x += n
        return start

    def gap(self, n):
        """A pit n tiles wide at the cursor; returns its first column."""
        start = self.x
        self.x += n
        return start

    def ferry(self, ch, dx, h, width=19):
        """A pit too wide to jump with one moving platform placed `dx` tiles in at height h."""
        x = self.gap(width)
        self.put(x + dx, h, ch)
        return x

    def steps(self, heights):
        """Ground columns of the given heights, one per column, at the cursor."""
        start = self.x
        for h in heights:
            self.solid(self.x, self.x + 1, h)
            self.x += 1
        return start

    def stair(self, x, tall, rising=True):
        """A staircase of stone blocks on the ground, `tall` steps, rising to the right or falling."""
        for i in range(tall):
            t = i + 1 if rising else tall - i
            self.box(x + i, 0, 1, t)

    def coins(self, x, h, n, step=1):
        for i in range(n):
            self.g[row(h)][x + i * step] = 'o'

    def arc(self, x, h, n):
        """Coins along a jump's arc over n columns, highest in the middle."""
        for i in range(n):
            mid = (n - 1) / 2
            lift = round(2.5 * (1 - ((i - mid) / max(mid, 1)) ** 2))
            self.g[row(h + lift)][x + i] = 'o'

    # --- the finish and the hidden areas ------------------------------------------------
    def finish(self, lead=6, tail=18):
        """Flat ground with the finish pole `lead` tiles in; the castle door needs the tail."""
        start = self.run(lead + tail)
        self.put(start + lead, 0, 'F')
        return start + lead

    def cellar(self, width, fill):
        """An underground room from the cursor to the map's right edge, walled in.

        fill(x0) draws what is inside; the room's inner floor is height 0 and its
        ceiling height 13. Returns the first column of the room."""
        x0 = self.x
        for x in range(x0, x0 + width):
            self.g[0][x] = '#'
            self.g[1][x] = '#'
        self.solid(x0, x0 + width)
        for h in range(0, 14):
            self.g[row(h)][x0] = '#'
            self.g[row(h)][x0 + width - 1] = '#'
        self.g[0][x0] = '$'
        self.put(x0 + 3, 12, '@')
        fill(x0)
        self.x = x0 + width
        return x0

    def sea(self, width, fill):
        """An under-water room: a sea bed, rocks, and the swim from the left to the exit pipe."""
        x0 = self.x
        for x in range(x0, x0 + width):
            self.g[0][x] = '#'
        self.solid(x0, x0 + width)
        for h in range(0, 15):
            self.g[row(h)][x0] = '#'
            self.g[row(h)][x0 + width - 1] = '#'
        self.g[0][x0] = '$'
        self.put(x0 + 3, 11, '@')
        fill(x0)
        self.x = x0 + width
        return x0

    def sky(self, width, fill):
        """A clouds area: the balloon drops the player at the left; falling through or
        walking off the right end brings it back down to the clouds finish marker."""
        x0 = self.x
        self.g[0][x0] = '$'
        self.put(x0 + 3, 12, '@')
        for x in range(x0 + 1, x0 + width):
            self.g[ROWS - 1][x] = '{'
        for h in range(1, 15):
            self.g[row(h)][x0 + width - 1] = '{'
        fill(x0)
        self.x = x0 + width
        return x0

    # --- output -------------------------------------------------------------------
    def write(self, path, idea, look, bonus=None, notes=()):
        # The map ends where the cursor does; nothing may stick out past it.
        if any(ch != '.' for r in self.g for ch in r[self.x:]):
            raise SystemExit(f'{path}: something stands beyond the map\'s end at column {self.x}')
        lines = [f'# {idea}'] + [f'# {n}' for n in notes]
        lines.append(f'# Drawn by {self.SCRIPT} beside this file: change the level there and run it again.')
        lines.append(f'look: {look}')
        if bonus:
            lines.append(f'bonus: {bonus}')
        if self.legend:
            lines.append('legend:')
            lines += [f'  {c} = {m}' for c, m in self.legend.items()]
        lines.append('map:')
        lines += [''.join(r[:self.x]) for r in self.g]
        with open(path, 'w') as f:
            f.write('\n'.join(lines) + '\n')


LEVELS = {}


def level(n):
    def add(fn):
        LEVELS[n] = fn
        return fn
    return add


def deco(m, x, text):
    """Flowers, tufts and bushes standing on flat ground."""
    m.put(x, 0, text)


# ============================================================================ levels

@level(2)
def level002(path):
    m = Map()
    m.run(20)
    m.put(3, 0, 'P')
    deco(m, 1, '"')
    deco(m, 8, ';,')
    m.coins(11, 2, 5)
    m.gap(2)                       # the first ditch: a step across
    x = m.run(16)
    m.arc(x - 3, 1, 4)
    m.put(x + 6, 3, 'M')
    m.put(x + 11, 0, 's')          # one snail, on its own
    deco(m, x + 14, ':')
    m.gap(3)
    x = m.run(18)
    m.arc(x - 4, 1, 5)
    m.coins(x + 4, 3, 4)
    m.put(x + 10, 0, '|')
    m.put(x + 13, 0, 's')
    m.put(x + 16, 0, '|')
    m.gap(3)
    x = m.run(20)
    m.arc(x - 4, 1, 5)
    m.put(x + 4, 3, '?.?.?')
    deco(m, x + 12, '";')
    m.put(x + 16, 0, 'K')
    m.gap(4)
    x = m.run(14)
    m.arc(x - 5, 2, 6)
    m.put(x + 5, 0, 's')
    m.put(x + 9, 0, 's')
    m.put(x + 13, 0, '|')
    m.gap(4)
    x = m.run(12)
    m.arc(x - 5, 2, 6)
    m.coins(x + 3, 3, 6)
    deco(m, x + 2, ',')
    m.gap(5)                       # the widest: still an easy running jump
    x = m.run(10)
    m.arc(x - 6, 2, 7)
    m.put(x + 6, 0, 's')
    m.gap(2)                       # and two small ones to end on
    x = m.run(5)
    m.put(x + 1, 0, ':')
    m.gap(3)
    x = m.run(8)
    m.coins(x + 1, 0, 4)
    m.put(x + 6, 0, "'")
    f = m.finish()
    deco(m, f + 3, '"')
    deco(m, f + 8, ';:;')
    m.write(path, 'Level 2: ditches across the meadow, each a little wider than the last.', 'grass')


@level(3)
def level003(path):
    m = Map()
    m.run(24)
    m.put(3, 0, 'P')
    deco(m, 6, ':,')
    m.put(10, 3, 'B?B')            # a brick, a coin block, a brick
    m.put(16, 3, 'BMB')            # the first mushroom
    m.put(22, 0, 't')
    m.gap(3)
    x = m.run(30)
    m.put(x + 3, 3, 'BCCB')        # bricks that pay out coins
    m.put(x + 5, 7, '?')
    m.coins(x + 10, 0, 4)
    m.put(x + 16, 3, 'B?B?B')
    m.put(x + 18, 7, 'D')          # a diamond for those who climb on the bricks
    m.put(x + 24, 0, 's.....s')
    m.put(x + 28, 0, '|')
    m.gap(4)
    x = m.run(34)
    m.stair(x + 2, 3)
    m.box(x + 5, 0, 3, 3)
    m.put(x + 9, 3, 'GGNGG')      # a mushroom hidden among the bricks
    m.put(x + 11, 7, 'oo')
    m.put(x + 16, 0, 'E')          # the way into the cellar
    m.put(x + 20, 0, 't')
    m.put(x + 23, 3, '?')
    m.put(x + 26, 3, 'H')          # a hidden coin where a jump would find it
    m.put(x + 29, 0, 'K')
    m.put(x + 32, 0, '|')
    m.gap(3)
    x = m.run(36)
    m.put(x + 2, 0, '+')           # back up out of the cellar
    m.put(x + 5, 3, 'BBRBB')       # a star in the middle brick
    m.put(x + 6, 7, 'GGG')
    m.put(x + 12, 0, 't')
    m.put(x + 16, 0, 's')
    m.put(x + 20, 3, '?M?')
    m.coins(x + 26, 0, 6)
    m.put(x + 33, 0, '|')
    m.gap(4)
    x = m.run(10)
    m.put(x + 3, 3, 'BB')
    f = m.finish()
    deco(m, f - 3, "'")
    deco(m, f + 5, '";')

    def cellar(x0):
        m.coins(x0 + 5, 8, 20)
        m.put(x0 + 6, 3, 'BCCCB')
        m.coins(x0 + 14, 0, 10)
        m.put(x0 + 26, 0, 'x')
    m.cellar(32, cellar)
    m.write(path, 'Level 3: blocks overhead: bump them for coins, a mushroom and a star.', 'grass', 'under')


@level(4)
def level004(path):
    m = Map()
    m.run(18)
    m.put(3, 0, 'P')
    deco(m, 9, '";')
    m.coins(12, 0, 4)
    x = m.run(12, 2)               # the first hill, two tiles up
    m.coins(x + 2, 3, 6)
    m.put(x + 8, 2, 'f')           # a frog on the hilltop
    x = m.run(6)
    m.put(x + 2, 0, ':')
    x = m.steps([1, 2, 3, 4, 4, 4, 4, 3, 2, 1])
    m.coins(x + 3, 6, 3)
    m.put(x + 5, 8, 'M')
    x = m.run(10)
    m.put(x + 5, 0, 's')
    m.gap(3)
    x = m.run(8, 3)                # a mesa with a ditch in front
    m.put(x + 4, 3, 'f')
    m.coins(x + 1, 6, 6)
    m.gap(3)
    x = m.run(8, 1)
    m.put(x + 3, 1, 'o')
    x = m.run(14)
    m.put(x + 4, 0, 'K')
    m.put(x + 8, 3, '?B?')
    m.put(x + 12, 0, 'f')
    x = m.steps([2, 2, 4, 4, 6, 6])
    m.coins(x, 7, 6)
    m.gap(4)                       # off the high shelf over a ditch
    x = m.run(12, 2)
    m.put(x + 6, 2, 's')
    m.put(x + 10, 5, 'D')
    x = m.run(10)
    m.put(x + 3, 0, 'f')
    m.put(x + 7, 0, '|')
    x = m.steps([1, 2, 3, 5, 5, 3, 2, 1])
    m.put(x + 3, 9, 'oo')
    x = m.run(6)
    m.gap(3)
    x = m.run(14, 1)
    m.put(x + 4, 1, 'f')
    m.put(x + 10, 1, 'f')
    m.coins(x + 2, 4, 10)
    x = m.run(4)
    f = m.finish()
    deco(m, x + 1, ',')
    deco(m, f + 4, '":')
    m.write(path, 'Level 4: rolling hills with frogs on top; up the slopes and down again.', 'grass')


@level(5)
def level005(path):
    m = Map()
    m.legend = {'~': 'platform platform_horizontal 8', '_': 'platform platform_horizontal 14'}
    m.run(20)
    m.put(3, 0, 'P')
    deco(m, 7, ';;')
    m.put(14, 3, '?')
    x = m.gap(12)                  # the first raft over the brook, a short pit
    m.put(x + 1, 0, '~')
    m.arc(x + 2, 2, 8)
    x = m.run(16)
    m.put(x + 5, 0, 'e')           # a bee hovering over the bank
    m.put(x + 10, 3, 'BMB')
    m.coins(x + 12, 0, 3)
    x = m.gap(20)                  # too wide to jump: ride the raft
    m.put(x, -1, '_')
    m.coins(x + 4, 3, 12)
    x = m.run(18)
    m.put(x + 4, 0, 'K')
    m.put(x + 9, 4, 'e')
    m.put(x + 13, 0, 's')
    m.put(x + 17, 0, '|')
    x = m.gap(20)
    m.put(x + 2, -1, '_')
    m.coins(x + 4, 3, 4)
    m.coins(x + 12, 3, 4)
    x = m.run(14, 1)
    m.put(x + 3, 4, '?*?')
    m.put(x + 10, 1, 's')
    x = m.run(6)
    x = m.gap(22)
    m.put(x, -1, '_')
    m.coins(x + 3, 4, 16)
    x = m.run(14)
    m.put(x + 6, 0, 'e')
    m.coins(x + 3, 3, 3)
    f = m.finish()
    deco(m, f - 4, '"')
    deco(m, f + 6, ';,')
    m.write(path, 'Level 5: rafts ferry the player over a brook too wide to jump, bees guard the banks.', 'grass')


@level(6)
def level006(path):
    m = Map()
    m.run(18)
    m.put(3, 0, 'P')
    deco(m, 7, ':;')
    m.put(12, 3, '?M?')
    x = m.run(20)
    m.put(x + 4, 0, '^^')          # the first spikes: two tiles, an easy hop
    m.put(x + 10, 0, 'g')          # a hedgehog: not for stepping on
    m.put(x + 15, 0, '^^^')
    m.coins(x + 14, 3, 5)
    x = m.run(16)
    m.box(x + 2, 0, 2, 2)
    m.put(x + 4, 0, '^^^^')        # spikes in the hollow between two blocks
    m.box(x + 8, 0, 2, 2)
    m.coins(x + 4, 4, 4)
    m.put(x + 13, 0, 'g')
    m.gap(3)
    x = m.run(22)
    m.put(x + 2, 0, 'K')
    m.put(x + 6, 3, 'BBCBB')
    m.put(x + 8, 0, '^')
    m.put(x + 12, 0, 'E')          # down to the pond
    m.put(x + 16, 0, 'g')
    m.put(x + 19, 0, '|')
    m.gap(4)
    x = m.run(24, 1)
    m.put(x + 3, 1, '^^^')
    m.put(x + 9, 1, 'g')
    m.put(x + 14, 1, '^^^^')
    m.coins(x + 13, 5, 6)
    m.put(x + 20, 4, '*')
    x = m.run(14)
    m.put(x + 2, 0, '+')
    m.put(x + 6, 0, 'f')
    m.put(x + 10, 0, '^^')
    x = m.steps([2, 2, 3, 3])
    m.gap(5)
    x = m.run(12)
    m.put(x + 1, 0, '^^^^^')       # the widest bed, right after a landing
    m.coins(x + 1, 3, 5)
    m.put(x + 8, 0, 'g')
    f = m.finish()
    deco(m, f - 2, '"')
    deco(m, f + 5, ',;')

    def pond(x0):
        m.coins(x0 + 6, 9, 8)
        m.put(x0 + 9, 5, 'a')
        m.box(x0 + 12, 0, 3, 2, '#')
        m.coins(x0 + 12, 3, 3)
        m.put(x0 + 17, 7, 'q')
        m.coins(x0 + 18, 2, 8)
        m.put(x0 + 22, 10, 'm')
        m.box(x0 + 26, 6, 2, 1, '#')
        m.put(x0 + 26, 7, 'oo')
        m.put(x0 + 30, 0, 'x')
    m.sea(34, pond)
    m.write(path, 'Level 6: beds of spikes in the grass and hedgehogs that must be jumped, a pond below.',
            'grass', 'water')


@level(7)
def level007(path):
    m = Map()
    m.run(20)
    m.put(3, 0, 'P')
    deco(m, 6, ';"')
    m.put(13, 8, 'b')              # a bird flying high: just watch it
    x = m.run(6)
    x = m.run(3, 3)                # the first hedge, three tiles tall
    m.coins(x, 4, 3)
    x = m.run(14)
    m.put(x + 6, 3, 'b')
    m.put(x + 10, 3, 'BLB')        # the balloon up to the clouds
    x = m.run(3, 4)
    x = m.run(16)
    m.put(x + 4, 6, 'v')           # a bird that rises and dives
    m.put(x + 9, 0, 's')
    m.coins(x + 8, 4, 4)
    m.gap(3)
    x = m.run(18)
    m.put(x + 2, 0, 'K')
    m.put(x + 6, 5, 'b')
    m.put(x + 11, 3, '?M?')
    x = m.run(2, 5)                # a tall hedge
    m.put(x, 6, 'oo')
    x = m.run(14)
    m.put(x + 1, 0, '}')           # where the clouds let the player down
    m.put(x + 6, 0, '|')
    m.put(x + 10, 0, 't')
    m.gap(4)
    x = m.run(20)
    m.put(x + 3, 2, 'b')
    m.put(x + 8, 7, 'b')
    m.put(x + 13, 4, 'v')
    m.coins(x + 2, 5, 12)
    x = m.run(3, 3)
    x = m.run(4)
    x = m.run(3, 5)
    x = m.run(10)
    m.put(x + 4, 3, 'D')
    f = m.finish()
    deco(m, f + 4, '";;')

    def clouds(x0):
        for a, b, h in [(1, 8, 6), (11, 17, 8), (20, 26, 6), (29, 35, 9), (38, 44, 7), (47, 53, 5)]:
            m.box(x0 + a, h, b - a, 1, '#')
            m.coins(x0 + a + 1, h + 1, b - a - 2)
        m.coins(x0 + 12, 11, 4)
        m.coins(x0 + 30, 12, 4)
    m.sky(56, clouds)
    m.write(path, 'Level 7: tall hedges to clear while birds swoop; a balloon floats up to the clouds.',
            'grass', 'cloud')


@level(8)
def level008(path):
    m = Map()
    m.run(16)
    m.put(3, 0, 'P')
    deco(m, 9, ',:')
    m.put(11, 3, 'M')
    m.gap(3)
    x = m.run(14)
    m.put(x + 5, 0, 'w')
    m.put(x + 10, 0, 'w')
    x = m.gap(5)
    m.put(x, -1, 'UUUUU')          # a crumbling bridge over the ditch
    x = m.run(16)
    m.put(x + 3, 3, 'U?U')
    m.put(x + 9, 0, 'w')
    m.put(x + 13, 0, '|')
    x = m.gap(8)
    m.put(x, -1, 'UUUUUUUU')
    m.coins(x + 1, 2, 6)
    x = m.run(18)
    m.put(x + 4, 0, 'K')
    m.put(x + 8, 3, 'BCB')
    m.put(x + 13, 0, 'w.w')
    x = m.gap(10)
    m.put(x + 3, 1, '%')           # a ledge that drops when stood on
    m.coins(x + 3, 4, 4)
    x = m.run(12, 1)
    m.put(x + 4, 1, 's')
    m.put(x + 8, 4, 'UUU')
    m.put(x + 9, 5, 'D')
    x = m.run(10)
    x = m.gap(6)
    m.put(x, -1, 'UUUUUU')
    x = m.run(14)
    m.put(x + 3, 0, 'w')
    m.put(x + 7, 3, '?*?')
    m.put(x + 11, 0, 'w')
    x = m.gap(12)
    m.put(x + 2, 1, '%')
    m.put(x + 7, 1, '%')
    m.coins(x + 2, 4, 8)
    x = m.run(8)
    f = m.finish()
    deco(m, f - 3, "'")
    deco(m, f + 3, '"":')
    m.write(path, 'Level 8: bridges that crumble underfoot and ledges that fall: keep moving, worms about.', 'grass')


@level(9)
def level009(path):
    m = Map()
    m.run(18)
    m.put(3, 0, 'P')
    deco(m, 7, ';:')
    m.put(12, 0, 'T')              # the first spring, with coins high above it
    m.coins(11, 7, 3)
    m.coins(11, 9, 3)
    x = m.run(16)
    m.put(x + 3, 0, 't')
    m.put(x + 8, 0, 'T')
    m.box(x + 10, 6, 5, 1)         # a shelf only the spring reaches, with a diamond
    m.put(x + 12, 7, 'D')
    m.put(x + 14, 3, '?')
    x = m.run(4, 2)
    x = m.run(12)
    m.put(x + 4, 0, 'E')
    m.put(x + 8, 0, 's')
    m.gap(4)
    x = m.run(20)
    m.put(x + 2, 0, 'K')
    m.put(x + 6, 0, 'T')
    m.box(x + 8, 8, 6, 1)
    m.coins(x + 8, 9, 6)
    m.put(x + 9, 3, 'BNB')
    m.put(x + 15, 0, 'f')
    x = m.run(10)
    m.put(x + 2, 0, '+')
    m.put(x + 6, 0, 'T')
    x = m.run(3, 6)                # a high wall: a running jump, or the spring
    x = m.run(12)
    m.put(x + 3, 0, 't')
    m.put(x + 8, 0, 't')
    m.gap(5)
    x = m.run(18)
    m.put(x + 3, 0, 'T')
    m.put(x + 9, 0, 'T')
    m.coins(x + 2, 8, 3)
    m.coins(x + 8, 10, 3)
    m.put(x + 13, 3, '?*?')
    m.put(x + 16, 0, 'e')
    m.gap(3)
    x = m.run(14)
    m.put(x + 3, 0, 'T')           # one last spring to a hidden coin
    m.box(x + 5, 7, 3, 1)
    m.put(x + 6, 8, 'o')
    m.put(x + 6, 10, 'H')
    m.put(x + 10, 0, 's')
    x = m.run(8)
    f = m.finish()
    deco(m, f + 4, ',;')

    def cellar(x0):
        m.put(x0 + 6, 0, 'T')
        m.coins(x0 + 5, 9, 3)
        m.box(x0 + 10, 5, 8, 1, '#')
        m.coins(x0 + 10, 6, 8)
        m.put(x0 + 20, 0, 'T')
        m.coins(x0 + 19, 10, 3)
        m.coins(x0 + 22, 0, 6)
        m.put(x0 + 28, 0, 'x')
    m.cellar(32, cellar)
    m.write(path, 'Level 9: springs in the grass bounce the player up to shelves of coins.', 'grass', 'under')


@level(10)
def level010(path):
    m = Map()
    m.run(16)
    m.put(3, 0, 'P')
    m.box(10, 3, 4, 1)
    m.put(11, 4, '?M')
    x = m.run(12)
    m.put(x + 2, 0, '^^')
    m.put(x + 8, 4, 'z')           # a saw spinning over the corridor
    x = m.gap(4)
    m.put(x + 1, -2, 'r')          # fire leaps out of the pit
    x = m.run(14)
    m.box(x + 2, 0, 2, 3)
    m.put(x + 7, 3, 'h')           # a chain of fire turning about its hub
    m.box(x + 10, 0, 2, 2)
    x = m.gap(5)
    m.put(x + 2, -2, 'r')
    x = m.run(18)
    m.put(x + 2, 0, 'K')
    m.box(x + 5, 6, 8, 1)          # a low ceiling with falling blocks in it
    m.put(x + 7, 5, 'l')
    m.put(x + 11, 5, 'l')
    m.put(x + 15, 0, '^^')
    x = m.run(4, 2)
    m.gap(3)
    x = m.run(14, 2)
    m.put(x + 6, 5, 'j')           # the long chain
    m.put(x + 12, 2, 'z')
    x = m.run(10)
    m.put(x + 4, 0, '^^')
    x = m.gap(4)
    m.put(x + 1, -2, 'r')
    x = m.run(16)
    m.box(x + 1, 3, 3, 1)
    m.put(x + 2, 4, '*')
    m.put(x + 8, 4, 'h')
    m.box(x + 12, 0, 2, 4)
    x = m.run(6)
    x = m.gap(5)
    m.put(x + 2, -2, 'r')
    x = m.run(8)
    f = m.finish()
    m.write(path, 'Level 10: the stone keep: fire from the pits, turning chains, saws and falling blocks.', 'castle')


@level(11)
def level011(path):
    m = Map()
    m.run(18)
    m.put(3, 0, 'P')
    deco(m, 8, '"')
    m.put(12, 3, 'B?B')
    x = m.run(12)
    m.put(x + 6, 4, 'p')           # a spider on its thread
    m.coins(x + 3, 0, 3)
    x = m.ferry('!', 7, 0)         # a lift goes up and down in the gap
    m.coins(x + 7, 8, 3)
    x = m.run(16)
    m.put(x + 4, 0, 's')
    m.put(x + 9, 3, '?M?')
    m.put(x + 13, 5, 'p')
    x = m.run(10, 3)               # a bluff with a view
    m.put(x + 5, 3, 'f')
    m.coins(x + 2, 6, 6)
    x = m.run(8)
    m.put(x + 2, 0, 'E')           # the pipe down to the lake
    m.gap(4)
    x = m.run(18)
    m.put(x + 2, 0, 'K')
    m.put(x + 8, 4, 'p')
    m.put(x + 13, 0, 't')
    x = m.ferry('!', 7, 0)
    m.coins(x + 8, 5, 3)
    x = m.run(14)
    m.put(x + 2, 0, '+')
    m.put(x + 7, 3, 'BRB')
    m.put(x + 11, 0, 's')
    x = m.gap(10)                  # a platform zig-zags up to coins over the gap
    m.put(x + 3, 1, '&')
    m.coins(x + 3, 7, 3)
    m.coins(x + 6, 10, 3)
    x = m.run(16)
    m.put(x + 5, 5, 'p')
    m.put(x + 10, 0, 'f')
    m.gap(3)
    x = m.run(12, 2)
    m.put(x + 9, 5, 'D')
    x = m.run(6)
    m.put(x + 4, 0, 't')
    f = m.finish()
    deco(m, f + 4, ';,"')

    def lake(x0):
        m.coins(x0 + 5, 8, 6)
        m.put(x0 + 8, 4, 'a')
        m.box(x0 + 13, 0, 2, 4, '#')
        m.coins(x0 + 13, 5, 2)
        m.put(x0 + 17, 9, 'm')
        m.put(x0 + 18, 3, 'q')
        m.box(x0 + 22, 10, 3, 1, '#')
        m.coins(x0 + 21, 2, 8)
        m.put(x0 + 27, 6, 'a')
        m.put(x0 + 32, 0, 'x')
    m.sea(36, lake)
    m.write(path, 'Level 11: lifts and a zig-zag platform across the gorges, spiders hanging over the path.',
            'grass', 'water')


@level(12)
def level012(path):
    m = Map()
    m.run(22)
    m.put(3, 0, 'P')
    deco(m, 6, ':;')
    m.put(10, 3, 'BBBNBBB')        # a row of bricks, one with a mushroom
    m.put(12, 7, 'H')              # and a hidden coin above it
    x = m.run(24)
    m.put(x + 2, 3, 'CBCBC')
    m.put(x + 4, 7, '???')
    m.put(x + 9, 0, 't.t')
    m.put(x + 14, 3, 'GGGG')
    m.put(x + 15, 7, 'J')          # a hidden mushroom
    m.put(x + 20, 0, 's')
    m.gap(4)
    x = m.run(26)
    m.put(x + 2, 3, 'G')
    m.put(x + 3, 7, 'GGG')
    m.put(x + 4, 8, 'D')
    m.put(x + 6, 3, 'G')
    m.put(x + 10, 0, 'E')          # a pipe to the vault under the bricks
    m.put(x + 13, 0, 'w')
    m.put(x + 16, 3, 'BBRBB')      # a star for the group ahead
    m.put(x + 22, 0, 'K')
    x = m.run(28)
    m.put(x + 3, 0, 's.s.t')       # a group walking together
    m.put(x + 12, 3, 'B?BHB')
    m.put(x + 14, 7, 'o')
    m.put(x + 18, 0, 't..s')
    m.put(x + 25, 0, '|')
    m.gap(3)
    x = m.run(22)
    m.put(x + 2, 0, '+')
    m.put(x + 5, 3, 'CCCC')
    m.put(x + 5, 7, 'GMG')
    m.put(x + 12, 0, 'w.w')
    m.put(x + 17, 3, 'BDB')
    m.gap(4)
    x = m.run(20)
    m.stair(x + 2, 4)
    m.put(x + 6, 4, 'BBBB')
    m.put(x + 7, 5, 'o.o')
    m.stair(x + 10, 4, rising=False)
    m.put(x + 16, 0, 't')
    x = m.run(6)
    f = m.finish()
    deco(m, f - 3, "'")
    deco(m, f + 6, '";')

    def vault(x0):
        m.put(x0 + 5, 3, 'CCCCCC')
        m.put(x0 + 5, 7, 'BBBBBB')
        m.coins(x0 + 5, 8, 6)
        m.put(x0 + 14, 3, '?D?')
        m.coins(x0 + 19, 0, 8)
        m.put(x0 + 30, 0, 'x')
    m.cellar(34, vault)
    m.write(path, 'Level 12: bricks hide everything: coins, mushrooms, a star, hidden blocks and a vault.',
            'grass', 'under')


@level(13)
def level013(path):
    m = Map()
    m.run(18)
    m.put(3, 0, 'P')
    deco(m, 7, '";')
    m.put(11, 3, '?M?')
    x = m.run(10)
    m.put(x + 4, 0, 's')
    x = m.ferry('O', 9, 3)         # a plank swinging round its motor
    m.coins(x + 8, 8, 3)
    x = m.run(16)
    m.put(x + 5, 5, 'b')
    m.put(x + 10, 0, 't')
    m.put(x + 12, 3, 'BLB')        # a balloon to the clouds
    x = m.run(10)
    x = m.ferry('Q', 7, 4)         # the great wheel turning four planks
    m.coins(x + 9, 10, 4)
    x = m.run(16)
    m.put(x + 3, 0, 'K')
    m.put(x + 8, 6, 'b')
    m.put(x + 12, 0, 'f')
    m.gap(4)
    x = m.run(12)
    m.put(x + 2, 0, '}')
    m.put(x + 7, 3, '?*?')
    x = m.ferry('O', 9, 3)
    x = m.run(14, 1)
    m.put(x + 5, 1, 's')
    m.put(x + 10, 6, 'v')
    x = m.run(8)
    x = m.ferry('Q', 7, 4)
    m.coins(x + 7, 3, 5)
    x = m.run(14)
    m.put(x + 6, 0, 't')
    m.put(x + 10, 3, 'D')
    f = m.finish()
    deco(m, f + 5, ',:')

    def clouds(x0):
        for a, w, h in [(1, 9, 5), (12, 5, 7), (19, 5, 9), (26, 5, 7), (33, 9, 5), (44, 6, 8)]:
            m.box(x0 + a, h, w, 1, '#')
            m.coins(x0 + a + 1, h + 1, w - 2)
        m.coins(x0 + 20, 12, 3)
        m.put(x0 + 36, 6, 'BCCB')
    m.sky(54, clouds)
    m.write(path, 'Level 13: windmill country: planks on motors and a great wheel carry the player over the gorges.',
            'grass', 'cloud')


@level(14)
def level014(path):
    m = Map()
    m.run(20)
    m.put(3, 0, 'P')
    deco(m, 7, '";')
    m.put(12, 3, 'BMB')
    x = m.run(26)                  # the parade starts small: two snails in step
    m.put(x + 6, 0, 's.s')
    m.coins(x + 5, 3, 4)
    m.put(x + 16, 0, 't')
    m.put(x + 22, 0, '|')
    m.gap(3)
    x = m.run(10, 2)               # a bank to watch the valley from
    m.coins(x + 2, 5, 6)
    x = m.run(24)                  # the valley: a column of walkers
    m.put(x + 4, 0, 'w..s..t')
    m.put(x + 8, 3, '?R?')         # a star to bowl through them
    m.put(x + 17, 0, 't')
    m.put(x + 22, 0, '|')
    x = m.run(8, 2)
    m.put(x + 3, 2, 'E')
    m.gap(4)
    x = m.run(22)
    m.put(x + 2, 0, 'K')
    m.put(x + 6, 0, 's...w')
    m.put(x + 12, 3, 'CCC')
    m.put(x + 17, 0, 't')
    m.put(x + 20, 0, '|')
    x = m.steps([1, 2, 3])
    x = m.run(6, 3)
    m.put(x + 1, 3, '+')
    m.put(x + 3, 6, 'o')
    x = m.steps([2, 1])
    x = m.run(26)
    m.put(x + 4, 0, 'f')
    m.put(x + 9, 0, 'g')
    m.put(x + 13, 3, 'B?B?B')
    m.put(x + 15, 7, 'D')
    m.put(x + 19, 0, 'w.w.w')      # worms, three abreast
    x = m.ferry('_', 0, -1, 20)
    m.coins(x + 4, 3, 12)
    x = m.run(22)
    m.put(x + 5, 0, 's..t..s')
    m.put(x + 15, 3, '?*?')
    m.put(x + 18, 0, 'g')
    m.gap(3)
    x = m.run(8)
    f = m.finish()
    deco(m, f + 5, ',;,')

    def burrow(x0):
        m.coins(x0 + 4, 10, 24)
        m.put(x0 + 6, 3, '?????')
        m.box(x0 + 14, 0, 3, 3, '#')
        m.coins(x0 + 14, 4, 3)
        m.coins(x0 + 19, 0, 8)
        m.put(x0 + 30, 0, 'x')
    m.cellar(34, burrow)
    m.legend = {'_': 'platform platform_horizontal 14'}
    m.write(path, 'Level 14: the parade: snails, turtles and worms come in groups down the valleys.',
            'grass', 'under')


@level(15)
def level015(path):
    m = Map()
    m.run(18)
    m.put(3, 0, 'P')
    deco(m, 9, ':;')
    m.put(12, 3, '?M?')
    x = m.run(8)
    x = m.gap(6)                   # the marsh begins: soft ground that gives way
    m.put(x, -1, 'UUUUUU')
    x = m.run(12)
    m.put(x + 5, 0, 'f')
    m.coins(x + 3, 3, 5)
    x = m.ferry('%', 7, 1)         # a ledge that sinks as soon as it is stood on
    m.coins(x + 7, 4, 3)
    x = m.run(14)
    m.put(x + 4, 0, 'E')
    m.put(x + 9, 3, 'UMU')
    m.put(x + 12, 0, 'f')
    x = m.gap(10)
    m.put(x + 3, 1, '&')
    m.coins(x + 3, 7, 3)
    m.coins(x + 6, 10, 3)
    x = m.run(16)
    m.put(x + 2, 0, 'K')
    m.put(x + 7, 0, 's')
    m.put(x + 11, 3, 'BCB')
    x = m.gap(8)
    m.put(x, -1, 'UUUUUUUU')
    m.coins(x + 1, 2, 6)
    x = m.run(10, 1)
    m.put(x + 4, 1, '+')
    m.put(x + 7, 1, 'f')
    x = m.run(4)
    x = m.ferry('%', 7, 1)
    x = m.run(14)
    m.put(x + 4, 3, '?*?')
    m.put(x + 9, 0, 'w')
    m.gap(4)
    x = m.run(6)
    x = m.gap(12)
    m.put(x + 2, 1, '%')
    m.put(x + 7, 1, '%')
    m.coins(x + 2, 4, 8)
    x = m.run(14)
    m.put(x + 3, 0, 'f')
    m.put(x + 8, 0, 's')
    x = m.gap(6)
    m.put(x, -1, 'UUUUUU')
    x = m.run(10)
    m.put(x + 4, 3, 'D')
    f = m.finish()
    deco(m, f + 4, '"')

    def pool(x0):
        m.coins(x0 + 5, 10, 8)
        m.put(x0 + 9, 6, 'a')
        m.put(x0 + 14, 2, 'q')
        m.box(x0 + 17, 0, 4, 3, '#')
        m.coins(x0 + 17, 4, 4)
        m.put(x0 + 23, 8, 'm')
        m.put(x0 + 26, 4, 'a')
        m.coins(x0 + 23, 1, 8)
        m.put(x0 + 34, 0, 'x')
    m.sea(38, pool)
    m.write(path, 'Level 15: the marsh: crumbling ground, sinking ledges and a zig-zag platform, frogs in the reeds.',
            'grass', 'water')


@level(16)
def level016(path):
    m = Map()
    m.run(20)
    m.put(3, 0, 'P')
    deco(m, 6, ',"')
    m.put(11, 3, 'BMB')
    x = m.run(14)
    m.put(x + 3, 0, '^^^')
    m.put(x + 9, 0, 'g')
    x = m.steps([1, 1, 2, 2])
    m.put(x + 2, 2, '^^')          # spikes on the garden terraces
    x = m.run(8, 3)
    m.put(x + 3, 3, '^^')
    m.coins(x + 2, 7, 4)
    x = m.steps([2, 2, 1, 1])
    x = m.run(12)
    m.put(x + 3, 0, 'f')
    m.put(x + 7, 0, 'T')           # a spring over the spiked wall
    x = m.run(2, 6)
    x = m.run(14)
    m.put(x + 4, 0, 'g')
    m.put(x + 9, 3, 'BLB')         # the balloon to the clouds
    m.gap(4)
    x = m.run(22)
    m.put(x + 2, 0, 'K')
    m.put(x + 6, 0, '^^^^')
    m.coins(x + 6, 4, 4)
    m.put(x + 12, 0, 'f')
    m.put(x + 16, 3, '?*?')
    m.put(x + 20, 0, '}')
    x = m.run(10, 2)
    m.put(x + 3, 2, '^^^')
    m.put(x + 8, 2, 'g')
    x = m.run(6)
    m.gap(5)
    x = m.run(24)
    m.box(x + 2, 0, 2, 2)
    m.put(x + 4, 0, '^^^^^')
    m.box(x + 9, 0, 2, 2)
    m.put(x + 14, 0, 'T')
    m.box(x + 16, 8, 5, 1)
    m.coins(x + 16, 9, 5)
    m.put(x + 18, 0, 'g')
    x = m.run(12)
    m.put(x + 3, 0, '^^')
    m.put(x + 8, 0, 'f')
    x = m.steps([1, 2, 3, 4])
    x = m.run(6, 4)
    m.put(x + 2, 4, '^^')
    x = m.steps([3, 2, 1])
    m.gap(4)
    x = m.run(8)
    m.put(x + 3, 3, 'D')
    f = m.finish()
    deco(m, f + 5, ';;:')

    def clouds(x0):
        for a, w, h in [(1, 7, 5), (10, 6, 7), (18, 6, 9), (26, 6, 7), (34, 6, 9), (42, 9, 6)]:
            m.box(x0 + a, h, w, 1, '#')
            m.coins(x0 + a + 1, h + 1, w - 2)
        m.put(x0 + 20, 12, '?D?')
        m.coins(x0 + 36, 12, 3)
    m.sky(54, clouds)
    m.write(path, 'Level 16: spike gardens on the terraces, hedgehogs and frogs between them, springs over the walls.',
            'grass', 'cloud')


@level(17)
def level017(path):
    m = Map()
    m.legend = {'_': 'platform platform_horizontal 14'}
    m.run(20)
    m.put(3, 0, 'P')
    deco(m, 7, ';"')
    m.put(12, 3, '?M?')
    x = m.run(16)
    m.put(x + 2, 0, 'T')           # the spring up to the high road
    m.box(x + 5, 7, 12, 1)         # the high road: a shelf of stone with coins
    m.coins(x + 6, 8, 10)
    m.put(x + 8, 0, 's.t')         # the low road has walkers instead
    m.put(x + 14, 0, '|')
    x = m.run(10)
    m.put(x + 4, 4, 'e')
    x = m.ferry('_', 0, -1, 20)
    m.put(x + 6, 9, 'b')
    m.coins(x + 5, 3, 10)
    x = m.run(18)
    m.put(x + 3, 0, 'T')
    m.box(x + 6, 8, 10, 1)
    m.put(x + 8, 9, 'D')
    m.coins(x + 10, 9, 5)
    m.put(x + 9, 0, 'w..w')
    m.put(x + 16, 0, '|')
    x = m.run(8, 2)
    m.put(x + 4, 2, 'E')
    m.gap(4)
    x = m.run(20)
    m.put(x + 2, 0, 'K')
    m.put(x + 7, 5, 'b')
    m.put(x + 11, 3, 'BNB')
    m.put(x + 15, 0, 't')
    m.put(x + 4, 0, '+')           # back up out of the cellar, just past the checkpoint
    x = m.run(12)
    m.put(x + 5, 0, 'T')
    m.box(x + 8, 7, 8, 1)
    m.coins(x + 8, 8, 8)
    m.put(x + 9, 0, 'e')
    x = m.ferry('_', 3, -1, 20)
    m.coins(x + 4, 3, 12)
    x = m.run(16)
    m.put(x + 4, 0, 's..s')
    m.put(x + 11, 3, '?*?')
    x = m.run(4, 3)
    x = m.gap(5)
    x = m.run(14)
    m.put(x + 3, 0, 'T')
    m.box(x + 6, 8, 6, 1)
    m.coins(x + 6, 9, 6)
    m.put(x + 8, 0, 'f')
    m.put(x + 12, 0, '|')
    x = m.run(10)
    m.put(x + 5, 6, 'v')
    x = m.run(8)
    f = m.finish()
    deco(m, f + 5, ',":')

    def cellar(x0):
        m.put(x0 + 5, 0, 'T')
        m.box(x0 + 8, 8, 14, 1, '#')
        m.coins(x0 + 8, 9, 14)
        m.put(x0 + 12, 3, 'CCCC')
        m.coins(x0 + 24, 0, 6)
        m.put(x0 + 32, 0, 'x')
    m.cellar(36, cellar)
    m.write(path, 'Level 17: two roads: springs lift the player to shelves of coins above the walkers below.',
            'grass', 'under')


@level(18)
def level018(path):
    m = Map()
    m.legend = {'_': 'platform platform_horizontal 14'}
    m.run(20)
    m.put(3, 0, 'P')
    deco(m, 8, ':;')
    m.put(12, 3, 'BMB')
    x = m.run(8)
    x = m.ferry('_', 0, -1, 20)    # the raft
    x = m.run(14)
    m.put(x + 4, 0, '|')
    m.put(x + 7, 0, 'g')
    m.put(x + 9, 4, 'e')
    x = m.ferry('!', 7, 0)         # the lift
    x = m.run(14)
    m.put(x + 3, 3, '?*?')
    m.put(x + 9, 0, 't')
    x = m.ferry('%', 6, 1)         # the sinking ledge
    x = m.run(16)
    m.put(x + 2, 0, 'K')
    m.put(x + 6, 0, 'E')
    m.put(x + 11, 0, 'g')
    x = m.ferry('O', 9, 3)         # the plank on its motor
    x = m.run(14, 1)
    m.put(x + 4, 1, '+')
    m.put(x + 8, 5, 'e')
    m.put(x + 11, 1, 's')
    x = m.run(4)
    x = m.gap(10)                  # the zig-zag, up to coins over a ditch
    m.put(x + 3, 1, '&')
    m.coins(x + 3, 7, 3)
    m.coins(x + 6, 10, 3)
    x = m.run(14)
    m.put(x + 5, 0, 'g')
    m.put(x + 9, 3, 'BCB')
    x = m.gap(9)                   # the stacked lifts, for coins over a ditch
    m.put(x + 3, 12, 'V')
    m.coins(x + 2, 5, 5)
    x = m.run(14)
    m.put(x + 4, 0, '|')
    m.put(x + 8, 0, 't')
    m.put(x + 11, 0, '|')
    x = m.ferry('Q', 7, 4)         # and the great wheel
    x = m.run(12)
    m.put(x + 5, 3, 'D')
    m.put(x + 8, 0, 'g')
    x = m.run(6)
    f = m.finish()
    deco(m, f + 4, '";')

    def lagoon(x0):
        m.coins(x0 + 5, 9, 10)
        m.put(x0 + 8, 5, 'a')
        m.put(x0 + 13, 2, 'q')
        m.box(x0 + 16, 0, 3, 5, '#')
        m.coins(x0 + 16, 6, 3)
        m.put(x0 + 21, 10, 'm')
        m.put(x0 + 24, 4, 'a')
        m.box(x0 + 27, 7, 4, 1, '#')
        m.coins(x0 + 27, 8, 4)
        m.coins(x0 + 21, 1, 10)
        m.put(x0 + 36, 0, 'x')
    m.sea(40, lagoon)
    m.write(path, 'Level 18: the valley of moving things: a raft, a lift, a sinking ledge, a motor plank, '
            'a zig-zag, stacked lifts and the wheel, one after another.', 'grass', 'water')


@level(19)
def level019(path):
    m = Map()
    m.legend = {'_': 'platform platform_horizontal 14'}
    m.run(20)
    m.put(3, 0, 'P')
    deco(m, 6, '";,')
    m.put(11, 3, 'B?BMB')
    x = m.run(18)
    m.put(x + 3, 0, 's.s')
    m.put(x + 9, 0, '^^^')
    m.put(x + 14, 0, 'g')
    m.gap(4)
    x = m.run(14, 2)
    m.put(x + 3, 5, 'BCB')
    m.put(x + 9, 2, 'f')
    x = m.run(8)
    m.coins(x + 2, 0, 4)
    x = m.ferry('_', 0, -1, 20)
    m.put(x + 8, 9, 'b')
    x = m.run(16)
    m.put(x + 3, 0, 'w.w')
    m.put(x + 9, 3, '?*?')
    m.put(x + 13, 0, 't')
    x = m.gap(8)
    m.put(x, -1, 'UUUUUUUU')
    x = m.run(14)
    m.put(x + 3, 0, 'K')
    m.put(x + 7, 3, 'BLB')         # the balloon to the clouds
    m.put(x + 11, 0, 'f')
    x = m.ferry('O', 9, 3)
    x = m.run(16)
    m.put(x + 2, 0, '}')
    m.put(x + 8, 0, '^^')
    m.put(x + 11, 0, 'g')
    m.put(x + 8, 5, 'e')
    x = m.run(12)
    m.put(x + 1, 0, '|..s..|')
    m.put(x + 8, 3, 'GNG')
    x = m.ferry('!', 8, -1)
    x = m.run(14)
    m.put(x + 2, 0, 'K')
    m.put(x + 6, 0, 'w..w')
    m.put(x + 11, 3, 'D')
    x = m.ferry('%', 8, 1)
    x = m.run(12)
    m.box(x + 2, 0, 2, 2)
    m.put(x + 4, 0, '^^')
    m.box(x + 6, 0, 3, 2)
    m.put(x + 10, 0, 'g')
    m.gap(5)
    x = m.run(16)
    m.put(x + 3, 0, 't..s..t')
    m.put(x + 12, 3, '?C?')
    x = m.ferry('Q', 7, 4)
    x = m.run(8)
    m.put(x + 4, 3, 'R')
    f = m.finish()
    deco(m, f + 4, ';";')

    def clouds(x0):
        for a, w, h in [(1, 8, 5), (11, 5, 7), (18, 5, 9), (25, 5, 11), (32, 5, 9), (39, 5, 7), (46, 9, 5)]:
            m.box(x0 + a, h, w, 1, '#')
            m.coins(x0 + a + 1, h + 1, w - 2)
        m.put(x0 + 26, 14, 'D')
        m.put(x0 + 47, 8, '?M?')
    m.sky(58, clouds)
    m.write(path, 'Level 19: the last meadow before the fortress: every trick of the grassland in one long run.',
            'grass', 'cloud')


def main(argv, levels=LEVELS):
    # SCRIPT [N ...]: every level of `levels`, or only those numbered (grassland_return.py
    # writes its own with this too).
    here = os.path.dirname(os.path.abspath(__file__))
    wanted = [int(a) for a in argv[1:]] or sorted(levels)
    for n in wanted:
        levels[n](os.path.join(here, f'level{n:03d}.txt'))
        print(f'level{n:03d}.txt')


if __name__ == '__main__':
    main(sys.argv)
