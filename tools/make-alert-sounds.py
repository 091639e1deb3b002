#!/usr/bin/env python3
"""Synthesises the three built-in alert sounds ("bell", "clear", "soft") as WAV files.

Run `tools/make-alert-sounds.sh` to regenerate the committed MP3 files in
app/Resources/Sounds/. Each sound is a few decaying partials, so the files are
our own and small.
"""
import math
import struct
import sys
import wave

RATE = 44100


def render(partials, seconds, attack=0.005):
    frames = int(RATE * seconds)
    samples = []
    for n in range(frames):
        t = n / RATE
        envelope_attack = min(1.0, t / attack)
        value = 0.0
        for frequency, amplitude, decay, start in partials:
            if t < start:
                continue
            local = t - start
            value += amplitude * math.exp(-local / decay) * math.sin(2 * math.pi * frequency * local)
        samples.append(value * envelope_attack)
    peak = max(abs(s) for s in samples) or 1.0
    fade = int(RATE * 0.05)
    out = []
    for index, sample in enumerate(samples):
        tail = min(1.0, (frames - index) / fade)
        out.append(int(sample / peak * 0.8 * tail * 32767))
    return out


SOUNDS = {
    # A struck bell: inharmonic partials with long decays.
    "bell": ([(880, 1.0, 0.9, 0), (880 * 2.76, 0.45, 0.45, 0), (880 * 5.4, 0.2, 0.2, 0), (440, 0.3, 1.2, 0)], 2.2),
    # Two clear rising chime notes.
    "clear": ([(1046.5, 0.9, 0.35, 0), (2093, 0.25, 0.2, 0), (1568, 0.9, 0.5, 0.22), (3136, 0.2, 0.25, 0.22)], 1.4),
    # A soft, low marimba-like tone.
    "soft": ([(523.25, 1.0, 0.5, 0), (1046.5, 0.15, 0.25, 0), (659.25, 0.6, 0.6, 0.3)], 1.6),
}


def main(folder):
    for name, (partials, seconds) in SOUNDS.items():
        with wave.open(f"{folder}/{name}.wav", "wb") as file:
            file.setnchannels(1)
            file.setsampwidth(2)
            file.setframerate(RATE)
            data = render(partials, seconds)
            file.writeframes(struct.pack(f"<{len(data)}h", *data))


if __name__ == "__main__":
    main(sys.argv[1] if len(sys.argv) > 1 else ".")
