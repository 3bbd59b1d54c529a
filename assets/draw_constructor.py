#!/usr/bin/python3
"""Draws the pictures of the constructor programs (Конструктор1..3).

Run it with Debian's interpreter (it needs python3-pil):

    /usr/bin/python3 assets/draw_constructor.py

It rewrites the pictures next to this file; draw_all(out_dir) writes them
elsewhere.  Three faces greet the pupils' answers (happy for a right one,
puzzled for a wrong one, sulking for the palette's picture cycle) and three
35 x 35 glyphs sit on the palette's picture buttons.  Everything is drawn
several times larger and scaled down, so edges stay smooth on a projector;
nothing is random, so every run gives the same bytes.
"""

import math
import os
import sys

from PIL import Image, ImageDraw

HERE = os.path.dirname(os.path.abspath(__file__))
SS = 8  # supersampling per output pixel
OUT = 1  # the scale being written: 1, or 3 for the enlarged pictures

INK = (44, 36, 40)
WHITE = (255, 255, 255)

FILES = [
    "face_happy.png",
    "face_puzzled.png",
    "face_sulky.png",
    "glyph_die.png",
    "glyph_exit.png",
    "glyph_clear.png",
]


class Canvas:
    """Final-pixel coordinates on a surface SS times larger."""

    def __init__(self, w, h):
        self.w, self.h = w, h
        self.img = Image.new("RGBA", (w * SS * OUT, h * SS * OUT), (0, 0, 0, 0))
        self.d = ImageDraw.Draw(self.img)

    @staticmethod
    def _s(v):
        return int(round(v * SS * OUT))

    def _box(self, box):
        return [self._s(v) for v in box]

    def ellipse(self, box, fill=None, outline=None, width=0):
        self.d.ellipse(self._box(box), fill=fill, outline=outline, width=self._s(width))

    def circle(self, c, r, **kw):
        self.ellipse((c[0] - r, c[1] - r, c[0] + r, c[1] + r), **kw)

    def polygon(self, pts, fill=None):
        self.d.polygon([(self._s(x), self._s(y)) for x, y in pts], fill=fill)

    def line(self, pts, fill, width):
        """A polyline with round caps and joints."""
        sp = [(self._s(x), self._s(y)) for x, y in pts]
        w = self._s(width)
        self.d.line(sp, fill=fill, width=w)
        for x, y in sp:
            self.d.ellipse((x - w // 2, y - w // 2, x + w // 2, y + w // 2), fill=fill)

    def rounded(self, box, radius, fill=None, outline=None, width=0):
        self.d.rounded_rectangle(self._box(box), radius=self._s(radius), fill=fill,
                                 outline=outline, width=self._s(width))

    def result(self):
        return self.img.resize((self.w * OUT, self.h * OUT), Image.LANCZOS)


def arc(c, rx, ry, a0, a1, n=40):
    """Points along an elliptic arc, angles in degrees, 0 = right, 90 = down."""
    pts = []
    for k in range(n + 1):
        a = math.radians(a0 + (a1 - a0) * k / n)
        pts.append((c[0] + rx * math.cos(a), c[1] + ry * math.sin(a)))
    return pts


def bezier(p0, p1, p2, n=30):
    pts = []
    for k in range(n + 1):
        t = k / n
        x = (1 - t) ** 2 * p0[0] + 2 * (1 - t) * t * p1[0] + t * t * p2[0]
        y = (1 - t) ** 2 * p0[1] + 2 * (1 - t) * t * p1[1] + t * t * p2[1]
        pts.append((x, y))
    return pts


def shaded_disc(cv, c, r, base, light, rim):
    """A ball-like disc: rim, base colour, and a soft lighter patch up left."""
    cv.circle(c, r, fill=rim)
    cv.circle(c, r - 2.2, fill=base)
    steps = 14
    for k in range(steps):
        t = k / steps
        rr = (r - 2.2) * (0.78 - 0.5 * t)
        cx = c[0] - r * 0.18 * (1 + t)
        cy = c[1] - r * 0.2 * (1 + t)
        col = tuple(int(b + (l - b) * (t + 1 / steps)) for b, l in zip(base, light))
        cv.circle((cx, cy), rr, fill=col)


def eye(cv, c, rx, ry, look=(0, 0)):
    cv.ellipse((c[0] - rx, c[1] - ry, c[0] + rx, c[1] + ry), fill=INK)
    gx, gy = c[0] - rx * 0.3 + look[0], c[1] - ry * 0.35 + look[1]
    cv.circle((gx, gy), rx * 0.38, fill=WHITE)


def cheek(cv, c, r, colour):
    cv.ellipse((c[0] - r, c[1] - r * 0.62, c[0] + r, c[1] + r * 0.62), fill=colour)


def face_happy():
    cv = Canvas(100, 100)
    shaded_disc(cv, (50, 51), 46, (255, 200, 40), (255, 236, 128), (214, 134, 16))
    cheek(cv, (24, 62), 8.5, (255, 142, 104))
    cheek(cv, (76, 62), 8.5, (255, 142, 104))
    # Eyebrows lifted in joy.
    cv.line(arc((34, 34), 9, 6, 200, 320), INK, 2.6)
    cv.line(arc((66, 34), 9, 6, 220, 340), INK, 2.6)
    eye(cv, (35, 44), 5.2, 7.2)
    eye(cv, (65, 44), 5.2, 7.2)
    # A wide open smile with a tongue.
    mouth = arc((50, 60), 24, 22, 8, 172)
    cv.polygon(mouth, fill=(140, 28, 40))
    tongue = arc((50, 79), 11, 6, 180, 360)
    cv.polygon(tongue + arc((50, 79), 11, 3.5, 0, 180), fill=(244, 96, 110))
    cv.polygon([(28, 62), (72, 62), (70, 67), (30, 67)], fill=WHITE)  # teeth
    cv.line(mouth + [mouth[0]], INK, 2.4)
    return cv.result()


def face_puzzled():
    cv = Canvas(100, 100)
    shaded_disc(cv, (46, 54), 42, (255, 210, 70), (255, 240, 150), (210, 140, 24))
    cheek(cv, (23, 66), 7, (255, 160, 120))
    # One brow up, one brow down: not sure what happened.
    cv.line(bezier((22, 36), (30, 25), (41, 30)), INK, 2.8)
    cv.line([(52, 38), (66, 36)], INK, 2.8)
    eye(cv, (33, 45), 5.4, 6.8, look=(2.2, -0.6))
    eye(cv, (60, 47), 4.6, 4.6, look=(2.0, -0.4))
    # A wavy mouth pushed to one side.
    cv.line(bezier((28, 72), (36, 65), (44, 72)) + bezier((44, 72), (52, 79), (62, 69)), INK, 3.2)
    # A hand scratching the chin is too much at this size; a big question mark tells it.
    qm_fill, qm_edge = (40, 120, 230), (20, 64, 160)
    hook = arc((81, 20), 10, 10, 180, 400) + bezier((89.4, 25.4), (80, 31), (80, 39))
    cv.line(hook, qm_edge, 8.4)
    cv.line(hook, qm_fill, 5.0)
    cv.circle((80, 50), 4.4, fill=qm_edge)
    cv.circle((80, 50), 2.7, fill=qm_fill)
    return cv.result()


def face_sulky():
    cv = Canvas(100, 100)
    shaded_disc(cv, (50, 52), 45, (84, 78, 118), (128, 120, 168), (40, 34, 64))
    # A little storm cloud over the head, the sulk made visible.
    cloud = (190, 196, 214)
    puffs = [((34, 16), 8.5), ((48, 12.5), 10.5), ((63, 16), 8.5)]
    for c, r in puffs:
        cv.circle(c, r + 1.6, fill=(96, 100, 124))
    for c, r in puffs:
        cv.circle(c, r, fill=cloud)
    cv.rounded((28, 15, 70, 24.5), 5, fill=cloud)
    cv.line([(44, 25), (40, 32), (46, 31), (42, 38)], (255, 214, 40), 2.2)
    # Brows pulled down towards the nose, eyes half shut.
    light = (238, 234, 250)
    cv.line([(22, 38), (42, 45)], INK, 4.0)
    cv.line([(78, 38), (58, 45)], INK, 4.0)
    for cx in (34, 66):
        cv.ellipse((cx - 8, 46, cx + 8, 58), fill=light)
        cv.ellipse((cx - 4, 49, cx + 4, 58), fill=INK)
        cv.polygon([(cx - 9, 45), (cx + 9, 45), (cx + 9, 51.5), (cx - 9, 51.5)], fill=(84, 78, 118))
        cv.line([(cx - 8.5, 51.5), (cx + 8.5, 51.5)], INK, 2.0)
    # Puffed cheeks and a pout.
    cheek(cv, (24, 68), 7, (120, 92, 140))
    cheek(cv, (76, 68), 7, (120, 92, 140))
    pout = arc((50, 82), 13, 8, 200, 340)
    cv.line(pout, light, 4.2)
    cv.line(pout, INK, 2.0)
    return cv.result()


def glyph_die():
    """A red die seen slightly from above: top, front and right faces."""
    cv = Canvas(35, 35)
    front = (4, 11, 25, 32)
    top = [(4, 11), (11, 4), (32, 4), (25, 11)]
    side = [(25, 11), (32, 4), (32, 25), (25, 32)]
    cv.polygon(top, fill=(246, 96, 96))
    cv.polygon(side, fill=(160, 18, 26))
    cv.rounded(front, 2.5, fill=(222, 38, 46))
    edge = (110, 10, 18)
    cv.line(top + [top[0]], edge, 1.0)
    cv.line(side + [side[0]], edge, 1.0)
    cv.rounded(front, 2.5, outline=edge, width=1.0)
    for x, y in [(9, 16), (20, 16), (14.5, 21.5), (9, 27), (20, 27)]:
        cv.circle((x, y), 2.1, fill=WHITE)
    cv.ellipse((16.5, 6, 22.5, 9), fill=WHITE)  # one pip on top, foreshortened
    for x, y in [(28.5, 10.5), (28.5, 25.5)]:
        cv.ellipse((x - 1.2, y - 1.9, x + 1.2, y + 1.9), fill=(250, 210, 210))
    return cv.result()


def glyph_exit():
    """A red disc with a white cross."""
    cv = Canvas(35, 35)
    shaded_disc(cv, (17.5, 17.5), 16, (214, 34, 40), (246, 104, 104), (140, 16, 22))
    cv.line([(11, 11), (24, 24)], WHITE, 4.0)
    cv.line([(24, 11), (11, 24)], WHITE, 4.0)
    return cv.result()


def glyph_clear():
    """A blue ring around a blue dot."""
    cv = Canvas(35, 35)
    cv.circle((17.5, 17.5), 15.5, fill=(16, 58, 158))
    cv.circle((17.5, 17.5), 12.5, fill=(60, 130, 236))
    cv.circle((17.5, 17.5), 10.0, fill=(0, 0, 0, 0))
    cv.circle((17.5, 17.5), 5.5, fill=(16, 58, 158))
    cv.circle((17.5, 17.5), 4.0, fill=(60, 130, 236))
    cv.circle((16.2, 16.2), 1.4, fill=(190, 216, 255))
    return cv.result()


def draw_all(out_dir, scale=1):
    global OUT
    OUT = scale
    os.makedirs(out_dir, exist_ok=True)
    pictures = [face_happy(), face_puzzled(), face_sulky(), glyph_die(), glyph_exit(), glyph_clear()]
    for name, img in zip(FILES, pictures):
        base, ext = os.path.splitext(name)
        img.save(os.path.join(out_dir, name if scale == 1 else "%s@%dx%s" % (base, scale, ext)), optimize=True)


if __name__ == "__main__":
    for scale in (1, 3):
        draw_all(sys.argv[1] if len(sys.argv) > 1 else HERE, scale)
