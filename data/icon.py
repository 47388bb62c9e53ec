#!/usr/bin/env python3
"""Render the game's icon for desktop menus, or as a Windows icon file.

    python3 data/icon.py OUTDIR
    python3 data/icon.py --ico FILE
    python3 data/icon.py --pixels FILE

The first writes OUTDIR/scalable/apps/vorlane.svg (art/icon.svg with its includes and palette
colours resolved, so it stands alone) and OUTDIR/NxN/apps/vorlane.png for the sizes below: the
layout of an icon theme such as /usr/share/icons/hicolor. The second writes one .ico file holding
the icon at the sizes Windows shows (each image a PNG, as icon files may hold them), for the
programs' icon resource. The third writes a C++ header holding the icon's pixels at WINDOW_SIZE,
for the SDL game's window on Linux, which has no icon resource.
"""
import os
import struct
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

from gen import pictures, tools  # noqa: E402

SIZES = (48, 128, 256)
ICO_SIZES = (16, 32, 48, 256)
WINDOW_SIZE = 48


def write_svg(svg):
    """art/icon.svg, standing alone, into svg."""
    os.makedirs(os.path.dirname(svg) or ".", exist_ok=True)
    with open(svg, "w", encoding="utf-8") as f:
        f.write(pictures.Art(HERE).read_source(os.path.join("art", "icon.svg")))


def render_png(svg, size, png):
    tools.run([tools.tool("rsvg-convert"), "-w", str(size), "-h", str(size), "-o", png, svg])


def ico_bytes(images):
    """An .ico file of (size, PNG bytes) pairs: a header, one directory entry per image, the
    images. A size of 256 is written as 0 in the entry's byte-wide fields."""
    header = struct.pack("<HHH", 0, 1, len(images))
    offset = len(header) + 16 * len(images)
    entries, data = b"", b""
    for size, png in images:
        side = size % 256
        entries += struct.pack("<BBBBHHII", side, side, 0, 0, 1, 32, len(png), offset + len(data))
        data += png
    return header + entries + data


def write_ico(path):
    with tempfile.TemporaryDirectory() as tmp:
        svg = os.path.join(tmp, "vorlane.svg")
        write_svg(svg)
        images = []
        for size in ICO_SIZES:
            png = os.path.join(tmp, "%d.png" % size)
            render_png(svg, size, png)
            with open(png, "rb") as f:
                images.append((size, f.read()))
    with open(path, "wb") as f:
        f.write(ico_bytes(images))


def write_pixels(path):
    """kWindowIconSide and kWindowIconPixels: the icon's rows top to bottom, each pixel 32-bit
    0xAARRGGBB."""
    with tempfile.TemporaryDirectory() as tmp:
        svg = os.path.join(tmp, "vorlane.svg")
        png = os.path.join(tmp, "icon.png")
        write_svg(svg)
        render_png(svg, WINDOW_SIZE, png)
        rgba = tools.run([tools.tool("convert"), png, "-depth", "8", "rgba:-"])
    if len(rgba) != WINDOW_SIZE * WINDOW_SIZE * 4:
        raise SystemExit("icon.py: the icon did not render at %d pixels" % WINDOW_SIZE)
    values = ["0x%02x%02x%02x%02xu" % (rgba[i + 3], rgba[i], rgba[i + 1], rgba[i + 2])
              for i in range(0, len(rgba), 4)]
    rows = [", ".join(values[i:i + 8]) for i in range(0, len(values), 8)]
    os.makedirs(os.path.dirname(path) or ".", exist_ok=True)
    with open(path, "w", encoding="ascii") as f:
        f.write("// Made by data/icon.py --pixels from data/art/icon.svg.\n#pragma once\n"
                "#include <cstdint>\n\nconstexpr int kWindowIconSide = %d;\n"
                "constexpr uint32_t kWindowIconPixels[] = {\n    %s,\n};\n"
                % (WINDOW_SIZE, ",\n    ".join(rows)))


def main(argv):
    if len(argv) == 3 and argv[1] in ("--ico", "--pixels"):
        (write_ico if argv[1] == "--ico" else write_pixels)(argv[2])
        return 0
    if len(argv) != 2:
        print("usage: python3 data/icon.py OUTDIR | --ico FILE | --pixels FILE", file=sys.stderr)
        return 2
    out = argv[1]
    svg = os.path.join(out, "scalable", "apps", "vorlane.svg")
    write_svg(svg)
    for size in SIZES:
        png = os.path.join(out, "%dx%d" % (size, size), "apps", "vorlane.png")
        os.makedirs(os.path.dirname(png), exist_ok=True)
        render_png(svg, size, png)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
