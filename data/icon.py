#!/usr/bin/env python3
"""Render the game's icon for desktop menus.

    python3 data/icon.py OUTDIR

writes OUTDIR/scalable/apps/vorlane.svg (art/icon.svg with its includes and palette colours
resolved, so it stands alone) and OUTDIR/NxN/apps/vorlane.png for the sizes below: the layout of
an icon theme such as /usr/share/icons/hicolor.
"""
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

from gen import pictures, tools  # noqa: E402

SIZES = (48, 128, 256)


def main(argv):
    if len(argv) != 2:
        print("usage: python3 data/icon.py OUTDIR", file=sys.stderr)
        return 2
    out = argv[1]
    svg = os.path.join(out, "scalable", "apps", "vorlane.svg")
    os.makedirs(os.path.dirname(svg), exist_ok=True)
    with open(svg, "w", encoding="utf-8") as f:
        f.write(pictures.Art(HERE).read_source(os.path.join("art", "icon.svg")))
    for size in SIZES:
        png = os.path.join(out, "%dx%d" % (size, size), "apps", "vorlane.png")
        os.makedirs(os.path.dirname(png), exist_ok=True)
        tools.run([tools.tool("rsvg-convert"), "-w", str(size), "-h", str(size), "-o", png, svg])
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
