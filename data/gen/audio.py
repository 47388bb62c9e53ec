"""Sounds: spoken lines (flite or festival in English, espeak-ng in French) and sound effects (sox)."""
import os
import re
import shlex
import tempfile
import wave

from . import tools

RATE = 22050


def check_wav(path):
    with wave.open(path) as w:
        return w.getframerate(), w.getsampwidth() * 8, w.getnchannels(), w.getnframes()


def _to_game_format(src, dst, effects=()):
    # Resample first: sox would otherwise resample after the effects, and the new rate's peaks can
    # overshoot the level that norm has just set.
    tools.run([tools.tool("sox"), "-R", src, "-r", str(RATE), "-b", "16", "-c", "1", dst,
               "channels", "1", "rate", str(RATE)] + list(effects))


# The engines' own pace (about 180 words a minute in English); French a little slower than
# espeak-ng's default, whose short words otherwise come at well over 200 words a minute.
FLITE_STRETCH = "1.0"
ESPEAK_RATE = "146"
# Voices peak at -8 dBFS: with an effect (at most -8 dBFS) and the music (-14 dBFS) playing at the
# same time, the game's mixer still never reaches full scale.
VOICE_PEAK = "-8"
# Trim the engines' leading and trailing silence, then leave a short breath after the line.
TRIM = ["silence", "1", "0.01", "-50d", "reverse", "silence", "1", "0.01", "-50d", "reverse"]


def speak(text, lang, voice, out_wav, workdir):
    """Say text in lang ('en' or 'fr') with a voice of texts.txt: en= flite voice (en.f0 its mean
    pitch, diphone voices only) or festival:VOICE (festival's voice_VOICE), fr= espeak-ng voice
    (fr.p its pitch); LANG.fx and fx are sox effects for one language or both."""
    os.makedirs(os.path.dirname(out_wav), exist_ok=True)
    fd, tmp = tempfile.mkstemp(suffix=".wav", dir=workdir)
    os.close(fd)
    engine, _, festival_voice = voice["en"].partition(":")
    if lang == "en" and engine == "festival":
        with open(tmp + ".txt", "w", encoding="utf-8") as f:
            f.write(text)
        tools.run([tools.tool("text2wave"), "-o", tmp, "-eval", "(voice_%s)" % festival_voice, tmp + ".txt"])
        os.remove(tmp + ".txt")
    elif lang == "en":
        args = [tools.tool("flite"), "-voice", voice["en"], "--setf", "duration_stretch=" + FLITE_STRETCH]
        if "en.f0" in voice:
            args += ["--setf", "int_f0_target_mean=" + voice["en.f0"]]
        tools.run(args + ["-t", text, "-o", tmp])
    else:
        tools.run([tools.tool("espeak-ng"), "-v", voice["fr"], "-p", voice.get("fr.p", "50"),
                   "-s", ESPEAK_RATE, "-w", tmp, text])
    fx = shlex.split(voice.get(lang + ".fx", "")) + shlex.split(voice.get("fx", ""))
    _to_game_format(tmp, out_wav, TRIM + fx + ["norm", VOICE_PEAK, "pad", "0.02", "0.08"])
    os.remove(tmp)


def effect(recipe, out_wav):
    """recipe: sox synth arguments; several chains may be joined with ':'. Output is mono 22050 Hz."""
    os.makedirs(os.path.dirname(out_wav), exist_ok=True)
    tools.run([tools.tool("sox"), "-R", "-n", "-r", str(RATE), "-b", "16", "-c", "1", "-t", "wav", out_wav]
              + shlex.split(recipe))


def load_effects(path):
    """effects.txt: 'NAME: sox synth arguments' lines; a trailing backslash continues a line."""
    out = {}
    text = open(path, encoding="utf-8").read().replace("\\\n", " ")
    for line in text.splitlines():
        line = line.strip()
        if not line or line.startswith("#"):
            continue
        name, _, recipe = line.partition(":")
        out[name.strip()] = re.sub(r"\s+", " ", recipe.strip())
    return out
