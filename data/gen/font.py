"""The bitmap font: one BMP per byte value, black glyphs on magenta, rendered without antialiasing."""
import os
import struct

from . import tools

FONT_FILE = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"
POINT_SIZE = 15
SPACE_WIDTH = 5
ENCODING = "cp1252"  # Windows Latin-1: é is 0xE9, and 0x80-0x9F hold œ, €, quotes...
MARGIN = 2           # blank pixels around every glyph's ink: the frame's line, then one of paper
MAGENTA = b"\xff\x00\xff"


def glyph_chars():
    """Byte value -> character, for every byte that gets a glyph (space included)."""
    out = {}
    for b in list(range(32, 127)) + list(range(0x80, 0x100)):
        try:
            ch = bytes([b]).decode(ENCODING)
        except UnicodeDecodeError:
            continue  # undefined in the code page: no glyph
        if b == 0xAD:
            ch = "-"  # soft hyphen drawn as a hyphen
        out[b] = ch
    return out


def glyph_path(b):
    return "images\\font\\%03d.bmp" % b


def read_bmp(path):
    """A 24-bit BMP as (width, rows of (b, g, r) byte triples, top row first)."""
    with open(path, "rb") as f:
        d = f.read()
    off = struct.unpack("<I", d[10:14])[0]
    w, h = struct.unpack("<ii", d[18:26])
    stride = (w * 3 + 3) & ~3
    rows = [[d[off + y * stride + 3 * x: off + y * stride + 3 * x + 3] for x in range(w)] for y in range(abs(h))]
    return w, rows[::-1] if h > 0 else rows


def write_bmp(path, w, rows):
    pad = b"\0" * ((4 - w * 3 % 4) % 4)
    data = b"".join(b"".join(r) + pad for r in reversed(rows))
    hdr = struct.pack("<2sIHHI", b"BM", 54 + len(data), 0, 0, 54)
    info = struct.pack("<IiiHHIIiiII", 40, w, len(rows), 1, 24, 0, len(data), 2835, 2835, 0, 0)
    with open(path, "wb") as f:
        f.write(hdr + info + data)


def ink_columns(rows):
    """Columns of a glyph picture that hold ink (any pixel that is not magenta)."""
    return [x for x in range(len(rows[0])) if any(r[x] != MAGENTA for r in rows)]


def ink_rows(rows):
    return [y for y, r in enumerate(rows) if any(p != MAGENTA for p in r)]


def add_margins(path, top, bottom):
    """Give the glyph at least MARGIN blank columns on each side, and top and bottom blank rows, so
    that a boxed text, whose frame is drawn on the box's outermost pixels, never touches it."""
    w, rows = read_bmp(path)
    ink = ink_columns(rows)
    left = max(0, MARGIN - ink[0]) if ink else 0
    right = max(0, MARGIN - (w - 1 - ink[-1])) if ink else 0
    rows = [[MAGENTA] * left + r + [MAGENTA] * right for r in rows]
    blank = [MAGENTA] * (w + left + right)
    write_bmp(path, w + left + right, [blank] * top + rows + [blank] * bottom)


def bmp_size(path):
    with open(path, "rb") as f:
        head = f.read(26)
    return struct.unpack("<ii", head[18:26])


def build(outdir, cache):
    """Write every glyph picture; return {byte: (width, height)}."""
    chars = glyph_chars()
    sig = tools.digest("font v2", str(MARGIN), FONT_FILE, str(POINT_SIZE), str(SPACE_WIDTH),
                       repr(sorted(chars.items())))
    folder = os.path.join(outdir, "images", "font")
    os.makedirs(folder, exist_ok=True)
    stamp = "images/font/.glyphs"
    if not cache.fresh(stamp, sig):
        args = [tools.tool("convert"), "-background", "#FF00FF", "-fill", "black", "+antialias",
                "-font", FONT_FILE, "-pointsize", str(POINT_SIZE)]
        for b, ch in sorted(chars.items()):
            if ch.isspace() or b == 0xA0:
                continue
            text = ch.replace("\\", "\\\\").replace("%", "%%")
            args += ["(", "label:" + text, "-type", "TrueColor",
                     "-write", "BMP3:" + os.path.join(folder, "%03d.bmp" % b), ")", "+delete"]
        args += ["xc:white", "null:"]  # convert wants an image to write at the end
        tools.run(args)
        drawn = [os.path.join(folder, "%03d.bmp" % b) for b, ch in chars.items()
                 if not (ch.isspace() or b == 0xA0)]
        # one row band for the whole font: every glyph keeps the same height and baseline
        bands = [ink_rows(read_bmp(p)[1]) for p in drawn]
        height = bmp_size(drawn[0])[1]
        top = max(0, MARGIN - min(b[0] for b in bands if b))
        bottom = max(0, MARGIN - (height - 1 - max(b[-1] for b in bands if b)))
        for p in drawn:
            add_margins(p, top, bottom)
        height += top + bottom
        for b, ch in chars.items():
            if ch.isspace() or b == 0xA0:
                write_bmp(os.path.join(folder, "%03d.bmp" % b), SPACE_WIDTH, [[MAGENTA] * SPACE_WIDTH] * height)
        with open(os.path.join(outdir, stamp), "w") as f:
            f.write(sig)
        cache.done(stamp, sig)
    sizes = {}
    for b in chars:
        sizes[b] = bmp_size(os.path.join(folder, "%03d.bmp" % b))
    return sizes


def text_width(sizes, line):
    return sum(sizes.get(b, (0, 0))[0] for b in line.encode(ENCODING))
