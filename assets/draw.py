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

from PIL import Image, ImageDraw, ImageFont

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

class Canvas:
    def __init__(self, w, h, ss=4, bg=(255, 255, 255, 0)):
        self.w, self.h, self.ss = w, h, ss
        self.img = Image.new("RGBA", (w * ss, h * ss), rgba(bg, bg[3] if len(bg) > 3 else 255))
        self.d = ImageDraw.Draw(self.img)

    def layer(self):
        """A transparent canvas of the same size, for things that need blending."""
        return Canvas(self.w, self.h, self.ss, (0, 0, 0, 0))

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
        out = self.img.resize((self.w, self.h), Image.LANCZOS)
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

    def shoe_dir(key):
        dx, dy = p[key]
        return (-dx if flip else dx, dy)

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
            dx, dy = shoe_dir("lshoe" if name == "ll" else "rshoe")
            foot = p[name][-1]
            foot = (-foot[0], foot[1]) if flip else foot
            tip = (foot[0] + dx, foot[1] + dy)
            tip = (-tip[0], tip[1]) if flip else tip
            cv.line([pts[-1], T(tip)], colour_, LIMB_W * 1.15 * s + grow * 2)

    for group in p["groups"]:
        for name in group:
            part(name, outline, ow)
        for name in group:
            part(name, colour, 0)

    if p["face"]:
        hx, hy = p["head"]
        lx, ly = p["look"]
        r = p["head_r"]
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
        elif p["mouth"] == "flat":
            cv.line([T((mx - 4, my + 1)), T((mx + 4, my + 1))], INK, 1.9 * s)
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
    return os.path.join(HERE, name)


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
    q = [f.quantize(palette=pal, dither=Image.Dither.NONE) for f in frames]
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
    cv.ring((c, c), c - 1.0, ring_w, colour)
    k = size / 40.0
    pts = [(c - 8.6 * k, c + 0.6 * k), (c - 2.6 * k, c + 6.8 * k), (c + 8.8 * k, c - 6.4 * k)]
    cv.line(pts, colour, tick_w)
    return cv.result()


def left_ring(size, colour, ring_w):
    cv = Canvas(size, size, 4)
    c = size / 2.0
    cv.ring((c, c), c - 1.0, ring_w, colour)
    cv.blob(triangle(c, c, size * 0.33, "left"), 1.1, colour)
    return cv.result()


def refresh_disc():
    cv = Canvas(40, 40, 4)
    c = (20, 20)
    disc_button(cv, c, 19.0, BLUE, BLUE_DARK, 1.8)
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
    top, bottom = 12, 146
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
    team = [(40, 204, 108, {"la": [(-6, -60), (-19, -72), (-22, -92)], "mouth": "grin"}),
            (98, 190, 102, {}),
            (160, 176, 96, {"mouth": "grin"}),
            (222, 190, 102, {}),
            (280, 204, 108, {"ra": [(6, -60), (19, -72), (22, -92)], "mouth": "grin"})]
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
