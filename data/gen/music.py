"""Music tracks: text scores written out as standard MIDI files, played by fluidsynth through the
General MIDI sound font and encoded to stereo MP3 with lame.

Score syntax (one statement per line; '#' after a blank or at the start of a line starts a comment;
4/4 time, 16 steps a bar):
  instrument NAME PROGRAM [vol=0-127] [pan=0-127]
        a General MIDI program (0-127); NAME 'drums' is the percussion channel
  groove NAME                          patterns of the accompaniment, until the next statement:
    PART: STEPS                        PART bass, chords or a drum (kick snare hat openhat ride crash
                                       clap rim shaker conga congalo bongo tambourine cowbell clave);
                                       one character a step, the pattern repeats:
                                       x a hit (X accented: the whole chord, the bass's root, a
                                       drum), 1 3 5 7 8 one tone of the chord playing then (8 the
                                       root an octave up), '-' holds, '.' is silent
  section NAME                         music, until the next statement:
    chords: CHORD[/BEATS] ...          the harmony; a chord lasts a bar (4 beats) unless BEATS says
                                       otherwise; CHORD is a root and a kind: C Am F#m Bb7 Gmaj7
                                       Dm7 Esus4 Bdim Caug C6 (a bar line '|' is ignored)
    PART: NOTE[/BEATS] ...             a melody (any PART name, e.g. lead, counter); NOTE is a pitch
                                       (C4, F#3, Bb5) or r for a rest; BEATS (1, .5, 1.5, 1%3 for a
                                       third) stays for the next notes of the line; a line
                                       without PART: goes on with the part of the line before
  play SECTION [times=N] [tempo=BPM] [transpose=N] [groove=NAME|off] [PART=INSTRUMENT|off] ...
        plays a section; every melody PART, bass and chords must be given an instrument (or off)
        on the first play, and keep it on later plays unless changed
Every melody of a section must last as long as its chords.
"""
import os
import re
import struct

from . import tools

SOUND_FONT = "/usr/share/sounds/sf2/FluidR3_GM.sf2"
RATE = 44100
KBPS = 160
# The music sits well under the voices (about 10 dB, RMS) and leaves room for a voice and an effect
# on top of it (see audio.VOICE_PEAK).
MUSIC_PEAK = "-14"
PPQ = 480                 # MIDI ticks a beat
STEPS_PER_BEAT = 4
DRUM_CHANNEL = 9
DRUM_NOTES = {"kick": 36, "snare": 38, "hat": 42, "openhat": 46, "ride": 51, "crash": 49, "clap": 39,
              "rim": 37, "shaker": 70, "conga": 63, "congalo": 64, "bongo": 60, "tambourine": 54,
              "cowbell": 56, "clave": 75}
NOTE_NAMES = {"C": 0, "D": 2, "E": 4, "F": 5, "G": 7, "A": 9, "B": 11}
CHORD_KINDS = {"": (0, 4, 7), "m": (0, 3, 7), "7": (0, 4, 7, 10), "m7": (0, 3, 7, 10),
               "maj7": (0, 4, 7, 11), "sus4": (0, 5, 7), "sus2": (0, 2, 7), "dim": (0, 3, 6),
               "aug": (0, 4, 8), "6": (0, 4, 7, 9), "m6": (0, 3, 7, 9), "add9": (0, 4, 7, 14)}
BASS_LOW, CHORD_LOW = 36, 55       # lowest root of the bass (C2), lowest chord tone (G3)
PLAY_OPTIONS = ("times", "tempo", "transpose", "groove")
STATEMENTS = ("instrument", "groove", "section", "play")


def pitch(name):
    m = re.fullmatch(r"([A-G])([#b]?)(-?\d)", name)
    if not m:
        raise ValueError("bad note %r" % name)
    return 12 * (int(m.group(3)) + 1) + NOTE_NAMES[m.group(1)] + {"#": 1, "b": -1, "": 0}[m.group(2)]


def chord(name):
    """'F#m7' -> (root pitch class, intervals)."""
    m = re.fullmatch(r"([A-G])([#b]?)(.*)", name)
    if not m or m.group(3) not in CHORD_KINDS:
        raise ValueError("bad chord %r" % name)
    return (NOTE_NAMES[m.group(1)] + {"#": 1, "b": -1, "": 0}[m.group(2)]) % 12, CHORD_KINDS[m.group(3)]


def beats(text):
    if text.startswith("."):
        text = "0" + text
    num, _, den = text.partition("%")
    return float(num) / float(den) if den else float(num)


class Score:
    def __init__(self, path):
        self.path = path
        self.instruments = {}     # name -> (program, volume, pan)
        self.grooves = {}         # name -> {part: pattern}
        self.sections = {}        # name -> {"chords": [(chord, beats)], part: [(pitch or None, beats)]}
        self.plays = []           # [(section, options)]
        self.parse()

    def fail(self, msg):
        raise ValueError("%s: %s" % (self.path, msg))

    def parse(self):
        current = part = kind = None
        for raw in open(self.path, encoding="utf-8"):
            line = re.sub(r"(^|\s)#.*", "", raw).strip()
            if not line:
                continue
            words = line.replace("|", " ").split()
            if part and not words[0].endswith(":") and words[0] not in STATEMENTS:
                words.insert(0, part + ":")
            if words[0] == "instrument":
                opts = dict(w.split("=", 1) for w in words[3:])
                self.instruments[words[1]] = (int(words[2]), int(opts.get("vol", "100")),
                                              int(opts.get("pan", "64")))
            elif words[0] in ("groove", "section"):
                kind = words[0]
                current = (self.grooves if kind == "groove" else self.sections).setdefault(words[1], {})
            elif words[0] == "play":
                if words[1] not in self.sections:
                    self.fail("play of unknown section %s" % words[1])
                self.plays.append((words[1], dict(w.split("=", 1) for w in words[2:])))
            elif words[0].endswith(":") and current is not None:
                part = words[0][:-1]
                if kind == "groove":
                    self.add_pattern(current, part, "".join(words[1:]))
                else:
                    self.add_notes(current, part, words[1:])
                continue
            else:
                self.fail("bad line %r" % raw.strip())
            part = None
        for name, sec in self.sections.items():
            length = sum(b for _, b in sec.get("chords", []))
            for part, notes in sec.items():
                if abs(sum(b for _, b in notes) - length) > 1e-6:
                    self.fail("section %s: %s lasts %g beats, its chords %g"
                              % (name, part, sum(b for _, b in notes), length))

    def add_pattern(self, groove, part, steps):
        if part not in ("bass", "chords") and part not in DRUM_NOTES:
            self.fail("a groove has no part %s" % part)
        if set(steps) - set("xX13578.-"):
            self.fail("bad steps %r" % steps)
        groove[part] = groove.get(part, "") + steps

    def add_notes(self, section, part, tokens):
        notes = section.setdefault(part, [])
        length = 1.0
        for tok in tokens:
            name, _, dur = tok.partition("/")
            if part == "chords":
                notes.append((chord(name), beats(dur) if dur else 4.0))
                continue
            length = beats(dur) if dur else length
            notes.append((None if name == "r" else pitch(name), length))


class Midi:
    """Events of a format-0 MIDI file, at absolute ticks."""

    def __init__(self):
        self.events = []          # (tick, order, bytes)

    def add(self, tick, data, order=1):
        self.events.append((int(round(tick)), order, bytes(data)))

    def note(self, tick, length, channel, key, velocity):
        if 0 <= key < 128 and length > 0:
            self.add(tick, (0x90 | channel, key, velocity), 2)
            self.add(tick + length, (0x80 | channel, key, 0), 0)

    def tempo(self, tick, bpm):
        self.add(tick, b"\xff\x51\x03" + struct.pack(">I", int(60000000 / bpm))[1:], 0)

    def data(self):
        track, now = b"", 0
        for tick, _, data in sorted(self.events, key=lambda e: (e[0], e[1])):
            track += _varlen(tick - now) + data
            now = tick
        track += b"\x00\xff\x2f\x00"
        return (b"MThd" + struct.pack(">IHHH", 6, 0, 1, PPQ) + b"MTrk" + struct.pack(">I", len(track)) + track)


def _varlen(n):
    out = [n & 0x7F]
    n >>= 7
    while n:
        out.append(0x80 | (n & 0x7F))
        n >>= 7
    return bytes(reversed(out))


def _chord_tone(root, intervals, symbol, low):
    """Pitch of one chord tone: 1 root, 3 third, 5 fifth, 7 seventh (or the root an octave up), 8 the
    root an octave up; the root is the lowest such pitch at or above low."""
    base = low + (root - low) % 12
    by_symbol = {"1": 0, "3": intervals[1], "5": intervals[2],
                 "7": intervals[3] if len(intervals) > 3 else 12, "8": 12}
    return base + by_symbol[symbol]


def _voicing(root, intervals):
    """The chord's tones, packed into the octave above CHORD_LOW."""
    return sorted(CHORD_LOW + (root + i - CHORD_LOW) % 12 for i in intervals)


class Arranger:
    """Turns the plays of a score into MIDI events."""

    def __init__(self, score):
        self.score = score
        self.midi = Midi()
        self.channels = {}        # part -> channel
        self.playing = {}         # part -> instrument name, or 'off'
        self.groove = {}
        self.tick = 0.0

    def channel(self, part):
        if part not in self.channels:
            free = [c for c in range(16) if c != DRUM_CHANNEL and c not in self.channels.values()]
            self.channels[part] = free[0]
        return self.channels[part]

    def set_instrument(self, part, name):
        if self.playing.get(part) == name:
            return
        self.playing[part] = name
        if name == "off":
            return
        if name not in self.score.instruments:
            self.score.fail("unknown instrument %s" % name)
        program, vol, pan = self.score.instruments[name]
        ch = self.channel(part)
        self.midi.add(self.tick, (0xC0 | ch, program), 0)
        self.midi.add(self.tick, (0xB0 | ch, 7, vol), 0)
        self.midi.add(self.tick, (0xB0 | ch, 10, pan), 0)

    def run(self):
        drums = self.score.instruments.get("drums", (0, 110, 64))
        self.midi.add(0, (0xB0 | DRUM_CHANNEL, 7, drums[1]), 0)
        for name, opts in self.score.plays:
            sec = self.score.sections[name]
            if "groove" in opts:
                if opts["groove"] != "off" and opts["groove"] not in self.score.grooves:
                    self.score.fail("unknown groove %s" % opts["groove"])
                self.groove = self.score.grooves.get(opts["groove"], {})
            if "tempo" in opts:
                self.midi.tempo(self.tick, float(opts["tempo"]))
            for part, instrument in opts.items():
                if part not in PLAY_OPTIONS:
                    self.set_instrument(part, instrument)
            needed = [p for p in sec if p != "chords"] + [p for p in self.groove if p not in DRUM_NOTES]
            missing = [p for p in needed if p not in self.playing]
            if missing:
                self.score.fail("play %s: no instrument for %s" % (name, ", ".join(missing)))
            for _ in range(int(opts.get("times", "1"))):
                self.play_section(sec, int(opts.get("transpose", "0")))
        self.tick += PPQ * 4    # let the last notes ring: the file ends a bar later
        self.midi.add(self.tick, (0xB0, 123, 0))
        return self.midi

    def play_section(self, sec, transpose):
        start = self.tick
        for part, notes in sec.items():
            if part == "chords" or self.playing.get(part, "off") == "off":
                continue
            t = start
            for key, b in notes:
                if key is not None:
                    accent = 96 if (t - start) % (PPQ * 4) == 0 else 84
                    self.midi.note(t, b * PPQ * 0.95, self.channel(part), key + transpose, accent)
                t += b * PPQ
        self.accompany(sec["chords"], start, transpose)
        self.tick = start + sum(b for _, b in sec["chords"]) * PPQ

    def accompany(self, chords, start, transpose):
        step_ticks = PPQ / STEPS_PER_BEAT
        total_steps = int(round(sum(b for _, b in chords) * STEPS_PER_BEAT))
        at = []                   # chord of every step
        for c, b in chords:
            at += [c] * int(round(b * STEPS_PER_BEAT))
        for part, pattern in self.groove.items():
            drum = DRUM_NOTES.get(part)
            if drum is None and self.playing.get(part, "off") == "off":
                continue
            for step in range(total_steps):
                sym = pattern[step % len(pattern)]
                if sym in ".-":
                    continue
                hold = 1
                while hold < len(pattern) and step + hold < total_steps and \
                        pattern[(step + hold) % len(pattern)] == "-":
                    hold += 1
                t = start + step * step_ticks
                vel = 110 if sym == "X" else 96 if step % STEPS_PER_BEAT == 0 else 80
                if drum is not None:
                    self.midi.note(t, step_ticks, DRUM_CHANNEL, drum, vel)
                    continue
                root, intervals = at[step]
                root = (root + transpose) % 12
                ch = self.channel(part)
                if part == "bass":
                    keys = [_chord_tone(root, intervals, "1" if sym in "xX" else sym, BASS_LOW)]
                elif sym in "xX":
                    keys = _voicing(root, intervals)
                else:
                    keys = [_chord_tone(root, intervals, sym, CHORD_LOW)]
                for k in keys:
                    self.midi.note(t, hold * step_ticks * 0.95, ch, k, vel - 10)


def render(score_path, out_mp3, workdir):
    """Write the score as a MIDI file, play it with fluidsynth and encode it to out_mp3."""
    os.makedirs(os.path.dirname(out_mp3), exist_ok=True)
    base = os.path.join(workdir, os.path.basename(out_mp3)[:-4])
    midi = Arranger(Score(score_path)).run()
    with open(base + ".mid", "wb") as f:
        f.write(midi.data())
    tools.run([tools.tool("fluidsynth"), "-ni", "-q", "-g", "0.5", "-r", str(RATE),
               "-F", base + "_raw.wav", SOUND_FONT, base + ".mid"])
    tools.run([tools.tool("sox"), base + "_raw.wav", base + ".wav", "norm", MUSIC_PEAK])
    tools.run([tools.tool("lame"), "--quiet", "-m", "j", "-b", str(KBPS), base + ".wav", out_mp3])
    for ext in (".mid", "_raw.wav", ".wav"):
        os.remove(base + ext)
