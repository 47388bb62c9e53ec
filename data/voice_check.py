#!/usr/bin/env python3
"""How well the spoken lines can be understood: a speech recogniser listens to every English line.

    python3 data/voice_check.py GAMEDIR [--lines]

Reads the English recordings of GAMEDIR (made by data/generate.py from texts.txt), has pocketsphinx
(Debian: pocketsphinx, pocketsphinx-en-us; a rough stand-in for a listener) write down what it hears,
and prints the word error rate of each character and of all lines, and the pace of the lines in
words a minute (English and French). --lines also prints every line with what was heard.
Lists the lines of four words or more said faster than 190 words a minute; exits 1 when the
overall error rate is above 20 %, a character's is above 35 %, or a language's median pace is
above 190 words a minute.
"""
import os
import re
import statistics
import subprocess
import sys
import tempfile
import wave

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

from gen import world as worldmod  # noqa: E402

MODEL = "/usr/share/pocketsphinx/model/en-us"
MAX_WER, MAX_CHARACTER_WER, MAX_WPM = 0.20, 0.35, 190
# A line of one to three words ("Deal.", "Ha ha!") has no pace to speak of: a single word said at
# an easy pace still counts as 200 words a minute or more.
PACED_WORDS = 4
PAD = 0.10          # silence the generator leaves around a line (audio.speak's pad)


# A contraction and its long form are the same words to a listener; the recogniser writes either.
CONTRACTIONS = [(r"\bwon't\b", "will not"), (r"\bcan't\b", "can not"), (r"n't\b", " not"), (r"'ll\b", " will"),
                (r"'re\b", " are"), (r"'ve\b", " have"), (r"'m\b", " am"), (r"'d\b", " would"),
                (r"\b(it|what|that|there|here|who|he|she)'s\b", r"\1 is"), (r"\blet's\b", "let us"),
                (r"\bcannot\b", "can not"), (r"\bgoodbye\b", "good bye")]


def words(text):
    text = text.lower().replace("-", " ")
    for pattern, long_form in CONTRACTIONS:
        text = re.sub(pattern, long_form, text)
    return re.findall(r"[a-z']+", text)


def edits(ref, hyp):
    """Word-level edit distance (substitutions, deletions, insertions)."""
    row = list(range(len(hyp) + 1))
    for i, r in enumerate(ref, 1):
        prev, row[0] = row[0], i
        for j, h in enumerate(hyp, 1):
            prev, row[j] = row[j], min(row[j] + 1, row[j - 1] + 1, prev + (r != h))
    return row[-1]


def seconds(path):
    with wave.open(path) as w:
        return w.getnframes() / w.getframerate() - PAD


def recognise(paths, tmp):
    """{path: words heard}, one pocketsphinx_batch run over all the files."""
    ids = []
    for k, p in enumerate(paths):
        ids.append("l%d" % k)
        subprocess.run(["sox", p, "-r", "16000", "-b", "16", "-c", "1", "-t", "raw",
                        os.path.join(tmp, ids[-1] + ".raw")], check=True)
    with open(os.path.join(tmp, "ctl"), "w") as f:
        f.write("\n".join(ids) + "\n")
    subprocess.run(["pocketsphinx_batch", "-adcin", "yes", "-cepdir", tmp, "-cepext", ".raw",
                    "-ctl", os.path.join(tmp, "ctl"), "-hyp", os.path.join(tmp, "hyp"),
                    "-hmm", MODEL + "/en-us", "-lm", MODEL + "/en-us.lm.bin",
                    "-dict", MODEL + "/cmudict-en-us.dict", "-logfn", os.path.join(tmp, "log")], check=True)
    heard = {}
    for line in open(os.path.join(tmp, "hyp")):
        m = re.match(r"^(.*)\((l\d+) [-\d]+\)$", line.strip())
        if m:
            heard[paths[int(m.group(2)[1:])]] = m.group(1).split()
    return heard


def main(argv):
    if len(argv) < 2:
        raise SystemExit(__doc__)
    game, show = argv[1], "--lines" in argv
    w = worldmod.World()
    worldmod.load_texts(os.path.join(HERE, "texts.txt"), w)
    lines = []    # (voice, english text, english path, french text, french path)
    for name, voice, fr, en in w.sounds:
        r = w.res_by_name[name]
        lines.append((voice, en, os.path.join(game, r.path.replace("\\", "/")),
                      fr, os.path.join(game, r.path_fr.replace("\\", "/"))))
    with tempfile.TemporaryDirectory(prefix="voice_check_") as tmp:
        heard = recognise([ln[2] for ln in lines], tmp)
    per_voice, pace, fast = {}, {"en": [], "fr": []}, []
    for voice, en, en_path, fr, fr_path in lines:
        ref, hyp = words(en), words(" ".join(heard.get(en_path, [])))
        e = edits(ref, hyp)
        total = per_voice.setdefault(voice, [0, 0, 0])
        total[0] += e
        total[1] += len(ref)
        total[2] += 1
        for lang, text, path in (("en", en, en_path), ("fr", fr, fr_path)):
            n = len(re.findall(r"[\w']+", text))
            wpm = n * 60 / seconds(path)
            pace[lang].append(wpm)
            if wpm > MAX_WPM and n >= PACED_WORDS:
                fast.append("%s %s %.0f words a minute: %s" % (lang, os.path.basename(path), wpm, text))
        if show:
            print("%-9s %3.0f%%  %-40s | %s" % (voice, 100 * e / max(1, len(ref)), en, " ".join(hyp)))
    errors = sum(t[0] for t in per_voice.values())
    count = sum(t[1] for t in per_voice.values())
    print("word error rate by character (lines, words):")
    bad = []
    for voice, (e, n, k) in sorted(per_voice.items(), key=lambda kv: kv[1][0] / kv[1][1]):
        print("  %-9s %5.1f %%  (%d lines, %d words)" % (voice, 100 * e / n, k, n))
        if e / n > MAX_CHARACTER_WER:
            bad.append("%s's word error rate is above %.0f %%" % (voice, 100 * MAX_CHARACTER_WER))
    print("  %-9s %5.1f %%  (%d lines, %d words)" % ("overall", 100 * errors / count, len(lines), count))
    if errors / count > MAX_WER:
        bad.append("the overall word error rate is above %.0f %%" % (100 * MAX_WER))
    for lang in ("en", "fr"):
        median = statistics.median(pace[lang])
        print("pace %s: median %.0f, max %.0f words a minute" % (lang, median, max(pace[lang])))
        if median > MAX_WPM:
            bad.append("%s lines are said at a median of %.0f words a minute" % (lang, median))
    for msg in fast:
        print("fast:", msg)
    for msg in bad:
        print("FAIL", msg)
    return 1 if bad else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
