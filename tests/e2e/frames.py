#!/usr/bin/env python3
"""Looks at the game's frames for the end-to-end tests.

  frames.py same A.png B.png [--rows Y0-Y1] [--tolerance F] [--near N|R,G,B]
      A and B show the same frame: at most the fraction F of the pixels of
      rows Y0..Y1 (default: all but the two bottom rows) differ, leaving out
      the two rightmost columns (black in one build only). With --near, a
      pixel whose channels all differ by N or less (red by R or less, green
      by G, blue by B) counts as the same (16-bit pixel formats round
      colours).
  frames.py differ A.png B.png --rows Y0-Y1 --least F
      at least the fraction F of pixels of rows Y0..Y1 differ.
  frames.py black-edges A.png
      the two rightmost columns and the two bottom rows are black.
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


def pixels(path):
    data = subprocess.run(['convert', path, '-depth', '8', 'rgb:-'], check=True,
                          capture_output=True).stdout
    if len(data) != W * H * 3:
        sys.exit(f'{path}: not a {W}x{H} frame')
    return data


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


def rows(text):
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
        y0, y1 = rows(options.get('--rows', f'0-{H - 3}'))
        f = fraction_differing(a, b, range(y0, y1 + 1), range(W - 2),
                               channels(options.get('--near', '0')))
        print(f'{f:.4%} of the pixels differ')
        return f <= float(options.get('--tolerance', 0.005))
    if what == 'differ':
        a, b = pixels(argv[2]), pixels(argv[3])
        y0, y1 = rows(options['--rows'])
        f = fraction_differing(a, b, range(y0, y1 + 1), range(W))
        print(f'{f:.2%} of the pixels of rows {y0}-{y1} differ')
        return f >= float(options['--least'])
    if what == 'black-edges':
        a = pixels(argv[2])
        black = bytes(3)
        edge = [(x, y) for y in range(H) for x in (W - 2, W - 1)]
        edge += [(x, y) for y in (H - 2, H - 1) for x in range(W)]
        lit = sum(a[(y * W + x) * 3:(y * W + x) * 3 + 3] != black for x, y in edge)
        print(f'{lit} edge pixels are not black')
        return lit == 0
    if what == 'point':
        print(*point(argv[2], argv[3]))
        return True
    if what == 'picture':
        print(picture(argv[2], argv[3]))
        return True
    sys.exit(f'unknown command {what}')


if __name__ == '__main__':
    sys.exit(0 if main(sys.argv) else 1)
