#!/usr/bin/python3
"""Draws the pictures of the pyramid programs (Пирамида1..3).

Run it with Debian's interpreter (it needs python3-pil):

    /usr/bin/python3 assets/draw_pyramid.py

It rewrites the pictures next to this file; draw_all(out_dir) writes them elsewhere.  The
output is deterministic, so regenerating changes nothing unless the drawing did.

pyramid_five.gif    the "5+" that stands where a brick was answered: a red solid figure
                    turning on a black ground, 40 frames of 60 ms, looping for ever.
cross_blue_ring.png the finish button: a blue cross in a blue ring.
"""

import math
import os
import sys

from PIL import Image, ImageChops, ImageDraw, ImageFilter, ImageFont

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

import draw  # noqa: E402
from draw import BLUE, Canvas, GOLD, WHITE, mix, out_name, sparkle  # noqa: E402

FONT_BOLD = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"

FIVE_FRAMES = 40
FIVE_DELAY = 60

RED_FACE_TOP = (255, 92, 80)
RED_FACE = (232, 24, 30)
RED_FACE_BOTTOM = (168, 8, 18)
RED_SIDE_NEAR = (150, 10, 16)
RED_SIDE_FAR = (70, 0, 6)


def cross_ring(size, colour, ring_w, cross_w):
    cv = Canvas(size, size, 4)
    c = size / 2.0
    cv.ring((c, c), c - 1.4, ring_w, colour)
    d = size * 0.2
    cv.line([(c - d, c - d), (c + d, c + d)], colour, cross_w)
    cv.line([(c - d, c + d), (c + d, c - d)], colour, cross_w)
    return cv.result()


# ---------------------------------------------------------------------------
# The turning "5+"
#
# The figure is a flat glyph given depth: seen at angle a, its face is the glyph squeezed
# horizontally by cos(a) (mirrored once the back turns to us), and its side is the same
# outline stamped along the depth, which moves sideways by sin(a).  It is designed on a
# square and stretched to 200 x 150 at the end, because the program stretches it back into
# square bricks.
# ---------------------------------------------------------------------------

DESIGN = 150      # square design, final pixels
SS_BASE = 4       # drawn this much larger per output pixel, then scaled down smoothly
SS = SS_BASE      # per design pixel: SS_BASE times the scale being written
DEPTH = 20.0      # thickness of the figure, design pixels


def glyph_mask():
    """Mask of "5" with a plus at its upper right, centred on the design square."""
    n = DESIGN * SS
    mask = Image.new("L", (n, n), 0)
    d = ImageDraw.Draw(mask)
    font = ImageFont.truetype(FONT_BOLD, int(118 * SS))
    d.text((n * 0.44, n * 0.53), "5", font=font, fill=255, anchor="mm")
    # The plus: two thick bars with rounded ends.
    cx, cy, arm, w = n * 0.80, n * 0.27, n * 0.105, n * 0.062
    d.rounded_rectangle([cx - arm, cy - w / 2, cx + arm, cy + w / 2], radius=w / 2, fill=255)
    d.rounded_rectangle([cx - w / 2, cy - arm, cx + w / 2, cy + arm], radius=w / 2, fill=255)
    return mask


def squeeze(mask, k):
    """The mask narrowed about the vertical centre line to |k| of its width, mirrored if k < 0."""
    n = mask.size[0]
    w = max(2, int(round(n * abs(k))))
    m = mask.resize((w, n), Image.LANCZOS)
    if k < 0:
        m = m.transpose(Image.FLIP_LEFT_RIGHT)
    out = Image.new("L", (n, n), 0)
    out.paste(m, ((n - w) // 2, 0))
    return out


def shifted(mask, dx):
    return ImageChops.offset(mask, int(round(dx)), 0) if dx else mask


def gradient(size, top, middle, bottom):
    w, h = size
    col = Image.new("RGB", (1, h))
    for y in range(h):
        t = y / float(h - 1)
        col.putpixel((0, y), mix(top, middle, t * 2) if t < 0.5 else mix(middle, bottom, (t - 0.5) * 2))
    return col.resize((w, h))


def stage(n):
    """Black ground with a faint red glow behind the figure and a dark floor spot under it."""
    img = Image.new("RGB", (n, n), (0, 0, 0))
    glow = Image.new("L", (n, n), 0)
    ImageDraw.Draw(glow).ellipse([n * 0.16, n * 0.12, n * 0.84, n * 0.84], fill=95)
    glow = glow.filter(ImageFilter.GaussianBlur(n * 0.09))
    img.paste(Image.new("RGB", (n, n), (120, 10, 20)), (0, 0), glow)
    return img


def five_frame(base, glyph, t):
    n = DESIGN * SS
    a = 2 * math.pi * t / FIVE_FRAMES
    c, s = math.cos(a), math.sin(a)
    img = base.copy()

    # Floor shadow, wider when the figure is seen from the side.
    shadow = Image.new("L", (n, n), 0)
    half = n * (0.2 + 0.14 * abs(c))
    ImageDraw.Draw(shadow).ellipse([n / 2 - half, n * 0.9, n / 2 + half, n * 0.96], fill=120)
    shadow = shadow.filter(ImageFilter.GaussianBlur(SS * 3))
    img.paste(Image.new("RGB", (n, n), (60, 8, 12)), (0, 0), shadow)

    face = squeeze(glyph, c if abs(c) > 0.02 else 0.02)
    depth = DEPTH * SS
    # From the hidden face to the visible one; the visible face is the one turned to us.
    near = depth / 2 * s if c >= 0 else -depth / 2 * s
    far = -near
    steps = max(1, int(abs(near - far) / 2))
    for i in range(steps + 1):
        u = far + (near - far) * i / steps
        shade = mix(RED_SIDE_FAR, RED_SIDE_NEAR, (i / steps) ** 0.8 * (0.55 + 0.45 * abs(s)))
        img.paste(Image.new("RGB", (n, n), shade), (0, 0), shifted(face, u))

    front = shifted(face, near)
    light = 0.6 + 0.4 * abs(c)
    fill = gradient((n, n), mix((0, 0, 0), RED_FACE_TOP, light), mix((0, 0, 0), RED_FACE, light),
                    mix((0, 0, 0), RED_FACE_BOTTOM, light))
    img.paste(fill, (0, 0), front)

    # A light rim along the face's upper-left edges: the face minus itself moved down-right.
    rim = ImageChops.subtract(front, ImageChops.offset(front, SS * 2, SS * 2))
    img.paste(Image.new("RGB", (n, n), mix((0, 0, 0), (255, 170, 150), light)), (0, 0), rim)

    # A shine crossing the face while it looks at us.
    if c > 0.3:
        band = Image.new("L", (n, n), 0)
        x = n * (1.2 - 1.6 * (s + 1) / 2)
        ImageDraw.Draw(band).polygon([(x, 0), (x + n * 0.09, 0), (x - n * 0.31, n), (x - n * 0.4, n)],
                                     fill=int(120 * (c - 0.3) / 0.7))
        img.paste(Image.new("RGB", (n, n), (255, 236, 226)), (0, 0), ImageChops.multiply(band, front))
    return img


def twinkles(frame, t):
    """Gold and white twinkles in the corners, each blinking once per turn."""
    cv = Canvas(DESIGN, DESIGN, SS_BASE, (0, 0, 0, 0))
    spots = [(14, 16, 6.5, GOLD, 0.0), (136, 20, 5.5, WHITE, 0.3), (128, 128, 6.5, GOLD, 0.55),
             (18, 126, 5.0, (255, 150, 120), 0.8), (76, 8, 4.0, WHITE, 0.15), (140, 76, 4.5, GOLD, 0.7)]
    for x, y, r, col, p in spots:
        k = math.sin(2 * math.pi * (t / float(FIVE_FRAMES) * 2 + p))
        if k > 0:
            sparkle(cv, (x, y), r * (0.3 + 0.7 * k), col, 25 * k)
    out = frame.convert("RGBA")
    out.alpha_composite(cv.img)
    return out.convert("RGB")


def pyramid_five_frames():
    base = stage(DESIGN * SS)
    glyph = glyph_mask()
    frames = []
    for t in range(FIVE_FRAMES):
        big = twinkles(five_frame(base, glyph, t), t)
        frames.append(big.resize((200 * draw.OUT, 150 * draw.OUT), Image.LANCZOS))
    return frames


def save_gif(frames, path, duration):
    """One palette for all frames, so the black ground and the reds never flicker."""
    w, h = frames[0].size
    sheet = Image.new("RGB", (w, h * len(frames)))
    for i, f in enumerate(frames):
        sheet.paste(f, (0, h * i))
    pal = sheet.quantize(colors=255, method=Image.Quantize.MEDIANCUT, dither=Image.Dither.NONE)
    q = [f.quantize(palette=pal, dither=Image.Dither.NONE) for f in frames]
    q[0].save(path, format="GIF", save_all=True, append_images=q[1:], loop=0, duration=duration,
              disposal=1, optimize=False)


def draw_all(out_dir, scale=1):
    global SS
    draw.OUT = scale
    SS = SS_BASE * scale
    cross_ring(35, BLUE, 2.6, 3.4).save(os.path.join(out_dir, out_name("cross_blue_ring.png")), format="PNG",
                                        optimize=True)
    save_gif(pyramid_five_frames(), os.path.join(out_dir, out_name("pyramid_five.gif")), FIVE_DELAY)


if __name__ == "__main__":
    for scale in (1, draw.SHARP):
        draw_all(HERE, scale)
