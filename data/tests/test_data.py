#!/usr/bin/env python3
"""Checks of the generated game folder.

    python3 data/tests/test_data.py [GAMEDIR]

Without GAMEDIR the generator is run into a temporary folder (twice: the second run must rewrite
nothing). Prints one line per failed check and ends with 'N passed, N failed'.
"""
import os
import re
import struct
import subprocess
import sys
import tempfile
import wave

HERE = os.path.dirname(os.path.abspath(__file__))
DATA = os.path.dirname(HERE)
sys.path.insert(0, DATA)

from gen.font import bmp_size, ink_columns, ink_rows, read_bmp  # noqa: E402
from tests.datfile import read_dat, read_sections  # noqa: E402

SPECIAL_SCENES = {"SceneId_Perso", "SceneId_Panneau", "S_Dialogue"}
# Ways between scenes that the game's scripts open (the lift, the sorcerer, the fisherman).
SCRIPTED_WAYS = [("SceneId_Hall", "S_balcon"), ("SceneId_Hall", "S_chambre"), ("SceneId_Hall", "SceneId_Toit"),
                 ("S_balcon", "SceneId_Hall"), ("S_chambre", "SceneId_Hall"), ("SceneId_Toit", "SceneId_Hall"),
                 ("S_Village", "S_PC"), ("S_Falaise", "SceneId_Atelier")]
MAGENTA = b"\xff\x00\xff"
ANSWER_ID = re.compile(r"^RT_D_.+_\d+[a-z]?_\d+[a-z]?$")
TEXT_CHARS = 40      # characters per line of a spoken text
ANSWER_LINES = 3
# A spoken line must end before the script plays the next sound, which cuts it: 2 s after most lines
# (a conversation node's wait, the answer's wait), less where a sequence goes on sooner. The audio
# device's buffer (1024 frames, 46 ms) and the frame step take some of that time.
LINE_WAIT = 2.0
SHORTER_WAITS = {"RS_D_scout_biere_7": 1.5}    # the beer sequence plays the burp 1.5 s later
OUTPUT_DELAY = 0.1
GLYPH_MARGIN = 2     # blank pixels around a glyph's ink: the box's frame line, then one of paper
INTRO_END = 78.0     # seconds of the intro, whose track must not outlast it
THEME_TRACK_AT = 28.0    # the intro starts the theme then; its own track is heard until that time
SESSION = 600.0      # the theme plays once and must cover a session
MIN_KBPS = 128
# The mix: voices at least 6 dB (RMS) above the music, no effect more than 6 dB (RMS, what the ear
# compares) above the voices, and the loudest voice, effect and music peaks together under full scale,
# so that the game's mixer, which adds its channels, never saturates.
VOICE_OVER_MUSIC = 6.0
EFFECT_OVER_VOICE = 6.0
# The people the hero talks to or gives things to: standing at the walk target of their hot spot,
# the hero must be beside them, not in front of or over them.
PEOPLE = ("O_robinson", "O_peone_creuse", "O_texan", "O_bar_serveur", "O_bar_biond", "O_parachutiste",
          "O_garde", "O_pecheur", "O_sorcier", "O_scout_balcon_wait", "O_scout_balcon_pisse", "O_WC_scout")
# Walking to a target, the hero stops up to 29 pixels short of it on each axis (arrival below 30).
WALK_SLACK = 29
# What the hero must never hide by standing in front of it: the drawer he opens and what it holds, the bucket
# he takes the eels from.
KEEP_IN_VIEW = ("O_titroir_ouvert", "O_titroir_capote", "O_titroir_playboy", "O_seau")
# The hero never stands in the camp fire nor behind it: where he overlaps it, his feet are at least this far
# in front of its base line (35 pixels in front, the fire still burns around his legs).
CAMPFIRE = "O_feu"
FIRE_CLEARANCE = 40


class Checks:
    def __init__(self, game):
        self.game = game
        self.dat_path = os.path.join(game, "vorlane.dat")
        self.dat = read_dat(self.dat_path)
        self.res = {r["Name"]: r for r in self.dat["resources"]}
        self.obj = {o["Name"]: o for o in self.dat["objects"]}
        self.failures = []

    def fail(self, msg):
        self.failures.append(msg)

    def path(self, p):
        return os.path.join(self.game, p.replace("\\", "/"))

    # -- the configuration file ------------------------------------------------
    def check_layout(self):
        raw = open(self.dat_path, "rb").read()
        if b"\r" in raw:
            self.fail("vorlane.dat has CR characters")
        lines = raw.split(b"\n")
        if len(lines) >= 16000:
            self.fail("vorlane.dat has %d lines, the reader keeps 15999" % len(lines))
        for i, line in enumerate(lines, 1):
            if len(line) > 254:
                self.fail("vorlane.dat line %d has %d characters" % (i, len(line)))
            if b"[" in line and not (line.startswith(b"[") and line.endswith(b"]")):
                self.fail("vorlane.dat line %d: a '[' outside a header misleads the reader's section search" % i)
        sec = read_sections(self.dat_path)
        for kind, count, name in (("Scene", "NbScenes", "Scenes"), ("Objet", "NbObjets", "Objets"),
                                  ("Ressource", "NbRessources", "Ressources")):
            n = int(sec[name][count])
            have = sorted(int(s[len(kind):]) for s in sec if s.startswith(kind) and s[len(kind):].isdigit())
            if have != list(range(1, n + 1)):
                self.fail("%s=%d but sections %s%s..%s" % (count, n, kind, have[:1], have[-1:]))
        if lines[:2] != [b"", b"[Scenes]"]:
            self.fail("vorlane.dat does not start with an empty line and [Scenes]")

    def check_reader_agrees(self):
        """The engine's substring lookups must find each key on its own line."""
        sec = read_sections(self.dat_path)
        for i, o in enumerate(self.dat["objects"], 1):
            plain = sec["Objet%d" % i]
            for k, v in o.items():
                if str(plain.get(k, "")).strip() != v and not (k == "ptText.y" and plain.get(k) == "0"):
                    self.fail("Objet%d (%s): reader gets %s=%r, file says %r" % (i, o["Name"], k, v, plain.get(k)))
        for i, r in enumerate(self.dat["resources"], 1):
            plain = sec["Ressource%d" % i]
            for k, v in r.items():
                if str(plain.get(k)) != str(v):
                    self.fail("Ressource%d (%s): reader gets %s=%r, file says %r" % (i, r["Name"], k, v, plain.get(k)))

    def check_references(self):
        scenes = {s["Name"] for s in self.dat["scenes"]}
        names = [o["Name"] for o in self.dat["objects"]] + [r["Name"] for r in self.dat["resources"]]
        dups = {n for n in names if names.count(n) > 1}
        if dups:
            self.fail("names defined twice: %s" % sorted(dups))
        for o in self.dat["objects"]:
            n = o["Name"]
            if o["SceneName"] not in scenes:
                self.fail("%s: unknown scene %r" % (n, o["SceneName"]))
            for key, kinds in (("ResAnimName", ("Anim", "Bmp")), ("AffName", ("Text",))):
                if o[key] and self.res.get(o[key], {}).get("type") not in kinds:
                    self.fail("%s: %s %r is not a %s resource" % (n, key, o[key], "/".join(kinds)))
            if o["isClickable"] == "1" and o["SceneName"] not in SPECIAL_SCENES - {"SceneId_Panneau"} \
                    and not o["AffName"] and n != "ObjectId_Perso":
                self.fail("%s is clickable but has no label" % n)
            if o["isZoneDep"] == "1" and (o["ResAnimName"] or o["isClickable"] == "1"):
                self.fail("walk zone %s must be an invisible, unclickable box" % n)

    def check_exits(self):
        ways = {}
        for o in self.dat["objects"]:
            if o["SceneSuivantePoint"] and not o["SceneSuivanteName"]:
                p = self.obj.get(o["SceneSuivantePoint"])
                if p is None or p["ptCoord.x"] == "0" or p["ptCoord.y"] == "0":
                    self.fail("%s: arrival point %r is not placed" % (o["Name"], o["SceneSuivantePoint"]))
            if not o["SceneSuivanteName"]:
                continue
            p = self.obj.get(o["SceneSuivantePoint"])
            if p is None or p["SceneName"] != o["SceneSuivanteName"] or p["ptCoord.x"] == "0" or p["ptCoord.y"] == "0":
                self.fail("exit %s: arrival point %r is not a placed point of %s"
                          % (o["Name"], o["SceneSuivantePoint"], o["SceneSuivanteName"]))
            if o["isClickable"] != "1":
                self.fail("exit %s is not clickable" % o["Name"])
            ways.setdefault(o["SceneName"], set()).add(o["SceneSuivanteName"])
        for a, b in SCRIPTED_WAYS:
            ways.setdefault(a, set()).add(b)
        seen, todo = set(), ["SceneId_Depart"]
        while todo:
            s = todo.pop()
            if s not in seen:
                seen.add(s)
                todo += sorted(ways.get(s, ()))
        unreached = {s["Name"] for s in self.dat["scenes"]} - SPECIAL_SCENES - seen
        if unreached:
            self.fail("scenes nobody can reach: %s" % sorted(unreached))
        for s in seen - {"SceneId_Depart", "S_Demo"}:
            if not any(o["SceneName"] == s and o["isZoneDep"] == "1" for o in self.dat["objects"]):
                self.fail("scene %s has no walk zone" % s)

    # -- media ------------------------------------------------------------------
    def check_pictures(self):
        for r in self.dat["resources"]:
            paths = [r["filePath%d" % k] for k in range(r.get("nbAnim", 0))] if r["type"] == "Anim" else \
                [r["filePath"]] if r["type"] == "Bmp" else []
            for p in paths:
                if p:
                    self.check_bmp(r["Name"], self.path(p))

    def check_bmp(self, name, f):
        try:
            d = open(f, "rb").read()
        except OSError:
            self.fail("%s: missing picture %s" % (name, f))
            return
        if d[:2] != b"BM" or len(d) < 54:
            self.fail("%s: %s is not a BMP" % (name, f))
            return
        off, hsize, w, h, _, bpp, comp = struct.unpack("<I I i i H H I", d[10:34])
        if hsize != 40 or bpp != 24 or comp != 0:
            self.fail("%s: %s is not a plain 24-bit BMP" % (name, f))
            return
        stride = (w * 3 + 3) & ~3
        pixels = b"".join(d[off + y * stride: off + y * stride + w * 3] for y in range(abs(h)))
        for i in range(0, len(pixels), 3):
            b, g, r = pixels[i], pixels[i + 1], pixels[i + 2]
            if r > 200 and b > 200 and g < 90 and pixels[i:i + 3] != MAGENTA:
                self.fail("%s: %s has a pink, almost transparent pixel" % (name, f))
                return

    def check_font(self):
        font = self.res.get("ResId_Ascii")
        if not font or font.get("nbAnim") != 256:
            self.fail("ResId_Ascii must be an animation of 256 glyphs")
            return
        used = set()
        for r in self.dat["resources"]:
            if r["type"] == "Text":
                used |= set(r["textBuf"].encode("latin-1")) | set(r["textBufEng"].encode("latin-1"))
        heights = set()
        for b in sorted(used):
            p = font["filePath%d" % b]
            if not p:
                self.fail("the texts use byte %d, which has no glyph" % b)
                continue
            d = open(self.path(p), "rb").read(26)
            heights.add(struct.unpack("<i", d[22:26])[0])
        if len(heights) > 1:
            self.fail("glyphs have several heights: %s" % sorted(heights))

    def check_texts(self):
        for r in self.dat["resources"]:
            if r["type"] != "Text":
                continue
            answer = ANSWER_ID.match(r["Name"])
            for lang in ("textBuf", "textBufEng"):
                t = r[lang]
                if not t and r["Name"] != "RT_D_NULL":
                    self.fail("%s: empty %s" % (r["Name"], lang))
                lines = t.split("/")
                if any(not line.strip() for line in lines):
                    self.fail("%s: empty line in %r" % (r["Name"], t))
                if any(len(line) > TEXT_CHARS for line in lines):
                    self.fail("%s: a line is longer than %d characters: %r" % (r["Name"], TEXT_CHARS, t))
                if answer and len(lines) > ANSWER_LINES:
                    self.fail("%s: an answer of more than %d lines" % (r["Name"], ANSWER_LINES))

    def check_text_widths(self):
        """Answers fit on their sheet, every line fits on the screen (glyph advance = picture width)."""
        font = self.res.get("ResId_Ascii", {})
        widths = {}
        for b in range(256):
            p = font.get("filePath%d" % b)
            if p and os.path.exists(self.path(p)):
                widths[b] = struct.unpack("<i", open(self.path(p), "rb").read(22)[18:22])[0]
        sheet = self.obj.get("O_paneau_select_1")
        sheet_w = 0
        if sheet:
            r = self.res[sheet["ResAnimName"]]
            sheet_w = struct.unpack("<i", open(self.path(r["filePath"]), "rb").read(22)[18:22])[0] \
                - 2 * int(sheet["ptText.x"])
        for r in self.dat["resources"]:
            if r["type"] != "Text":
                continue
            limit = sheet_w if ANSWER_ID.match(r["Name"]) else 632
            for t in (r["textBuf"], r["textBufEng"]):
                w = max(sum(widths.get(b, 0) for b in line.encode("latin-1")) for line in t.split("/"))
                if w > limit:
                    self.fail("%s: a line %d pixels wide does not fit in %d: %r" % (r["Name"], w, limit, t))

    def check_sounds(self):
        for r in self.dat["resources"]:
            if r["type"] == "Wav":
                self.check_wav(r["Name"], self.path(r["filePath"]))
        for loose in ("RS_Prout", "RS_explosion"):
            self.check_wav(loose, os.path.join(self.game, loose))
        for track in ("cd/track01.mp3", "cd/track02.mp3"):
            f = os.path.join(self.game, track)
            head = open(f, "rb").read(3) if os.path.exists(f) else b""
            if not (head == b"ID3" or head[:2] in (b"\xff\xfb", b"\xff\xf3", b"\xff\xf2", b"\xff\xe3")) \
                    or os.path.getsize(f) < 100000:
                self.fail("%s is missing or not an MP3 track" % track)

    def check_wav(self, name, f):
        try:
            with wave.open(f) as w:
                if (w.getframerate(), w.getsampwidth()) != (22050, 2) or w.getnframes() < 1000:
                    self.fail("%s: %s is not a 22050 Hz 16-bit sound" % (name, f))
        except (OSError, EOFError, wave.Error):
            self.fail("%s: %s is missing or not a WAV file" % (name, f))

    def check_glyph_margins(self):
        font = self.res.get("ResId_Ascii", {})
        for b in range(256):
            p = font.get("filePath%d" % b)
            if not p:
                continue
            w, rows = read_bmp(self.path(p))
            cols, lines = ink_columns(rows), ink_rows(rows)
            if cols and (cols[0] < GLYPH_MARGIN or cols[-1] > w - 1 - GLYPH_MARGIN or lines[0] < GLYPH_MARGIN
                         or lines[-1] > len(rows) - 1 - GLYPH_MARGIN):
                self.fail("glyph %d (%s) has ink within %d pixels of its edge: columns %d-%d of %d, rows %d-%d of %d"
                          % (b, p, GLYPH_MARGIN, cols[0], cols[-1], w, lines[0], lines[-1], len(rows)))

    def check_spoken_lines_fit_their_wait(self):
        """Both configurations' spoken lines (English and French recordings) end before the next sound."""
        fr = {r["Name"]: r for r in read_dat(os.path.join(self.game, "vorlane_fr.dat"))["resources"]}
        voiced = [r for r in self.dat["resources"] if r["type"] == "Wav" and "\\voix\\" in r["filePath"]]
        if len(voiced) < 250:
            self.fail("only %d spoken lines found" % len(voiced))
        for r in voiced:
            limit = SHORTER_WAITS.get(r["Name"], LINE_WAIT) - OUTPUT_DELAY
            french = fr.get(r["Name"], {}).get("filePath", "")
            if french == r["filePath"] or "\\voix\\fr\\" not in french:
                self.fail("%s: vorlane_fr.dat plays %r, not a French recording" % (r["Name"], french))
            for path in (r["filePath"], french):
                try:
                    with wave.open(self.path(path)) as w:
                        seconds = w.getnframes() / w.getframerate()
                except (OSError, EOFError, wave.Error):
                    continue    # check_sounds reports it
                if seconds > limit:
                    self.fail("%s: %s lasts %.2f s, more than %.2f s" % (r["Name"], path, seconds, limit))

    def check_configurations_differ_only_by_voices(self):
        english = open(self.dat_path, "rb").read().split(b"\n")
        french = open(os.path.join(self.game, "vorlane_fr.dat"), "rb").read().split(b"\n")
        diff = [(a, b) for a, b in zip(english, french) if a != b]
        if len(english) != len(french) or any(a.replace(b"\\voix\\en\\", b"\\voix\\fr\\") != b for a, b in diff):
            self.fail("vorlane_fr.dat differs from vorlane.dat beyond the spoken lines' paths: %r" % diff[:3])

    def check_music_tracks(self):
        for track, low, high in (("cd/track01.mp3", THEME_TRACK_AT, INTRO_END), ("cd/track02.mp3", SESSION, 3600)):
            info = mp3_info(os.path.join(self.game, track))
            if info is None:
                continue    # check_sounds reports it
            seconds, stereo, kbps = info
            if not low <= seconds <= high:
                self.fail("%s lasts %.1f s, not between %.0f and %.0f s" % (track, seconds, low, high))
            if not stereo or kbps < MIN_KBPS:
                self.fail("%s: %s at %d kbps" % (track, "stereo" if stereo else "mono", kbps))

    def check_mix_levels(self):
        english = {r["filePath"] for r in self.dat["resources"] if "\\voix\\en\\" in r.get("filePath", "")}
        voices = sorted(self.path(p) for p in english | {p.replace("\\en\\", "\\fr\\") for p in english})
        effects = sorted({self.path(r["filePath"]) for r in self.dat["resources"]
                          if r["type"] == "Wav" and "\\voix\\" not in r["filePath"]})
        with tempfile.TemporaryDirectory(prefix="vorlane_mix_") as tmp:
            tracks = []
            for k, track in enumerate(("cd/track01.mp3", "cd/track02.mp3")):
                tracks.append(os.path.join(tmp, "%d.wav" % k))
                subprocess.run(["lame", "--quiet", "--decode", os.path.join(self.game, track), tracks[-1]], check=True)
            music = sound_stats(tracks)
        voice = sound_stats(voices)
        levels = [("the voices", voice), ("the music", music)] + [(e, sound_stats([e])) for e in effects]
        for name, (peak, rms, flat) in levels:
            if peak >= -0.01 and flat > 0:
                self.fail("%s clip: runs of full-scale samples" % name)
        if voice[1] - music[1] < VOICE_OVER_MUSIC:
            self.fail("the voices (RMS %.1f dBFS) are not %.0f dB above the music (%.1f dBFS)"
                      % (voice[1], VOICE_OVER_MUSIC, music[1]))
        for name, (peak, rms, _) in levels[2:]:
            if rms - voice[1] > EFFECT_OVER_VOICE:
                self.fail("%s: RMS %.1f dBFS, more than %.0f dB above the voices (%.1f dBFS)"
                          % (name, rms, EFFECT_OVER_VOICE, voice[1]))
        loudest_effect = max(peak for _, (peak, _, _) in levels[2:])
        together = sum(10 ** (p / 20) for p in (voice[0], loudest_effect, music[0]))
        if together > 1.0:
            self.fail("a voice (peak %.1f dBFS), an effect (%.1f) and the music (%.1f) together reach %.2f of full scale"
                      % (voice[0], loudest_effect, music[0], together))

    def check_story_box_below_timing_line(self):
        """The timing line is drawn at the top of the screen, one glyph high, over everything."""
        glyph_h = struct.unpack("<i", open(self.path(self.res["ResId_Ascii"]["filePath65"]), "rb").read(26)[22:26])[0]
        o = self.obj["O_Demo_Texte"]
        top = int(o["ptCoord.y"]) + int(o["ptText.y"])
        if top < glyph_h:
            self.fail("the intro's story box starts at y=%d, under the timing line (%d pixels high)" % (top, glyph_h))

    def check_hero_stands_beside_people(self):
        hero = self.obj["ObjectId_Perso"]
        hx, hy = int(hero["ptHotSpot.x"]), int(hero["ptHotSpot.y"])
        hero_box = self.ink_box(self.res[hero["ResAnimName"]])
        for name in PEOPLE:
            o = self.obj[name]
            x, y = int(o["ptCoord.x"]), int(o["ptCoord.y"])
            tx, ty = x + int(o["ptHotSpot.x"]), y + int(o["ptHotSpot.y"])
            box = self.ink_box(self.res[o["ResAnimName"]])
            across = min(tx - hx + hero_box[1], x + box[1]) - max(tx - hx + hero_box[0], x + box[0]) + 1
            down = min(ty - hy + hero_box[3], y + box[3]) - max(ty - hy + hero_box[2], y + box[2]) + 1
            if across > 0 and down > 0:
                self.fail("%s: the hero walks to (%d, %d) and covers %dx%d pixels of them" % (name, tx, ty, across, down))

    def stand_regions(self, scene, zones=False):
        """Where the hero's feet can be in a scene, as (name, x0, x1, y0, y1): on its points (where scripts put
        him or walk him, and the arrival points of exits), near the hot spots of its clickable objects (walk
        targets of clicks and drops) and, with zones, near any point of its walk zones (clicks on the ground)."""
        out = []
        for o in self.dat["objects"]:
            if o["SceneName"] != scene:
                continue
            x, y = int(o["ptCoord.x"]), int(o["ptCoord.y"])
            if o["isZoneDep"] == "1":
                if zones:
                    out.append((o["Name"], x - WALK_SLACK, x + int(o["ptSize.x"]) + WALK_SLACK,
                                y - WALK_SLACK, y + int(o["ptSize.y"]) + WALK_SLACK))
            elif o["isClickable"] == "1":
                tx, ty = x + int(o["ptHotSpot.x"]), y + int(o["ptHotSpot.y"])
                out.append((o["Name"], tx - WALK_SLACK, tx + WALK_SLACK, ty - WALK_SLACK, ty + WALK_SLACK))
            elif not o["ResAnimName"] and o["ptSize.x"] == "0":
                out.append((o["Name"], x, x, y, y))
        return out

    def hero_meets(self, region, box, y_from, y_to):
        """Whether the hero, feet somewhere in region with y_from <= y <= y_to, overlaps the ink box
        (left, right, top, bottom)."""
        hero = self.obj["ObjectId_Perso"]
        hx, hy = int(hero["ptHotSpot.x"]), int(hero["ptHotSpot.y"])
        left, right, top, bottom = [v - h for v, h in zip(self.ink_box(self.res[hero["ResAnimName"]]), (hx, hx, hy, hy))]
        _, x0, x1, y0, y1 = region
        return max(x0, box[0] - right) <= min(x1, box[1] - left) and \
            max(y0, box[2] - bottom, y_from) <= min(y1, box[3] - top, y_to)

    def screen_ink_box(self, o):
        l, r, t, b = self.ink_box(self.res[o["ResAnimName"]])
        x, y = int(o["ptCoord.x"]), int(o["ptCoord.y"])
        return l + x, r + x, t + y, b + y

    def check_hero_keeps_out_of_the_campfire(self):
        fire = self.obj.get(CAMPFIRE)
        if fire is None:
            self.fail("no camp fire object %s" % CAMPFIRE)
            return
        box = self.screen_ink_box(fire)
        front = depth(fire) + FIRE_CLEARANCE
        for region in self.stand_regions(fire["SceneName"], zones=True):
            if self.hero_meets(region, box, -10000, front - 1):
                self.fail("standing at %s the hero can be in the camp fire or behind it" % region[0])

    def check_hero_hides_nothing_he_opens_or_takes(self):
        for name in KEEP_IN_VIEW:
            o = self.obj[name]
            box = self.screen_ink_box(o)
            for region in self.stand_regions(o["SceneName"]):
                if self.hero_meets(region, box, depth(o), 10000):
                    self.fail("standing at %s the hero can stand in front of %s and hide it" % (region[0], name))

    def check_things_to_take_are_clickable(self):
        """No clickable object drawn in front of one of them covers its box (the hit test takes the front one)."""
        for name in KEEP_IN_VIEW:
            o = self.obj[name]
            if o["isClickable"] != "1":
                continue
            box = self.hit_box(o)
            for other in self.dat["objects"]:
                if other is o or other["isClickable"] != "1" or \
                        other["SceneName"] not in (o["SceneName"], "SceneId_Perso") or depth(other) < depth(o):
                    continue
                b = self.hit_box(other)
                if max(box[0], b[0]) <= min(box[1], b[1]) and max(box[2], b[2]) <= min(box[3], b[3]):
                    self.fail("%s covers %s, which cannot be clicked there" % (other["Name"], name))

    def check_island_is_clickable_as_a_whole(self):
        """The intro ends by giving the island object the small hand cursor's picture, and so its box: an
        object without a picture, leading where the island leads, must cover the island."""
        island = self.obj["O_ile"]
        box = self.screen_ink_box(island)

        def covers(o):
            left, right, top, bottom = self.hit_box(o)
            return left <= box[0] and right >= box[1] and top <= box[2] and bottom >= box[3]

        if not any(o["SceneName"] == island["SceneName"] and o["isClickable"] == "1" and not o["ResAnimName"]
                   and o["AffName"] and (o["SceneSuivanteName"], o["SceneSuivantePoint"])
                   == (island["SceneSuivanteName"], island["SceneSuivantePoint"]) and covers(o)
                   for o in self.dat["objects"]):
            self.fail("after the intro only the hand on the island %s leads to %s" % (box, island["SceneSuivanteName"]))

    def hit_box(self, o):
        """The box the hit test uses (left, right, top, bottom), edges included: the first picture's size, or
        ptSize for an object without a picture."""
        x, y = int(o["ptCoord.x"]), int(o["ptCoord.y"])
        r = self.res.get(o["ResAnimName"])
        if r:
            w, h = bmp_size(self.path(r.get("filePath") or r["filePath0"]))
        else:
            w, h = int(o["ptSize.x"]), int(o["ptSize.y"])
        return x, x + w, y, y + h

    def ink_box(self, res):
        """Ink bounds (left, right, top, bottom) of a resource's first picture."""
        _, rows = read_bmp(self.path(res.get("filePath") or res["filePath0"]))
        cols, lines = ink_columns(rows), ink_rows(rows)
        return cols[0], cols[-1], lines[0], lines[-1]

    def run(self):
        checks = [m for m in dir(self) if m.startswith("check_") and m not in ("check_bmp", "check_wav")]
        failed = 0
        for m in checks:
            before = len(self.failures)
            getattr(self, m)()
            if len(self.failures) > before:
                failed += 1
                for f in self.failures[before:before + 20]:
                    print("FAIL %s: %s" % (m, f))
        return len(checks) - failed, failed


def depth(o):
    """An object's base line: objects are drawn in its increasing order, so a larger one is in front."""
    return int(o["ptCoord.y"]) + int(o["ptHotSpot.y"])


def mp3_info(path):
    """(seconds, stereo, kbps) of an MPEG-1 layer III file (frames counted, an ID3v2 tag skipped), or None."""
    try:
        data = open(path, "rb").read()
    except OSError:
        return None
    pos = 10 + ((data[6] << 21) | (data[7] << 14) | (data[8] << 7) | data[9]) if data[:3] == b"ID3" else 0
    frames, stereo, kbps = 0, True, set()
    rate = 44100
    while pos + 4 <= len(data):
        b1, b2, b3 = data[pos + 1], data[pos + 2], data[pos + 3]
        if data[pos] != 0xFF or b1 & 0xFE != 0xFA or b2 >> 4 in (0, 15) or b2 >> 2 & 3 == 3:
            break    # only MPEG-1 layer III frames
        bitrate = MP3_KBPS[b2 >> 4]
        rate = (44100, 48000, 32000)[b2 >> 2 & 3]
        pos += 144000 * bitrate // rate + (b2 >> 1 & 1)
        frames += 1
        stereo = stereo and b3 >> 6 != 3
        kbps.add(bitrate)
    if not frames:
        return None
    return frames * 1152 / rate, stereo, min(kbps)


MP3_KBPS = (0, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320)


def sound_stats(paths):
    """(peak dBFS, RMS dBFS, flat factor) of the sound files played one after the other (sox stats);
    a flat factor above 0 means runs of samples at the peak level."""
    out = subprocess.run(["sox"] + paths + ["-n", "stats"], stderr=subprocess.PIPE, check=True).stderr.decode()
    value = {m.group(1): float(m.group(2)) for m in re.finditer(r"^(Pk lev dB|RMS lev dB|Flat factor)\s+(-?[\d.]+|-inf)",
                                                                  out.replace("-inf", "-999"), re.M)}
    return value["Pk lev dB"], value["RMS lev dB"], value["Flat factor"]


def snapshot(folder):
    out = {}
    for root, _, files in os.walk(folder):
        for f in files:
            p = os.path.join(root, f)
            out[p] = os.stat(p).st_mtime_ns
    return out


def main(argv):
    passed = failed = 0
    if len(argv) > 1:
        game = argv[1]
    else:
        tmp = tempfile.mkdtemp(prefix="vorlane_data_")
        game = os.path.join(tmp, "game")
        gen = [sys.executable, os.path.join(DATA, "generate.py"), game]
        subprocess.run(gen, check=True, stdout=subprocess.DEVNULL)
        before = snapshot(game)
        subprocess.run(gen, check=True, stdout=subprocess.DEVNULL)
        after = snapshot(game)
        changed = [p for p in after if before.get(p) != after[p] and not p.endswith((".json", ".dat"))]
        if changed:
            print("FAIL incremental: a second run rewrote %s" % changed[:5])
            failed += 1
        else:
            passed += 1
    p, f = Checks(game).run()
    passed += p
    failed += f
    print("%d passed, %d failed" % (passed, failed))
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
