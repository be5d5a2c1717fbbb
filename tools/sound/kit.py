"""The synthesis kit the effect recipes and the music sequencer share.

Everything is float64 numpy arrays at RATE samples a second, mono unless a function says stereo
((n, 2) arrays). Randomness always comes from a numpy Generator the caller seeds, so a recipe gives
the same samples on every run.
"""
import numpy as np

RATE = 44100
PEAK_DB = -1.5  # every file stays under -1 dBFS with room for the encoder's ripple


def samples(seconds):
    return int(round(seconds * RATE))


def times(n):
    return np.arange(n) / RATE


# ---- oscillators -------------------------------------------------------------------------------

def _phase(freq, n):
    """Phase in cycles for a constant or per-sample frequency."""
    if np.isscalar(freq):
        return freq * times(n)
    freq = np.broadcast_to(np.asarray(freq, dtype=float), (n,))
    return np.cumsum(freq) / RATE


def glide(start, end, n, curve=1.0):
    """A per-sample frequency moving from start to end (exponentially, like a voice or a whistle)."""
    x = np.linspace(0.0, 1.0, n) ** curve
    return start * (end / start) ** x


def osc(freq, seconds, shape="sine", harmonics=None, phase=0.0):
    """One oscillator. The square, saw and triangle are built from a few harmonics, so they stay soft
    and do not alias; `harmonics` gives amplitudes of partials 1, 2, 3 ... directly."""
    n = samples(seconds) if not isinstance(seconds, int) else seconds
    ph = _phase(freq, n) + phase
    if harmonics is None:
        harmonics = {
            "sine": [1.0],
            "square": [1.0, 0, 1 / 3, 0, 1 / 5, 0, 1 / 7, 0, 1 / 9],
            "saw": [1.0 / k for k in range(1, 10)],
            "triangle": [1.0, 0, -1 / 9, 0, 1 / 25, 0, -1 / 49],
        }[shape]
    out = np.zeros(n)
    top = np.max(freq) if not np.isscalar(freq) else freq
    for k, amp in enumerate(harmonics, start=1):
        if amp == 0 or k * top >= RATE * 0.45:
            continue
        out += amp * np.sin(2 * np.pi * k * ph)
    return out


def fm(freq, seconds, ratio, index, index_decay=None):
    """Two-operator FM: bells, woodblocks, glassy plucks."""
    n = samples(seconds)
    t = times(n)
    idx = index * (np.exp(-t / index_decay) if index_decay else 1.0)
    mod = idx * np.sin(2 * np.pi * _phase(np.asarray(freq) * ratio if not np.isscalar(freq) else freq * ratio, n))
    return np.sin(2 * np.pi * _phase(freq, n) + mod)


def noise(seconds, rng, colour="white"):
    n = samples(seconds) if not isinstance(seconds, int) else seconds
    x = rng.standard_normal(n)
    if colour == "pink":
        x = shape_spectrum(x, lambda f: 1.0 / np.sqrt(np.maximum(f, 20.0)))
    elif colour == "brown":
        x = shape_spectrum(x, lambda f: 1.0 / np.maximum(f, 20.0))
    return x / (np.max(np.abs(x)) + 1e-12)


# ---- envelopes ---------------------------------------------------------------------------------

def adsr(n, attack, decay, sustain, release, hold=None):
    """Attack, decay, sustain level, release (seconds) over n samples; the release ends the note."""
    a, d, r = samples(attack), samples(decay), samples(release)
    h = n - a - d - r if hold is None else samples(hold)
    h = max(0, h)
    env = np.concatenate([
        np.linspace(0, 1, a, endpoint=False) if a else np.zeros(0),
        1 - (1 - sustain) * (1 - np.exp(-5 * np.linspace(0, 1, d))) if d else np.zeros(0),
        np.full(h, sustain),
        sustain * np.exp(-5 * np.linspace(0, 1, r)) * np.linspace(1, 0, r) if r else np.zeros(0),
    ])
    return fit(env, n)


def decay(n, tau, attack=0.002):
    """A struck sound: a short attack, then exponential fall with time constant tau seconds."""
    t = times(n)
    env = np.exp(-t / tau)
    a = min(n, samples(attack))
    if a:
        env[:a] *= np.linspace(0, 1, a)
    return env


def fade(x, fade_in=0.002, fade_out=0.01):
    x = x.copy()
    a, b = min(len(x), samples(fade_in)), min(len(x), samples(fade_out))
    if a:
        x[:a] *= np.linspace(0, 1, a)[:, None] if x.ndim == 2 else np.linspace(0, 1, a)
    if b:
        ramp = np.linspace(1, 0, b)
        x[-b:] *= ramp[:, None] if x.ndim == 2 else ramp
    return x


# ---- filters (zero-phase, in the frequency domain: exact, fast, no state) ----------------------

def shape_spectrum(x, response, rate=RATE):
    """Multiplies x's spectrum by response(frequency in Hz); works on mono or (n, 2) arrays."""
    n = len(x)
    size = 1 << max(1, (n - 1).bit_length())
    f = np.fft.rfftfreq(size, 1 / rate)
    h = response(f)
    spectrum = np.fft.rfft(x, size, axis=0)
    spectrum *= h[:, None] if x.ndim == 2 else h
    return np.fft.irfft(spectrum, size, axis=0)[:n]


def lowpass(x, cutoff, order=2, rate=RATE):
    return shape_spectrum(x, lambda f: 1 / np.sqrt(1 + (f / cutoff) ** (2 * order)), rate)


def highpass(x, cutoff, order=2):
    return shape_spectrum(x, lambda f: 1 / np.sqrt(1 + (cutoff / np.maximum(f, 1e-3)) ** (2 * order)))


def bandpass(x, centre, width, order=2):
    return highpass(lowpass(x, centre + width / 2, order), max(10.0, centre - width / 2), order)


def resonate(x, centres, q=8.0):
    """Peaks at each centre (Hz), as a mouth or a body would: formants for voices, tone for wood."""
    def response(f):
        h = np.zeros_like(f)
        for centre, gain in centres:
            bw = centre / q
            h += gain / (1 + ((f - centre) / bw) ** 2)
        return h
    return shape_spectrum(x, response)


# ---- space -------------------------------------------------------------------------------------

def impulse_response(seconds, rng, brightness=4000.0, rate=RATE):
    """A stereo room: noise falling to -60 dB over `seconds`, darkened above `brightness`."""
    n = int(round(seconds * rate))
    t = np.arange(n) / rate
    tail = np.exp(-6.9 * t / seconds)
    chans = []
    for _ in range(2):
        ir = lowpass(rng.standard_normal(n) * tail, brightness, 1, rate)
        ir[: int(0.008 * rate)] = 0  # a short pre-delay keeps the dry sound in front
        chans.append(ir / np.sqrt(np.sum(ir ** 2)))
    return np.stack(chans, axis=1)


def reverb(x, rng, seconds=1.2, mix=0.2, brightness=4000.0, circular=False):
    """Convolution with a decaying-noise room. Mono in gives stereo out. `circular` wraps the tail to
    the start, for music loops, so the loop point carries the reverb across. The room is dark, so it is
    worked out at half the rate and brought back up, which halves the cost."""
    mono = x if x.ndim == 1 else x.mean(axis=1)
    n = len(mono)
    half = _halve(mono, circular)
    ir = impulse_response(seconds, rng, min(brightness, RATE * 0.2), RATE // 2)
    m = len(half)
    size = m if circular else 1 << (m + len(ir) - 1).bit_length()
    spectrum = np.fft.rfft(half, size)
    wet = [np.fft.irfft(spectrum * np.fft.rfft(_wrap(ir[:, c], size) if circular else ir[:, c], size), size)[:m]
           for c in range(2)]
    wet = np.stack([_double(w, n, circular) for w in wet], axis=1)
    dry = x if x.ndim == 2 else np.stack([x, x], axis=1)
    return dry * (1 - mix) + wet * mix * 1.5


def _halve(x, circular):
    """Every other sample after a gentle low-pass (the mean of neighbours)."""
    nxt = np.roll(x, -1) if circular else np.append(x[1:], 0.0)
    prv = np.roll(x, 1) if circular else np.insert(x[:-1], 0, 0.0)
    return (0.5 * x + 0.25 * (nxt + prv))[::2]


def _double(x, n, circular):
    """Back to n samples by linear interpolation (wrapping round for loops)."""
    following = np.roll(x, -1) if circular else np.append(x[1:], x[-1:])
    out = np.empty(2 * len(x))
    out[0::2] = x
    out[1::2] = 0.5 * (x + following)
    return fit(out, n)


def _wrap(ir, size):
    """An impulse response folded onto `size` samples, for circular convolution."""
    if len(ir) <= size:
        return ir
    out = np.zeros(size)
    for start in range(0, len(ir), size):
        chunk = ir[start:start + size]
        out[: len(chunk)] += chunk
    return out


def pan(x, position):
    """Mono to stereo at position -1 (left) .. 1 (right), equal power."""
    angle = (position + 1) * np.pi / 4
    return np.stack([x * np.cos(angle), x * np.sin(angle)], axis=1)


# ---- finishing ---------------------------------------------------------------------------------

def fit(x, n):
    """Exactly n samples: cut or padded with silence."""
    if len(x) >= n:
        return x[:n]
    pad = np.zeros((n - len(x),) + x.shape[1:])
    return np.concatenate([x, pad])


def place(buffer, x, start):
    """Adds x into buffer from sample `start`, dropping what falls past the end."""
    if start >= len(buffer):
        return
    end = min(len(buffer), start + len(x))
    buffer[start:end] += x[: end - start]


def normalise(x, peak_db=PEAK_DB):
    peak = np.max(np.abs(x))
    if peak == 0:
        return x
    return x * (10 ** (peak_db / 20) / peak)


def to_int16(x):
    return np.clip(np.round(x * 32767), -32767, 32767).astype("<i2")
