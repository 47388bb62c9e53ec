#!/usr/bin/env python3
"""Looks at the game's frames for the end-to-end tests.

  frames.py same A.png B.png [--rows Y0-Y1] [--tolerance F] [--near N|R,G,B]
      A and B show the same frame: at most the fraction F of the pixels of
      rows Y0..Y1 (default: all but the two bottom rows) differ, leaving out
      the two rightmost columns (black in one build only). With --near, a
      pixel whose channels all differ by N or less (red by R or less, green
      by G, blue by B) counts as the same (16-bit pixel formats round
      colours).
  frames.py differ A.png B.png --rows Y0-Y1 --least F [--columns X0-X1]
      at least the fraction F of pixels of rows Y0..Y1 (of columns X0..X1,
      default all) differ.
  frames.py black-edges A.png
      the two rightmost columns and the two bottom rows are black.
  frames.py text A.png GAME_FOLDER OBJECT TEXT
      the object shows the English text of the resource TEXT: every pixel of
      its glyphs (the font ResId_Ascii, magenta left out) is in A where the
      game draws the object's text, compared as 16-bit 5-6-5 colours.
  frames.py icon VALUES.txt ICON.ico
      the window's icon as xprop prints its _NET_WM_ICON values (width,
      height, then ARGB pixels, for each size) is the icon file's: at each
      size both have, every opaque pixel within 8 levels a channel (a 16-bit
      display rounds the icon's colours).
  frames.py unscale A.png N OUT.png
      A is a window's picture that shows the game N times larger: every game
      pixel is one N x N block of one colour; OUT is the game's frame.
  frames.py point GAME_FOLDER OBJECT
      prints "x y", the middle of the object's box in the game's
      configuration (its size, or its first picture's).
  frames.py picture GAME_FOLDER OBJECT
      prints the path of the object's first picture, as the configuration
      writes it.
"""
import os
import struct
import subprocess
import sys

W, H = 640, 480


def pixels(path, scale=1):
    """The frame's RGB bytes. A frame shown scale times larger must show each
    game pixel as one scale x scale block; its game frame is returned."""
    data = subprocess.run(['convert', path, '-depth', '8', 'rgb:-'], check=True,
                          capture_output=True).stdout
    w, h = W * scale, H * scale
    if len(data) != w * h * 3:
        sys.exit(f'{path}: not a {w}x{h} frame')
    if scale == 1:
        return data
    out = bytearray()
    for y in range(H):
        block = data[y * scale * w * 3:(y + 1) * scale * w * 3]
        row = block[:w * 3]
        game_row = b''.join(row[x * scale * 3:x * scale * 3 + 3] for x in range(W))
        if block != row * scale or \
                b''.join(game_row[x * 3:x * 3 + 3] * scale for x in range(W)) != row:
            sys.exit(f'{path}: game row {y} is not shown as {scale} x {scale} blocks')
        out += game_row
    return bytes(out)


def fraction_differing(a, b, rows, columns, near=(0, 0, 0)):
    total = differing = 0
    for y in rows:
        for x in columns:
            i = (y * W + x) * 3
            total += 1
            if a[i:i + 3] != b[i:i + 3]:
                differing += any(abs(a[i + c] - b[i + c]) > near[c] for c in range(3))
    return differing / total


def channels(text):
    """N for all three channels, or R,G,B."""
    values = [int(v) for v in text.split(',')]
    return values * 3 if len(values) == 1 else values


def span(text):
    """First and last of a range written A-B."""
    y0, y1 = (int(v) for v in text.split('-'))
    return y0, y1


def sections(config):
    """The configuration's sections as dictionaries, by their Name."""
    out, current = {}, None
    with open(config, encoding='latin-1') as f:
        for line in f:
            line = line.rstrip('\r\n')
            if line.startswith('['):
                current = {}
            elif '=' in line and current is not None:
                key, value = line.split('=', 1)
                current[key] = value
                if key == 'Name':
                    out[value] = current
    return out


def bmp_size(path):
    with open(path, 'rb') as f:
        header = f.read(26)
    width, height = struct.unpack('<ii', header[18:26])
    return width, abs(height)


def picture(folder, name):
    table = sections(os.path.join(folder, 'vorlane.dat'))
    r = table[table[name]['ResAnimName']]
    return r.get('filePath0', r.get('filePath'))


def rgb565(pixel):
    r, g, b = pixel
    return r >> 3, g >> 2, b >> 3


def text_differences(frame, folder, name, text):
    """(pixels of the text's glyphs that A shows otherwise, pixels compared)."""
    table = sections(os.path.join(folder, 'vorlane.dat'))
    o = table[name]
    x = int(o['ptCoord.x']) + int(o['ptText.x'])
    y = int(o['ptCoord.y']) + int(o['ptText.y'])
    font = table['ResId_Ascii']
    x0, wrong, compared = x, 0, 0
    glyphs = {}  # each glyph's pixels, decoded once
    for byte in table[text]['textBufEng'].encode('latin-1'):
        if byte == ord('/'):  # a new line, 25 pixels lower
            x, y = x0, y + 25
            continue
        path = font.get(f'filePath{byte}', '')
        if not path:
            continue
        path = os.path.join(folder, path.replace('\\', '/'))
        w, h = bmp_size(path)
        if path not in glyphs:
            glyphs[path] = subprocess.run(['convert', path, '-depth', '8', 'rgb:-'], check=True,
                                          capture_output=True).stdout
        glyph = glyphs[path]
        for gy in range(h):
            for gx in range(w):
                i = (gy * w + gx) * 3
                g = tuple(glyph[i:i + 3])
                if g == (255, 0, 255) or not (0 <= x + gx < W and 0 <= y + gy < H):
                    continue
                j = ((y + gy) * W + x + gx) * 3
                compared += 1
                wrong += rgb565(g) != rgb565(tuple(frame[j:j + 3]))
        x += w
    return wrong, compared


def icon_images(ico):
    """The icon file's images as {(width, height): RGBA bytes}."""
    out = subprocess.run(['identify', '-format', '%w %h\n', ico], check=True,
                         capture_output=True, text=True).stdout.split('\n')
    sizes = [tuple(int(v) for v in line.split()) for line in out if line.strip()]
    return {size: subprocess.run(['convert', f'{ico}[{i}]', '-depth', '8', 'rgba:-'], check=True,
                                 capture_output=True).stdout
            for i, size in enumerate(sizes)}


def icon_matches(values_file, ico):
    with open(values_file) as f:
        values = [int(v) for v in f.read().split('=', 1)[1].replace(',', ' ').split()]
    images = icon_images(ico)
    compared = wrong = 0
    while len(values) >= 2:
        w, h = values[0], values[1]
        shown, values = values[2:2 + w * h], values[2 + w * h:]
        rgba = images.get((w, h))
        if rgba is None:
            continue
        for i, argb in enumerate(shown):
            r, g, b, a = rgba[i * 4:i * 4 + 4]
            if a < 128:
                continue  # transparent in the icon: the window system's alpha varies
            sr, sg, sb = (argb >> 16) & 255, (argb >> 8) & 255, argb & 255
            compared += 1
            wrong += max(abs(sr - r), abs(sg - g), abs(sb - b)) > 8
    print(f'{wrong} of the {compared} opaque pixels of the icon differ')
    return compared > 0 and wrong == 0


def point(folder, name):
    o = sections(os.path.join(folder, 'vorlane.dat'))[name]
    x, y = int(o['ptCoord.x']), int(o['ptCoord.y'])
    w, h = int(o['ptSize.x']), int(o['ptSize.y'])
    if w == 0 or h == 0:
        w, h = bmp_size(os.path.join(folder, picture(folder, name).replace('\\', '/')))
    return x + w // 2, y + h // 2


def main(argv):
    what = argv[1]
    options = dict(zip(argv[2::2], argv[3::2]))
    if what == 'same':
        a, b = pixels(argv[2]), pixels(argv[3])
        y0, y1 = span(options.get('--rows', f'0-{H - 3}'))
        f = fraction_differing(a, b, range(y0, y1 + 1), range(W - 2),
                               channels(options.get('--near', '0')))
        print(f'{f:.4%} of the pixels differ')
        return f <= float(options.get('--tolerance', 0.005))
    if what == 'differ':
        a, b = pixels(argv[2]), pixels(argv[3])
        y0, y1 = span(options['--rows'])
        x0, x1 = span(options.get('--columns', f'0-{W - 1}'))
        f = fraction_differing(a, b, range(y0, y1 + 1), range(x0, x1 + 1))
        print(f'{f:.2%} of the pixels of rows {y0}-{y1}, columns {x0}-{x1} differ')
        return f >= float(options['--least'])
    if what == 'black-edges':
        a = pixels(argv[2])
        black = bytes(3)
        edge = [(x, y) for y in range(H) for x in (W - 2, W - 1)]
        edge += [(x, y) for y in (H - 2, H - 1) for x in range(W)]
        lit = sum(a[(y * W + x) * 3:(y * W + x) * 3 + 3] != black for x, y in edge)
        print(f'{lit} edge pixels are not black')
        return lit == 0
    if what == 'text':
        wrong, compared = text_differences(pixels(argv[2]), argv[3], argv[4], argv[5])
        print(f'{wrong} of the {compared} glyph pixels of {argv[5]} differ')
        return compared > 0 and wrong == 0
    if what == 'icon':
        return icon_matches(argv[2], argv[3])
    if what == 'unscale':
        frame = pixels(argv[2], int(argv[3]))
        subprocess.run(['convert', '-size', f'{W}x{H}', '-depth', '8', 'rgb:-', argv[4]],
                       input=frame, check=True)
        return True
    if what == 'point':
        print(*point(argv[2], argv[3]))
        return True
    if what == 'picture':
        print(picture(argv[2], argv[3]))
        return True
    sys.exit(f'unknown command {what}')


if __name__ == '__main__':
    sys.exit(0 if main(sys.argv) else 1)
