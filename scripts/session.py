#!/usr/bin/env python3
"""Plays the running game as a newcomer would, through xdotool on the display
in $DISPLAY, and takes a screenshot of the screen after each step; or
measures a captured session's sound.

    scripts/session.py GAME_FOLDER WINDOW_ID SHOTS_DIR
    scripts/session.py --measure CAPTURE.raw


The route: the title screen, the intro, the beach, the cliff, the hotel, the
texan's conversation (its first answer double-clicked), the village, the hall,
the bar and the barman's conversation; on the way the pointer rests on objects
at the screen's edges, whose labels must show whole. Object positions come
from the game's configuration; the window may be scaled (-scale).
"""
import array
import math
import os
import subprocess
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "e2e"))
import frames  # noqa: E402


class Player:
    def __init__(self, folder, window, shots):
        self.folder, self.window, self.shots = folder, window, shots
        self.count = 0
        geometry = dict(line.split("=") for line in
                        subprocess.run(["xdotool", "getwindowgeometry", "--shell", window],
                                       check=True, capture_output=True, text=True).stdout.split())
        self.x, self.y = int(geometry["X"]), int(geometry["Y"])
        self.scale = int(geometry["WIDTH"]) / frames.W

    def point(self, x, y):
        subprocess.run(["xdotool", "mousemove", str(round(self.x + x * self.scale)),
                        str(round(self.y + y * self.scale))], check=True)

    def at(self, name):
        self.point(*frames.point(self.folder, name))

    def click(self, name, clicks=1, wait=0.0):
        self.at(name)
        time.sleep(0.3)
        subprocess.run(["xdotool", "click", "--repeat", str(clicks), "--delay", "120", "1"], check=True)
        time.sleep(wait)

    def key(self, name):
        subprocess.run(["xdotool", "windowfocus", self.window, "key", name], check=False)

    def shot(self, what):
        self.count += 1
        path = os.path.join(self.shots, "%02d_%s.png" % (self.count, what))
        subprocess.run(["import", "-window", "root", path], check=True)
        print("shot", path, flush=True)

    def hover(self, name, wait=1.5):
        """The pointer rests on an object: its label shows."""
        self.at(name)
        time.sleep(wait)
        self.shot("label_" + name)

    def exit_to(self, name, scene, wait=7.0):
        self.click(name, wait=wait)
        self.shot(scene)

    def talk(self, who, answers, wait_line=5.0, double_first=False):
        """A conversation: the answer slots (1 to 3) chosen in turn."""
        self.click(who, wait=6.0)
        self.shot("talk_" + who)
        for k, slot in enumerate(answers):
            self.click("O_paneau_select_%d" % slot, clicks=2 if double_first and k == 0 else 1,
                       wait=wait_line)
            self.shot("talk_%s_%d" % (who, k + 1))
        time.sleep(4)


def measure(raw, rate=44100, channels=2):
    """The capture (16-bit little-endian stereo at 44100 Hz: SDL's disk driver
    takes the game's 22050 Hz mix at its own rate): its clipped samples (at
    full scale), and each minute's level with its quietest 10 seconds. Returns
    the number of faults: clipped samples, and 10 s stretches under -45 dBFS
    (the music has stopped: the game is never silent while it plays)."""
    samples = array.array("h")
    with open(raw, "rb") as f:
        samples.frombytes(f.read())
    if sys.byteorder != "little":
        samples.byteswap()
    clipped = sum(1 for v in samples if v >= 32767 or v <= -32768)
    print("%.1f minutes captured, %d clipped samples" % (len(samples) / (rate * channels * 60), clipped))

    def dbfs(power):
        return 10 * math.log10(power / 32768 ** 2) if power > 0 else -120.0

    stretch = rate * channels * 10
    powers = [sum(v * v for v in samples[i:i + stretch]) / stretch
              for i in range(0, len(samples) - stretch + 1, stretch)]
    silent = sum(1 for p in powers if dbfs(p) < -45)
    for minute in range(0, len(powers), 6):
        part = powers[minute:minute + 6]
        print("minute %2d: RMS %6.1f dBFS, quietest 10 s %6.1f dBFS" %
              (minute // 6 + 1, dbfs(sum(part) / len(part)), dbfs(min(part))))
    if silent:
        print("%d stretches of 10 s under -45 dBFS" % silent)
    return clipped + silent


def main(argv):
    if len(argv) == 3 and argv[1] == "--measure":
        return 1 if measure(argv[2]) else 0
    if len(argv) != 4:
        print(__doc__, file=sys.stderr)
        return 2
    p = Player(argv[1], argv[2], argv[3])
    time.sleep(2)
    p.shot("title")
    p.click("O_titre_jouer", wait=3)
    p.shot("intro_start")
    for second in range(0, 80, 20):
        time.sleep(20)
        p.shot("intro_%ds" % (second + 20))
    time.sleep(3)
    p.hover("O_ile")
    p.exit_to("O_ile", "beach", wait=4)
    p.click("O_robinson", wait=5)
    p.shot("beach_castaway")
    for name in ("O_plage_vers_falaise", "O_plage_vers_hotel"):
        p.hover(name)
    p.exit_to("O_plage_vers_falaise", "cliff")
    p.click("ObjectId_Treuil_VersAtelier", wait=5)
    p.shot("cliff_guard")
    p.hover("O_falaise_vers_plage")
    p.exit_to("O_falaise_vers_plage", "beach_again")
    p.exit_to("O_plage_vers_hotel", "hotel")
    for name in ("ObjectId_Truc2", "O_hotel_vers_plage", "O_hotel_vers_village"):
        p.hover(name)
    p.talk("O_texan", [1, 1, 2], double_first=True)
    p.exit_to("O_hotel_vers_village", "village")
    p.hover("O_village_vers_hotel")
    p.exit_to("O_village_vers_hotel", "hotel_again")
    p.exit_to("O_hotel_vers_hall", "hall")
    for name in ("O_hall_vers_hotel", "O_hall_vers_bar"):
        p.hover(name)
    p.exit_to("O_hall_vers_bar", "bar")
    p.talk("O_bar_serveur", [1])
    p.hover("O_bar_vers_hall")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
