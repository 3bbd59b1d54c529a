#!/usr/bin/python3
"""Draws the pictures of the locomotive programs (Паровоз1..3).

Run it with Debian's interpreter (it needs python3-pil):

    /usr/bin/python3 assets/draw_locomotive.py

It rewrites the pictures next to this file; draw_all(out_dir) writes them elsewhere.  The
output is deterministic, so regenerating changes nothing unless the drawing did.

Each picture is one car of a toy train on a strip of track.  The program stretches them into
boxes that stand side by side, engine first on the left, so every engine runs to the left and
every car has its couplings at the very edges: placed together, track and couplings join up.

row 1  bear_engine.png     a green toy engine driven by a yellow toy bear
       cow_wagon.png       a blue toy wagon carrying a cow (all four wagons)
row 2  singing_engine.png  a blue toy engine with a face, among bubbles and music notes
       little_engine.png   a smaller blue toy engine (all four wagons)
row 3  wooden_engine.png   a wooden toy engine in red, yellow and blue
       bricks_wagon.png    a wooden wagon with building blocks (wagons 2 and 4)
       cubes_wagon.png     a wooden wagon with a stack of letter cubes (wagons 3 and 5)
cross_crimson_ring.png     the finish button: a crimson cross in a crimson ring
"""

import math
import os
import random
import sys

from PIL import ImageChops

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

import draw  # noqa: E402
from draw import (BLUE, BLUE_DARK, BLUE_LIGHT, Canvas, GOLD, GREEN, GREEN_DARK, GREEN_LIGHT,  # noqa: E402
                  INK, ORANGE, PINK, PURPLE, RED, WHITE, YELLOW, mix, rgba, sparkle, star5)
from draw_pyramid import cross_ring  # noqa: E402

H = 137            # every picture is as tall as its box
RAIL = 126.0       # top of the rail: where the wheels touch
OW = 1.6           # outline width
CRIMSON = (220, 20, 60)
STEEL = (60, 64, 90)
CREAM = (255, 242, 196)
WOOD = (226, 184, 124)
WOOD_DARK = (184, 132, 76)


# ---------------------------------------------------------------------------
# Shapes with the dark toy outline
# ---------------------------------------------------------------------------

def block(cv, box, fill, radius=3, ow=OW):
    x0, y0, x1, y1 = box
    cv.rect((x0 - ow, y0 - ow, x1 + ow, y1 + ow), fill=INK, radius=radius + ow)
    cv.rect(box, fill=fill, radius=radius)


def disc(cv, c, r, fill, ow=OW):
    cv.circle(c, r + ow, fill=INK)
    cv.circle(c, r, fill=fill)


def shape(cv, pts, fill, ow=OW):
    cv.blob(pts, ow, INK)
    cv.polygon(pts, fill=fill)


def oval(cv, box, fill, ow=OW):
    x0, y0, x1, y1 = box
    cv.ellipse((x0 - ow, y0 - ow, x1 + ow, y1 + ow), fill=INK)
    cv.ellipse(box, fill=fill)


def clipped(cv, mask_fn, paint_fn):
    """Paints paint_fn on a layer and keeps only what falls inside the shape mask_fn draws."""
    mask = cv.layer()
    mask_fn(mask)
    paint = cv.layer()
    paint_fn(paint)
    alpha = ImageChops.multiply(paint.img.getchannel("A"), mask.img.getchannel("A"))
    paint.img.putalpha(alpha)
    cv.img.alpha_composite(paint.img)


# ---------------------------------------------------------------------------
# Train parts
# ---------------------------------------------------------------------------

def track(cv):
    w = cv.w
    cv.rect((0, RAIL + 4, w, H), fill=(214, 196, 160))
    x = 3.0
    while x < w:
        cv.rect((x, RAIL + 2.5, x + 7, RAIL + 8), fill=(150, 100, 58), radius=1)
        x += 14
    cv.rect((0, RAIL, w, RAIL + 3.4), fill=(104, 110, 130))
    cv.rect((0, RAIL, w, RAIL + 1.0), fill=(200, 206, 222))


def wheel(cv, x, r, rim, hub=GOLD, spokes=6, angle=15):
    c = (x, RAIL - r)
    disc(cv, c, r, rim)
    cv.circle(c, r - 3.0, fill=mix(rim, WHITE, 0.35))
    for k in range(spokes):
        a = math.radians(angle + k * 360.0 / spokes)
        cv.line([c, (c[0] + (r - 3.2) * math.cos(a), c[1] + (r - 3.2) * math.sin(a))], rim, max(1.6, r * 0.2))
    disc(cv, c, r * 0.32, hub, ow=1.2)


def wooden_wheel(cv, x, r, hub):
    c = (x, RAIL - r)
    disc(cv, c, r, WOOD)
    for k in (0.78, 0.55):
        cv.ring(c, r * k, 1.0, WOOD_DARK)
    disc(cv, c, r * 0.3, hub, ow=1.2)
    cv.circle((c[0] - r * 0.08, c[1] - r * 0.1), r * 0.1, fill=mix(hub, WHITE, 0.5))


def coupling(cv, x0, x1, y):
    cv.rect((x0, y - 2.4, x1, y + 2.4), fill=INK, radius=1.2)
    cv.rect((x0, y - 1.0, x1, y + 1.0), fill=(150, 156, 178))


def rod(cv, x0, x1, y):
    cv.line([(x0, y), (x1, y)], INK, 4.4)
    cv.line([(x0, y), (x1, y)], (206, 212, 228), 2.2)
    for x in (x0, x1):
        disc(cv, (x, y), 2.0, GOLD, ow=1.0)


def puff(cv, c, r, fill=(250, 252, 255), edge=(176, 188, 210)):
    lobes = [(-0.55, 0.15, 0.7), (0.5, 0.2, 0.72), (0.0, -0.3, 0.85)]
    for dx, dy, k in lobes:
        cv.circle((c[0] + dx * r, c[1] + dy * r), k * r + 1.4, fill=edge)
    for dx, dy, k in lobes:
        cv.circle((c[0] + dx * r, c[1] + dy * r), k * r, fill=fill)


def funnel(cv, x, top, bottom, w, body, cap):
    block(cv, (x - w / 2, top + 6, x + w / 2, bottom), body, radius=1.5)
    shape(cv, [(x - w * 0.95, top), (x + w * 0.95, top), (x + w * 0.6, top + 8), (x - w * 0.6, top + 8)], cap)


def lamp(cv, c, r):
    disc(cv, c, r, (255, 226, 90))
    cv.circle((c[0] - r * 0.3, c[1] - r * 0.3), r * 0.35, fill=(255, 252, 220))


def smile(cv, c, r, width, a0=25, a1=155):
    pts = [(c[0] + r * math.cos(math.radians(a)), c[1] + r * math.sin(math.radians(a)))
           for a in [a0 + (a1 - a0) * i / 16.0 for i in range(17)]]
    cv.line(pts, INK, width)


def eye(cv, c, r, look=(-0.3, 0.0)):
    disc(cv, c, r, WHITE, ow=1.1)
    cv.circle((c[0] + look[0] * r, c[1] + look[1] * r), r * 0.55, fill=INK)
    cv.circle((c[0] + look[0] * r - r * 0.2, c[1] + look[1] * r - r * 0.25), r * 0.18, fill=WHITE)


def note(cv, x, y, colour, double=False, scale=1.0):
    """A quaver (or a pair of joined quavers) whose head sits at x, y."""
    k = scale
    heads = [(x, y)] + ([(x + 12 * k, y - 3 * k)] if double else [])
    for hx, hy in heads:
        pts = []
        for i in range(24):
            t = 2 * math.pi * i / 24
            u, v = 4.6 * k * math.cos(t), 3.2 * k * math.sin(t)
            a = math.radians(-24)
            pts.append((hx + u * math.cos(a) - v * math.sin(a), hy + u * math.sin(a) + v * math.cos(a)))
        shape(cv, pts, colour, ow=1.0)
        cv.line([(hx + 3.8 * k, hy - 1.2 * k), (hx + 3.8 * k, hy - 17 * k)], INK, 2.6 * k)
        cv.line([(hx + 3.8 * k, hy - 1.2 * k), (hx + 3.8 * k, hy - 17 * k)], colour, 1.2 * k)
    top = [(hx + 3.8 * k, hy - 17 * k) for hx, hy in heads]
    if double:
        cv.line(top, INK, 4.6 * k, caps=False)
        cv.line(top, colour, 2.6 * k, caps=False)
    else:
        fx, fy = top[0]
        flag = [(fx, fy), (fx + 3 * k, fy + 3 * k), (fx + 6 * k, fy + 6.5 * k), (fx + 4.5 * k, fy + 11 * k)]
        cv.line(flag, INK, 3.4 * k)
        cv.line(flag, colour, 1.6 * k)


def bubble(cv, c, r):
    lay = cv.layer()
    lay.circle(c, r, fill=(186, 226, 255, 110))
    lay.ring(c, r, 1.1, (70, 140, 220, 230))
    lay.ellipse((c[0] - r * 0.6, c[1] - r * 0.65, c[0] - r * 0.05, c[1] - r * 0.2), fill=(255, 255, 255, 230))
    cv.paste(lay)


def grain(cv, box, colour, seed, step=6.0):
    """Soft wavy lines across a wooden block, kept inside it."""
    x0, y0, x1, y1 = box
    rnd = random.Random(seed)
    y = y0 + step * 0.6
    while y < y1 - 2:
        ph = rnd.uniform(0, 2 * math.pi)
        amp = rnd.uniform(0.4, 1.2)
        n = max(2, int((x1 - x0 - 6) / 4))
        pts = [(x0 + 3 + (x1 - x0 - 6) * i / n, y + amp * math.sin(ph + i * 0.7)) for i in range(n + 1)]
        cv.line(pts, colour, 0.8)
        y += step * rnd.uniform(0.8, 1.25)


def cube(cv, x, y, s, colour, letter=None):
    """A toy cube seen from the front and a little from above: front face at x, y, side s."""
    d = s * 0.28
    top = [(x, y), (x + d, y - d), (x + s + d, y - d), (x + s, y)]
    side = [(x + s, y), (x + s + d, y - d), (x + s + d, y + s - d), (x + s, y + s)]
    cv.blob([(x, y), (x + d, y - d), (x + s + d, y - d), (x + s + d, y + s - d), (x + s, y + s), (x, y + s)],
            OW, INK)
    cv.polygon(top, fill=mix(colour, WHITE, 0.35))
    cv.polygon(side, fill=mix(colour, INK, 0.3))
    cv.rect((x, y, x + s, y + s), fill=colour)
    cv.line([(x, y), (x + s, y), (x + s, y + s)], mix(colour, INK, 0.5), 0.8, caps=False)
    if letter:
        cv.text((x + s / 2 + 0.6, y + s / 2 + 0.8), letter, s * 0.62, mix(colour, INK, 0.55))
        cv.text((x + s / 2, y + s / 2), letter, s * 0.62, WHITE)


# ---------------------------------------------------------------------------
# Row 1: a green engine with a bear at the controls, and wagons of cows
# ---------------------------------------------------------------------------

def bear_engine():
    cv = Canvas(161, H)
    track(cv)
    coupling(cv, 146, 161, 104)
    puff(cv, (52, 16), 9)
    puff(cv, (74, 9), 6.5)
    puff(cv, (33, 25), 6)
    funnel(cv, 33, 30, 66, 14, STEEL, RED)
    # Boiler, lying along the engine, its round front to the left.
    block(cv, (12, 60, 104, 100), GREEN, radius=16)
    cv.line([(22, 67), (96, 67)], GREEN_LIGHT, 3.0)
    for x in (46, 74):
        cv.rect((x - 2.5, 60, x + 2.5, 100), fill=GOLD)
    oval(cv, (7, 61, 22, 99), GREEN_DARK)
    disc(cv, (60, 58), 8, GOLD)
    cv.rect((51, 58, 69, 62), fill=GOLD)
    lamp(cv, (15, 55), 5.5)
    # Cab with the bear at the window.
    block(cv, (98, 34, 150, 104), GREEN, radius=4)
    block(cv, (105, 43, 143, 78), CREAM, radius=4, ow=1.4)
    bear = (124, 63)
    for ex in (-11, 11):
        disc(cv, (bear[0] + ex, bear[1] - 11), 5.2, (250, 196, 40))
        cv.circle((bear[0] + ex, bear[1] - 11), 2.6, fill=(240, 150, 60))
    disc(cv, (bear[0], bear[1] + 16), 13, (250, 196, 40))
    disc(cv, bear, 12.5, (255, 206, 52))
    oval(cv, (bear[0] - 7.5, bear[1] + 1, bear[0] + 7.5, bear[1] + 11), (255, 238, 176), ow=1.0)
    cv.ellipse((bear[0] - 2.8, bear[1] + 1.6, bear[0] + 2.8, bear[1] + 5.2), fill=INK)
    smile(cv, (bear[0], bear[1] + 5.2), 3.6, 1.3)
    for ex in (-5, 5):
        cv.circle((bear[0] + ex, bear[1] - 3), 1.9, fill=INK)
        cv.circle((bear[0] + ex + 0.6, bear[1] - 3.7), 0.6, fill=WHITE)
    cv.circle((bear[0] - 8.5, bear[1] + 3), 2.2, fill=(255, 160, 120))
    cv.circle((bear[0] + 8.5, bear[1] + 3), 2.2, fill=(255, 160, 120))
    # The cab wall below the window hides the bear's body; a paw rests on the lever.
    block(cv, (98, 78, 150, 104), GREEN, radius=3)
    cv.line([(104, 88), (144, 88)], GOLD, 2.4)
    cv.line([(112, 86), (104, 74)], INK, 3.4)
    disc(cv, (104, 74), 3.0, RED)
    disc(cv, (111, 79), 4.6, (255, 206, 52))
    block(cv, (92, 25, 156, 35), RED, radius=4)
    # Frame, cow-catcher, wheels.
    block(cv, (10, 100, 150, 108), STEEL, radius=2)
    shape(cv, [(20, 100), (20, 121), (3, 121)], YELLOW)
    wheel(cv, 36, 12, RED)
    wheel(cv, 80, 17, RED)
    wheel(cv, 124, 17, RED)
    rod(cv, 74, 118, RAIL - 17 + 5)
    return cv.result()


def cow_wagon():
    cv = Canvas(176, H)
    track(cv)
    coupling(cv, 0, 18, 103)
    coupling(cv, 158, 176, 103)
    # The cow stands in the wagon facing forward (left); the side wall hides her legs.
    white = (252, 252, 248)
    cv.line([(146, 58), (156, 62), (160, 74)], INK, 3.4)
    cv.line([(146, 58), (156, 62), (160, 74)], white, 1.6)
    disc(cv, (160, 76), 3.2, INK)

    def body(c):
        c.ellipse((44, 44, 152, 96), fill=(0, 0, 0, 255))

    oval(cv, (44, 44, 152, 96), white)
    clipped(cv, body, lambda c: [c.circle(p, r, fill=rgba(INK)) for p, r in
                                 (((72, 50), 12), ((112, 60), 14), ((142, 48), 9), ((92, 44), 6))])
    # Head, horns, ears.
    for sgn in (-1, 1):
        hx = 38 + sgn * 15
        shape(cv, [(hx, 26), (hx + sgn * 5, 14), (hx + sgn * 8, 12), (hx + sgn * 4, 27)], CREAM, ow=1.2)
        oval(cv, (38 + sgn * 22 - 7, 32, 38 + sgn * 22 + 7, 40), (250, 206, 212), ow=1.2)
    oval(cv, (21, 22, 55, 64), white)

    def head(c):
        c.ellipse((21, 22, 55, 64), fill=(0, 0, 0, 255))

    clipped(cv, head, lambda c: c.circle((49, 32), 9, fill=rgba(INK)))
    oval(cv, (19, 48, 57, 72), (255, 182, 196))
    for nx in (31, 45):
        cv.ellipse((nx - 2.4, 56, nx + 2.4, 61), fill=(180, 80, 100))
    smile(cv, (38, 62), 5, 1.2, 30, 150)
    eye(cv, (31, 38), 3.8, (-0.25, 0.1))
    eye(cv, (45, 38), 3.8, (-0.25, 0.1))
    cv.line([(36, 22), (38, 17), (41, 22)], (90, 60, 40), 1.6)
    # Bell under the chin, peeping over the wall.
    disc(cv, (38, 75), 4.0, GOLD)
    # The wagon: a blue box with a rim and rivets.
    block(cv, (12, 68, 164, 102), BLUE, radius=5)
    block(cv, (8, 64, 168, 72), BLUE_LIGHT, radius=3)
    for x0 in (20, 92):
        cv.rect((x0, 77, x0 + 64, 96), fill=BLUE_DARK, radius=4)
        cv.rect((x0 + 2, 79, x0 + 62, 94), fill=mix(BLUE, BLUE_LIGHT, 0.35), radius=3)
    for x in (16, 88, 160):
        for y in (80, 93):
            cv.circle((x, y), 1.6, fill=GOLD)
    block(cv, (14, 100, 162, 107), STEEL, radius=2)
    wheel(cv, 44, 13, RED)
    wheel(cv, 132, 13, RED)
    return cv.result()


# ---------------------------------------------------------------------------
# Row 2: a singing blue engine among bubbles and notes, and little blue engines
# ---------------------------------------------------------------------------

def face(cv, c, r, scale=1.0):
    disc(cv, c, r, (232, 236, 244))
    cv.circle((c[0] + r * 0.12, c[1] + r * 0.12), r * 0.86, fill=(214, 220, 232))
    cv.circle(c, r * 0.84, fill=(236, 240, 248))
    eye(cv, (c[0] - r * 0.36, c[1] - r * 0.22), r * 0.24, (-0.35, -0.1))
    eye(cv, (c[0] + r * 0.26, c[1] - r * 0.22), r * 0.24, (-0.35, -0.1))
    for sgn in (-1, 1):
        bx = c[0] + (r * 0.31 if sgn > 0 else -r * 0.41)
        cv.line([(bx - r * 0.14, c[1] - r * 0.52), (bx + r * 0.14, c[1] - r * 0.56)], INK, 1.5 * scale)
    cv.circle((c[0] - r * 0.55, c[1] + r * 0.2), r * 0.14, fill=(255, 160, 170))
    cv.circle((c[0] + r * 0.5, c[1] + r * 0.2), r * 0.14, fill=(255, 160, 170))
    # Singing: the mouth is open.
    mouth = [(c[0] - r * 0.34 + r * 0.68 * i / 16.0,
              c[1] + r * 0.2 + r * 0.34 * math.sin(math.pi * i / 16.0)) for i in range(17)]
    shape(cv, mouth, (200, 40, 60), ow=1.2 * scale)
    cv.ellipse((c[0] - r * 0.12, c[1] + r * 0.34, c[0] + r * 0.14, c[1] + r * 0.5), fill=(255, 130, 140))


def singing_engine():
    cv = Canvas(176, H)
    track(cv)
    coupling(cv, 160, 176, 104)
    # Bubbles rise from the funnel and notes float around.
    for c, r in (((76, 20), 7.5), ((90, 8), 5.0), ((62, 7), 4.2), ((96, 30), 3.6), ((8, 14), 5.5),
                 ((140, 11), 5.5), ((166, 8), 3.4), ((170, 48), 4.2)):
        bubble(cv, c, r)
    note(cv, 24, 40, PURPLE, double=True, scale=0.9)
    note(cv, 118, 18, RED, scale=0.8)
    note(cv, 42, 20, GREEN, scale=0.7)
    note(cv, 154, 21, ORANGE, scale=0.6)
    funnel(cv, 74, 34, 64, 14, STEEL, RED)
    block(cv, (28, 60, 114, 98), BLUE, radius=10)
    cv.line([(40, 67), (106, 67)], BLUE_LIGHT, 3.0)
    for x in (62, 90):
        cv.rect((x - 2.5, 60, x + 2.5, 98), fill=GOLD)
    disc(cv, (98, 58), 7, GOLD)
    block(cv, (108, 34, 164, 104), BLUE, radius=4)
    block(cv, (117, 44, 155, 72), CREAM, radius=4, ow=1.4)
    cv.line([(136, 44), (136, 72)], BLUE_DARK, 2.0, caps=False)
    cv.line([(110, 84), (162, 84)], GOLD, 2.4)
    block(cv, (102, 25, 170, 35), RED, radius=4)
    block(cv, (14, 98, 166, 107), STEEL, radius=2)
    shape(cv, [(20, 100), (20, 121), (4, 121)], RED)
    face(cv, (29, 79), 23)
    wheel(cv, 44, 11, RED)
    wheel(cv, 94, 16, RED)
    wheel(cv, 138, 16, RED)
    rod(cv, 88, 132, RAIL - 16 + 5)
    return cv.result()


def little_engine():
    cv = Canvas(165, H)
    track(cv)
    coupling(cv, 0, 26, 106)
    coupling(cv, 144, 165, 106)
    puff(cv, (56, 42), 6)
    puff(cv, (70, 34), 4.5)
    bubble(cv, (92, 30), 5)
    bubble(cv, (106, 20), 3.6)
    note(cv, 26, 52, PINK, scale=0.7)
    funnel(cv, 50, 54, 84, 11, STEEL, RED)
    block(cv, (26, 80, 104, 106), BLUE, radius=9)
    cv.line([(36, 86), (98, 86)], BLUE_LIGHT, 2.4)
    for x in (62, 86):
        cv.rect((x - 2, 80, x + 2, 106), fill=GOLD)
    block(cv, (98, 56, 142, 108), BLUE, radius=4)
    block(cv, (106, 64, 134, 84), CREAM, radius=3, ow=1.3)
    cv.line([(100, 94), (140, 94)], GOLD, 2.0)
    block(cv, (93, 49, 147, 57), RED, radius=3)
    block(cv, (20, 104, 146, 111), STEEL, radius=2)
    shape(cv, [(28, 106), (28, 122), (16, 122)], RED)
    # A little face on its round front, like its big brother's.
    disc(cv, (29, 93), 12, (232, 236, 244))
    for ex in (-4.4, 3.2):
        cv.circle((29 + ex, 90), 1.7, fill=INK)
    smile(cv, (28.5, 94), 4.4, 1.3)
    cv.circle((22, 96), 1.7, fill=(255, 160, 170))
    wheel(cv, 46, 10, RED)
    wheel(cv, 80, 10, RED)
    wheel(cv, 122, 13, RED)
    return cv.result()


# ---------------------------------------------------------------------------
# Row 3: a wooden engine and wooden wagons loaded with blocks
# ---------------------------------------------------------------------------

WOOD_RED = (214, 48, 44)
WOOD_YELLOW = (252, 200, 40)
WOOD_BLUE = (40, 104, 214)
WOOD_GREEN = (52, 170, 84)


def wooden(cv, box, colour, seed, radius=3):
    block(cv, box, colour, radius=radius)
    x0, y0, x1, y1 = box
    grain(cv, (x0 + 1, y0 + 1, x1 - 1, y1 - 1), mix(colour, INK, 0.18), seed)


def wooden_engine():
    cv = Canvas(202, H)
    track(cv)
    cv.rect((190, 98, 202, 104), fill=WOOD_DARK, radius=2)
    disc(cv, (198, 101), 3.4, STEEL, ow=1.0)
    puff(cv, (70, 11), 8)
    puff(cv, (90, 6), 5.5)
    # Funnel: a yellow peg with a red cap; dome: a red bead.
    wooden(cv, (31, 26, 53, 60), WOOD_YELLOW, 3, radius=2)
    wooden(cv, (25, 15, 59, 28), WOOD_RED, 4, radius=3)
    disc(cv, (88, 58), 10, WOOD_RED)
    cv.circle((85, 54), 3, fill=mix(WOOD_RED, WHITE, 0.5))
    # Boiler: a blue log lying on the red base, its cut end towards us at the front.
    wooden(cv, (20, 58, 118, 92), WOOD_BLUE, 5, radius=6)
    oval(cv, (10, 58, 30, 92), mix(WOOD_BLUE, WHITE, 0.22))
    for k in (0.75, 0.45, 0.18):
        cv.ellipse((20 - 10 * k, 75 - 17 * k, 20 + 10 * k, 75 + 17 * k), outline=mix(WOOD_BLUE, INK, 0.3),
                   width=0.8)
    # Cab: a yellow block with a window cut out and a red roof.
    wooden(cv, (112, 30, 186, 94), WOOD_YELLOW, 6)
    block(cv, (124, 42, 172, 70), (176, 124, 70), radius=5, ow=1.3)
    cv.rect((127, 45, 169, 67), fill=(150, 102, 56), radius=4)
    wooden(cv, (104, 20, 194, 32), WOOD_RED, 7, radius=4)
    cv.circle((132, 82), 3.2, fill=WOOD_RED)
    cv.circle((166, 82), 3.2, fill=WOOD_BLUE)
    # Base and front buffer.
    wooden(cv, (10, 92, 192, 108), WOOD_RED, 8)
    block(cv, (2, 95, 12, 105), WOOD_YELLOW, radius=3)
    wooden_wheel(cv, 40, 15, WOOD_YELLOW)
    wooden_wheel(cv, 84, 15, WOOD_BLUE)
    wooden_wheel(cv, 150, 17, WOOD_RED)
    return cv.result()


def flatbed(cv, x0, x1, colour, seed, wheels, hub):
    cv.rect((0, 98, x0 + 4, 104), fill=WOOD_DARK, radius=2)
    cv.rect((x1 - 4, 98, cv.w, 104), fill=WOOD_DARK, radius=2)
    wooden(cv, (x0, 86, x1, 108), colour, seed)
    for x in wheels:
        wooden_wheel(cv, x, 14, hub)


def bricks_wagon():
    cv = Canvas(180, H)
    track(cv)
    # Building blocks: a house of a cube and a roof, a column, an arch with a cube on top.
    cube(cv, 20, 56, 28, WOOD_RED)
    shape(cv, [(16, 50), (54, 50), (35, 24)], ORANGE)
    cv.line([(21, 48), (35, 28), (49, 48)], mix(ORANGE, WHITE, 0.4), 1.0, caps=False)
    block(cv, (64, 40, 84, 86), WOOD_BLUE, radius=2)
    oval(cv, (64, 35, 84, 45), mix(WOOD_BLUE, WHITE, 0.35), ow=1.2)
    grain(cv, (65, 46, 83, 85), mix(WOOD_BLUE, INK, 0.2), 11, step=5)

    def arch(c):
        c.rect((94, 62, 164, 86), fill=(0, 0, 0, 255))

    block(cv, (94, 62, 164, 86), WOOD_GREEN, radius=2)
    grain(cv, (95, 63, 163, 85), mix(WOOD_GREEN, INK, 0.2), 12, step=5)
    oval(cv, (114, 72, 144, 100), mix(WOOD_YELLOW, WHITE, 0.6), ow=1.4)
    cube(cv, 116, 40, 22, PURPLE)
    star5(cv, (127, 51), 6.5, WHITE)
    flatbed(cv, 10, 170, WOOD_YELLOW, 13, (44, 136), WOOD_RED)
    return cv.result()


def cubes_wagon():
    cv = Canvas(160, H)
    track(cv)
    letters = [("А", WOOD_RED), ("Б", WOOD_YELLOW), ("В", WOOD_GREEN), ("Г", ORANGE),
               ("Д", PURPLE), ("Е", (40, 170, 200)), ("Ж", PINK)]
    s = 28
    spots = [(20, 58), (50, 58), (80, 58), (110, 58), (35, 30), (65, 30), (95, 30)]
    for (x, y), (ch, col) in zip(spots, letters):
        cube(cv, x, y, s, col, ch)
    sparkle(cv, (136, 20), 6, GOLD, 10)
    sparkle(cv, (18, 30), 4.5, GOLD, 0)
    flatbed(cv, 10, 150, WOOD_BLUE, 14, (40, 120), WOOD_YELLOW)
    return cv.result()


PICTURES = {
    "bear_engine.png": bear_engine,
    "cow_wagon.png": cow_wagon,
    "singing_engine.png": singing_engine,
    "little_engine.png": little_engine,
    "wooden_engine.png": wooden_engine,
    "bricks_wagon.png": bricks_wagon,
    "cubes_wagon.png": cubes_wagon,
}


def draw_all(out_dir, scale=1):
    draw.OUT = scale
    for name, make in PICTURES.items():
        make().save(os.path.join(out_dir, draw.out_name(name)), format="PNG", optimize=True)
    cross_ring(35, CRIMSON, 2.6, 3.4).save(os.path.join(out_dir, draw.out_name("cross_crimson_ring.png")),
                                           format="PNG", optimize=True)


if __name__ == "__main__":
    for scale in (1, draw.SHARP):
        draw_all(HERE, scale)
