#!/usr/bin/python3
"""Draws every picture the marathon program shows.

Run it with Debian's interpreter (it needs python3-pil):

    /usr/bin/python3 assets/draw.py

It rewrites all pictures next to this file.  Everything is drawn in code so
the artwork can be tweaked and regenerated; random sparkles use fixed seeds so
repeated runs give byte-identical files and git only sees real changes.

Shapes are drawn several times larger than the final size and scaled down
with LANCZOS, which is the cheapest way to get smooth edges out of PIL.
"""

import math
import os
import random
import sys

from PIL import Image, ImageChops, ImageDraw, ImageFont

HERE = os.path.dirname(os.path.abspath(__file__))

FONT_BOLD = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"
FONT_BOLD_WIDE = "/usr/share/fonts/truetype/liberation/LiberationSans-Bold.ttf"

WHITE = (255, 255, 255)
INK = (38, 40, 62)            # outlines and faces: softer than pure black on a projector
BLUE = (30, 91, 216)
BLUE_DARK = (16, 58, 158)
BLUE_LIGHT = (86, 146, 240)
GREEN = (34, 168, 72)
GREEN_DARK = (20, 120, 48)
GREEN_LIGHT = (96, 206, 112)
RED = (222, 38, 46)
RED_DARK = (150, 20, 28)
RED_LIGHT = (246, 96, 96)
GOLD = (255, 196, 24)
GOLD_DARK = (214, 138, 0)
ORANGE = (255, 140, 26)
PURPLE = (140, 70, 200)
PINK = (240, 88, 160)
TEAL = (20, 170, 170)
YELLOW = (255, 214, 40)

FIGURE_COLOURS = [RED, ORANGE, YELLOW, GREEN, TEAL, BLUE, PURPLE, PINK]


def mix(a, b, t):
    """Linear blend of two RGB(A) colours, t=0 gives a."""
    return tuple(int(round(x + (y - x) * t)) for x, y in zip(a, b))


def rgba(c, a=255):
    return tuple(c[:3]) + (a,)


# ---------------------------------------------------------------------------
# Drawing surface that works in final-pixel coordinates but renders larger.
# ---------------------------------------------------------------------------

# Every picture is written twice: at the size a window shows it at its designed size, and
# SHARP times larger ("name@3x.png") for a window enlarged on a projector, drawn rather than
# scaled up so that its edges stay crisp.  OUT is the scale being written.
SHARP = 3
OUT = 1


def out_name(name):
    base, ext = os.path.splitext(name)
    return name if OUT == 1 else "%s@%dx%s" % (base, OUT, ext)


class Canvas:
    def __init__(self, w, h, ss=4, bg=(255, 255, 255, 0)):
        # ss is the supersampling per output pixel, so the larger pictures are as smooth.
        self.w, self.h, self.base_ss, self.ss = w, h, ss, ss * OUT
        self.img = Image.new("RGBA", (w * self.ss, h * self.ss), rgba(bg, bg[3] if len(bg) > 3 else 255))
        self.d = ImageDraw.Draw(self.img)

    def layer(self):
        """A transparent canvas of the same size, for things that need blending."""
        return Canvas(self.w, self.h, self.base_ss, (0, 0, 0, 0))

    def paste(self, other, opacity=1.0):
        src = other.img
        if opacity < 1.0:
            a = src.getchannel("A").point(lambda v: int(v * opacity))
            src = src.copy()
            src.putalpha(a)
        self.img.alpha_composite(src)

    def _p(self, pts):
        s = self.ss
        return [(x * s, y * s) for x, y in pts]

    def circle(self, c, r, fill=None, outline=None, width=0):
        s = self.ss
        x, y = c
        if r <= 0:
            return
        self.d.ellipse([(x - r) * s, (y - r) * s, (x + r) * s, (y + r) * s],
                       fill=fill, outline=outline, width=int(round(width * s)))

    def ellipse(self, box, fill=None, outline=None, width=0):
        s = self.ss
        x0, y0, x1, y1 = box
        self.d.ellipse([x0 * s, y0 * s, x1 * s, y1 * s], fill=fill, outline=outline,
                       width=int(round(width * s)))

    def ring(self, c, r, width, colour):
        """Circle outline whose outer edge is at radius r."""
        self.circle(c, r, outline=colour, width=width)

    def rect(self, box, fill=None, outline=None, width=0, radius=0):
        s = self.ss
        x0, y0, x1, y1 = box
        self.d.rounded_rectangle([x0 * s, y0 * s, x1 * s, y1 * s], radius=radius * s,
                                 fill=fill, outline=outline, width=int(round(width * s)))

    def polygon(self, pts, fill=None):
        self.d.polygon(self._p(pts), fill=fill)

    def line(self, pts, colour, width, caps=True):
        """Polyline with round joints and, unless told otherwise, round ends."""
        if len(pts) < 2:
            return
        self.d.line(self._p(pts), fill=colour, width=max(1, int(round(width * self.ss))),
                    joint="curve")
        if caps:
            for p in (pts[0], pts[-1]):
                self.circle(p, width / 2.0, fill=colour)
        if len(pts) > 2:
            # PIL's curve joint leaves tiny notches on sharp bends; plug them.
            for p in pts[1:-1]:
                self.circle(p, width / 2.0, fill=colour)

    def blob(self, pts, radius, fill):
        """Polygon grown by `radius` with rounded corners."""
        self.polygon(pts, fill=fill)
        self.line(list(pts) + [pts[0]], fill, radius * 2)

    def text(self, xy, txt, size, fill, font=FONT_BOLD, anchor="mm", stroke=0, stroke_fill=None):
        s = self.ss
        f = ImageFont.truetype(font, int(round(size * s)))
        self.d.text((xy[0] * s, xy[1] * s), txt, font=f, fill=fill, anchor=anchor,
                    stroke_width=int(round(stroke * s)), stroke_fill=stroke_fill)

    def result(self, mode="RGBA"):
        out = self.img.resize((self.w * OUT, self.h * OUT), Image.LANCZOS)
        if mode == "RGB":
            bg = Image.new("RGBA", out.size, (255, 255, 255, 255))
            bg.alpha_composite(out)
            return bg.convert("RGB")
        return out


def arc_points(c, r, a0, a1, n=48):
    """Points along a circle; angles in degrees, screen orientation (clockwise)."""
    pts = []
    for i in range(n + 1):
        a = math.radians(a0 + (a1 - a0) * i / n)
        pts.append((c[0] + r * math.cos(a), c[1] + r * math.sin(a)))
    return pts


def star_points(c, r_out, r_in, n=5, rot=-90):
    pts = []
    for i in range(2 * n):
        r = r_out if i % 2 == 0 else r_in
        a = math.radians(rot + i * 180.0 / n)
        pts.append((c[0] + r * math.cos(a), c[1] + r * math.sin(a)))
    return pts


def sparkle(cv, c, r, colour, rot=0):
    """Four-pointed twinkle; size 0 draws nothing."""
    if r < 0.4:
        return
    cv.polygon(star_points(c, r, r * 0.3, 4, rot - 90), fill=colour)
    cv.circle(c, r * 0.22, fill=mix(colour, WHITE, 0.6))


def star5(cv, c, r, fill, outline=None, ow=0, rot=-90):
    if r < 0.4:
        return
    if outline is not None and ow > 0:
        cv.blob(star_points(c, r, r * 0.45, 5, rot), ow, outline)
    cv.polygon(star_points(c, r, r * 0.45, 5, rot), fill=fill)


def disc_button(cv, c, r, base, rim, rim_w):
    """Filled disc with a darker rim and a soft light from above."""
    cv.circle(c, r, fill=rim)
    cv.circle(c, r - rim_w, fill=base)
    gloss = cv.layer()
    inner = r - rim_w
    gloss.ellipse((c[0] - inner * 0.78, c[1] - inner * 0.92, c[0] + inner * 0.78, c[1] + inner * 0.1),
                  fill=rgba(WHITE, 46))
    cv.paste(gloss)


# ---------------------------------------------------------------------------
# People.  A figure is described in "units": feet on y=0, roughly 100 units
# tall, x to the right.  Poses override single joints.  Parts are drawn in
# groups: each group first gets a dark silhouette, then its colour, so limbs
# merge with the body unless they are deliberately put in a later group
# (e.g. the front arm of folded arms).
# ---------------------------------------------------------------------------

BASE_POSE = {
    "head": (0, -83), "head_r": 15,
    "neck": (0, -64), "hip": (0, -37),
    "la": [(-6, -60), (-19, -49), (-25, -36)],
    "ra": [(6, -60), (19, -49), (25, -36)],
    "ll": [(-6, -37), (-8, -19), (-9, -3)],
    "rl": [(6, -37), (8, -19), (9, -3)],
    "lshoe": (-4, 0), "rshoe": (4, 0),
    "look": (0, 0),
    "mouth": "smile",
    # Arms behind the body by default: they then grow out of the torso cleanly.
    "groups": [["la", "ra"], ["ll", "rl", "body", "head"]],
    "face": True,
}

TORSO_W = 23
LIMB_W = 8.5
HAND_R = 5.4


def figure(cv, x, y, h, colour, pose=None, flip=False, angle=0.0, ow=None, outline=INK):
    p = dict(BASE_POSE)
    if pose:
        p.update(pose)
    s = h / 100.0
    ca, sa = math.cos(math.radians(angle)), math.sin(math.radians(angle))
    if ow is None:
        ow = min(3.0, max(1.2, h * 0.017))

    def T(pt):
        u, v = pt
        if flip:
            u = -u
        return (x + (u * ca - v * sa) * s, y + (u * sa + v * ca) * s)

    def part(name, colour_, grow):
        if name == "body":
            cv.line([T(p["neck"]), T(p["hip"])], colour_, TORSO_W * s + grow * 2)
        elif name == "head":
            cv.circle(T(p["head"]), p["head_r"] * s + grow, fill=colour_)
        elif name in ("la", "ra"):
            pts = [T(q) for q in p[name]]
            cv.line(pts, colour_, LIMB_W * s + grow * 2)
            cv.circle(pts[-1], HAND_R * s + grow, fill=colour_)
        elif name in ("ll", "rl"):
            pts = [T(q) for q in p[name]]
            cv.line(pts, colour_, LIMB_W * s + grow * 2)
            dx, dy = p["lshoe" if name == "ll" else "rshoe"]
            fx, fy = p[name][-1]
            cv.line([pts[-1], T((fx + dx, fy + dy))], colour_, LIMB_W * 1.15 * s + grow * 2)

    for group in p["groups"]:
        for name in group:
            part(name, outline, ow)
        for name in group:
            part(name, colour, 0)

    if p["face"]:
        hx, hy = p["head"]
        lx, ly = p["look"]
        for ex in (-5.2, 5.2):
            c = T((hx + ex + lx, hy - 2.5 + ly))
            cv.circle(c, 3.7 * s, fill=WHITE)
            cv.circle(T((hx + ex + lx * 1.35, hy - 2.2 + ly * 1.35)), 2.1 * s, fill=INK)
        mx, my = hx + lx, hy + 4.5 + ly
        if p["mouth"] == "smile":
            pts = [T((mx + 6.0 * math.cos(a), my - 2.5 + 6.0 * math.sin(a)))
                   for a in [math.radians(20 + 140 * i / 16) for i in range(17)]]
            cv.line(pts, INK, 1.9 * s)
        elif p["mouth"] == "grin":
            pts = [T((mx + 6.5 * math.cos(a), my - 3.5 + 6.5 * math.sin(a)))
                   for a in [math.radians(i * 180 / 16) for i in range(17)]]
            cv.polygon(pts, fill=INK)
            cv.line(pts + [pts[0]], INK, 1.2 * s)
        elif p["mouth"] == "effort":
            pts = [T((mx + 3.2 * math.cos(a), my + 1 + 2.4 * math.sin(a)))
                   for a in [math.radians(i * 360 / 20) for i in range(21)]]
            cv.polygon(pts, fill=INK)
        if p.get("brows"):
            for sgn in (-1, 1):
                cv.line([T((hx + sgn * 2.5 + lx, hy - 8.0 + ly)), T((hx + sgn * 8.0 + lx, hy - 9.5 + ly))],
                        INK, 1.7 * s)
    return T


def shadow(cv, cx, cy, rx, ry, colour=(0, 0, 0), alpha=34):
    lay = cv.layer()
    lay.ellipse((cx - rx, cy - ry, cx + rx, cy + ry), fill=rgba(colour, alpha))
    cv.paste(lay)


# ---------------------------------------------------------------------------
# Output helpers
# ---------------------------------------------------------------------------

def out_path(name):
    return os.path.join(HERE, out_name(name))


def save_png(img, name):
    img.save(out_path(name), format="PNG", optimize=True)


def save_gif(frames, name, duration, colours=255):
    """All frames share one palette so flat areas don't flicker between frames."""
    w, h = frames[0].size
    sheet = Image.new("RGB", (w, h * len(frames)))
    for i, f in enumerate(frames):
        sheet.paste(f, (0, h * i))
    try:
        pal = sheet.quantize(colors=colours, method=Image.Quantize.LIBIMAGEQUANT, dither=Image.Dither.NONE)
    except (ValueError, OSError):
        # Pillow built without libimagequant: octree keeps small bright
        # sparkles better than median cut, which greys them out.
        pal = sheet.quantize(colors=colours, method=Image.Quantize.FASTOCTREE, dither=Image.Dither.NONE)
    # The quantiser tends to nudge white to (254, 253, 253); the screens are pure
    # white, so pin the lightest entry back to it or the picture shows a box.
    entries = pal.getpalette()[:3 * colours]
    white = max(range(len(entries) // 3), key=lambda i: sum(entries[3 * i:3 * i + 3]))
    if min(entries[3 * white:3 * white + 3]) < 240:
        white = None
    else:
        entries[3 * white:3 * white + 3] = [255, 255, 255]
        pal.putpalette(entries)
    q = []
    for f in frames:
        p = f.quantize(palette=pal, dither=Image.Dither.NONE)
        if white is not None:
            # Palette mapping goes through a coarse colour cache, so white can
            # still land on a neighbouring entry; put it back explicitly.
            r, g, b = [ch.point(lambda v: 255 if v == 255 else 0) for ch in f.split()]
            p.paste(white, (0, 0), ImageChops.multiply(ImageChops.multiply(r, g), b))
        q.append(p)
    q[0].save(out_path(name), format="GIF", save_all=True, append_images=q[1:], loop=0,
              duration=duration, disposal=1, optimize=False)


# ---------------------------------------------------------------------------
# Button glyphs
# ---------------------------------------------------------------------------

def triangle(cx, cy, size, direction):
    """Equilateral-ish triangle whose centroid sits slightly past the centre
    in the pointing direction, which reads as centred to the eye."""
    h = size
    half = size * 0.58
    if direction == "right":
        cx += size * 0.08
        return [(cx + h * 2 / 3, cy), (cx - h / 3, cy - half), (cx - h / 3, cy + half)]
    cx -= size * 0.08
    return [(cx - h * 2 / 3, cy), (cx + h / 3, cy - half), (cx + h / 3, cy + half)]


def arrow_disc(direction, base, rim):
    cv = Canvas(48, 48, 4)
    disc_button(cv, (24, 24), 22.6, base, rim, 2.2)
    cv.blob(triangle(24, 24, 15.5, direction), 1.6, WHITE)
    return cv.result()


def cross_disc(base, rim):
    cv = Canvas(48, 48, 4)
    disc_button(cv, (24, 24), 22.6, base, rim, 2.2)
    d = 7.6
    cv.line([(24 - d, 24 - d), (24 + d, 24 + d)], WHITE, 5.4)
    cv.line([(24 - d, 24 + d), (24 + d, 24 - d)], WHITE, 5.4)
    return cv.result()


def tick_ring(size, colour, ring_w, tick_w):
    cv = Canvas(size, size, 4)
    c = size / 2.0
    cv.ring((c, c), c - 1.4, ring_w, colour)
    k = size / 40.0
    pts = [(c - 8.6 * k, c + 0.6 * k), (c - 2.6 * k, c + 6.8 * k), (c + 8.8 * k, c - 6.4 * k)]
    cv.line(pts, colour, tick_w)
    return cv.result()


def left_ring(size, colour, ring_w):
    cv = Canvas(size, size, 4)
    c = size / 2.0
    cv.ring((c, c), c - 1.4, ring_w, colour)
    cv.blob(triangle(c, c, size * 0.33, "left"), 1.1, colour)
    return cv.result()


def refresh_disc():
    cv = Canvas(40, 40, 4)
    c = (20, 20)
    disc_button(cv, c, 18.6, BLUE, BLUE_DARK, 1.8)
    r, w = 9.6, 3.1
    # Two arrows chasing each other clockwise around the centre.
    for start in (200, 20):
        end = start + 122
        cv.line(arc_points(c, r, start, end - 8), WHITE, w)
        a = math.radians(end)
        px, py = c[0] + r * math.cos(a), c[1] + r * math.sin(a)
        tx, ty = -math.sin(a), math.cos(a)          # clockwise tangent
        nx, ny = math.cos(a), math.sin(a)           # outward normal
        L, W = 6.0, 5.0
        tip = (px + tx * L * 0.75, py + ty * L * 0.75)
        b1 = (px - tx * L * 0.35 + nx * W, py - ty * L * 0.35 + ny * W)
        b2 = (px - tx * L * 0.35 - nx * W, py - ty * L * 0.35 - ny * W)
        cv.blob([tip, b1, b2], 0.5, WHITE)
    return cv.result()


def scoreboard_disc():
    """A board with the three rows' bars on it, standing on its foot: the live scoreboard."""
    cv = Canvas(48, 48, 4)
    disc_button(cv, (24, 24), 22.6, BLUE, BLUE_DARK, 2.2)
    cv.line([(24, 33), (24, 38)], WHITE, 2.4)
    cv.line([(18.5, 38.6), (29.5, 38.6)], WHITE, 2.4)
    cv.rect((10.5, 11, 37.5, 33.5), fill=WHITE, radius=2.6)
    # The leader's bar in gold, the two others behind it, all from one zero line.
    cv.line([(14.2, 12.8), (14.2, 31.7)], BLUE_DARK, 1.3, caps=False)
    for y, length, colour in ((16.6, 19.0, GOLD_DARK), (22.3, 12.5, BLUE), (28.0, 7.5, BLUE)):
        cv.rect((14.2, y - 2.1, 14.2 + length, y + 2.1), fill=colour, radius=1.2)
    return cv.result()


def die_red():
    cv = Canvas(64, 64, 4)
    # Corners of a cube seen from slightly above and to the left.
    top = [(30, 4.5), (59, 15), (36, 27), (5, 17)]
    down = 30
    t0, t1, t2, t3 = top
    b1, b2, b3 = (t1[0], t1[1] + down), (t2[0], t2[1] + down), (t3[0], t3[1] + down)
    hexagon = [t0, t1, b1, b2, b3, t3]
    shadow(cv, 33, 57.5, 25, 4.5, alpha=40)
    cv.blob(hexagon, 1.6, RED_DARK)
    faces = {
        "top": ([t3, t0, t1, t2], (246, 82, 84)),
        "left": ([t3, t2, b2, b3], (218, 34, 44)),
        "right": ([t2, t1, b1, b2], (172, 22, 32)),
    }
    for pts, col in faces.values():
        cv.polygon(pts, fill=col)
    # Rounded-looking edges: a light line along the edges facing the light.
    cv.line([t3, t2, t1], (255, 140, 140), 1.3)
    cv.line([t2, b2], (240, 80, 86), 1.1)

    def pips(face_pts, spots, r=0.12, col=WHITE):
        o, a, _, b = face_pts[0], face_pts[1], face_pts[2], face_pts[3]
        e1 = (a[0] - o[0], a[1] - o[1])
        e2 = (b[0] - o[0], b[1] - o[1])
        for (u, v) in spots:
            pts = []
            for i in range(28):
                t = 2 * math.pi * i / 28
                uu, vv = u + r * math.cos(t), v + r * math.sin(t)
                pts.append((o[0] + uu * e1[0] + vv * e2[0], o[1] + uu * e1[1] + vv * e2[1]))
            cv.polygon(pts, fill=col)

    # Top face: one big pip.  Left face: two.  Right face: three.
    pips([t3, t0, t1, t2], [(0.5, 0.5)], r=0.17)
    pips([t3, t2, b2, b3], [(0.27, 0.27), (0.73, 0.73)])
    pips([t2, t1, b1, b2], [(0.2, 0.2), (0.5, 0.5), (0.8, 0.8)], r=0.11, col=(250, 236, 236))
    return cv.result()


def save_disc():
    """A floppy disk on the blue disc of the screen's other buttons: saving the results."""
    cv = Canvas(48, 48, 4)
    disc_button(cv, (24, 24), 22.6, BLUE, BLUE_DARK, 2.2)
    x0, y0, x1, y1 = 13.0, 13.0, 35.0, 35.0
    notch = 4.6
    # The case, its top right corner cut off.
    cv.blob([(x0, y0), (x1 - notch, y0), (x1, y0 + notch), (x1, y1), (x0, y1)], 1.2, WHITE)
    # The metal shutter at the top with its window, and the label at the bottom.
    cv.rect((x0 + 4.4, y0 - 0.4, x1 - notch - 1.6, y0 + 7.6), fill=BLUE_DARK, radius=0.8)
    cv.rect((x1 - notch - 5.4, y0 + 1.3, x1 - notch - 3.2, y0 + 5.9), fill=WHITE, radius=0.4)
    cv.rect((x0 + 3.4, y0 + 11.4, x1 - 3.4, y1 - 1.6), fill=BLUE_LIGHT, radius=1.2)
    for k in range(3):
        y = y0 + 14.6 + k * 2.9
        cv.line([(x0 + 6.2, y), (x1 - 6.2, y)], WHITE, 1.0)
    return cv.result()


def make_glyphs():
    save_png(arrow_disc("right", BLUE, BLUE_DARK), "arrow_right_blue.png")
    save_png(arrow_disc("left", BLUE, BLUE_DARK), "arrow_left_blue.png")
    save_png(cross_disc(BLUE, BLUE_DARK), "cross_blue.png")
    save_png(arrow_disc("left", GREEN, GREEN_DARK), "arrow_left_green.png")
    save_png(arrow_disc("right", GREEN, GREEN_DARK), "arrow_right_green.png")
    save_png(tick_ring(40, GREEN, 3.0, 4.2), "tick_green.png")
    save_png(left_ring(35, BLUE, 2.6), "arrow_left_blue_ring.png")
    save_png(tick_ring(35, BLUE, 2.6, 3.4), "check_blue_ring.png")
    save_png(refresh_disc(), "refresh_blue_disc.png")
    save_png(die_red(), "die_red.png")
    save_png(save_disc(), "save_blue.png")
    save_png(scoreboard_disc(), "scoreboard_blue.png")


# ---------------------------------------------------------------------------
# Welcome banner
# ---------------------------------------------------------------------------

# The program writes the class name over this part of the banner, so it must
# stay light and empty.
BANNER_CAPTION_BOX = (280, 80, 420, 140)


def _outside(box, x, y, margin):
    x0, y0, x1, y1 = box
    return not (x0 - margin <= x <= x1 + margin and y0 - margin <= y <= y1 + margin)


def banner_base(ss):
    W, H = 505, 177
    cv = Canvas(W, H, ss, (255, 255, 255, 255))
    # The bottom border sits below the caption box.
    top, bottom = 12, 153
    left, right = 40, 465
    drop = 20
    tail_red, fold_red = (214, 40, 57), (140, 18, 32)
    # Tails behind the band, a bit lower, with a swallow-tail notch.
    for sgn in (-1, 1):
        cx = W / 2.0
        def X(v):
            return cx + sgn * (v - cx)
        outer, inner = 4, 66
        tail = [(X(inner), top + drop + 14), (X(outer), top + drop + 14), (X(outer + 22), (top + bottom) / 2 + drop + 8),
                (X(outer), bottom + drop), (X(inner), bottom + drop)]
        cv.polygon(tail, fill=tail_red)
        cv.line([(X(outer + 3), top + drop + 20), (X(inner), top + drop + 20)], (238, 92, 100), 2.4)
        cv.line([(X(outer + 3), bottom + drop - 6), (X(inner), bottom + drop - 6)], (238, 92, 100), 2.4)
        cv.polygon([(X(left), bottom), (X(inner), bottom), (X(inner), bottom + drop)], fill=fold_red)
    # The band itself: light so the class caption reads over it.
    cv.rect((left, top, right, bottom), fill=(220, 36, 52))
    for i in range(0, 32):
        y0 = top + 8 + i * (bottom - top - 16) / 32.0
        y1 = top + 8 + (i + 1) * (bottom - top - 16) / 32.0 + 0.5
        col = mix((255, 250, 226), (255, 232, 160), i / 31.0)
        cv.rect((left, y0, right, y1), fill=col)
    cv.line([(left, top + 11), (right, top + 11)], GOLD, 1.6, caps=False)
    cv.line([(left, bottom - 11), (right, bottom - 11)], GOLD, 1.6, caps=False)
    # Polka dots along the red borders.
    x = left + 10
    while x < right - 4:
        cv.circle((x, top + 4), 1.7, fill=(255, 226, 120))
        cv.circle((x, bottom - 4), 1.7, fill=(255, 226, 120))
        x += 14
    # A few stars in the free corners of the band, away from the caption box.
    for (x, y, r, col) in [(84, 112, 15, GOLD), (122, 100, 9, (255, 120, 150)), (150, 122, 11, (90, 170, 255)),
                           (190, 104, 7, (120, 210, 110)), (444, 110, 10, GOLD)]:
        star5(cv, (x, y), r, col, outline=mix(col, INK, 0.45), ow=1.3, rot=-90 + (x % 17))
    # Greeting in the upper part of the band.
    tx, ty = W / 2.0, 50
    cv.text((tx + 1.6, ty + 2.0), "Добро пожаловать!", 38, (150, 60, 20, 90), font=FONT_BOLD_WIDE)
    cv.text((tx, ty), "Добро пожаловать!", 38, (212, 30, 48), font=FONT_BOLD_WIDE,
            stroke=1.4, stroke_fill=(120, 10, 24))
    return cv


def banner_gif():
    W, H, N, ss = 505, 177, 12, 3
    base = banner_base(ss)
    rnd = random.Random(2024)
    text_box = (60, 28, 445, 74)
    sparks = []
    while len(sparks) < 18:
        x, y = rnd.uniform(8, W - 8), rnd.uniform(6, H - 6)
        if not _outside(BANNER_CAPTION_BOX, x, y, 10) or not _outside(text_box, x, y, 2):
            continue
        if any(math.hypot(x - sx, y - sy) < 34 for sx, sy, *_ in sparks):
            continue
        r = rnd.uniform(6.5, 11.0)
        col = rnd.choice([GOLD, GOLD, (255, 176, 0), (255, 120, 170), (90, 170, 255)])
        sparks.append((x, y, r, col, rnd.uniform(0, 1), rnd.uniform(-15, 15)))
    frames = []
    for t in range(N):
        cv = Canvas(W, H, ss, (0, 0, 0, 0))
        cv.img = base.img.copy()
        cv.d = ImageDraw.Draw(cv.img)
        for x, y, r, col, ph, rot in sparks:
            k = math.sin(2 * math.pi * (t / N + ph))
            if k > 0:
                sparkle(cv, (x, y), r * (0.35 + 0.65 * k), col, rot + 30 * k)
        frames.append(cv.result("RGB"))
    save_gif(frames, "banner.gif", 90)


# ---------------------------------------------------------------------------
# Gears
# ---------------------------------------------------------------------------

def gear_outline(c, r_tip, depth, teeth, rot):
    """Polygon of a cartoon gear: flat-topped teeth on a round body.
    rot is the angle (degrees) at which the centre of one tooth points."""
    r_root = r_tip - depth
    pitch = 360.0 / teeth
    pts = []
    for i in range(teeth):
        a = rot + i * pitch
        # gap arc, flank, tip arc, flank
        segs = [(r_root, a - 0.5 * pitch, a - 0.27 * pitch),
                (r_tip, a - 0.17 * pitch, a + 0.17 * pitch),
                (r_root, a + 0.27 * pitch, a + 0.5 * pitch)]
        for r, a0, a1 in segs:
            pts.extend(arc_points(c, r, a0, a1, 6))
    return pts


def gear(cv, c, r, depth, teeth, rot, holes, body=(222, 40, 48), dark=(138, 16, 24)):
    light = mix(body, WHITE, 0.28)
    shade = mix(body, dark, 0.35)
    ow = 2.2
    cv.blob(gear_outline(c, r, depth, teeth, rot), ow, dark)
    cv.polygon(gear_outline(c, r, depth, teeth, rot), fill=body)
    inner = r - depth
    # A raised rim and a recessed web make it read as a machined part.
    cv.circle(c, inner * 0.80, fill=shade)
    cv.circle(c, inner * 0.80 - 1.6, fill=body)
    cv.line(arc_points(c, inner * 0.9, 200, 290, 24), light, max(1.6, r * 0.045))
    hole_r = inner * 0.17
    for k in range(holes):
        a = math.radians(rot + 360.0 * (k + 0.5) / holes)
        hc = (c[0] + inner * 0.52 * math.cos(a), c[1] + inner * 0.52 * math.sin(a))
        cv.circle(hc, hole_r + ow, fill=dark)
        cv.circle(hc, hole_r, fill=WHITE)
    hub = max(6.0, inner * 0.32)
    cv.circle(c, hub + ow, fill=dark)
    cv.circle(c, hub, fill=light)
    cv.circle(c, hub * 0.45 + ow, fill=dark)
    cv.circle(c, hub * 0.45, fill=WHITE)


# Gear circles: the program puts invisible buttons exactly over these.
GEAR_MID = ((208, 216), 68)
GEAR_SMALL = ((232, 120), 30)
GEAR_LARGE = ((360, 116), 90)


def gears_png():
    W, H = 489, 361
    cv = Canvas(W, H, 4, (255, 255, 255, 255))
    (cm, rm), (cs, rs), (cl, rl) = GEAR_MID, GEAR_SMALL, GEAR_LARGE
    n_mid, n_small, n_large = 12, 7, 16
    # Small gear has a tooth pointing at the middle gear, which has a gap there.
    to_small = math.degrees(math.atan2(cs[1] - cm[1], cs[0] - cm[0]))
    rot_small = to_small + 180
    rot_mid = to_small + 180.0 / n_mid
    to_small_from_large = math.degrees(math.atan2(cs[1] - cl[1], cs[0] - cl[0]))
    rot_large = to_small_from_large + 180.0 / n_large

    shadow(cv, 92, 344, 46, 7)
    shadow(cv, 362, 346, 44, 7)
    # Motion arcs hint that the gears are turning.
    for c, r, a0 in ((cl, rl, 300), (cm, rm, 120)):
        cv.line(arc_points(c, r + 9, a0, a0 + 40, 16), (250, 170, 170), 2.4)
        cv.line(arc_points(c, r + 15, a0 + 6, a0 + 34, 16), (250, 200, 200), 2.0)

    gear(cv, cl, rl, 12, n_large, rot_large, 6)
    gear(cv, cm, rm, 11, n_mid, rot_mid, 5)
    gear(cv, cs, rs, 8, n_small, rot_small, 0)

    # Lower left: leaning into the middle gear, both hands on its rim.
    push = {
        "head": (14, -82), "neck": (8, -64), "hip": (-2, -37),
        "la": [(8, -61), (22, -66), (37, -72)],
        "ra": [(8, -59), (23, -58), (37, -60)],
        "ll": [(-4, -37), (-16, -20), (-27, -3)],
        "rl": [(2, -37), (12, -20), (10, -3)],
        "lshoe": (5, 0), "rshoe": (5, 0),
        "look": (3, -1), "mouth": "effort", "brows": True,
        "groups": [["la"], ["ll", "rl", "body", "head"], ["ra"]],
    }
    figure(cv, 92, 342, 168, BLUE, push)
    # Lower right: holding the big gear up over the head.
    lift = {
        "head": (0, -83), "neck": (0, -64), "hip": (0, -37),
        "la": [(-7, -62), (-21, -78), (-15, -100)],
        "ra": [(7, -62), (21, -78), (15, -100)],
        "ll": [(-6, -37), (-15, -20), (-15, -3)],
        "rl": [(6, -37), (15, -20), (15, -3)],
        "look": (0, -2), "mouth": "grin",
    }
    figure(cv, 362, 344, 136, ORANGE, lift)
    save_png(cv.result("RGB"), "gears.png")


# ---------------------------------------------------------------------------
# Main menu pictures
# ---------------------------------------------------------------------------

def menu1_png():
    """The captain in front of the team."""
    cv = Canvas(320, 300, 4, (255, 255, 255, 255))
    team = [(40, 188, 114, {"la": [(-6, -60), (-19, -72), (-22, -92)], "mouth": "grin"}),
            (99, 172, 106, {}),
            (160, 154, 100, {"mouth": "grin"}),
            (221, 172, 106, {}),
            (280, 188, 114, {"ra": [(6, -60), (19, -72), (22, -92)], "mouth": "grin"})]
    for x, y, h, pose in team:
        shadow(cv, x, y, h * 0.2, 3.5, alpha=26)
        figure(cv, x, y, h, WHITE, pose)
    shadow(cv, 160, 292, 44, 6)
    folded = {
        "ra": [(7, -61), (17, -48), (-9, -53)],
        "la": [(-7, -61), (-17, -47), (9, -50)],
        "ll": [(-7, -37), (-10, -19), (-12, -3)],
        "rl": [(7, -37), (10, -19), (12, -3)],
        "groups": [["ll", "rl", "body", "head"], ["ra"], ["la"]],
        "brows": True,
    }
    figure(cv, 160, 292, 182, RED, folded)
    save_png(cv.result("RGB"), "menu1.png")


def clipboard(cv, box):
    x0, y0, x1, y1 = box
    board = (196, 128, 62)
    cv.rect((x0 - 2, y0 - 2, x1 + 2, y1 + 2), fill=INK, radius=14)
    cv.rect((x0, y0, x1, y1), fill=board, radius=12)
    cv.rect((x0 + 6, y0 + 6, x1 - 6, y1 - 6), fill=mix(board, WHITE, 0.18), radius=9)
    px0, py0, px1, py1 = x0 + 12, y0 + 24, x1 - 12, y1 - 12
    cv.rect((px0 - 1.5, py0 - 1.5, px1 + 1.5, py1 + 1.5), fill=mix(board, INK, 0.45), radius=3)
    cv.rect((px0, py0, px1, py1), fill=(255, 254, 246), radius=2)
    # Clip
    cx = (x0 + x1) / 2.0
    cv.rect((cx - 30, y0 - 12, cx + 30, y0 + 22), fill=INK, radius=8)
    cv.rect((cx - 28, y0 - 10, cx + 28, y0 + 20), fill=(120, 140, 176), radius=7)
    cv.rect((cx - 22, y0 - 6, cx + 22, y0 + 2), fill=(186, 200, 224), radius=3)
    cv.circle((cx, y0 - 6), 8, fill=INK)
    cv.circle((cx, y0 - 6), 4.5, fill=(255, 254, 246))
    # Text: a heading, then lines with ticks in front of some of them.
    cv.line([(px0 + 14, py0 + 18), (px1 - 30, py0 + 18)], BLUE, 5.0)
    rnd = random.Random(31)
    y = py0 + 42
    row = 0
    while y < py1 - 10:
        start = px0 + 26
        end = px1 - 10 - rnd.uniform(0, 40)
        if row % 3 != 2:
            cv.line([(px0 + 8, y - 1), (px0 + 12, y + 3), (px0 + 19, y - 5)], GREEN, 2.4)
        x = start
        # Words of different length make the lines read as handwriting.
        while x < end:
            wlen = min(end - x, rnd.uniform(10, 28))
            if wlen > 5:
                cv.line([(x, y), (x + wlen, y)], (84, 102, 150), 3.0)
            x += wlen + 6
        y += 20
        row += 1


def big_pen(cv, tip, tail, width):
    """A giant ballpoint pen from tail (cap end) to tip."""
    tx, ty = tip
    ex, ey = tail
    L = math.hypot(tx - ex, ty - ey)
    ux, uy = (tx - ex) / L, (ty - ey) / L
    nx, ny = -uy, ux
    w = width / 2.0

    def P(d, side):
        return (ex + ux * d + nx * side, ey + uy * d + ny * side)

    cone = L - width * 1.6
    body = [P(0, -w), P(cone, -w), P(cone, w), P(0, w)]
    cv.blob(body + [P(L, 0)], 2.0, INK)
    cv.polygon([P(cone, -w), P(L - 3, -1.5), P(L - 3, 1.5), P(cone, w)], fill=(246, 214, 160))
    cv.polygon([P(L - width * 0.55, -w * 0.36), P(L, 0), P(L - width * 0.55, w * 0.36)], fill=INK)
    cv.polygon(body, fill=BLUE)
    cv.polygon([P(0, -w), P(cone, -w), P(cone, -w * 0.35), P(0, -w * 0.35)], fill=BLUE_LIGHT)
    # Grip and cap end.
    cv.polygon([P(cone - width * 2.2, -w), P(cone, -w), P(cone, w), P(cone - width * 2.2, w)], fill=(46, 52, 80))
    for k in range(4):
        d = cone - width * 2.2 + (k + 0.5) * width * 0.55
        cv.line([P(d, -w + 1), P(d, w - 1)], (90, 100, 140), 1.2)
    cv.polygon([P(0, -w), P(width * 0.9, -w), P(width * 0.9, w), P(0, w)], fill=RED)
    # Pocket clip along the top.
    cv.line([P(width * 0.5, -w - 2.5), P(width * 3.8, -w - 2.5)], INK, 4.0)
    cv.line([P(width * 0.5, -w - 2.5), P(width * 3.8, -w - 2.5)], (200, 208, 226), 1.8)


def menu2_png():
    cv = Canvas(320, 300, 4, (255, 255, 255, 255))
    clipboard(cv, (150, 28, 304, 288))
    shadow(cv, 70, 292, 40, 6)
    tip = (192, 206)
    tail = (38, 44)
    writer = {
        "head": (-2, -83), "look": (4, -1),
        "la": [(7, -61), (19, -70), (26, -76)],
        "ra": [(7, -59), (22, -56), (36, -62)],
        "ll": [(-6, -37), (-9, -19), (-12, -3)],
        "rl": [(6, -37), (9, -19), (11, -3)],
        "lshoe": (5, 0), "rshoe": (5, 0),
        "mouth": "smile",
    }
    figure(cv, 66, 292, 176, GREEN, dict(writer, groups=[["ll", "rl", "body", "head"]]))
    big_pen(cv, tip, tail, 17)
    # Hands go over the pen so it looks held.
    figure(cv, 66, 292, 176, GREEN, dict(writer, groups=[["la"], ["ra"]], face=False))
    save_png(cv.result("RGB"), "menu2.png")


def spanner(cv, grip, angle, length, width):
    """Open-ended spanner; `grip` is the middle of the handle, angle in degrees
    (0 points the open jaw to the right)."""
    ca, sa = math.cos(math.radians(angle)), math.sin(math.radians(angle))

    def T(u, v):
        return (grip[0] + u * ca - v * sa, grip[1] + u * sa + v * ca)

    half = length / 2.0
    jaw_r = width * 1.25
    jaw_w = width * 1.05
    ring_r = width * 0.95
    jaw_c = (half + jaw_r * 0.55, 0)
    ring_c = (-half - ring_r * 0.5, 0)
    jaw = [T(jaw_c[0] + jaw_r * math.cos(math.radians(a)), jaw_r * math.sin(math.radians(a)))
           for a in range(42, 319, 6)]
    ring = [T(ring_c[0] + ring_r * math.cos(math.radians(a)), ring_r * math.sin(math.radians(a)))
            for a in range(0, 361, 10)]
    handle = [T(-half, 0), T(half, 0)]
    steel, steel_dark, steel_light = (150, 168, 196), (96, 112, 140), (222, 230, 244)
    ow = 2.0
    for colour, grow in ((INK, ow), (steel, 0)):
        cv.line(handle, colour, width + 2 * grow)
        cv.line(jaw, colour, jaw_w + 2 * grow)
        cv.line(ring, colour, ring_r * 0.85 + 2 * grow, caps=False)
    cv.line([T(-half + 2, -width * 0.18), T(half - 2, -width * 0.18)], steel_light, width * 0.22)
    cv.circle(T(*ring_c), ring_r * 0.55, fill=steel_dark)
    cv.circle(T(*ring_c), ring_r * 0.55 - 1.2, fill=WHITE)


def toolbox(cv, handle_top, w, h):
    """Toolbox hanging from a hand at handle_top."""
    hx, hy = handle_top
    red, red_dark = (214, 44, 44), (150, 24, 28)
    top = hy + 14
    x0, x1 = hx - w / 2.0, hx + w / 2.0
    # Handle
    cv.line([(hx - 16, top + 1), (hx - 14, hy + 2), (hx + 14, hy + 2), (hx + 16, top + 1)], INK, 6.5)
    cv.line([(hx - 16, top + 1), (hx - 14, hy + 2), (hx + 14, hy + 2), (hx + 16, top + 1)], (70, 76, 96), 3.0)
    # Tools peeking out of the open tray.
    cv.line([(hx - 18, top + 4), (hx - 26, top - 14)], INK, 7.5)
    cv.line([(hx - 18, top + 4), (hx - 26, top - 14)], YELLOW, 4.5)
    cv.line([(hx + 20, top + 4), (hx + 27, top - 10)], INK, 6.5)
    cv.line([(hx + 20, top + 4), (hx + 27, top - 10)], BLUE_LIGHT, 3.5)
    cv.rect((x0 - 2, top - 2, x1 + 2, top + h + 2), fill=INK, radius=7)
    cv.rect((x0, top, x1, top + h), fill=red, radius=5)
    cv.rect((x0, top, x1, top + h * 0.3), fill=red_dark, radius=5)
    cv.line([(x0 + 1, top + h * 0.3), (x1 - 1, top + h * 0.3)], INK, 1.6, caps=False)
    cv.line([(x0 + 6, top + h * 0.48), (x1 - 6, top + h * 0.48)], mix(red, WHITE, 0.3), 2.0)
    cv.rect((hx - 7, top + h * 0.22, hx + 7, top + h * 0.44), fill=INK, radius=2)
    cv.rect((hx - 5.5, top + h * 0.24, hx + 5.5, top + h * 0.42), fill=GOLD, radius=1.5)


def menu3_png():
    cv = Canvas(320, 300, 4, (255, 255, 255, 255))
    shadow(cv, 150, 292, 70, 6)
    fixer = {
        "la": [(-7, -61), (-24, -52), (-37, -44)],
        "ra": [(7, -61), (27, -66), (37, -84)],
        "ll": [(-7, -37), (-11, -19), (-13, -3)],
        "rl": [(7, -37), (11, -19), (13, -3)],
        "mouth": "grin", "look": (1, 0),
        "groups": [["la", "ra"], ["ll", "rl", "body", "head"]],
    }
    T = figure(cv, 172, 292, 200, BLUE, fixer)
    left_hand = T((-37, -44))
    right_hand = T((37, -84))
    toolbox(cv, (left_hand[0] - 2, left_hand[1] - 4), 80, 54)
    spanner(cv, right_hand, -72, 74, 12)
    # Hands on top so the handles sit in the fists.
    cv.circle(left_hand, HAND_R * 1.9 + 2.0, fill=INK)
    cv.circle(left_hand, HAND_R * 1.9, fill=BLUE)
    cv.circle(right_hand, HAND_R * 1.9 + 2.0, fill=INK)
    cv.circle(right_hand, HAND_R * 1.9, fill=BLUE)
    save_png(cv.result("RGB"), "menu3.png")


def menu4_png():
    """Team members in a ring, seen from above, hands joined overhead."""
    cv = Canvas(320, 300, 4, (255, 255, 255, 255))
    C = (160, 150)
    n = 8
    r_feet, h = 36.0, 84.0
    s = h / 100.0
    # Middle of the ring: a gold star everyone stands around.
    star5(cv, C, 30, GOLD, outline=GOLD_DARK, ow=2.0)
    star5(cv, (C[0], C[1] + 1), 13, (255, 230, 120))
    colours = [RED, ORANGE, YELLOW, GREEN, TEAL, BLUE, PURPLE, PINK]
    r_hand = 116.0

    def to_local(fx, fy, rot, pt):
        ca, sa = math.cos(math.radians(rot)), math.sin(math.radians(rot))
        dx, dy = (pt[0] - fx) / s, (pt[1] - fy) / s
        return (dx * ca + dy * sa, -dx * sa + dy * ca)

    figs = []
    for i in range(n):
        phi = -90 + i * 360.0 / n
        fx = C[0] + r_feet * math.cos(math.radians(phi))
        fy = C[1] + r_feet * math.sin(math.radians(phi))
        rot = phi + 90
        hands = []
        for side in (-1, 1):
            a = math.radians(phi + side * 180.0 / n)
            hands.append(to_local(fx, fy, rot, (C[0] + r_hand * math.cos(a), C[1] + r_hand * math.sin(a))))
        (lhx, lhy), (rhx, rhy) = hands
        pose = {
            "la": [(-7, -61), ((lhx - 7) / 2 - 6, (lhy - 61) / 2 - 2), (lhx, lhy)],
            "ra": [(7, -61), ((rhx + 7) / 2 + 6, (rhy - 61) / 2 - 2), (rhx, rhy)],
            "mouth": "grin",
        }
        figs.append((fx, fy, rot, colours[i], pose))
    for fx, fy, rot, col, pose in figs:
        figure(cv, fx, fy, h, col, pose, angle=rot)
    save_png(cv.result("RGB"), "menu4.png")


# ---------------------------------------------------------------------------
# Handing over a present
# ---------------------------------------------------------------------------

def heart(cv, c, r, fill, outline=None, ow=0):
    pts = []
    for i in range(60):
        t = 2 * math.pi * i / 60
        x = 16 * math.sin(t) ** 3
        y = -(13 * math.cos(t) - 5 * math.cos(2 * t) - 2 * math.cos(3 * t) - math.cos(4 * t))
        pts.append((c[0] + x * r / 16.0, c[1] + y * r / 16.0))
    if outline is not None:
        cv.blob(pts, ow, outline)
    cv.polygon(pts, fill=fill)


def gift_box(cv, x0, y0, x1, y1):
    """Wrapped box; (x0, y0) is the top-left corner of the lid."""
    body, body_dark, dots = (132, 72, 214), (92, 44, 166), (186, 148, 240)
    rib, rib_dark = GOLD, GOLD_DARK
    lid_h = 15
    cx = (x0 + x1) / 2.0
    ow = 2.2
    # Body
    cv.rect((x0 + 4 - ow, y0 + lid_h - 4, x1 - 4 + ow, y1 + ow), fill=INK, radius=4)
    cv.rect((x0 + 4, y0 + lid_h - 2, x1 - 4, y1), fill=body, radius=3)
    cv.rect((x0 + 4, y0 + lid_h - 2, x1 - 4, y0 + lid_h + 5), fill=body_dark)
    rnd = random.Random(7)
    for j in range(3):
        for i in range(4):
            px = x0 + 14 + i * (x1 - x0 - 28) / 3.0 + (6 if j % 2 else 0)
            py = y0 + lid_h + 16 + j * 16
            if abs(px - cx) > 13 and px < x1 - 8 and py < y1 - 6:
                cv.circle((px, py), 3.2 + rnd.uniform(-0.4, 0.4), fill=dots)
    # Lid
    cv.rect((x0 - ow, y0 - ow, x1 + ow, y0 + lid_h + ow), fill=INK, radius=4)
    cv.rect((x0, y0, x1, y0 + lid_h), fill=mix(body, WHITE, 0.1), radius=3)
    # Ribbon round the box
    cv.rect((cx - 8 - ow, y0 - ow + 0.5, cx + 8 + ow, y1 + ow - 0.5), fill=INK)
    cv.rect((cx - 8, y0, cx + 8, y1), fill=rib)
    cv.rect((cx - 8, y0 + lid_h, cx + 8, y0 + lid_h + 4), fill=rib_dark)
    cv.line([(cx - 3, y0 + 2), (cx - 3, y1 - 2)], (255, 230, 130), 2.2)
    # Bow: two loops and two tails
    for sgn in (-1, 1):
        tail = [(cx, y0 - 2), (cx + sgn * 16, y0 + 20), (cx + sgn * 9, y0 + 18), (cx + sgn * 3, y0 + 8)]
        cv.blob(tail, ow, INK)
        cv.polygon(tail, fill=rib_dark)
        loop = [(cx, y0 - 2), (cx + sgn * 22, y0 - 15), (cx + sgn * 25, y0 - 4), (cx + sgn * 18, y0 + 2)]
        cv.blob(loop, 3.0 + ow, INK)
        cv.blob(loop, 3.0, rib)
        cv.line([(cx + sgn * 6, y0 - 4), (cx + sgn * 19, y0 - 8)], rib_dark, 2.2)
    cv.circle((cx, y0 - 2), 6.5 + ow, fill=INK)
    cv.circle((cx, y0 - 2), 6.5, fill=rib)
    cv.circle((cx - 2, y0 - 4), 2.0, fill=(255, 234, 150))


# The program puts its die button over this part of the picture.
GIFT_FREE_BOX = (200, 110, 300, 195)


def gift_png():
    W, H = 401, 313
    cv = Canvas(W, H, 4, (255, 255, 255, 255))
    gx, gy = 100, 302
    rx, ry = 338, 302
    hg, hr = 185, 168
    box = (170, 217, 256, 290)
    shadow(cv, gx, gy, 42, 6)
    shadow(cv, rx, ry, 40, 6)
    shadow(cv, (box[0] + box[2]) / 2, box[3] + 4, 30, 3, alpha=20)

    def local(fx, fy, h, pt, flip=False):
        u = (pt[0] - fx) / (h / 100.0)
        return (-u if flip else u, (pt[1] - fy) / (h / 100.0))

    g1 = local(gx, gy, hg, (box[0] + 2, 238))
    g2 = local(gx, gy, hg, (box[0] + 1, 266))
    giver = {
        "head": (5, -83), "neck": (3, -64), "hip": (0, -37), "look": (3, 1),
        "la": [(8, -61), (g1[0] * 0.55, -50), g1],
        "ra": [(8, -59), (g2[0] * 0.5, -36), g2],
        "ll": [(-6, -37), (-9, -19), (-12, -3)],
        "rl": [(6, -37), (10, -19), (13, -3)],
        "lshoe": (5, 0), "rshoe": (5, 0),
    }
    r1 = local(rx, ry, hr, (box[2] + 1, 236), flip=True)
    r2 = local(rx, ry, hr, (box[2] - 1, 266), flip=True)
    receiver = {
        "head": (4, -84), "neck": (2, -64), "hip": (0, -37), "look": (3, 0),
        "la": [(7, -61), (r1[0] * 0.55, -55), r1],
        "ra": [(7, -59), (r2[0] * 0.5, -38), r2],
        "ll": [(-6, -37), (-9, -19), (-12, -3)],
        "rl": [(6, -37), (10, -19), (13, -3)],
        "lshoe": (5, 0), "rshoe": (5, 0),
        "mouth": "grin",
    }
    # Box first: the arms come out from behind the bodies and grip its sides.
    gift_box(cv, *box)
    figure(cv, gx, gy, hg, BLUE, giver)
    figure(cv, rx, ry, hr, ORANGE, receiver, flip=True)
    # Joy above the heads, well away from the die button.
    heart(cv, (372, 82), 11, (240, 70, 110), INK, 1.6)
    heart(cv, (350, 52), 7, (255, 120, 150), INK, 1.4)
    sparkle(cv, (150, 72), 9, GOLD)
    sparkle(cv, (40, 96), 6, (90, 170, 255))
    sparkle(cv, (270, 60), 7, (255, 120, 170))
    sparkle(cv, (236, 36), 5, GOLD)
    save_png(cv.result("RGB"), "gift.png")


# ---------------------------------------------------------------------------
# Toy train
# ---------------------------------------------------------------------------

TRAIN_FRAMES = 16
SCROLL = 5            # ground moves this many pixels per frame
RAIL_Y = 200
# Wheel sizes chosen so that after 16 frames of rolling every wheel is back at
# an equivalent angle: the cranked driving wheels turn exactly once (360 deg),
# the six-spoked small wheels one and a half times (540 deg).
BIG_WHEEL = SCROLL * TRAIN_FRAMES / (2 * math.pi)
SMALL_WHEEL = SCROLL * TRAIN_FRAMES / (3 * math.pi)


def cloud(cv, x, y, k, fill=(255, 255, 255), edge=(196, 220, 240)):
    puffs = [(-22, 4, 13), (-8, -6, 17), (10, -4, 15), (24, 5, 11), (0, 7, 13)]
    for dx, dy, r in puffs:
        cv.circle((x + dx * k, y + dy * k), r * k + 1.6, fill=edge)
    for dx, dy, r in puffs:
        cv.circle((x + dx * k, y + dy * k), r * k, fill=fill)


def train_background(ss):
    W, H = 320, 240
    cv = Canvas(W, H, ss, (255, 255, 255, 255))
    for i in range(40):
        y0 = i * 180 / 40.0
        cv.rect((0, y0, W, y0 + 180 / 40.0 + 0.5), fill=mix((170, 214, 250), (236, 247, 255), i / 39.0))
    # Sun
    for k in range(12):
        a = math.radians(k * 30 + 8)
        cv.line([(278 + 26 * math.cos(a), 40 + 26 * math.sin(a)), (278 + 34 * math.cos(a), 40 + 34 * math.sin(a))],
                (255, 200, 40), 3.0)
    cv.circle((278, 40), 20, fill=(255, 190, 30))
    cv.circle((278, 40), 17, fill=(255, 220, 70))
    cloud(cv, 70, 42, 1.0)
    cloud(cv, 190, 26, 0.75)
    # Far hills
    for base, amp, per, ph, col in ((150, 22, 150, 0.3, (150, 212, 120)), (162, 14, 95, 1.7, (120, 196, 96))):
        pts = [(0, H)]
        for x in range(0, W + 1, 4):
            pts.append((x, base - amp * (0.6 + 0.4 * math.sin(2 * math.pi * x / per + ph))))
        pts.append((W, H))
        cv.polygon(pts, fill=col)
    # Meadow and track bed
    for i in range(20):
        y0 = 172 + i * 68 / 20.0
        cv.rect((0, y0, W, y0 + 68 / 20.0 + 0.5), fill=mix((112, 196, 84), (84, 170, 64), i / 19.0))
    cv.rect((0, RAIL_Y - 11, W, RAIL_Y + 7), fill=(196, 172, 136))
    cv.line([(0, RAIL_Y - 11), (W, RAIL_Y - 11)], (150, 128, 96), 1.2, caps=False)
    cv.line([(0, RAIL_Y + 7), (W, RAIL_Y + 7)], (150, 128, 96), 1.2, caps=False)
    return cv


def train_scenery(cv, shift):
    """Everything that scrolls; all of it repeats every 80 px (16 frames * 5 px)."""
    W = cv.w

    def xs(x0, period):
        x = (x0 - shift) % period - period
        while x < W + period:
            yield x
            x += period

    # Bushes behind the track
    for x in xs(30, 80):
        for dx, dy, r in ((-9, 2, 8), (0, -3, 10), (10, 2, 8)):
            cv.circle((x + dx, 180 + dy), r + 1.4, fill=(52, 128, 52))
        for dx, dy, r in ((-9, 2, 8), (0, -3, 10), (10, 2, 8)):
            cv.circle((x + dx, 180 + dy), r, fill=(72, 160, 64))
        cv.circle((x - 2, 175), 3, fill=(110, 192, 96))
    # Sleepers between the two rails, seen slightly from above
    for x in xs(0, 16):
        cv.polygon([(x, RAIL_Y - 9), (x + 8, RAIL_Y - 9), (x + 6, RAIL_Y + 5), (x - 2, RAIL_Y + 5)], fill=(140, 92, 52))
        cv.line([(x + 1, RAIL_Y - 8), (x - 0.5, RAIL_Y + 3)], (170, 120, 74), 1.0)
    # Rails
    cv.rect((0, RAIL_Y - 7.5, W, RAIL_Y - 5), fill=(110, 116, 134))
    cv.rect((0, RAIL_Y - 1, W, RAIL_Y + 2.5), fill=(92, 98, 118))
    cv.rect((0, RAIL_Y - 1, W, RAIL_Y + 0.3), fill=(200, 206, 222))
    # Flowers and grass tufts in front
    flower_cols = [(240, 70, 110), (255, 196, 24), (150, 90, 220), (255, 255, 255)]
    for j, x in enumerate(xs(12, 80)):
        for k, (dx, y, col) in enumerate(((0, 222, 0), (34, 232, 1), (56, 216, 2), (20, 236, 3))):
            fx = x + dx
            cv.line([(fx, y + 9), (fx, y)], (52, 130, 50), 1.6)
            for p in range(5):
                a = math.radians(p * 72 - 90)
                cv.circle((fx + 3.2 * math.cos(a), y + 3.2 * math.sin(a)), 2.4, fill=flower_cols[col])
            cv.circle((fx, y), 1.7, fill=(255, 170, 0) if col != 1 else (200, 90, 20))
        for dx, y in ((46, 228), (68, 236), (8, 212)):
            tx = x + dx
            for a in (-30, -8, 14, 34):
                r = math.radians(a - 90)
                cv.line([(tx, y), (tx + 7 * math.cos(r), y + 7 * math.sin(r))], (60, 146, 56), 1.5)


def wheel(cv, c, r, angle, rim, spokes=6):
    cv.circle(c, r + 1.2, fill=INK)
    cv.circle(c, r - 0.6, fill=rim)
    cv.circle(c, r - 3.0, fill=mix(rim, WHITE, 0.45))
    for k in range(spokes):
        a = math.radians(angle + k * 360.0 / spokes)
        cv.line([c, (c[0] + (r - 2.6) * math.cos(a), c[1] + (r - 2.6) * math.sin(a))], rim, max(1.4, r * 0.18))
    cv.circle(c, r * 0.3, fill=INK)
    cv.circle(c, r * 0.18, fill=GOLD)


def rblock(cv, box, fill, radius=3, ow=1.6):
    x0, y0, x1, y1 = box
    cv.rect((x0 - ow, y0 - ow, x1 + ow, y1 + ow), fill=INK, radius=radius + ow)
    cv.rect(box, fill=fill, radius=radius)


def train_frame(bg, t):
    cv = Canvas(bg.w, bg.h, bg.base_ss)
    cv.img = bg.img.copy()
    cv.d = ImageDraw.Draw(cv.img)
    shift = SCROLL * t
    train_scenery(cv, shift)
    big_angle = 360.0 * t / TRAIN_FRAMES
    small_angle = 540.0 * t / TRAIN_FRAMES

    def bob(i):
        return 0.7 * math.sin(2 * math.pi * (2 * t / TRAIN_FRAMES) + i * 1.9)

    wy_big = RAIL_Y - BIG_WHEEL
    wy_small = RAIL_Y - SMALL_WHEEL

    # Couplings
    cv.rect((84, 181, 100, 185), fill=INK)
    cv.rect((166, 181, 186, 185), fill=INK)

    # Rear wagon: number blocks, like the cells of an array.
    b = bob(2)
    for k, (col, digit) in enumerate(((YELLOW, "3"), (PINK, "1"), (BLUE_LIGHT, "2"))):
        x0 = 20 + k * 22
        rblock(cv, (x0, 134 + b, x0 + 19, 153 + b), col)
        cv.text((x0 + 9.5, 143.5 + b), digit, 13, INK)
    rblock(cv, (14, 150 + b, 88, 182 + b), GREEN, radius=4)
    cv.rect((14, 150 + b, 88, 156 + b), fill=GREEN_DARK, radius=3)
    cv.line([(20, 170 + b), (82, 170 + b)], GREEN_LIGHT, 2.2)
    for x in (28, 74):
        wheel(cv, (x, wy_small), SMALL_WHEEL, small_angle, RED)

    # Middle wagon: a load of balls.
    b = bob(1)
    for cx, cy, col in ((114, 145, RED), (134, 141, BLUE), (154, 145, GOLD), (124, 137, GREEN), (145, 135, PURPLE)):
        cv.circle((cx, cy + b), 10.6, fill=INK)
        cv.circle((cx, cy + b), 9, fill=col)
        cv.circle((cx - 3, cy - 3 + b), 2.6, fill=mix(col, WHITE, 0.6))
    rblock(cv, (98, 150 + b, 170, 182 + b), ORANGE, radius=4)
    cv.rect((98, 150 + b, 170, 156 + b), fill=(214, 100, 10), radius=3)
    for x in (110, 134, 158):
        cv.circle((x, 168 + b), 3.2, fill=(255, 200, 120))
    for x in (112, 156):
        wheel(cv, (x, wy_small), SMALL_WHEEL, small_angle, BLUE)

    # Engine
    b = bob(0)
    # chimney and dome
    rblock(cv, (258, 116 + b, 272, 146 + b), (60, 64, 90), radius=2)
    cv.polygon([(252, 106 + b), (278, 106 + b), (273, 118 + b), (257, 118 + b)], fill=INK)
    cv.polygon([(254, 108 + b), (276, 108 + b), (272, 116 + b), (258, 116 + b)], fill=RED)
    cv.circle((240, 144 + b), 9.6, fill=INK)
    cv.circle((240, 144 + b), 8, fill=GOLD)
    # boiler
    rblock(cv, (216, 142 + b, 290, 180 + b), RED, radius=14)
    cv.line([(222, 150 + b), (280, 150 + b)], RED_LIGHT, 3.0)
    for x in (236, 260):
        cv.rect((x - 2.5, 142 + b, x + 2.5, 180 + b), fill=GOLD)
    cv.circle((284, 156 + b), 6.6, fill=INK)
    cv.circle((284, 156 + b), 5, fill=(255, 236, 120))
    # cab
    rblock(cv, (180, 122 + b, 224, 182 + b), BLUE, radius=4)
    rblock(cv, (188, 130 + b, 216, 152 + b), (255, 240, 170), radius=4, ow=1.4)
    cv.line([(192, 134 + b), (198, 134 + b)], WHITE, 2.0)
    rblock(cv, (174, 112 + b, 230, 122 + b), YELLOW, radius=4)
    # frame and cow-catcher
    rblock(cv, (180, 178 + b, 292, 186 + b), (60, 64, 90), radius=2)
    cow = [(290, 178 + b), (302, 197), (288, 197)]
    cv.blob(cow, 1.6, INK)
    cv.polygon(cow, fill=YELLOW)
    # wheels with a connecting rod between the two big ones
    for x in (198, 230):
        wheel(cv, (x, wy_big), BIG_WHEEL, big_angle, RED)
    wheel(cv, (268, wy_small), SMALL_WHEEL, small_angle, RED)
    a = math.radians(big_angle)
    p1 = (198 + 6 * math.cos(a), wy_big + 6 * math.sin(a))
    p2 = (230 + 6 * math.cos(a), wy_big + 6 * math.sin(a))
    cv.line([p1, p2], INK, 4.2)
    cv.line([p1, p2], (200, 206, 222), 2.0)
    cv.circle(p1, 2.0, fill=GOLD)
    cv.circle(p2, 2.0, fill=GOLD)

    # Smoke: four puffs, each living exactly one loop, so the loop is seamless.
    smoke = cv.layer()
    for k in range(4):
        p = ((t + k * TRAIN_FRAMES / 4.0) % TRAIN_FRAMES) / TRAIN_FRAMES
        cx = 265 - p * 150
        cy = 100 + b * (1 - p) - p * 62 - 10 * math.sin(p * math.pi)
        r = 6 + p * 12
        alpha = int(255 * min(1.0, (1 - p) * 2.2))
        for dx, dy, rr in ((-0.6, 0.2, 0.75), (0.55, 0.25, 0.7), (0, -0.35, 0.8)):
            smoke.circle((cx + dx * r, cy + dy * r), rr * r + 1.4, fill=(150, 160, 182, alpha))
        for dx, dy, rr in ((-0.6, 0.2, 0.75), (0.55, 0.25, 0.7), (0, -0.35, 0.8)):
            smoke.circle((cx + dx * r, cy + dy * r), rr * r, fill=(232, 236, 244, alpha))
    cv.paste(smoke)
    return cv.result("RGB")


def train_gif():
    bg = train_background(3)
    frames = [train_frame(bg, t) for t in range(TRAIN_FRAMES)]
    save_gif(frames, "train.gif", 80, colours=128)


# ---------------------------------------------------------------------------
# Praise and "right answer" animations
# ---------------------------------------------------------------------------

class Word:
    """A word as separate letter masks, so letters can bounce on their own and
    be filled with a gradient."""

    def __init__(self, text, font, size, ss, stretch=1.0, stroke=0.0):
        ss *= OUT
        self.ss = ss
        f = ImageFont.truetype(font, int(round(size * ss)))
        sw = int(round(stroke * ss))
        self.letters = []
        asc, desc = f.getmetrics()
        for i, ch in enumerate(text):
            x = f.getlength(text[:i])
            w = int(f.getlength(ch)) + 2 * sw + 4 * ss
            hgt = asc + desc + 2 * sw
            fill = Image.new("L", (w, hgt), 0)
            edge = Image.new("L", (w, hgt), 0)
            ImageDraw.Draw(fill).text((sw + 2 * ss, sw), ch, font=f, fill=255)
            ImageDraw.Draw(edge).text((sw + 2 * ss, sw), ch, font=f, fill=255, stroke_width=sw, stroke_fill=255)
            if stretch != 1.0:
                nh = int(round(hgt * stretch))
                fill = fill.resize((w, nh), Image.LANCZOS)
                edge = edge.resize((w, nh), Image.LANCZOS)
            self.letters.append((x - sw - 2 * ss, fill, edge))
        self.width = f.getlength(text) + 2 * sw
        box = None
        for _, fill, _ in self.letters:
            b = fill.getbbox()
            if b:
                box = b if box is None else (0, min(box[1], b[1]), 0, max(box[3], b[3]))
        self.ink_top, self.ink_bottom = box[1], box[3]

    def masks(self, size, cx, cy, offsets=None):
        """Fill and outline masks of the word centred (by ink) at cx, cy (final px)."""
        fill_all = Image.new("L", size, 0)
        edge_all = Image.new("L", size, 0)
        ss = self.ss
        x0 = cx * ss - self.width / 2.0
        y0 = cy * ss - (self.ink_top + self.ink_bottom) / 2.0
        for i, (x, fill, edge) in enumerate(self.letters):
            dy = offsets[i] * ss if offsets else 0
            pos = (int(round(x0 + x)), int(round(y0 + dy)))
            f_layer = Image.new("L", size, 0)
            f_layer.paste(fill, pos)
            e_layer = Image.new("L", size, 0)
            e_layer.paste(edge, pos)
            fill_all = ImageChops.lighter(fill_all, f_layer)
            edge_all = ImageChops.lighter(edge_all, e_layer)
        return fill_all, edge_all


def vertical_gradient(size, stops):
    """RGB image with colour stops [(pos 0..1, colour), ...] from top to bottom."""
    w, h = size
    col = Image.new("RGB", (1, h))
    for y in range(h):
        t = y / max(1, h - 1)
        for (p0, c0), (p1, c1) in zip(stops, stops[1:]):
            if p0 <= t <= p1:
                col.putpixel((0, y), mix(c0, c1, (t - p0) / max(1e-6, p1 - p0)))
                break
    return col.resize((w, h))


def paint_word(cv, word, cx, cy, offsets, stops, edge_col, shadow_col=None, glint=None):
    size = cv.img.size
    ss = cv.ss
    fill_m, edge_m = word.masks(size, cx, cy, offsets)
    if shadow_col is not None:
        sh = ImageChops.offset(edge_m, int(1.5 * ss), int(2.5 * ss))
        sh = sh.point(lambda v: v * shadow_col[3] // 255)
        cv.img.paste(Image.new("RGBA", size, rgba(shadow_col[:3])), (0, 0), sh)
    cv.img.paste(Image.new("RGBA", size, rgba(edge_col)), (0, 0), edge_m)
    top = int(cy * ss - (word.ink_bottom - word.ink_top) / 2.0 - 6 * ss)
    bottom = int(cy * ss + (word.ink_bottom - word.ink_top) / 2.0 + 6 * ss)
    grad = Image.new("RGBA", size, (0, 0, 0, 0))
    grad.paste(vertical_gradient((size[0], bottom - top), stops).convert("RGBA"), (0, top))
    cv.img.paste(grad, (0, 0), fill_m)
    if glint is not None:
        # A diagonal shine running across the letters.
        band = Image.new("L", size, 0)
        gx, gw = glint[0] * ss, glint[1] * ss
        ImageDraw.Draw(band).polygon([(gx, 0), (gx + gw, 0), (gx + gw - size[1] * 0.5, size[1]),
                                      (gx - size[1] * 0.5, size[1])], fill=165)
        cv.img.paste(Image.new("RGBA", size, (255, 255, 255, 255)), (0, 0), ImageChops.multiply(band, fill_m))


GOLD_STOPS = [(0.0, (255, 246, 150)), (0.45, (255, 200, 30)), (0.7, (246, 150, 10)), (1.0, (226, 96, 10))]
GREEN_STOPS = [(0.0, (150, 236, 120)), (0.5, (46, 186, 76)), (1.0, (20, 124, 52))]


def praise_gif():
    W, H, N, ss = 201, 153, 12, 4
    word = Word("МОЛОДЦЫ!", FONT_BOLD_WIDE, 29, ss, stretch=1.5, stroke=1.8)
    rnd = random.Random(5)
    sparks = []
    spots = [(14, 60), (188, 58), (22, 122), (182, 118), (48, 136), (156, 138), (100, 140), (62, 16), (140, 16),
             (10, 20), (192, 22), (100, 116)]
    for x, y in spots:
        sparks.append((x, y, rnd.uniform(4.5, 7.5), rnd.choice([GOLD, (255, 110, 150), (90, 170, 255), GOLD]),
                       rnd.uniform(0, 1)))
    confetti = []
    for k in range(10):
        confetti.append((rnd.uniform(12, 190), rnd.uniform(112, 146), rnd.choice(FIGURE_COLOURS[:2] + FIGURE_COLOURS[3:]),
                         rnd.uniform(0, 180), rnd.choice([1, -1])))
    frames = []
    for t in range(N):
        ph = 2 * math.pi * t / N
        cv = Canvas(W, H, ss, (255, 255, 255, 255))
        for i, (x, y, r, col, p) in enumerate(sparks):
            k = math.sin(ph + 2 * math.pi * p)
            if k > 0:
                sparkle(cv, (x, y), r * (0.3 + 0.7 * k), col, 20 * k)
        for x, y, col, a, sgn in confetti:
            ang = math.radians(a + sgn * 30 * t)
            dx, dy = 4.5 * math.cos(ang), 4.5 * math.sin(ang) * 0.6
            cv.line([(x - dx, y - dy), (x + dx, y + dy)], col, 3.2)
        for (x, y, r, p) in ((66, 28, 13, 0.0), (100, 22, 18, 0.33), (135, 28, 13, 0.66)):
            rr = r * (1 + 0.1 * math.sin(ph + 2 * math.pi * p))
            star5(cv, (x, y), rr, GOLD, outline=(200, 60, 20), ow=1.8)
            star5(cv, (x - rr * 0.12, y - rr * 0.1), rr * 0.42, (255, 236, 140))
        offsets = [-2.6 * math.sin(ph - i * 0.75) for i in range(len(word.letters))]
        glint_x = -40 + (W + 120) * t / N
        paint_word(cv, word, W / 2.0, 80, offsets, GOLD_STOPS, (176, 28, 24), (120, 20, 10, 90), (glint_x, 9))
        frames.append(cv.result("RGB"))
    save_gif(frames, "praise.gif", 90)


def tick_path(c, r):
    return [(c[0] - 0.5 * r, c[1] + 0.02 * r), (c[0] - 0.14 * r, c[1] + 0.38 * r), (c[0] + 0.52 * r, c[1] - 0.34 * r)]


def partial_path(pts, frac):
    """The first `frac` of a polyline, by length."""
    lens = [math.hypot(b[0] - a[0], b[1] - a[1]) for a, b in zip(pts, pts[1:])]
    left = sum(lens) * max(0.0, min(1.0, frac))
    out = [pts[0]]
    for (a, b), L in zip(zip(pts, pts[1:]), lens):
        if left >= L:
            out.append(b)
            left -= L
        else:
            k = left / L if L else 0
            out.append((a[0] + (b[0] - a[0]) * k, a[1] + (b[1] - a[1]) * k))
            break
    return out


def green_disc(cv, c, r, ow):
    cv.circle(c, r, fill=GREEN_DARK)
    cv.circle(c, r - ow, fill=GREEN)
    gloss = cv.layer()
    inner = r - ow
    gloss.ellipse((c[0] - inner * 0.74, c[1] - inner * 0.9, c[0] + inner * 0.74, c[1] + inner * 0.05),
                  fill=(255, 255, 255, 60))
    cv.paste(gloss)


def correct1_gif():
    W, H, N, ss = 350, 175, 19, 3
    word = Word("ВЕРНО!", FONT_BOLD_WIDE, 40, ss, stretch=1.4, stroke=2.2)
    c0 = (86, 88)
    rnd = random.Random(19)
    sparks = [(x, y, rnd.uniform(5, 8), rnd.choice([GOLD, GOLD, (90, 170, 255), (255, 110, 150)]), rnd.uniform(0, 1))
              for x, y in ((176, 30), (334, 34), (250, 22), (184, 146), (330, 146), (262, 154), (14, 20), (16, 158))]
    frames = []
    for t in range(N):
        ph = 2 * math.pi * t / N
        cv = Canvas(W, H, ss, (255, 255, 255, 255))
        # Stars flying out once the tick is complete; gone again by the last frame.
        if t >= 6:
            p = (t - 6) / float(N - 7)
            for k in range(10):
                a = math.radians(k * 36 - 90 + 18 * p)
                rad = 70 + 22 * p
                col = [GOLD, (255, 110, 150), (90, 170, 255), GOLD, (255, 150, 40)][k % 5]
                star5(cv, (c0[0] + rad * math.cos(a), c0[1] + rad * 0.95 * math.sin(a)), 8.5 * (1 - p) ** 0.7,
                      col, rot=-90 + 40 * p)
        for x, y, r, col, p in sparks:
            k = math.sin(ph + 2 * math.pi * p)
            if k > 0:
                sparkle(cv, (x, y), r * (0.3 + 0.7 * k), col, 20 * k)
        # Disc pops slightly when the tick lands.
        pop = 0.07 * math.exp(-((t - 6) ** 2) / 3.0)
        r = 60 * (1 + pop + 0.02 * math.sin(ph))
        green_disc(cv, c0, r, 4.0)
        if t < 16:
            frac = min(1.0, (t + 1) / 6.0)
            path = partial_path(tick_path(c0, r), frac)
            if len(path) > 1:
                cv.line(path, (16, 100, 40), 17 * r / 60.0 + 1.0)
                cv.line(path, WHITE, 17 * r / 60.0 - 2.0)
        else:
            # Fade the tick out so the redraw at the start of the loop isn't a jump.
            lay = cv.layer()
            lay.line(tick_path(c0, r), WHITE, 17 * r / 60.0 - 2.0)
            cv.paste(lay, opacity=(N - t) / 4.0)
        offsets = [-3.0 * math.sin(ph - i * 0.9) for i in range(len(word.letters))]
        glint_x = 150 + (W - 100) * t / N
        paint_word(cv, word, 252, 90, offsets, GREEN_STOPS, (16, 96, 36), (10, 60, 20, 80), (glint_x, 10))
        frames.append(cv.result("RGB"))
    save_gif(frames, "correct1.gif", 80)


def correct2_gif():
    W, H, N, ss = 60, 41, 26, 4
    c0 = (30, 20.5)
    spots = [(7, 8, 4.2, GOLD, 0.0), (53, 9, 3.6, (90, 170, 255), 0.25), (52, 33, 4.2, GOLD, 0.5),
             (8, 33, 3.6, (255, 110, 150), 0.75)]
    frames = []
    for t in range(N):
        ph = 2 * math.pi * t / N
        cv = Canvas(W, H, ss, (255, 255, 255, 255))
        for x, y, r, col, p in spots:
            k = math.sin(ph + 2 * math.pi * p)
            if k > 0:
                sparkle(cv, (x, y), r * (0.35 + 0.65 * k), col, 25 * k)
        r = 15.5 * (1 + 0.07 * math.sin(ph))
        green_disc(cv, c0, r, 1.6)
        cv.line(tick_path(c0, r), WHITE, r * 0.3)
        frames.append(cv.result("RGB"))
    save_gif(frames, "correct2.gif", 70)


# ---------------------------------------------------------------------------
# Lot tokens (BMP: the program keys out the colour of the bottom-left pixel)
# ---------------------------------------------------------------------------

def lot_bmp(n):
    S = 60
    cv = Canvas(S, S, 4, (255, 255, 255, 255))
    c = (30, 30)
    R = 28.2
    cv.circle(c, R, fill=(30, 40, 90))
    cv.circle(c, R - 2.4, fill=(255, 204, 30))
    cv.circle((c[0], c[1] - 2), R - 6.5, fill=(255, 224, 90))
    cv.text((c[0] + 1.2, c[1] + 1.6), str(n), 38, (200, 140, 0))
    cv.text(c, str(n), 38, (20, 44, 140))
    img = cv.result("RGB")
    px = img.load()
    for y in range(S):
        for x in range(S):
            d = math.hypot(x + 0.5 - c[0], y + 0.5 - c[1])
            if d > R + 1.0:
                px[x, y] = (255, 255, 255)
            elif px[x, y] == (255, 255, 255):
                # Pure white is the transparent key; keep the token itself opaque.
                px[x, y] = (250, 250, 250)
    img.save(out_path("lot%d.bmp" % n), format="BMP")


def make_lots():
    for n in (1, 2, 3):
        lot_bmp(n)


def draw_scale(scale):
    global OUT
    OUT = scale
    make_glyphs()
    banner_gif()
    gears_png()
    menu1_png()
    menu2_png()
    menu3_png()
    menu4_png()
    train_gif()
    praise_gif()
    gift_png()
    correct1_gif()
    correct2_gif()
    # The task programs' own pictures live in modules of their own, one per program.
    import importlib
    for module in ("draw_constructor", "draw_pyramid", "draw_locomotive"):
        importlib.import_module(module).draw_all(HERE, scale)


def main():
    draw_scale(1)
    # The teacher's lots are shown as they are, so they have no larger version.
    make_lots()
    draw_scale(SHARP)


if __name__ == "__main__":
    # The task programs' modules import this file as "draw"; run that one, not a second copy
    # as __main__, so they all see the scale being written.
    sys.path.insert(0, HERE)
    import draw
    draw.main()
