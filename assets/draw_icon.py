#!/usr/bin/python3
"""Draws the desktop icon of the marathon: a scalable SVG and the PNG sizes of
the hicolor theme, all from one list of shapes so they never drift apart.

    /usr/bin/python3 assets/draw_icon.py

It rewrites assets/icons/.  The picture: a one-dimensional array (a strip of
cells, one bar per element, in the colours of the three rows) running to a
chequered finish flag, on a blue tile that stays readable at 16 pixels.
"""

import os

from PIL import Image, ImageDraw

HERE = os.path.dirname(os.path.abspath(__file__))
OUT = os.path.join(HERE, "icons")
NAME = "marathon"
SIZES = [16, 22, 24, 32, 48, 64, 128, 256]
UNIT = 256  # the shapes are laid out on a 256 x 256 grid
SUPERSAMPLE = 8

TILE = "#1e5bd8"
TILE_EDGE = "#103a9e"
TILE_LIGHT = "#3f7bea"
CELL = "#ffffff"
INK = "#26283e"
ROWS = ["#de262e", "#22a848", "#ffc418"]
POLE = "#8a5a2b"


def shapes():
    """Yields (kind, geometry, fill, outline, width) in grid units."""
    yield ("round", (12, 12, 244, 244, 48), TILE_EDGE, None, 0)
    yield ("round", (20, 18, 236, 232, 42), TILE, None, 0)
    yield ("round", (32, 26, 224, 118, 34), TILE_LIGHT, None, 0)

    # The run towards the finish.
    yield ("polygon", (34, 70, 118, 70, 118, 50, 160, 88, 118, 126, 118, 106, 34, 106),
           CELL, None, 0)

    # The finish flag, planted past the last cell.
    yield ("rect", (172, 36, 180, 146), POLE, None, 0)
    square = 13
    for row in range(4):
        for col in range(4):
            colour = INK if (row + col) % 2 == 0 else CELL
            x = 180 + col * square
            y = 40 + row * square
            yield ("rect", (x, y, x + square, y + square), colour, None, 0)
    yield ("rect", (180, 40, 232, 92), None, INK, 3)

    # The array: five cells, each holding one element as a bar.
    left, top, cell, height = 30, 146, 40, 70
    heights = [0.45, 0.7, 0.55, 0.9, 0.8]
    for i, h in enumerate(heights):
        x = left + i * cell
        yield ("rect", (x, top, x + cell, top + height), CELL, None, 0)
        bar_top = top + height - 8 - round((height - 16) * h)
        yield ("rect", (x + 9, bar_top, x + cell - 9, top + height - 8), ROWS[i % 3], None, 0)
    yield ("rect", (left, top, left + 5 * cell, top + height), None, INK, 6)
    for i in range(1, 5):
        x = left + i * cell
        yield ("rect", (x - 2, top, x + 2, top + height), INK, None, 0)

    # The track the array runs along, towards the flag.
    for i, x in enumerate(range(34, 226, 32)):
        yield ("rect", (x, 226, x + 18, 232), CELL if i % 2 == 0 else TILE_LIGHT, None, 0)


def svg():
    parts = [
        '<?xml version="1.0" encoding="UTF-8"?>',
        f'<svg xmlns="http://www.w3.org/2000/svg" width="{UNIT}" height="{UNIT}" '
        f'viewBox="0 0 {UNIT} {UNIT}">',
    ]
    for kind, geometry, fill, outline, width in shapes():
        if kind == "polygon":
            points = " ".join(f"{x},{y}" for x, y in zip(geometry[::2], geometry[1::2]))
            parts.append(f'  <polygon points="{points}" fill="{fill}"/>')
            continue
        x0, y0, x1, y1 = geometry[:4]
        attributes = f'x="{x0}" y="{y0}" width="{x1 - x0}" height="{y1 - y0}"'
        if kind == "round":
            attributes += f' rx="{geometry[4]}"'
        if fill:
            attributes += f' fill="{fill}"'
        else:
            attributes += ' fill="none"'
        if outline:
            # SVG strokes straddle the edge; PIL draws them inside, so move the edge in.
            half = width / 2
            attributes = (f'x="{x0 + half}" y="{y0 + half}" width="{x1 - x0 - width}" '
                          f'height="{y1 - y0 - width}" fill="none" stroke="{outline}" '
                          f'stroke-width="{width}"')
        parts.append(f"  <rect {attributes}/>")
    parts.append("</svg>")
    return "\n".join(parts) + "\n"


def png(size):
    scale = size * SUPERSAMPLE / UNIT
    big = Image.new("RGBA", (size * SUPERSAMPLE,) * 2, (0, 0, 0, 0))
    draw = ImageDraw.Draw(big)
    for kind, geometry, fill, outline, width in shapes():
        if kind == "polygon":
            draw.polygon([round(v * scale) for v in geometry], fill=fill)
            continue
        box = [round(v * scale) for v in geometry[:4]]
        box[2] -= 1
        box[3] -= 1
        if kind == "round":
            draw.rounded_rectangle(box, radius=round(geometry[4] * scale), fill=fill)
        else:
            draw.rectangle(box, fill=fill, outline=outline, width=max(1, round(width * scale)))
    return big.resize((size, size), Image.LANCZOS)


def main():
    os.makedirs(OUT, exist_ok=True)
    with open(os.path.join(OUT, f"{NAME}.svg"), "w", encoding="utf-8") as f:
        f.write(svg())
    for size in SIZES:
        png(size).save(os.path.join(OUT, f"{NAME}-{size}.png"), optimize=True)


if __name__ == "__main__":
    main()
