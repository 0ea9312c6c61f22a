#!/usr/bin/python3
"""Synthesises every sound effect and music track of the game as WAV files.

Usage: synth.py OUT_DIR [NAME ...]   (no names: everything)
Deterministic: every random source is seeded by the sound's name.
"""
import os
import sys
import wave
import zlib

import numpy as np

RATE = 44100


def rng_for(name):
    return np.random.default_rng(zlib.crc32(name.encode()))


def t_axis(dur):
    return np.arange(int(dur * RATE)) / RATE


def env_adsr(n, a=0.005, d=0.05, s=0.6, r=0.1):
    """Attack-decay-sustain-release envelope over n samples."""
    a_n, d_n, r_n = int(a * RATE), int(d * RATE), int(r * RATE)
    s_n = max(0, n - a_n - d_n - r_n)
    e = np.concatenate([
        np.linspace(0, 1, a_n, endpoint=False),
        np.linspace(1, s, d_n, endpoint=False),
        np.full(s_n, s),
        np.linspace(s, 0, r_n),
    ])
    return np.pad(e, (0, max(0, n - len(e))))[:n]


def env_exp(n, decay):
    return np.exp(-np.arange(n) / (decay * RATE))


def lowpass(x, cutoff):
    """One-pole low-pass; cutoff may be a number or an array per sample."""
    c = np.broadcast_to(np.asarray(cutoff, dtype=float), x.shape)
    alpha = 1 - np.exp(-2 * np.pi * c / RATE)
    y = np.empty_like(x)
    acc = 0.0
    for i in range(len(x)):
        acc += alpha[i] * (x[i] - acc)
        y[i] = acc
    return y


def lowpass_fast(x, cutoff):
    """Low-pass with a fixed cutoff through the frequency domain (no per-sample loop)."""
    n = len(x)
    spec = np.fft.rfft(x, n * 2)
    f = np.fft.rfftfreq(n * 2, 1 / RATE)
    spec *= 1 / np.sqrt(1 + (f / cutoff) ** 4)
    return np.fft.irfft(spec)[:n]


def highpass_fast(x, cutoff):
    return x - lowpass_fast(x, cutoff)


def bandpass(x, lo, hi):
    return highpass_fast(lowpass_fast(x, hi), lo)


def sweep(f0, f1, dur, shape="exp"):
    n = int(dur * RATE)
    if shape == "exp":
        f = f0 * (f1 / f0) ** (np.arange(n) / max(1, n - 1))
    else:
        f = np.linspace(f0, f1, n)
    return np.sin(2 * np.pi * np.cumsum(f) / RATE)


def fm_bell(freq, dur, ratio=1.4, index=3.0, decay=0.4):
    t = t_axis(dur)
    n = len(t)
    mod = index * env_exp(n, decay * 0.6) * np.sin(2 * np.pi * freq * ratio * t)
    return np.sin(2 * np.pi * freq * t + mod) * env_exp(n, decay)


def pluck(freq, dur, rng, bright=0.5):
    """Karplus-Strong string, computed a period at a time."""
    n = int(dur * RATE)
    period = max(2, int(RATE / freq))
    damp = 0.5 + 0.49 * bright
    y = np.zeros(n + period + 1)
    y[1:period + 1] = rng.uniform(-1, 1, period)
    i = period + 1
    while i < len(y):
        j = min(len(y), i + period)
        y[i:j] = 0.996 * (damp * y[i - period:j - period] + (1 - damp) * y[i - period - 1:j - period - 1])
        i = j
    return y[1:n + 1]


def noise(dur, rng):
    return rng.uniform(-1, 1, int(dur * RATE))


def fit(x, n):
    return np.pad(x, (0, max(0, n - len(x))))[:n]


def mix(*parts):
    n = max(len(p) for p in parts)
    return sum(fit(p, n) for p in parts)


def place(buf, x, at):
    """Adds x into buf starting at sample index at (wrapping past the end, for loops)."""
    n = len(buf)
    i = at % n
    end = i + len(x)
    if end <= n:
        buf[i:end] += x
    else:
        k = n - i
        buf[i:] += x[:k]
        rest = x[k:]
        while len(rest):
            m = min(n, len(rest))
            buf[:m] += rest[:m]
            rest = rest[m:]


def normalise_peak(x, peak=0.89):
    m = np.max(np.abs(x)) or 1.0
    return x * (peak / m)


def normalise_rms(x, rms=0.16, peak=0.89):
    """Evens out loudness between effects: RMS target, then a peak ceiling."""
    r = np.sqrt(np.mean(x ** 2)) or 1.0
    y = x * (rms / r)
    m = np.max(np.abs(y))
    if m > peak:
        y *= peak / m
    return y


def fade_tail(x, ms=8):
    n = min(len(x), int(ms * RATE / 1000))
    x = x.copy()
    x[-n:] *= np.linspace(1, 0, n)
    return x


def note_hz(midi):
    return 440.0 * 2 ** ((midi - 69) / 12)


# ---------------------------------------------------------------- effects

def s_hit(variant):
    rng = rng_for(f"hit{variant}")
    dur = 0.22 + 0.03 * variant
    n = int(dur * RATE)
    body_f = [140, 120, 165, 110, 150][variant - 1]
    thump = sweep(body_f * 2.2, body_f * 0.6, dur) * env_exp(n, 0.05)
    crack = bandpass(noise(dur, rng), 1200 + 500 * variant, 6000) * env_exp(n, 0.018)
    ring = fm_bell(900 + 170 * variant, dur, ratio=2.7, index=2, decay=0.06) * 0.25
    return fade_tail(mix(thump * 0.9, crack * 0.8, ring))


def s_critical_hit():
    rng = rng_for("crit")
    dur = 0.45
    n = int(dur * RATE)
    slash = bandpass(noise(dur, rng), 2500, 9000) * env_exp(n, 0.05)
    boom = sweep(220, 45, dur) * env_exp(n, 0.12)
    bell = fm_bell(1320, dur, 3.5, 3, 0.15) * 0.4
    return fade_tail(mix(slash * 0.7, boom, bell))


def s_coin(variant):
    dur = 0.35
    base = [1568, 1760, 1976][variant]
    a = fm_bell(base, dur, ratio=3.01, index=1.2, decay=0.09)
    b = fm_bell(base * 1.5, dur, ratio=3.01, index=1.0, decay=0.12)
    delay = int(0.055 * RATE)
    return fade_tail(mix(a, np.concatenate([np.zeros(delay), b])[: len(a)] * 0.8))


def s_click(name, freq, dur=0.06):
    rng = rng_for(name)
    n = int(dur * RATE)
    tick = bandpass(noise(dur, rng), freq * 0.6, freq * 3) * env_exp(n, 0.006)
    tone = np.sin(2 * np.pi * freq * t_axis(dur)) * env_exp(n, 0.012)
    return fade_tail(mix(tick * 0.6, tone))


def s_base_button():
    dur = 0.12
    n = int(dur * RATE)
    pop = sweep(700, 350, dur) * env_exp(n, 0.025)
    return fade_tail(mix(pop, s_click("btn", 2400, dur) * 0.4))


def s_monster_dead(variant):
    rng = rng_for(f"mdead{variant}")
    dur = 0.55 + 0.05 * variant
    n = int(dur * RATE)
    f0 = [520, 430, 610, 380, 470][variant - 1]
    t = t_axis(dur)
    vib = 1 + 0.05 * np.sin(2 * np.pi * (9 + variant) * t)
    f = f0 * (0.35 ** (t / dur)) * vib
    growl = np.sign(np.sin(2 * np.pi * np.cumsum(f) / RATE)) * 0.5
    growl = lowpass_fast(growl, 1800) * env_adsr(n, 0.01, 0.1, 0.7, dur * 0.5)
    poof = bandpass(noise(dur, rng), 300, 2500) * env_exp(n, 0.15) * 0.5
    return fade_tail(mix(growl, poof))


def s_boss_died(variant):
    rng = rng_for(f"bdead{variant}")
    dur = 1.6
    n = int(dur * RATE)
    f0 = [150, 130, 170, 110][variant - 1]
    roar = sweep(f0 * 1.8, f0 * 0.4, dur)
    roar = lowpass_fast(np.tanh(3 * roar + 0.6 * noise(dur, rng)), 1400) * env_adsr(n, 0.03, 0.2, 0.8, 0.9)
    rumble = lowpass_fast(noise(dur, rng), 160) * env_exp(n, 0.6) * 3
    chord = sum(fm_bell(note_hz(m), dur, 2.0, 1.5, 0.7) for m in (57 + variant, 64 + variant, 69 + variant)) * 0.2
    return fade_tail(mix(roar, rumble, chord))


def s_boss_button():
    """A war horn: brassy saw with a slow swell."""
    dur = 1.2
    n = int(dur * RATE)
    t = t_axis(dur)
    f = note_hz(45) * (1 + 0.01 * np.sin(2 * np.pi * 5 * t))
    ph = np.cumsum(f) / RATE
    saw = sum(np.sin(2 * np.pi * k * ph) / k for k in range(1, 12))
    fifth = sum(np.sin(2 * np.pi * k * ph * 1.5) / k for k in range(1, 8)) * 0.5
    cutoff = 400 + 2200 * env_adsr(n, 0.25, 0.3, 0.6, 0.4)
    horn = lowpass(saw + fifth, cutoff) * env_adsr(n, 0.12, 0.2, 0.8, 0.35)
    return fade_tail(horn)


def s_lose():
    dur = 1.4
    parts = []
    for i, m in enumerate((62, 61, 60, 55)):
        seg = fm_bell(note_hz(m), 0.6 if i < 3 else 1.0, 1.0, 2.0, 0.25)
        parts.append((seg, int(i * 0.22 * RATE)))
    buf = np.zeros(int(dur * RATE))
    for seg, at in parts:
        buf[at:at + len(seg)] += seg[: len(buf) - at]
    return fade_tail(lowpass_fast(buf, 2500))


def s_card(kind):
    rng = rng_for(f"card{kind}")
    if kind == "slide":
        dur = 0.25
        n = int(dur * RATE)
        sw = bandpass(noise(dur, rng), 1500, 7000) * env_adsr(n, 0.04, 0.05, 0.6, 0.12)
        return fade_tail(sw)
    if kind == "select":
        dur = 0.18
        return fade_tail(mix(fm_bell(1318, dur, 2, 1, 0.05), s_click("cardsel", 3000, dur) * 0.5))
    # opened: a bright rising shimmer
    dur = 0.9
    buf = np.zeros(int(dur * RATE))
    for i, m in enumerate((72, 76, 79, 84, 88)):
        seg = fm_bell(note_hz(m), 0.6, 2.0, 1.2, 0.2) * 0.5
        place(buf, seg, int(i * 0.06 * RATE))
    sw = bandpass(noise(dur, rng), 4000, 12000) * env_adsr(len(buf), 0.2, 0.2, 0.3, 0.4) * 0.3
    return fade_tail(buf + sw)


def s_chest(kind):
    rng = rng_for(f"chest{kind}")
    if kind == "hit":
        dur = 0.3
        n = int(dur * RATE)
        knock = sweep(260, 120, dur) * env_exp(n, 0.04)
        wood = bandpass(noise(dur, rng), 400, 2500) * env_exp(n, 0.03)
        rattle = fm_bell(2100, dur, 1.7, 2, 0.05) * 0.2
        return fade_tail(mix(knock, wood * 0.8, rattle))
    dur = 0.8
    n = int(dur * RATE)
    creak = lowpass_fast(np.sign(np.sin(2 * np.pi * np.cumsum(np.linspace(90, 160, n)) / RATE)), 1200)
    creak *= env_adsr(n, 0.05, 0.1, 0.5, 0.3) * 0.4
    return fade_tail(mix(creak, s_card("opened")[:n] * 0.7))


def s_task(kind):
    if kind == "finished":
        dur = 1.1
        buf = np.zeros(int(dur * RATE))
        for i, m in enumerate((67, 71, 74, 79)):
            place(buf, fm_bell(note_hz(m), 0.8, 2.0, 1.5, 0.3), int(i * 0.09 * RATE))
        return fade_tail(buf)
    dur = 0.6
    buf = np.zeros(int(dur * RATE))
    for i, m in enumerate((74, 79)):
        place(buf, fm_bell(note_hz(m), 0.5, 2.0, 1.5, 0.2), int(i * 0.1 * RATE))
    return fade_tail(buf)


def s_upgrade(variant):
    dur = 0.5 + 0.05 * variant
    n = int(dur * RATE)
    root = 60 + 2 * variant
    rise = sweep(note_hz(root), note_hz(root + 12), dur * 0.6)
    rise = fit(rise * env_adsr(len(rise), 0.01, 0.1, 0.7, 0.1), n) * 0.4
    buf = np.zeros(n)
    for i, m in enumerate((root, root + 4, root + 7, root + 12)):
        place(buf, fm_bell(note_hz(m + 12), 0.35, 3.0, 1.0, 0.12) * 0.6, int(i * 0.05 * RATE))
    return fade_tail(buf + rise)


def s_quest_chop():
    rng = rng_for("chop")
    dur = 0.3
    n = int(dur * RATE)
    thunk = sweep(320, 90, dur) * env_exp(n, 0.05)
    wood = bandpass(noise(dur, rng), 600, 3500) * env_exp(n, 0.02)
    return fade_tail(mix(thunk, wood * 0.9))


def s_quest_spark():
    rng = rng_for("spark")
    dur = 0.9
    n = int(dur * RATE)
    crackle = highpass_fast(noise(dur, rng), 3000) * (rng.uniform(0, 1, n) > 0.985) * 6
    crackle = lowpass_fast(crackle, 9000) * env_exp(n, 0.3)
    whoosh = bandpass(noise(dur, rng), 800, 5000) * env_adsr(n, 0.02, 0.2, 0.3, 0.5)
    bell = fm_bell(1760, dur, 1.5, 2.5, 0.3) * 0.5
    return fade_tail(mix(crackle, whoosh * 0.5, bell))


def s_ads_alert():
    dur = 0.7
    buf = np.zeros(int(dur * RATE))
    for i, m in enumerate((79, 84, 88)):
        place(buf, fm_bell(note_hz(m), 0.4, 1.0, 0.8, 0.12), int(i * 0.08 * RATE))
    return fade_tail(buf)


EFFECTS = {
    "s_ads_alert": s_ads_alert,
    "s_boss_button": s_boss_button,
    "s_base_button": s_base_button,
    "s_boss_died_01": lambda: s_boss_died(1),
    "s_boss_died_02": lambda: s_boss_died(2),
    "s_boss_died_03": lambda: s_boss_died(3),
    "s_boss_died_04": lambda: s_boss_died(4),
    "s_card": lambda: s_card("slide"),
    "s_card_opened": lambda: s_card("opened"),
    "s_card_select": lambda: s_card("select"),
    "s_chest_open": lambda: s_chest("open"),
    "s_click_01": lambda: s_click("click01", 1800),
    "s_click_main_buttons": lambda: s_click("clickmain", 1100, 0.08),
    "s_coin_00": lambda: s_coin(0),
    "s_coin_01": lambda: s_coin(1),
    "s_coin_02": lambda: s_coin(2),
    "s_critical_hit": s_critical_hit,
    "s_hit_01": lambda: s_hit(1),
    "s_hit_02": lambda: s_hit(2),
    "s_hit_03": lambda: s_hit(3),
    "s_hit_04": lambda: s_hit(4),
    "s_hit_05": lambda: s_hit(5),
    "s_chest_hit": lambda: s_chest("hit"),
    "s_lose": s_lose,
    "s_monster_dead_01": lambda: s_monster_dead(1),
    "s_monster_dead_02": lambda: s_monster_dead(2),
    "s_monster_dead_03": lambda: s_monster_dead(3),
    "s_monster_dead_04": lambda: s_monster_dead(4),
    "s_monster_dead_05": lambda: s_monster_dead(5),
    "s_task_finished": lambda: s_task("finished"),
    "s_task_new": lambda: s_task("new"),
    "s_upgrade_01": lambda: s_upgrade(1),
    "s_upgrade_02": lambda: s_upgrade(2),
    "s_upgrade_03": lambda: s_upgrade(3),
    "s_upgrade_04": lambda: s_upgrade(4),
    "s_upgrade_05": lambda: s_upgrade(5),
    "s_quest_chop_0": s_quest_chop,
    "s_quest_spark": s_quest_spark,
}

# ---------------------------------------------------------------- music
# Each track is written in whole bars and rendered twice around a ring buffer, so
# the tails of the last bar ring on into the first: the loop has no seam.


def pad_note(freq, dur):
    t = t_axis(dur)
    n = len(t)
    v = sum(np.sin(2 * np.pi * freq * d * t + i) for i, d in enumerate((1.0, 1.003, 0.997, 2.001)))
    return v * env_adsr(n, dur * 0.3, 0.1, 0.8, dur * 0.4) * 0.25


def kick(rng):
    dur = 0.35
    n = int(dur * RATE)
    return sweep(150, 42, dur) * env_exp(n, 0.09) * 1.2


def snare(rng):
    dur = 0.25
    n = int(dur * RATE)
    return mix(bandpass(noise(dur, rng), 900, 7000) * env_exp(n, 0.06),
               np.sin(2 * np.pi * 190 * t_axis(dur)) * env_exp(n, 0.03) * 0.6)


def tom(rng, f):
    dur = 0.4
    n = int(dur * RATE)
    return sweep(f * 1.6, f, dur) * env_exp(n, 0.12)


def hat(rng):
    dur = 0.06
    n = int(dur * RATE)
    return highpass_fast(noise(dur, rng), 7000) * env_exp(n, 0.012) * 0.5


def render_track(name, bpm, bars, writer):
    beat = 60.0 / bpm
    total = int(round(bars * 4 * beat * RATE))
    buf = np.zeros(total)
    rng = rng_for(name)
    writer(buf, beat, rng)
    # Short crossfade-free loop: the ring buffer already carries every tail round.
    return buf


def prog_minor(root):
    # i - VI - III - VII in a minor key, as chord roots relative to root (MIDI)
    return [(root, (0, 3, 7)), (root - 4, (0, 4, 7)), (root + 3, (0, 4, 7)), (root - 2, (0, 4, 7))]


def write_loading(buf, beat, rng):
    chords = prog_minor(57)  # A minor
    bar = 4 * beat
    bars = int(round(len(buf) / RATE / bar))
    arp = (0, 1, 2, 1, 2, 0, 1, 2)
    for b in range(bars):
        root, tri = chords[b % 4]
        at = int(b * bar * RATE)
        for m in tri:
            place(buf, pad_note(note_hz(root + m - 12), bar * 1.1) * 0.5, at)
        for i, k in enumerate(arp):
            m = root + tri[k] + (12 if (i // 4 + b) % 2 else 0)
            p = pluck(note_hz(m), beat * 1.5, rng, 0.6) * 0.35
            place(buf, p, at + int(i * beat / 2 * RATE))
        if b % 2 == 1:
            melody = (12, 10, 7, 3) if b % 4 == 1 else (7, 10, 12, 15)
            for i, m in enumerate(melody):
                place(buf, fm_bell(note_hz(root + m + 12), beat * 1.2, 2.0, 0.8, 0.35) * 0.18,
                      at + int(i * beat * RATE))


def write_intro(buf, beat, rng):
    chords = [(50, (0, 3, 7)), (46, (0, 4, 7)), (53, (0, 4, 7)), (48, (0, 4, 7))]  # D minor
    bar = 4 * beat
    bars = int(round(len(buf) / RATE / bar))
    for b in range(bars):
        root, tri = chords[b % 4]
        at = int(b * bar * RATE)
        for m in tri:
            place(buf, pad_note(note_hz(root + m), bar * 1.2) * 0.6, at)
        place(buf, pad_note(note_hz(root - 12), bar * 1.2) * 0.5, at)
        place(buf, tom(rng, 70) * 0.6, at)
        if b >= 2:
            place(buf, tom(rng, 90) * 0.35, at + int(2.5 * beat * RATE))
        theme = [(0, 12, 1.5), (1.5, 15, 0.5), (2, 14, 1), (3, 10, 1)] if b % 2 == 0 else \
                [(0, 12, 1), (1, 7, 1), (2, 10, 2)]
        for start, m, length in theme:
            place(buf, fm_bell(note_hz(root + m + 12), beat * length * 1.6, 1.0, 1.2, 0.5) * 0.22,
                  at + int(start * beat * RATE))


def write_boss(buf, beat, rng):
    bar = 4 * beat
    bars = int(round(len(buf) / RATE / bar))
    roots = (40, 40, 43, 38)  # E, E, G, D
    for b in range(bars):
        at = int(b * bar * RATE)
        root = roots[b % 4]
        for i in range(8):
            pos = at + int(i * beat / 2 * RATE)
            place(buf, hat(rng), pos)
            if i in (0, 3, 4, 7 if b % 2 else 5):
                place(buf, kick(rng), pos)
            if i in (2, 6):
                place(buf, snare(rng) * 0.7, pos)
        # Driving bass in eighths.
        for i in range(8):
            m = root + (0 if i % 4 else 0) + (12 if i in (3, 7) else 0)
            dur = beat / 2
            t = t_axis(dur)
            ph = note_hz(m) * t
            saw = sum(np.sin(2 * np.pi * k * ph) / k for k in range(1, 9))
            place(buf, lowpass_fast(saw, 900) * env_adsr(len(t), 0.005, 0.05, 0.7, 0.05) * 0.35,
                  at + int(i * dur * RATE))
        # Brass stabs on the off-beats of every other bar.
        if b % 2 == 1:
            for pos_beat, m in ((0, 12), (1.5, 15), (3, 14)):
                d = beat * 0.9
                t = t_axis(d)
                ph = note_hz(root + m + 12) * t
                sq = sum(np.sin(2 * np.pi * k * ph) / k for k in range(1, 10, 2))
                place(buf, lowpass_fast(sq, 2500) * env_adsr(len(t), 0.02, 0.1, 0.6, 0.2) * 0.18,
                      at + int(pos_beat * beat * RATE))


MUSIC = {
    "m_loading": (96, 20, write_loading),    # 20 bars at 96 bpm = 50 s
    "m_intro": (72, 12, write_intro),        # 12 bars at 72 bpm = 40 s
    "boss_fight_1": (140, 24, write_boss),   # 24 bars at 140 bpm = 41 s
}


def write_wav(path, x):
    pcm = np.clip(x, -1, 1)
    data = (pcm * 32767).astype("<i2").tobytes()
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(data)


def make(name, out_dir):
    if name in EFFECTS:
        x = normalise_rms(EFFECTS[name]())
    else:
        bpm, bars, writer = MUSIC[name]
        x = normalise_peak(render_track(name, bpm, bars, writer), 0.8)
    write_wav(os.path.join(out_dir, name + ".wav"), x)


def main():
    out_dir = sys.argv[1]
    names = sys.argv[2:] or list(EFFECTS) + list(MUSIC)
    os.makedirs(out_dir, exist_ok=True)
    for name in names:
        make(name, out_dir)


if __name__ == "__main__":
    main()
