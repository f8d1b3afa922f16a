#!/usr/bin/python3
"""Synthesise the game's sound effects and its music loop as WAV files.

All files are 16-bit mono PCM at 44.1 kHz, written under
Client/Resources/Sounds/SE/<name>.wav and Client/Resources/Sounds/BGM/<name>.wav,
where <name> is the clip name the game plays. "click" is the effect that
buttons and dialogs play; the others are the puzzle's own effects.

The music is rendered into a buffer of exactly its loop length; every note
tail and echo that runs past the end is wrapped round to the start, so the
loop joins without a seam. Output is deterministic (fixed noise seed).

Usage: tools/make_sounds.py [--out DIR]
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


EFFECTS = {
    "put": se_put,
    "cancel": se_cancel,
    "correct": se_correct,
    "wrong": se_wrong,
    "clear": se_clear,
    "coin": se_coin,
    "click": se_click,
    "dialog_open": se_dialog_open,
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
    delay = BEAT * 3 // 4
    dry = buf[:]
    for k, level in enumerate((0.28, 0.12, 0.05), start=1):
        shift = delay * k
        for i in range(length):
            buf[i] += level * dry[i - shift]  # negative index wraps
    return buf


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
    args = parser.parse_args()

    se_dir = os.path.join(args.out, "SE")
    bgm_dir = os.path.join(args.out, "BGM")
    os.makedirs(se_dir, exist_ok=True)
    os.makedirs(bgm_dir, exist_ok=True)
    total = 0
    for name, make in EFFECTS.items():
        path = os.path.join(se_dir, name + ".wav")
        write_wav(path, to_pcm(make(), 0.7, fade=True))
        total += os.path.getsize(path)
    path = os.path.join(bgm_dir, "main.wav")
    write_wav(path, to_pcm(music_loop(), 0.5, fade=False))
    total += os.path.getsize(path)
    print(f"{len(EFFECTS)} effects and 1 music loop, {total / 1e6:.2f} MB")
    return 0


if __name__ == "__main__":
    sys.exit(main())
