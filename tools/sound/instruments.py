"""The sequencer's instruments and drum kit. Each voice is f(frequency, seconds held, rng) -> mono samples
including its release, so notes can overlap naturally."""
import numpy as np

from kit import (adsr, bandpass, decay, fm, glide, highpass, lowpass, noise, osc, samples, times)


def _n(held, release):
    return samples(held + release)


def music_box(f, held, rng):
    n = _n(held, 1.2)
    return (fm(f, n / 44100, 5.0, 1.2, 0.15) * 0.7 + 0.3 * osc(f * 2, n)) * decay(n, 0.5, 0.001)


def marimba(f, held, rng):
    n = _n(held, 0.6)
    return (osc(f, n) + 0.25 * osc(f * 3.93, n) * decay(n, 0.04)) * decay(n, 0.28, 0.001)


def pluck(f, held, rng):
    """A bright picked string: harmonics that die faster the higher they are."""
    n = _n(held, 0.4)
    t = times(n)
    out = np.zeros(n)
    for k in range(1, 9):
        if k * f > 16000:
            break
        out += np.sin(2 * np.pi * k * f * t) * np.exp(-t * (3 + 5 * k)) / k
    return out * adsr(n, 0.002, 0.05, 1.0, 0.08, hold=held + 0.3)


def keys(f, held, rng):
    """A soft electric piano: FM with a falling brightness."""
    n = _n(held, 0.5)
    return fm(f, n / 44100, 1.0, 1.8, 0.25) * adsr(n, 0.004, 0.6, 0.45, 0.4, hold=held) * decay(n, 2.0)


def pad(f, held, rng):
    n = _n(held, 1.0)
    voices = sum(osc(f * d, n, "saw", phase=p) for d, p in ((1.0, 0.0), (1.004, 0.3), (0.996, 0.7)))
    return lowpass(voices / 3, min(2200.0, f * 5), 2) * adsr(n, 0.35, 0.3, 0.8, 0.9, hold=held)


def strings(f, held, rng):
    n = _n(held, 0.6)
    vib = f * (1 + 0.006 * np.sin(2 * np.pi * 5.2 * times(n)))
    return lowpass(osc(vib, n, "saw"), 2500, 2) * adsr(n, 0.12, 0.2, 0.85, 0.5, hold=held)


def lead(f, held, rng):
    """A round square lead with a late vibrato, for tunes that skip along."""
    n = _n(held, 0.15)
    t = times(n)
    vib = f * (1 + 0.008 * np.sin(2 * np.pi * 5.5 * t) * np.clip((t - 0.15) * 4, 0, 1))
    return lowpass(osc(vib, n, "square"), 2800, 2) * adsr(n, 0.01, 0.1, 0.7, 0.12, hold=held)


def brass(f, held, rng):
    n = _n(held, 0.25)
    bright = np.clip(times(n) * 20, 0, 1)
    x = osc(f, n, "saw") * (0.6 + 0.4 * bright)
    return lowpass(x, 3000, 2) * adsr(n, 0.03, 0.15, 0.75, 0.2, hold=held)


def slide_horn(f, held, rng):
    """A sad, muted horn that sags at the end of each note (the game over)."""
    n = _n(held, 0.2)
    sag = glide(f, f * 0.94, n, 4.0)
    wah = 0.5 + 0.5 * np.sin(2 * np.pi * 2.5 * times(n) - np.pi / 2)
    x = osc(sag, n, "saw")
    dark, bright = lowpass(x, 700, 2), lowpass(x, 2200, 2)
    return (dark * (1 - wah) + bright * wah) * adsr(n, 0.04, 0.1, 0.8, 0.18, hold=held)


def bass(f, held, rng):
    n = _n(held, 0.08)
    return (osc(f, n) + 0.3 * osc(f, n, "triangle") + 0.15 * osc(f * 2, n)) * adsr(n, 0.005, 0.12, 0.7, 0.07, hold=held)


def glock(f, held, rng):
    n = _n(held, 0.9)
    return fm(f, n / 44100, 3.5, 1.5, 0.1) * decay(n, 0.4, 0.001)


# ---- drums: f is ignored ------------------------------------------------------------------------

def kick(f, held, rng):
    n = samples(0.35)
    return osc(glide(130, 48, n, 0.25), n) * decay(n, 0.12, 0.001)


def snare(f, held, rng):
    n = samples(0.25)
    return 0.6 * bandpass(noise(n, rng), 3500, 5000) * decay(n, 0.06, 0.001) + 0.5 * osc(glide(240, 180, n), n) * decay(n, 0.04)


def rim(f, held, rng):
    n = samples(0.08)
    return fm(900.0, n / 44100, 1.5, 2.0, 0.01) * decay(n, 0.015, 0.0005)


def clap(f, held, rng):
    n = samples(0.25)
    env = sum(decay(n, 0.006 if i < 3 else 0.05, 0.0005) * (np.arange(n) >= samples(0.011 * i)) for i in range(4))
    return bandpass(noise(n, rng), 1600, 1800) * env * 0.6


def hat(f, held, rng):
    n = samples(0.06)
    return highpass(noise(n, rng), 7000, 2) * decay(n, 0.015, 0.0005)


def open_hat(f, held, rng):
    n = samples(0.35)
    return highpass(noise(n, rng), 6500, 2) * decay(n, 0.12, 0.001)


def shaker(f, held, rng):
    n = samples(0.09)
    return bandpass(noise(n, rng), 7000, 6000) * adsr(n, 0.015, 0.02, 0.5, 0.04)


def tom(f, held, rng):
    n = samples(0.4)
    return osc(glide(f * 1.4, f, n, 0.3), n) * decay(n, 0.14, 0.001)


def cymbal(f, held, rng):
    n = samples(2.0)
    return highpass(noise(n, rng), 5000, 1) * decay(n, 0.6, 0.002)


def swell(f, held, rng):
    """A cymbal played in reverse: rises into the beat it leads to."""
    n = samples(held)
    return highpass(noise(n, rng), 4000, 1) * np.linspace(0, 1, n) ** 3


DRUMS = {"k": kick, "s": snare, "r": rim, "c": clap, "h": hat, "o": open_hat, "x": shaker, "t": tom}
