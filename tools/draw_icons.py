#!/usr/bin/env python3
"""Draws the program's icon: the course sketch of the form, blue on black, cropped square.

The blue is the sketch's colour in the daylight palette, light enough against the black for a
contrast ratio of 6:1 (the standard palette's darker blue has 1.6:1, too little to see the
drawing on a home screen or in a menu).

Writes data/icons/molvekan.svg (the scalable icon) and data/icons/molvekan-N.png for each size
below. Each PNG is rendered (with rsvg-convert, Debian's librsvg2-bin) from a copy of the SVG
whose stroke is a whole number of pixels wide and whose two upright legs sit on that size's
pixel grid, so that small icons stay sharp. Run it from the top of the tree when the drawing
changes; the build uses the files it wrote.
"""
import os
import subprocess
import tempfile

# The sketch in the picture's own coordinates: start, mark 1, mark 2, mark 3.
COURSE = [(200, 400), (200, 50), (50, 150), (50, 300)]
BLUE = "#6080FF"  # colour 1 of the daylight palette, the sketch's colour on the form
BLACK = "#000000"  # colour 0, the form's background
SIDE = 400.0  # the square crop around the sketch, in picture units
STROKE = 20.0  # the scalable icon's line width, in picture units
SIZES = [16, 32, 48, 64, 128, 192, 256, 512]


def svg(left, top, stroke):
    points = " ".join(f"{x},{y}" for x, y in COURSE)
    return f"""<?xml version="1.0" encoding="UTF-8"?>
<svg xmlns="http://www.w3.org/2000/svg" width="512" height="512" viewBox="{left:g} {top:g} {SIDE:g} {SIDE:g}">
  <rect x="{left:g}" y="{top:g}" width="{SIDE:g}" height="{SIDE:g}" fill="{BLACK}"/>
  <polygon points="{points}" fill="none" stroke="{BLUE}" stroke-width="{stroke:g}" stroke-linejoin="round"/>
</svg>
"""


def centred_origin():
    xs = [x for x, _ in COURSE]
    ys = [y for _, y in COURSE]
    return (min(xs) + max(xs) - SIDE) / 2, (min(ys) + max(ys) - SIDE) / 2


def hinted(size):
    """The crop's origin and line width that put the upright legs on the pixel grid of a size."""
    unit = SIDE / size  # picture units per icon pixel
    width_px = max(1, round(STROKE / unit))
    left, top = centred_origin()
    leg = min(x for x, _ in COURSE)
    # A line of odd width is sharp on a pixel's centre, one of even width on a pixel's edge.
    offset = 0.5 if width_px % 2 else 0.0
    pixels = (leg - left) / unit
    aligned = round(pixels - offset) + offset
    return left - (aligned - pixels) * unit, top, width_px * unit


def main():
    folder = os.path.join("data", "icons")
    os.makedirs(folder, exist_ok=True)
    left, top = centred_origin()
    with open(os.path.join(folder, "molvekan.svg"), "w", encoding="utf-8") as out:
        out.write(svg(left, top, STROKE))
    with tempfile.TemporaryDirectory() as scratch:
        for size in SIZES:
            source = os.path.join(scratch, f"{size}.svg")
            with open(source, "w", encoding="utf-8") as out:
                out.write(svg(*hinted(size)))
            target = os.path.join(folder, f"molvekan-{size}.png")
            subprocess.run(["rsvg-convert", "-w", str(size), "-h", str(size), "-o", target, source],
                           check=True)


if __name__ == "__main__":
    main()
