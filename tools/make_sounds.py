#!/usr/bin/python3
"""Synthesise the game's sound effects and its music loop as WAV files.

All files are 16-bit mono PCM at 44.1 kHz, written under
Client/Resources/Sounds/SE/<name>.wav and Client/Resources/Sounds/BGM/<name>.wav,
where <name> is the clip name the game plays. "click" is the effect that
buttons and dialogs play; "se2_dead1" and "horror_pianochord1" are the stage
map's effects and "death_sound1" its music; the others are the puzzle's.

The music is rendered into a buffer of exactly its loop length; every note
tail and echo that runs past the end is wrapped round to the start, so the
loop joins without a seam. Output is deterministic (fixed noise seed).

Usage: tools/make_sounds.py [--out DIR] [--only NAME...]
"""

import argparse
import array
import math
import os
import random
import sys
import wave

REPO_ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
DEFAULT_OUT = os.path.join(REPO_ROOT, "Client", "Resources", "Sounds")
RATE = 44100
TAU = 2 * math.pi


def note(name):
    """Frequency of a note name such as "C5", "F#4", "Bb3" (A4 = 440 Hz)."""
    steps = {"C": -9, "D": -7, "E": -5, "F": -4, "G": -2, "A": 0, "B": 2}
    semis = steps[name[0]]
    rest = name[1:]
    if rest[0] in "#b":
        semis += 1 if rest[0] == "#" else -1
        rest = rest[1:]
    return 440.0 * 2 ** ((semis + 12 * (int(rest) - 4)) / 12)


# ---------------------------------------------------------------------------
# Voices: each adds one note into buf (a list of floats) at sample start.
# wrap=True folds samples past the end back to the start (music loop).

def _add(buf, start, samples, wrap):
    n = len(buf)
    for i, v in enumerate(samples):
        j = start + i
        if j >= n:
            if not wrap:
                break
            j %= n
        buf[j] += v


def tone(freq, dur, amp, partials=((1, 1.0),), attack=0.005, decay=None,
         release=0.02, glide=None):
    """A sum of sine partials (ratio, level) with an attack ramp, an
    exponential decay (time constant in seconds) or a flat sustain, and a
    release ramp at the end. glide = end frequency for a pitch slide."""
    n = int(dur * RATE)
    out = [0.0] * n
    phase = [0.0] * len(partials)
    f_end = glide if glide is not None else freq
    for i in range(n):
        t = i / RATE
        f = freq + (f_end - freq) * (i / n)
        env = min(t / attack, 1.0) if attack > 0 else 1.0
        if decay:
            env *= math.exp(-t / decay)
        tail = dur - t
        if tail < release:
            env *= tail / release
        s = 0.0
        for k, (ratio, level) in enumerate(partials):
            phase[k] += TAU * f * ratio / RATE
            s += level * math.sin(phase[k])
        out[i] = amp * env * s
    return out


def noise(dur, amp, decay, seed):
    rng = random.Random(seed)
    n = int(dur * RATE)
    out = []
    prev = 0.0
    for i in range(n):
        # A one-pole low-pass keeps the click soft.
        prev += 0.35 * (rng.uniform(-1, 1) - prev)
        out.append(amp * prev * math.exp(-(i / RATE) / decay))
    return out


BELL = ((1, 1.0), (2, 0.25), (3, 0.08), (4.2, 0.04))
SOFT_SQUARE = ((1, 1.0), (3, 0.3), (5, 0.12), (7, 0.05))
BRASS = ((1, 1.0), (2, 0.5), (3, 0.3), (4, 0.18), (5, 0.1))
WARM = ((1, 1.0), (2, 0.12))


def mix(length, events):
    """events: (start seconds, samples). Returns a buffer of length seconds."""
    buf = [0.0] * int(length * RATE)
    for start, samples in events:
        _add(buf, int(start * RATE), samples, False)
    return buf


# ---------------------------------------------------------------------------
# Effects

def se_put():
    """A tile is put on the board: a short rounded "tock"."""
    return mix(0.12, [(0, tone(900, 0.1, 0.6, WARM, attack=0.002, decay=0.03, glide=560)),
                      (0, noise(0.02, 0.15, 0.004, seed=1))])


def se_cancel():
    """A tile goes back to the stock: two falling blips."""
    return mix(0.22, [(0, tone(note("A5"), 0.09, 0.4, SOFT_SQUARE, decay=0.05)),
                      (0.08, tone(note("E5"), 0.13, 0.4, SOFT_SQUARE, decay=0.06))])


def se_correct():
    """A word is solved: a rising three-note bell chime."""
    notes = ["C6", "E6", "G6", "C7"]
    return mix(1.0, [(i * 0.07, tone(note(n), 0.9 - i * 0.07, 0.32, BELL, decay=0.25))
                     for i, n in enumerate(notes)])


def se_wrong():
    """A word is misspelled: two low soft buzzes."""
    def buzz():
        n = int(0.16 * RATE)
        out = tone(150, 0.16, 0.45, SOFT_SQUARE, attack=0.01, release=0.04)
        # Slight vibrato by mixing a detuned copy.
        other = tone(156, 0.16, 0.3, SOFT_SQUARE, attack=0.01, release=0.04)
        return [out[i] + other[i] for i in range(n)]
    return mix(0.4, [(0, buzz()), (0.2, buzz())])


def se_clear():
    """Stage clear: a rising brass run, then a held major chord."""
    run = ["C5", "E5", "G5"]
    events = [(i * 0.12, tone(note(n), 0.14, 0.3, BRASS, attack=0.01, release=0.03))
              for i, n in enumerate(run)]
    for n in ["C5", "E5", "G5", "C6"]:
        events.append((0.36, tone(note(n), 1.5, 0.2, BRASS, attack=0.02, decay=0.9, release=0.3)))
    events.append((0.36, tone(note("C7"), 1.2, 0.12, BELL, decay=0.4)))
    return mix(1.9, events)


def se_coin():
    """A coin arrives: a quick two-tone ding."""
    return mix(0.4, [(0, tone(note("B5"), 0.07, 0.3, SOFT_SQUARE, release=0.01)),
                     (0.06, tone(note("E6"), 0.32, 0.3, SOFT_SQUARE, decay=0.1))])


def se_click():
    """Button press: a short soft tick."""
    return mix(0.06, [(0, tone(1500, 0.05, 0.45, WARM, attack=0.001, decay=0.012)),
                      (0, noise(0.01, 0.12, 0.002, seed=2))])


def se_dialog_open():
    """A dialog opens: a soft upward swell ending in a small bell."""
    return mix(0.4, [(0, tone(420, 0.2, 0.3, WARM, attack=0.08, release=0.08, glide=880)),
                     (0.15, tone(note("A6"), 0.25, 0.15, BELL, decay=0.08))])


def se_dead1():
    """A stage is lost: a falling, wavering groan over a dull thud."""
    def groan():
        n = int(0.9 * RATE)
        out = [0.0] * n
        phase = 0.0
        for i in range(n):
            t = i / RATE
            f = 220 * 2 ** (-1.6 * t) * (1 + 0.04 * math.sin(TAU * 7 * t))
            phase += TAU * f / RATE
            env = min(t / 0.02, 1.0) * math.exp(-t / 0.45)
            s = sum(level * math.sin(phase * ratio) for ratio, level in SOFT_SQUARE)
            out[i] = 0.35 * env * s
        return out
    return mix(1.0, [(0, groan()),
                     (0.05, tone(70, 0.4, 0.5, WARM, attack=0.003, decay=0.09, glide=40)),
                     (0.05, noise(0.12, 0.3, 0.03, seed=3))])


def se_horror_pianochord():
    """A struck low piano cluster: a minor chord with a clashing semitone,
    slightly detuned, ringing out."""
    piano = ((1, 1.0), (2, 0.45), (3, 0.2), (4, 0.1), (5.02, 0.05))
    events = []
    for k, n in enumerate(["A2", "E3", "A3", "C4", "C#4", "Eb4"]):
        f = note(n)
        events.append((k * 0.004, tone(f, 2.4, 0.16, piano, attack=0.003, decay=0.7, release=0.4)))
        events.append((k * 0.004, tone(f * 1.003, 2.4, 0.07, piano, attack=0.003, decay=0.5, release=0.4)))
    events.append((0, noise(0.03, 0.2, 0.006, seed=4)))
    return mix(2.5, events)


EFFECTS = {
    "put": se_put,
    "cancel": se_cancel,
    "correct": se_correct,
    "wrong": se_wrong,
    "clear": se_clear,
    "coin": se_coin,
    "click": se_click,
    "dialog_open": se_dialog_open,
    "se2_dead1": se_dead1,
    "horror_pianochord1": se_horror_pianochord,
}


# ---------------------------------------------------------------------------
# Music: 12 bars at 100 beats a minute (28.8 s), C major.

BPM = 100
BEAT = int(RATE * 60 / BPM)          # 26460 samples, so bars are whole samples
BAR = 4 * BEAT
PROGRESSION = [  # root (bass) and chord tones per bar
    ("C3", ["C4", "E4", "G4"]), ("G2", ["B3", "D4", "G4"]),
    ("A2", ["A3", "C4", "E4"]), ("E3", ["B3", "E4", "G4"]),
    ("F2", ["A3", "C4", "F4"]), ("C3", ["G3", "C4", "E4"]),
    ("D3", ["A3", "D4", "F4"]), ("G2", ["B3", "D4", "G4"]),
    ("C3", ["C4", "E4", "G4"]), ("A2", ["A3", "C4", "E4"]),
    ("F2", ["A3", "C4", "F4"]), ("G2", ["B3", "D4", "G4"]),
]
ARPEGGIO = [0, 1, 2, 3, 4, 3, 2, 1]  # indices into the chord spread upwards


def wrapped_echo(buf, delay, levels):
    """Adds repeats of buf delay samples apart at the given levels; what runs
    past the end comes in at the start (a loop)."""
    dry = buf[:]
    for k, level in enumerate(levels, start=1):
        shift = delay * k
        for i in range(len(buf)):
            buf[i] += level * dry[i - shift]  # negative index wraps


def music_loop():
    length = BAR * len(PROGRESSION)
    buf = [0.0] * length
    for bar, (root, chord) in enumerate(PROGRESSION):
        start = bar * BAR
        # Pad: the chord held over the bar with slow swells.
        for n in chord:
            _add(buf, start, tone(note(n), 4 * BEAT / RATE + 0.6, 0.06, WARM,
                                  attack=0.6, release=0.8), True)
        # Bass on beats one and three.
        for beat in (0, 2):
            _add(buf, start + beat * BEAT, tone(note(root), 1.1, 0.22, WARM,
                                                attack=0.01, decay=0.45, release=0.2), True)
        # Eighth-note arpeggio over the chord and its octave.
        spread = chord + [n[:-1] + str(int(n[-1]) + 1) for n in chord]
        for step, idx in enumerate(ARPEGGIO):
            level = 0.13 if step % 2 == 0 else 0.1
            _add(buf, start + step * BEAT // 2,
                 tone(note(spread[idx]) * 2, 1.2, level, BELL, attack=0.004, decay=0.35,
                      release=0.3), True)
    # A soft dotted-eighth echo, also wrapped round the loop.
    wrapped_echo(buf, BEAT * 3 // 4, (0.28, 0.12, 0.05))
    return buf


# The stage map's music "death_sound1": 4 bars at 80 beats a minute (12 s),
# A minor: a low drone, a slow two-note pulse and sparse high piano notes.

DEATH_BEAT = int(RATE * 60 / 80)     # 33075 samples
DEATH_BAR = 4 * DEATH_BEAT
DEATH_BARS = [("A1", ["A4", "C5", "E5", "B4"]), ("F1", ["A4", "C5", "F5", "E5"]),
              ("D2", ["F4", "A4", "D5", "C5"]), ("E1", ["G#4", "B4", "E5", "D5"])]


def death_loop():
    length = DEATH_BAR * len(DEATH_BARS)
    buf = [0.0] * length
    piano = ((1, 1.0), (2, 0.4), (3, 0.15), (4, 0.06))
    for bar, (root, melody) in enumerate(DEATH_BARS):
        start = bar * DEATH_BAR
        # The drone: the root and its fifth, swelling over the bar.
        for f, level in ((note(root), 0.2), (note(root) * 1.5, 0.08), (note(root) * 2.01, 0.06)):
            _add(buf, start, tone(f, 4 * DEATH_BEAT / RATE + 1.0, level, WARM, attack=1.0, release=1.0), True)
        # A heartbeat: two low thumps on beats one and three.
        for beat in (0, 2):
            for off, level in ((0, 0.3), (DEATH_BEAT // 4, 0.2)):
                _add(buf, start + beat * DEATH_BEAT + off,
                     tone(note(root) * 2, 0.3, level, WARM, attack=0.005, decay=0.08), True)
        # The melody: one piano note a beat, ringing long.
        for beat, n in enumerate(melody):
            _add(buf, start + beat * DEATH_BEAT,
                 tone(note(n), 2.5, 0.12, piano, attack=0.004, decay=0.8, release=0.5), True)
    # A long echo, wrapped round the loop.
    wrapped_echo(buf, DEATH_BEAT * 3 // 2, (0.35, 0.15))
    return buf


MUSIC = {
    "main": music_loop,
    "death_sound1": death_loop,
}


# ---------------------------------------------------------------------------
# Output

def to_pcm(buf, peak, fade):
    """Scale to the given peak, fade the ends of one-shot sounds, and pack as
    16-bit little-endian samples."""
    top = max((abs(v) for v in buf), default=0.0) or 1.0
    gain = peak / top
    n = len(buf)
    f = int(0.002 * RATE) if fade else 0
    pcm = array.array("h")
    for i, v in enumerate(buf):
        env = 1.0
        if f:
            env = min(1.0, i / f, (n - 1 - i) / f)
        pcm.append(max(-32767, min(32767, round(v * gain * env * 32767))))
    if sys.byteorder == "big":
        pcm.byteswap()
    return pcm.tobytes()


def write_wav(path, data):
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(data)


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--out", default=DEFAULT_OUT, help="sounds folder")
    parser.add_argument("--only", nargs="+", metavar="NAME",
                        help="write only these clips (the others' files stay as they are)")
    args = parser.parse_args()
    unknown = set(args.only or []) - set(EFFECTS) - set(MUSIC)
    if unknown:
        parser.error("no clip named " + ", ".join(sorted(unknown)))

    # Folder, clips, peak, and whether the ends fade (one-shot effects).
    banks = (("SE", EFFECTS, 0.7, True), ("BGM", MUSIC, 0.5, False))
    total = 0
    written = []
    for folder, clips, peak, fade in banks:
        os.makedirs(os.path.join(args.out, folder), exist_ok=True)
        count = 0
        for name, make in clips.items():
            if args.only and name not in args.only:
                continue
            path = os.path.join(args.out, folder, name + ".wav")
            write_wav(path, to_pcm(make(), peak, fade=fade))
            total += os.path.getsize(path)
            count += 1
        written.append(count)
    print(f"{written[0]} effects and {written[1]} music loops, {total / 1e6:.2f} MB")
    return 0


if __name__ == "__main__":
    sys.exit(main())
