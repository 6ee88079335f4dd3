"""Drawing helpers for laying out sprite grids.

A Canvas holds palette colour names per pixel. Shapes are rasterised at pixel centres,
so coordinates may be fractional. Every shape can carry its own outline (ol=True): the
shape is first painted one pixel larger in the outline colour, which separates parts of
the same colour (an arm in front of a body). The silhouette outline and the shading are
added later by spritegen itself.
"""

import math
import os

# One character per palette colour, shared by every source file written here.
KEYS = {
    "outline": "o", "shadow_blue": "S", "ink": "k", "white": "w", "cream": "c",
    "sky_light": "l", "sky": "s", "sky_deep": "d", "sea": "e", "sea_deep": "E",
    "grass_light": "G", "grass": "g", "grass_dark": "h", "leaf_deep": "L",
    "dirt_light": "D", "dirt": "t", "dirt_dark": "T", "stone_light": "Q",
    "stone": "q", "stone_dark": "Z", "sand": "a", "sun": "y", "gold": "Y",
    "orange": "O", "red": "r", "red_dark": "R", "pink": "p", "purple": "u",
    "purple_dark": "U", "skin": "f", "skin_dark": "F", "snow": "n", "lava": "v",
    "castle": "C", "castle_dark": "K", "violet_light": "i", "violet": "V",
    "violet_dark": "W", "orange_dark": "X",
}

OL = "outline"


class Canvas:
    def __init__(self, w, h):
        self.w, self.h = w, h
        self.p = [[None] * w for _ in range(h)]

    # -- masks ---------------------------------------------------------------
    def m_ell(self, cx, cy, rx, ry):
        out = set()
        for y in range(max(0, int(cy - ry) - 1), min(self.h, int(cy + ry) + 2)):
            for x in range(max(0, int(cx - rx) - 1), min(self.w, int(cx + rx) + 2)):
                dx = (x + 0.5 - cx) / max(rx, 0.01)
                dy = (y + 0.5 - cy) / max(ry, 0.01)
                if dx * dx + dy * dy <= 1.0:
                    out.add((x, y))
        return out

    def m_rect(self, x0, y0, x1, y1):
        return {(x, y) for y in range(max(0, int(y0)), min(self.h, int(y1) + 1))
                for x in range(max(0, int(x0)), min(self.w, int(x1) + 1))}

    def m_line(self, x0, y0, x1, y1, width):
        out = set()
        r = width / 2.0
        for y in range(max(0, int(min(y0, y1) - r) - 1), min(self.h, int(max(y0, y1) + r) + 2)):
            for x in range(max(0, int(min(x0, x1) - r) - 1), min(self.w, int(max(x0, x1) + r) + 2)):
                px, py = x + 0.5, y + 0.5
                vx, vy = x1 - x0, y1 - y0
                L = vx * vx + vy * vy
                t = 0 if L == 0 else max(0, min(1, ((px - x0) * vx + (py - y0) * vy) / L))
                dx, dy = px - (x0 + t * vx), py - (y0 + t * vy)
                if dx * dx + dy * dy <= r * r:
                    out.add((x, y))
        return out

    def m_poly(self, pts):
        out = set()
        ys = [p[1] for p in pts]
        xs = [p[0] for p in pts]
        for y in range(max(0, int(min(ys)) - 1), min(self.h, int(max(ys)) + 2)):
            for x in range(max(0, int(min(xs)) - 1), min(self.w, int(max(xs)) + 2)):
                px, py = x + 0.5, y + 0.5
                inside = False
                j = len(pts) - 1
                for i in range(len(pts)):
                    xi, yi = pts[i]
                    xj, yj = pts[j]
                    if (yi > py) != (yj > py) and px < (xj - xi) * (py - yi) / (yj - yi) + xi:
                        inside = not inside
                    j = i
                if inside:
                    out.add((x, y))
        return out

    # -- painting --------------------------------------------------------------
    def fill(self, mask, col, ol=False, only=None):
        """Paints mask in col; with ol, first its one-pixel border in the outline colour.
        only: restrict painting to pixels that already hold one of these colours."""
        if ol:
            grown = set()
            for (x, y) in mask:
                for dx, dy in ((1, 0), (-1, 0), (0, 1), (0, -1)):
                    q = (x + dx, y + dy)
                    if q not in mask:
                        grown.add(q)
            for (x, y) in grown:
                self.set(x, y, OL, only)
        for (x, y) in mask:
            self.set(x, y, col, only)

    def set(self, x, y, col, only=None):
        x, y = int(x), int(y)
        if 0 <= x < self.w and 0 <= y < self.h:
            if only is not None and self.p[y][x] not in only:
                return
            self.p[y][x] = col

    def get(self, x, y):
        if 0 <= x < self.w and 0 <= y < self.h:
            return self.p[y][x]
        return None

    def ell(self, cx, cy, rx, ry, col, ol=False, only=None):
        self.fill(self.m_ell(cx, cy, rx, ry), col, ol, only)

    def circ(self, cx, cy, r, col, ol=False, only=None):
        self.ell(cx, cy, r, r, col, ol, only)

    def rect(self, x0, y0, x1, y1, col, ol=False, only=None):
        self.fill(self.m_rect(x0, y0, x1, y1), col, ol, only)

    def line(self, x0, y0, x1, y1, col, width=1.0, ol=False, only=None):
        self.fill(self.m_line(x0, y0, x1, y1, width), col, ol, only)

    def poly(self, pts, col, ol=False, only=None):
        self.fill(self.m_poly(pts), col, ol, only)

    def path(self, pts, col, width=1.0, ol=False):
        mask = set()
        for a, b in zip(pts, pts[1:]):
            mask |= self.m_line(a[0], a[1], b[0], b[1], width)
        self.fill(mask, col, ol)

    def px(self, x, y, col):
        self.set(x, y, col)

    def pixels(self, x0, y0, rows, legend):
        """Stamps a small hand-drawn grid; legend maps characters to colours."""
        for j, row in enumerate(rows):
            for i, ch in enumerate(row):
                if ch in legend:
                    self.set(x0 + i, y0 + j, legend[ch])

    def erase(self, mask):
        for (x, y) in mask:
            if 0 <= x < self.w and 0 <= y < self.h:
                self.p[y][x] = None

    def recolour(self, mapping):
        for row in self.p:
            for i, c in enumerate(row):
                if c in mapping:
                    row[i] = mapping[c]

    def paste(self, other, ox, oy):
        for y in range(other.h):
            for x in range(other.w):
                c = other.p[y][x]
                if c is not None:
                    self.set(ox + x, oy + y, c)

    def flipped(self):
        c = Canvas(self.w, self.h)
        for y in range(self.h):
            c.p[y] = list(reversed(self.p[y]))
        return c

    def rotated(self, deg, cx=None, cy=None):
        """Nearest-neighbour rotation about (cx, cy), same canvas size."""
        cx = self.w / 2 if cx is None else cx
        cy = self.h / 2 if cy is None else cy
        a = math.radians(deg)
        ca, sa = math.cos(a), math.sin(a)
        out = Canvas(self.w, self.h)
        for y in range(self.h):
            for x in range(self.w):
                dx, dy = x + 0.5 - cx, y + 0.5 - cy
                sx = ca * dx + sa * dy + cx
                sy = -sa * dx + ca * dy + cy
                out.p[y][x] = self.get(int(math.floor(sx)), int(math.floor(sy)))
        return out

    def squashed(self, sy, sx=1.0):
        """Nearest-neighbour rescale about the bottom centre (a stomped look), same size."""
        out = Canvas(self.w, self.h)
        cx = self.w / 2
        for y in range(self.h):
            for x in range(self.w):
                srcx = int(math.floor((x + 0.5 - cx) / sx + cx))
                srcy = int(math.floor(self.h - (self.h - (y + 0.5)) / sy))
                out.p[y][x] = self.get(srcx, srcy)
        return out

    def copy(self):
        c = Canvas(self.w, self.h)
        c.p = [list(r) for r in self.p]
        return c

    def rows(self):
        return ["".join("." if c is None else KEYS[c] for c in row) for row in self.p]


class Source:
    """Collects frames and writes one spritegen source file."""

    def __init__(self, sheet, filename, header, script):
        self.sheet = sheet
        self.path = os.path.join(os.path.dirname(__file__), "..", "..", "..", "assets", "art", "sprites", filename)
        self.lines = [
            f"# {header}",
            f"# Laid out by tools/spritegen/sketch/{script}; edit there and re-run it.",
            f"sheet {sheet}",
        ]
        for name, ch in KEYS.items():
            self.lines.append(f"key {ch} {name}")
        self.defaults_line = None

    def defaults(self, text):
        self.lines.append(f"defaults {text}")

    def frame(self, name, canvas, opts=""):
        self.lines.append(f"frame {name} {opts}".rstrip())
        self.lines.append(f"@size {canvas.w} {canvas.h}")
        self.lines.extend(canvas.rows())
        self.lines.append("end")

    def raw(self, line):
        self.lines.append(line)

    def write(self):
        with open(self.path, "w") as f:
            f.write("\n".join(self.lines) + "\n")
        print("wrote", os.path.normpath(self.path))
