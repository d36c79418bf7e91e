#!/usr/bin/python3
"""Synthesises every bundle sound into resources/sounds.

Effects and music are computed here (numpy), then sox adds room reverb and
writes the format the file name asks for (MP3 through its LAME codec, or WAV).
The knockdown count is spoken by espeak-ng. Every draw is seeded, so a re-run
writes the same sounds.

Usage: /usr/bin/python3 tools/sound/generate.py [effects|voices|music ...]
"""
import os
import subprocess
import sys
import tempfile
import wave

import numpy as np

ROOT = os.path.abspath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
SOUNDS = os.path.join(ROOT, "resources", "sounds")
RATE = 44100          # effects
MUSIC_RATE = 22050    # music is mono, low bitrate


# ---- building blocks --------------------------------------------------------------------------

def t_axis(seconds, rate=RATE):
    return np.arange(int(seconds * rate)) / rate


def sine(freq, seconds, rate=RATE, phase=0.0):
    t = t_axis(seconds, rate)
    if callable(freq):
        f = freq(t)
        return np.sin(2 * np.pi * np.cumsum(f) / rate + phase)
    return np.sin(2 * np.pi * freq * t + phase)


def saw(freq, seconds, rate=RATE, harmonics=12):
    t = t_axis(seconds, rate)
    out = np.zeros_like(t)
    for k in range(1, harmonics + 1):
        if freq * k > rate / 2.2:
            break
        out += np.sin(2 * np.pi * freq * k * t) / k
    return out * 0.6


def square(freq, seconds, rate=RATE, harmonics=9):
    t = t_axis(seconds, rate)
    out = np.zeros_like(t)
    for k in range(1, harmonics * 2, 2):
        if freq * k > rate / 2.2:
            break
        out += np.sin(2 * np.pi * freq * k * t) / k
    return out * 0.8


def triangle(freq, seconds, rate=RATE):
    t = t_axis(seconds, rate)
    out = np.zeros_like(t)
    for i, k in enumerate(range(1, 12, 2)):
        out += ((-1) ** i) * np.sin(2 * np.pi * freq * k * t) / (k * k)
    return out * 0.9


def noise(seconds, rng, rate=RATE):
    return rng.uniform(-1, 1, int(seconds * rate))


def band(x, lo, hi, rate=RATE):
    """Band-pass through the spectrum with soft edges (lo or hi may be None)."""
    spec = np.fft.rfft(x)
    f = np.fft.rfftfreq(len(x), 1 / rate)
    gain = np.ones_like(f)
    if lo:
        gain *= 1 / (1 + (lo / np.maximum(f, 1)) ** 4)
    if hi:
        gain *= 1 / (1 + (f / hi) ** 4)
    return np.fft.irfft(spec * gain, len(x))


def decay(seconds, rate_per_s, rate=RATE):
    return np.exp(-t_axis(seconds, rate) * rate_per_s)


def adsr(n, rate, a, d, s, r):
    env = np.full(n, s)
    a_n, d_n, r_n = int(a * rate), int(d * rate), int(r * rate)
    a_n = min(a_n, n)
    env[:a_n] = np.linspace(0, 1, a_n, endpoint=False)
    d_end = min(n, a_n + d_n)
    env[a_n:d_end] = np.linspace(1, s, d_end - a_n, endpoint=False)
    if r_n:
        r_n = min(r_n, n)
        env[n - r_n:] *= np.linspace(1, 0, r_n)
    return env


def place(dest, src, at_s, rate=RATE, gain=1.0):
    i = int(at_s * rate)
    n = min(len(src), len(dest) - i)
    if n > 0:
        dest[i:i + n] += src[:n] * gain


def normalise(x, peak=0.9):
    m = np.max(np.abs(x)) or 1.0
    return x / m * peak


def write_wav(path, x, rate):
    x = np.clip(x, -1, 1)
    data = (x * 32767).astype("<i2").tobytes()
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(rate)
        w.writeframes(data)


def emit(name, x, rate=RATE, effects=(), bitrate=96):
    """Writes a sound: x through sox with the effects, into the format of the name."""
    os.makedirs(SOUNDS, exist_ok=True)
    with tempfile.TemporaryDirectory() as tmp:
        raw = os.path.join(tmp, "in.wav")
        write_wav(raw, normalise(x), rate)
        out = os.path.join(SOUNDS, name)
        fmt = ["-C", str(bitrate)] if name.endswith(".mp3") else ["-b", "16"]
        subprocess.run(["sox", "-D", raw] + fmt + [out, "gain", "-6"] + list(effects) + ["gain", "-n", "-1"], check=True)


# ---- effects ----------------------------------------------------------------------------------

def punch(i):
    rng = np.random.default_rng(100 + i)
    dur = 0.26
    low = rng.uniform(38, 60)
    top = rng.uniform(110, 170)
    thump = sine(lambda t: low + (top - low) * np.exp(-t * 30), dur) * decay(dur, rng.uniform(16, 26))
    slap = band(noise(dur, rng), 400, rng.uniform(1800, 4200)) * decay(dur, rng.uniform(45, 80))
    body = band(noise(dur, rng), 120, 700) * decay(dur, 22)
    x = thump * 1.0 + slap * rng.uniform(0.5, 1.0) + body * 0.6
    return np.tanh(x * 2.2)


def whoosh(seconds, rng, rise=True):
    n = int(seconds * RATE)
    base = noise(seconds, rng)
    shape = np.sin(np.linspace(0, np.pi, n)) ** 2
    bands = [band(base, 200, 700), band(base, 700, 1800), band(base, 1800, 4500)]
    ramp = np.linspace(0, 1, n) if rise else np.linspace(1, 0, n)
    w = [np.clip(1 - 2 * ramp, 0, 1), 1 - np.abs(2 * ramp - 1), np.clip(2 * ramp - 1, 0, 1)]
    return sum(b * wt for b, wt in zip(bands, w)) * shape


def bell(strikes, spacing, tail):
    total = spacing * (strikes - 1) + tail
    out = np.zeros(int(total * RATE))
    partials = [(1.0, 1.0), (2.41, 0.55), (3.87, 0.35), (5.12, 0.22), (6.93, 0.12), (1.003, 0.5)]
    f0 = 1040
    strike = sum(sine(f0 * r, tail) * g * decay(tail, 1.6 + r * 0.9) for r, g in partials)
    clang = band(noise(0.03, np.random.default_rng(5)), 2000, 9000) * decay(0.03, 120)
    strike[:len(clang)] += clang * 0.6
    for k in range(strikes):
        place(out, strike, k * spacing)
    return out


def click(freq=1900, seconds=0.04):
    rng = np.random.default_rng(1)
    return sine(freq, seconds) * decay(seconds, 220) + band(noise(seconds, rng), 2500, None) * decay(seconds, 500) * 0.5


def tones(notes, wave_fn=triangle, gap=0.0):
    total = sum(d for _, d in notes) + gap * len(notes) + 0.2
    out = np.zeros(int(total * RATE))
    at = 0.0
    for f, d in notes:
        n = wave_fn(f, d + 0.15) * adsr(int((d + 0.15) * RATE), RATE, 0.005, d * 0.5, 0.6, 0.12)
        place(out, n, at)
        at += d + gap
    return out


def chord(freqs, seconds, wave_fn=triangle):
    n = int(seconds * RATE)
    return sum(wave_fn(f, seconds) for f in freqs) * adsr(n, RATE, 0.01, 0.2, 0.5, seconds * 0.6)


def note(n):
    """Frequency of a note number (MIDI: 60 is middle C)."""
    return 440.0 * 2 ** ((n - 69) / 12)


def cash_register():
    rng = np.random.default_rng(7)
    out = np.zeros(int(1.1 * RATE))
    clunk = band(noise(0.08, rng), 80, 900) * decay(0.08, 40)
    place(out, clunk, 0.0, gain=0.9)
    ching = sum(sine(f, 0.9) * g * decay(0.9, 4 + k) for k, (f, g) in enumerate([(2093, 1.0), (3136, 0.7), (4186, 0.45), (5274, 0.25)]))
    place(out, ching, 0.07)
    place(out, ching * 0.8, 0.2)
    for k in range(14):   # coins settling
        place(out, click(rng.uniform(3000, 6000), 0.02), 0.3 + rng.uniform(0, 0.5), gain=rng.uniform(0.1, 0.3))
    return out


def flash():
    rng = np.random.default_rng(9)
    out = np.zeros(int(0.9 * RATE))
    whine = sine(lambda t: 2000 + 5000 * t / 0.3, 0.3) * np.linspace(0, 0.3, int(0.3 * RATE))
    place(out, whine, 0.0)
    pop = band(noise(0.1, rng), 300, 6000) * decay(0.1, 35)
    place(out, pop, 0.3)
    for k in range(10):   # sparkle
        place(out, sine(rng.uniform(3000, 7000), 0.12) * decay(0.12, 30), 0.33 + k * 0.05, gain=0.25)
    return out


def countdown_loop():
    out = np.zeros(RATE)
    place(out, click(1300, 0.05), 0.0)
    place(out, click(950, 0.05), 0.5, gain=0.8)
    return out


def effects():
    rng = np.random.default_rng(2)
    room = ["reverb", "20", "50", "40"]
    for i in range(1, 16):
        emit(f"Punch{i:02d}.mp3", punch(i), effects=["reverb", "12", "50", "30"])
    emit("Evade.mp3", whoosh(0.3, rng), effects=room)
    emit("Whoosh1.wav", whoosh(0.5, rng, rise=True), effects=room)
    emit("Whoosh2.wav", whoosh(0.5, rng, rise=False), effects=room)
    emit("Whoosh3.wav", whoosh(0.8, rng, rise=True), effects=room)
    emit("BellStart.mp3", bell(1, 0.0, 2.4), effects=["reverb", "40"])
    emit("BellEnd.mp3", bell(3, 0.28, 2.2), effects=["reverb", "40"])
    emit("Counter.mp3", click(), effects=[])
    emit("Header.mp3", click(1250, 0.06) + np.pad(click(2500, 0.03), (0, int(0.03 * RATE))) * 0.3, effects=[])
    emit("WheelTick.wav", click(2600, 0.015), effects=[])
    emit("CountdownLoop.wav", countdown_loop(), effects=[])
    emit("Yes.mp3", tones([(note(76), 0.07), (note(81), 0.16)]), effects=room)
    emit("No.mp3", tones([(note(57), 0.09), (note(52), 0.18)], wave_fn=square), effects=["lowpass", "2500"] + room)
    emit("Error.mp3", tones([(130, 0.11), (130, 0.16)], wave_fn=square, gap=0.05), effects=["lowpass", "1800"])
    up1 = tones([(note(n), 0.07) for n in (72, 76, 79)])
    emit("LevelUp1.mp3", np.concatenate([up1, chord([note(84), note(79), note(76)], 0.5)]), effects=room)
    up2 = tones([(note(n), 0.06) for n in (72, 76, 79, 84, 88)])
    emit("LevelUp2.mp3", np.concatenate([up2, chord([note(n) for n in (72, 76, 79, 84, 91)], 0.9)]), effects=room)
    emit("CashRegister.mp3", cash_register(), effects=room)
    emit("Flash0.mp3", flash(), effects=room)


def voices():
    words = ["One", "Two", "Three", "Four", "Five", "Six", "Seven", "Eight", "Nine"]
    with tempfile.TemporaryDirectory() as tmp:
        for i, word in enumerate(words, start=1):
            raw = os.path.join(tmp, f"{i}.wav")
            subprocess.run(["espeak-ng", "-v", "en-us+m3", "-s", "120", "-p", "28", "-a", "180", "-w", raw, word + "!"], check=True)
            out = os.path.join(SOUNDS, f"Count_{i}.mp3")
            subprocess.run(["sox", "-D", raw, "-C", "96", out, "gain", "-8", "bass", "+4", "reverb", "45", "50", "80",
                            "silence", "1", "0.01", "0.5%", "gain", "-n", "-1"], check=True)


# ---- music ------------------------------------------------------------------------------------

MINOR = {"i": (0, 3, 7), "VI": (8, 12, 15), "III": (3, 7, 10), "VII": (10, 14, 17), "iv": (5, 8, 12), "v": (7, 10, 14)}
MAJOR = {"I": (0, 4, 7), "vi": (9, 12, 16), "IV": (5, 9, 12), "V": (7, 11, 14), "ii": (2, 5, 9)}

TRACKS = {
    "MainMusic1.mp3": dict(bpm=100, root=57, prog=["i", "VI", "III", "VII"], style="anthem", seed=1),
    "GameMusic1.mp3": dict(bpm=112, root=50, prog=["i", "VI", "III", "VII"], style="funk", seed=2),
    "GameMusic2.mp3": dict(bpm=92, root=52, prog=["i", "VI", "III", "VII"], style="hiphop", seed=3),
    "GameMusic3.mp3": dict(bpm=124, root=48, prog=["i", "VI", "VII", "i"], style="drive", seed=4),
    "GameMusic4.mp3": dict(bpm=88, root=57, prog=["i", "iv", "VII", "III"], style="hiphop", seed=5),
    "GameMusic5.mp3": dict(bpm=118, root=54, prog=["i", "VI", "III", "VII"], style="drive", seed=6),
    "GameMusic6.mp3": dict(bpm=104, root=55, prog=["i", "VI", "iv", "v"], style="funk", seed=7),
    "GameMusic7.mp3": dict(bpm=130, root=59, prog=["i", "VI", "III", "VII"], style="anthem", seed=8),
}


def kick(rate):
    d = 0.3
    return sine(lambda t: 45 + 110 * np.exp(-t * 35), d, rate) * decay(d, 11, rate)


def snare(rate, rng):
    d = 0.22
    return (band(noise(d, rng, rate), 1200, 8000, rate) * decay(d, 20, rate) * 0.8
            + sine(190, d, rate) * decay(d, 30, rate) * 0.6)


def hat(rate, rng, open_=False):
    d = 0.18 if open_ else 0.05
    return band(noise(d, rng, rate), 6000, None, rate) * decay(d, 18 if open_ else 90, rate) * 0.35


def tom(rate, pitch):
    d = 0.4
    return sine(lambda t: pitch + pitch * 0.8 * np.exp(-t * 20), d, rate) * decay(d, 8, rate)


def music(name, bpm, root, prog, style, seed):
    rate = MUSIC_RATE
    rng = np.random.default_rng(seed)
    beat = 60.0 / bpm
    bars = 16 if bpm >= 100 else 12
    total = bars * 4 * beat
    n = int(total * rate)
    pad, bass, drums, lead = (np.zeros(n + rate * 4) for _ in range(4))
    chords = MINOR
    for bar in range(bars):
        at = bar * 4 * beat
        degree = chords[prog[bar % len(prog)]]
        # pad: soft saw chord across the bar
        seconds = 4 * beat
        voice = sum(saw(note(root + 12 + iv), seconds + 0.5, rate, 8) for iv in degree)
        voice *= adsr(len(voice), rate, 0.25, 0.5, 0.7, 0.6)
        place(pad, voice, at, rate, 0.22)
        # bass
        pattern = {"funk": [0, 0.75, 1.5, 2, 2.5, 3.5], "hiphop": [0, 1.5, 2.5], "drive": [0, 0.5, 1, 1.5, 2, 2.5, 3, 3.5],
                   "anthem": [0, 1, 2, 3]}[style]
        for step in pattern:
            f = note(root - 12 + degree[0] + (12 if style == "funk" and step in (1.5, 3.5) else 0))
            b = (square(f, beat * 0.45, rate, 5) * 0.5 + sine(f, beat * 0.45, rate)) * adsr(int(beat * 0.45 * rate), rate, 0.005, 0.1, 0.7, 0.05)
            place(bass, b, at + step * beat, rate, 0.5)
        # drums
        for k in range(4):
            if style == "drive" or k in (0, 2) or (style == "hiphop" and k == 2.5):
                place(drums, kick(rate), at + k * beat, rate, 0.9)
            if k in (1, 3):
                place(drums, snare(rate, rng), at + k * beat, rate, 0.55)
            swing = 0.08 * beat if style == "hiphop" else 0
            place(drums, hat(rate, rng), at + k * beat, rate, 0.5)
            place(drums, hat(rate, rng, open_=(k == 3 and style != "hiphop")), at + (k + 0.5) * beat + swing, rate, 0.45)
        if style == "hiphop":
            place(drums, kick(rate), at + 2.5 * beat, rate, 0.7)
        if style == "anthem" and bar % 4 == 3:
            for j, p in enumerate((180, 140, 110, 85)):
                place(drums, tom(rate, p), at + (3 + j * 0.25) * beat, rate, 0.6)
        # lead: an arpeggio over the chord from the second half, a plucked triangle
        if bar >= bars // 4:
            steps = 8 if style in ("drive", "anthem") else 4
            for s in range(steps):
                iv = degree[(s + bar) % 3] + (12 if s % 4 == 3 else 0)
                if rng.random() < 0.2:
                    continue
                d = 4 * beat / steps
                p = triangle(note(root + 24 + iv), d * 0.9, rate) * decay(d * 0.9, 6, rate)
                place(lead, p, at + s * d, rate, 0.22)
    mix = pad + bass + drums * 0.8 + lead
    # fold the tail into the start so the track loops without a gap
    tail = mix[n:]
    mix = mix[:n]
    mix[:len(tail)] += tail
    emit(name, np.tanh(mix * 1.2), rate, effects=["reverb", "25", "50", "60"], bitrate=64)


def crowd():
    rate = MUSIC_RATE
    rng = np.random.default_rng(75)
    seconds = 30
    n = seconds * rate
    x = np.zeros(n)
    for lo, hi, gain in ((250, 900, 1.0), (600, 2200, 0.7), (1500, 4000, 0.3)):
        layer = band(noise(seconds, rng, rate), lo, hi, rate)
        swell = np.interp(np.arange(n), np.linspace(0, n, 16), rng.uniform(0.5, 1.0, 16))
        x += layer * swell * gain
    for k in range(6):   # cheers rising and falling
        d = rng.uniform(1.5, 3.0)
        c = band(noise(d, rng, rate), 500, 3000, rate) * np.sin(np.linspace(0, np.pi, int(d * rate))) ** 2
        place(x, c, rng.uniform(0, seconds - d), rate, 1.2)
    for k in range(60):  # scattered claps
        clap = band(noise(0.04, rng, rate), 900, 5000, rate) * decay(0.04, 80, rate)
        place(x, clap, rng.uniform(0, seconds - 0.1), rate, 0.5)
    fade = int(rate * 1.0)   # cross-fade the ends for a seamless loop
    x[:fade] = x[:fade] * np.linspace(0, 1, fade) + x[-fade:] * np.linspace(1, 0, fade)
    emit("Crowd75Db.mp3", x[:n - fade], rate, effects=["reverb", "60", "50", "100"], bitrate=48)


def musics():
    for name, spec in TRACKS.items():
        music(name, **spec)
    crowd()


if __name__ == "__main__":
    parts = {"effects": effects, "voices": voices, "music": musics}
    for p in sys.argv[1:] or parts:
        print(f"making {p} ...")
        parts[p]()
