#!/usr/bin/env python3
"""Captures and measures what a program under Wine plays, for the music tests.

Wine's sound goes to ALSA, whose default device the test makes a file plugin
that pipes each stream the program opens (a track, a sound) to
"music.py pace" and a file of its own, named by its start time.

  music.py pace RATE CHANNELS BITS FILE
      copies standard input to FILE no faster than the stream plays (the
      null device behind the file plugin takes everything at once, which would
      leave Wine's players without their real-time pace).
  music.py streams FOLDER ORIGIN_NS HZ...
      one line for each stream file of FOLDER (named START_RATE_CHANNELS_BITS:
      its start in nanoseconds since the epoch, and its format; 32 bits are
      floats, 16 integers), in the order they started: its name, its start in seconds after
      ORIGIN_NS, the seconds of sound it holds (the frames of silence Wine
      writes when a player falls behind left out), their level in dB of full
      scale, then for each frequency HZ the share of the sound's power at it
      (about 1 for a sine of that frequency, near 0 for anything else).
"""
import array
import fcntl
import math
import os
import sys
import time

CODES = {32: 'f', 16: 'h'}  # the sample type of the bits of a stream


def shrink_pipe(fd, out):
    """Empties the pipe fd into out and makes it a page small: a player's
    close waits until the pipe is read dry, at the stream's pace. The size
    cannot be set while more is in the pipe, so this may have to be tried
    again; returns the bytes read, whether it was done and whether the pipe
    has ended."""
    os.set_blocking(fd, False)
    read = 0
    ended = False
    try:
        while not ended:
            chunk = os.read(fd, 65536)
            out.write(chunk)
            read += len(chunk)
            ended = not chunk
    except BlockingIOError:
        pass
    try:
        fcntl.fcntl(fd, fcntl.F_SETPIPE_SZ, 4096)
        done = True
    except OSError:
        done = False
    os.set_blocking(fd, True)
    return read, done, ended


def pace(rate, channels, bits, path):
    bytes_per_second = rate * channels * bits // 8
    start = time.monotonic()
    total = 0
    small = False
    fd = sys.stdin.fileno()
    with open(path, 'wb') as out:
        while True:
            if small:
                chunk = os.read(fd, 8192)
                out.write(chunk)
                total += len(chunk)
                ended = not chunk
            else:
                read, small, ended = shrink_pipe(fd, out)
                total += read
            if ended:
                break
            out.flush()
            ahead = total / bytes_per_second - (time.monotonic() - start)
            if ahead > 0:
                time.sleep(ahead)


def measure(path, rate, channels, bits, tones):
    """(seconds of sound, level in dB, [share of each tone]) of a stream file.

    The share of a tone is the part of the sound's power at that frequency,
    in blocks of 0.1 s of sound without silence: about 1 for a sine of that
    frequency, near 0 for another one, music, voices or noise."""
    samples = array.array(CODES[bits])
    frame = channels * samples.itemsize
    with open(path, 'rb') as f:
        data = f.read()
    samples.frombytes(data[:len(data) - len(data) % frame])
    scale = 1.0 if bits == 32 else 1.0 / 32768
    coefficients = [2 * math.cos(2 * math.pi * hz / rate) for hz in tones]
    block = rate // 10
    sound = 0
    power = 0.0
    measured = 0.0         # the power of the whole blocks
    at_tone = [0.0] * len(tones)
    run = 0                # frames of sound since the last silence
    for i in range(0, len(samples), channels):
        values = samples[i:i + channels]
        if not any(values):
            run = 0
            continue
        x = sum(values) * scale / channels
        if run % block == 0:
            state = [[0.0, 0.0] for _ in tones]
            block_power = 0.0
        run += 1
        sound += 1
        power += x * x
        block_power += x * x
        for s, c in zip(state, coefficients):  # Goertzel's recurrence
            s[0], s[1] = x + c * s[0] - s[1], s[0]
        if run % block == 0:
            measured += block_power
            for k, (s, c) in enumerate(zip(state, coefficients)):
                at_tone[k] += 2 * (s[0] * s[0] + s[1] * s[1] - c * s[0] * s[1]) / block
    level = 10 * math.log10(power / sound) if power > 0 else -math.inf
    shares = [t / measured if measured > 0 else 0.0 for t in at_tone]
    return sound / rate, level, shares


def streams(folder, origin_ns, tones):
    names = sorted(n for n in os.listdir(folder) if n.endswith('.raw'))
    for name in names:
        start, rate, channels, bits = (int(p) for p in name[:-len('.raw')].split('_'))
        seconds, level, shares = measure(os.path.join(folder, name), rate, channels, bits, tones)
        print(name, '%.2f %.2f %.1f' % ((start - origin_ns) / 1e9, seconds, level),
              *('%.2f' % s for s in shares))


def main(argv):
    if argv[1] == 'pace':
        pace(int(argv[2]), int(argv[3]), int(argv[4]), argv[5])
    elif argv[1] == 'streams':
        streams(argv[2], int(argv[3]), [float(hz) for hz in argv[4:]])
    else:
        sys.exit('unknown command ' + argv[1])


if __name__ == '__main__':
    main(sys.argv)
