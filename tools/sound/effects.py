"""The game's sound effects: small recipes over the kit's building blocks.

Each recipe takes (rng, n) and returns about n mono samples; `render` makes them exactly n long, fades
the last milliseconds to silence and sets the peak to the recipe's level, so loud moments (fireworks,
the level-up) stand above the everyday taps.
"""
import numpy as np

from kit import (RATE, adsr, bandpass, decay, fade, fit, fm, glide, highpass, lowpass, noise, normalise,
                 osc, place, resonate, samples, times)
from notes import freq


# ---- building blocks ---------------------------------------------------------------------------

def struck(f, n, tau, shape="sine", attack=0.002):
    """A tone that is hit and rings away: marimba-like for sine, brighter for triangle or square."""
    return osc(f, n, shape) * decay(n, tau, attack)


def bell(f, n, tau=0.4, brightness=2.0):
    """An FM bell: inharmonic partials that fade faster than the fundamental."""
    return fm(f, n / RATE, 3.5, brightness, index_decay=tau / 2) * decay(n, tau)


def sequence(n, step, parts):
    """Places each part (an array) `step` seconds after the previous one."""
    out = np.zeros(n)
    for i, part in enumerate(parts):
        place(out, part, samples(i * step))
    return out


def chime(n, notes, step, tau=0.3, voice=bell, last_tau=None):
    """Notes one after another as bells (or any struck voice); the last rings longer."""
    parts = []
    for i, note in enumerate(notes):
        ring = last_tau if (last_tau and i == len(notes) - 1) else tau
        parts.append(voice(freq(note), n, ring) if voice is bell else struck(freq(note), n, ring, voice))
    return sequence(n, step, parts)


def pop(n, start, end, tau=0.05):
    """A bubble-like pop: a quick sine glide."""
    m = min(n, samples(tau * 4))
    out = np.zeros(n)
    out[:m] = osc(glide(start, end, m), m) * decay(m, tau, 0.001)
    return out


def tick(rng, n, centre, tau=0.01, tone=None):
    """A tap or click: a burst of band-limited noise with an optional pitched body."""
    m = min(n, samples(tau * 6))
    burst = bandpass(noise(m, rng), centre, centre) * decay(m, tau, 0.0005)
    if tone:
        burst += 0.7 * struck(tone, m, tau * 2)
    return fit(burst, n)


def thud(rng, n, f=90.0, tau=0.12, knock=1500.0):
    """Something set down: a low falling body and a short knock on top."""
    body = osc(glide(f * 1.6, f, n, 0.3), n) * decay(n, tau, 0.001)
    return body + 0.35 * tick(rng, n, knock, 0.006)


def whoosh(rng, n, low, high, rising=True, width=0.6):
    """Air moving past: noise whose colour slides from low to high (or back), swelling in the middle."""
    x = noise(n, rng, "pink")
    dark, bright = bandpass(x, low, low * width * 2), bandpass(x, high, high * width)
    w = np.linspace(0, 1, n) if rising else np.linspace(1, 0, n)
    env = np.sin(np.pi * np.linspace(0, 1, n)) ** 1.5
    return (dark * (1 - w) + bright * w) * env


def sweep(n, start, end, shape="triangle", curve=1.0):
    """A pitched slide up or down (interface in and out, magic)."""
    return osc(glide(start, end, n, curve), n, shape) * adsr(n, 0.01, 0.05, 0.7, n / RATE * 0.5)


def sparkle(rng, n, count, low=2000.0, high=6000.0, tau=0.08, spread=None):
    """Glittering high bell tones scattered in time."""
    out = np.zeros(n)
    spread = spread or n / RATE * 0.7
    for _ in range(count):
        at = samples(rng.uniform(0, spread))
        m = samples(tau * 5)
        place(out, bell(rng.uniform(low, high), m, tau, 1.2) * rng.uniform(0.4, 1.0), at)
    return out


def crackle(rng, n, density, centre=3000.0, tau=0.004, env=None):
    """Dry crackling: many tiny random clicks (fire, breaking fibres, fireworks' stars)."""
    clicks = np.zeros(n)
    count = int(density * n / RATE)
    where = rng.integers(0, n, count)
    clicks[where] = rng.uniform(-1, 1, count)
    m = samples(tau * 6)
    grain = decay(m, tau, 0.0002)
    out = np.convolve(clicks, grain)[:n]
    out = bandpass(out, centre, centre * 1.2)
    return out * (env if env is not None else 1.0)


def bubbles(rng, n, count, low=300.0, high=900.0, spread=None):
    """Boiling or washing: pops that rise in pitch, at random times."""
    out = np.zeros(n)
    spread = spread or n / RATE * 0.85
    for _ in range(count):
        f = rng.uniform(low, high)
        place(out, pop(samples(0.12), f, f * rng.uniform(1.6, 2.4), rng.uniform(0.02, 0.045)) * rng.uniform(0.4, 1.0),
              samples(rng.uniform(0, spread)))
    return out


def hiss(rng, n, centre=5000.0, flutter=18.0):
    """Sizzling: bright noise with a nervous, fluttering loudness."""
    x = highpass(noise(n, rng), centre, 2)
    am = lowpass(rng.standard_normal(n), flutter, 1)
    am = 0.5 + 0.5 * am / (np.max(np.abs(am)) + 1e-12)
    return x * am


def motor(rng, n, f, wobble=6.0, rise=None):
    """A small machine: a buzzing saw through a box, with a slow wobble; `rise` spins it up."""
    if rise:
        f = glide(f * rise, f, n, 0.35)
    buzz = osc(f, n, "saw") * (0.8 + 0.2 * np.sin(2 * np.pi * wobble * times(n)))
    return resonate(buzz, [(f * 4 if np.isscalar(f) else 400.0, 1.0), (900.0, 0.6), (2400.0, 0.3)], q=3) + \
        0.15 * bandpass(noise(n, rng), 1500, 2000)


def voice(n, pitch, formants, breath=0.08, rng=None, vibrato=(5.5, 0.015)):
    """An animal's voice: a buzzy source under a pitch contour, shaped by mouth resonances."""
    rate, depth = vibrato
    contour = pitch * (1 + depth * np.sin(2 * np.pi * rate * times(n)))
    source = osc(contour, n, harmonics=[1.0 / k ** 0.9 for k in range(1, 30)])
    if rng is not None and breath:
        source += breath * noise(n, rng)
    return resonate(source, formants, q=6)


def fanfare(n, chords, step, tau=0.35, shape="square"):
    """Brassy chord stabs: each entry of `chords` is a list of notes struck together."""
    parts = []
    for i, chord in enumerate(chords):
        ring = tau * (2.5 if i == len(chords) - 1 else 1.0)
        m = samples(ring * 4)
        stab = sum(osc(freq(note) * (1 + 0.003 * j), m, shape) for j, note in enumerate(chord)) * adsr(
            m, 0.01, 0.08, 0.6, ring * 2)
        parts.append(lowpass(stab, 3500, 1))
    return sequence(n, step, parts)


# ---- pets --------------------------------------------------------------------------------------

def meow(rng, n, base, size):
    """A cat: rises then falls, 'mi-aow'; big cats are lower and rounder."""
    m = int(n * 0.92)
    up, down = int(m * 0.4), m - int(m * 0.4)
    contour = np.concatenate([glide(base, base * 1.5, up, 0.6), glide(base * 1.5, base * 0.8, down, 1.4)])
    opening = np.concatenate([np.linspace(0.3, 1, up), np.linspace(1, 0.6, down)])
    f1 = 700 * size
    x = voice(m, contour, [(f1, 1.0), (1800 * size, 0.7), (3200 * size, 0.3)], 0.05, rng)
    x = x * (0.5 + 0.5 * opening) * adsr(m, 0.04, 0.1, 0.8, m / RATE * 0.35)
    return fit(x, n)


def bark(rng, n, base, count, size):
    """A dog: one to three short, hoarse barks; big dogs lower and longer."""
    out = np.zeros(n)
    length = samples(0.16 * size)
    gap = (n - length) / max(1, count) if count > 1 else 0
    for i in range(count):
        f0 = base * (1 - 0.06 * i)
        contour = glide(f0 * 1.25, f0 * 0.85, length, 0.7)
        b = voice(length, contour, [(600 / size ** 0.5, 1.0), (1400 / size ** 0.5, 0.8), (2600, 0.3)], 0.35, rng,
                  vibrato=(30.0, 0.02))
        place(out, b * adsr(length, 0.008, 0.05, 0.6, 0.07 * size), int(i * min(gap, samples(0.32))))
    return out


# ---- the recipes -------------------------------------------------------------------------------

def _paint_machine(rng, n):
    churn = motor(rng, n, 82.0, 3.0) * adsr(n, 0.15, 0.1, 0.9, 0.35)
    slosh = lowpass(noise(n, rng, "brown"), 500) * (0.5 + 0.5 * np.sin(2 * np.pi * 2.2 * times(n))) ** 2
    return churn + 0.8 * slosh + 0.3 * bubbles(rng, n, 10, 250, 600)


def _paint_machine_start(rng, n):
    return motor(rng, n, 82.0, 3.0, rise=0.4) * adsr(n, 0.05, 0.1, 0.9, 0.2) + 0.4 * tick(rng, n, 2500, 0.01)


def _breaking(rng, n, body_f):
    """A crack and a fall of pieces: for wood, and for a ruined dish."""
    snap = tick(rng, n, 2200, 0.02) + 0.8 * thud(rng, n, body_f, 0.15)
    env = decay(n, 0.25)
    pieces = crackle(rng, n, 160, 2500, 0.003, env) * 2
    sad = 0.25 * sweep(n, 330, 180, "square", 0.8) * decay(n, 0.35)
    return snap + pieces + sad


def _bake(rng, n, key):
    warm = 0.25 * lowpass(noise(n, rng, "pink"), 900) * adsr(n, 0.1, 0.1, 0.8, 0.3)
    ding = chime(n, [key], 0.0, 0.35)
    return warm + np.roll(ding, samples(0.12)) * 0.9


def _boil(rng, n):
    return bubbles(rng, n, 18, 280, 800) + 0.1 * lowpass(noise(n, rng, "brown"), 300) * adsr(n, 0.05, 0.1, 0.8, 0.2)


def _chopping(rng, n):
    chops = [thud(rng, samples(0.3), 140, 0.05, 3200) + 0.5 * tick(rng, samples(0.3), 4500, 0.005)
             for _ in range(4)]
    return sequence(n, 0.42, chops)


def _put_dish(rng, n, f):
    """Ceramic on a table: a knock and a short glassy ring."""
    return thud(rng, n, 120, 0.05, 2000) * 0.7 + 0.35 * bell(f, n, 0.12, 1.0)


def _squirt(rng, n):
    m = int(n * 0.7)
    x = bandpass(noise(m, rng), 1200, 1500) * adsr(m, 0.02, 0.05, 0.7, 0.2)
    return fit(x * 0.8 + 0.5 * fit(pop(m, 300, 900, 0.08), m), n)


def _rustle(rng, n, centre):
    grains = crackle(rng, n, 900, centre, 0.002, adsr(n, 0.03, 0.05, 0.8, n / RATE * 0.5))
    return grains + 0.3 * highpass(noise(n, rng), centre) * adsr(n, 0.03, 0.05, 0.5, n / RATE * 0.5)


def _flower(rng, n):
    return struck(freq("G5"), n, 0.12, "triangle") * 0.6 + sparkle(rng, n, 4, 3000, 6000, 0.05, 0.15) * 0.5 + \
        0.3 * thud(rng, n, 180, 0.04)


def _reveal(rng, n, notes, step, count):
    """The pet reveal's moments: a rising chime over glitter."""
    return chime(n, notes, step, 0.4, last_tau=0.6) + 0.35 * sparkle(rng, n, count)


def _coin(rng, n):
    return chime(n, ["B5", "E6"], 0.07, 0.18, last_tau=0.3) + 0.3 * tick(rng, n, 5000, 0.01)


def _tap(rng, n, f, tau):
    return struck(f, n, tau, "triangle") + 0.4 * tick(rng, n, f * 3, 0.004)


def _combo(step):
    notes = ["C5", "E5", "G5", "C6", "E6"]

    def recipe(rng, n):
        top = notes[step]
        tail = [top, freq(top) * 1.5]
        return chime(n, [tail[0]], 0, 0.25) + 0.7 * np.roll(struck(tail[1], n, 0.2, "triangle"), samples(0.07)) + \
            0.2 * sparkle(rng, n, 2 + step, 3000, 7000, 0.05, 0.2)
    return recipe


def _fireworks(rng, n):
    launch = samples(0.9)
    whistle = fit(osc(glide(500, 2200, launch, 0.8), launch) * adsr(launch, 0.05, 0.1, 0.6, 0.2) * 0.4, n)
    whistle += fit(0.3 * highpass(noise(launch, rng), 3000) * adsr(launch, 0.05, 0.1, 0.5, 0.3), n)
    bang = np.roll(thud(rng, n, 55, 0.3, 800) * 1.2 + 0.6 * lowpass(noise(n, rng), 2000) * decay(n, 0.12), launch)
    bang[:launch] = 0
    stars = crackle(rng, n, 400, 4000, 0.003, np.concatenate([np.zeros(launch + samples(0.15)),
                                                              decay(n - launch - samples(0.15), 0.5)]))
    return whistle + bang + 1.5 * stars


def _feed(rng, n):
    crunch = [crackle(rng, samples(0.16), 1500, 1800, 0.003, adsr(samples(0.16), 0.005, 0.03, 0.6, 0.1))
              + 0.4 * thud(rng, samples(0.16), 160, 0.03) for _ in range(4)]
    return sequence(n, 0.3, crunch) * 1.5


def _wash(rng, n):
    water = bandpass(noise(n, rng, "pink"), 1800, 3000) * adsr(n, 0.15, 0.2, 0.7, 0.5)
    water *= 0.7 + 0.3 * lowpass(rng.standard_normal(n), 8, 1) / 0.05
    return 0.5 * np.clip(water, -1, 1) + bubbles(rng, n, 22, 500, 1500)


def _summon(rng, n):
    rise = sweep(n, 200, 1200, "triangle", 1.5) * 0.4
    glitter = sparkle(rng, n, 24, 2500, 7000, 0.1, n / RATE * 0.8)
    arrive = np.roll(chime(n, ["C5", "E5", "G5", "C6"], 0.08, 0.35, last_tau=0.8), samples(1.2))
    arrive[: samples(1.2)] = 0
    return rise + 0.5 * glitter + arrive


def _popup(opening):
    def recipe(rng, n):
        lo, hi = (300, 900) if opening else (800, 280)
        return 0.8 * pop(n, lo, hi, 0.07) + 0.4 * whoosh(rng, n, 800, 3000, opening)
    return recipe


def _levelup(rng, n):
    run = chime(n, ["C5", "E5", "G5", "C6", "E6", "G6"], 0.09, 0.25)
    hits = np.roll(fanfare(n, [["C5", "E5", "G5"], ["C5", "F5", "A5"], ["D5", "G5", "B5"], ["E5", "G5", "C6"]], 0.22),
                   samples(0.55))
    hits[: samples(0.55)] = 0
    return 0.6 * run + 0.5 * hits + 0.3 * sparkle(rng, n, 20, 3000, 8000, 0.1, 2.0)


def _shutter(rng, n, bright):
    first = tick(rng, n, 3500 if bright else 2500, 0.008) + 0.5 * thud(rng, n, 300, 0.02, 4000)
    second = np.roll(tick(rng, n, 3000 if bright else 2000, 0.012) * 0.8, samples(0.09 if bright else 0.12))
    return first + second + 0.15 * highpass(noise(n, rng), 6000) * decay(n, 0.03)


RECIPES = {
    "Sounds/Chapter01/paint_machine": (_paint_machine, -4),
    "Sounds/Chapter01/paint_machine_start": (_paint_machine_start, -4),
    "Sounds/Chapter01/wood_broken": (lambda rng, n: _breaking(rng, n, 110), -3),
    "Sounds/Chapter02/bake": (lambda rng, n: _bake(rng, n, "A5"), -5),
    "Sounds/Chapter02/bake_broken": (lambda rng, n: _breaking(rng, n, 90) + 0.6 * hiss(rng, n) * decay(n, 0.4), -3),
    "Sounds/Chapter02/boil": (_boil, -5),
    "Sounds/Chapter02/boil_broken": (lambda rng, n: _boil(rng, n) + _breaking(rng, n, 80) * 0.7, -3),
    "Sounds/Chapter02/put_bowl": (lambda rng, n: _put_dish(rng, n, 1900), -6),
    "Sounds/Chapter04/bake": (lambda rng, n: _bake(rng, n, "C6") + 0.2 * sparkle(rng, n, 3, 4000, 7000, 0.05, 0.3), -5),
    "Sounds/Chapter04/bake_broken": (lambda rng, n: _breaking(rng, n, 100) + 0.5 * hiss(rng, n, 4000) * decay(n, 0.3), -3),
    "Sounds/Chapter06/chopping_4times": (_chopping, -4),
    "Sounds/Chapter03/put_flowerpot": (lambda rng, n: thud(rng, n, 100, 0.09, 900) + 0.3 * crackle(rng, n, 600, 2000, 0.002, decay(n, 0.08)), -5),
    "Sounds/Chapter03/put_grass": (lambda rng, n: _rustle(rng, n, 4000), -7),
    "Sounds/Chapter03/put_smallflower": (_flower, -6),
    "Sounds/Chapter03/wrapping_paper": (lambda rng, n: _rustle(rng, n, 2500) * 1.3, -6),
    "Sounds/Chapter05/put_dish": (lambda rng, n: _put_dish(rng, n, 2300), -6),
    "Sounds/Chapter05/put_garnish": (lambda rng, n: _rustle(rng, n, 5000) * 0.6 + 0.5 * pop(n, 600, 1200, 0.04), -7),
    "Sounds/Chapter05/put_main": (lambda rng, n: thud(rng, n, 85, 0.12, 1200) + 0.12 * hiss(rng, n) * decay(n, 0.2), -5),
    "Sounds/Chapter05/put_source": (lambda rng, n: _squirt(rng, n), -6),
    "Sounds/born_check": (lambda rng, n: _reveal(rng, n, ["E5", "G5", "B5"], 0.1, 6), -4),
    "Sounds/born_like": (lambda rng, n: _reveal(rng, n, ["G5", "B5", "D6", "G6"], 0.08, 10) + 0.3 * pop(n, 400, 900), -4),
    "Sounds/born_score": (lambda rng, n: _reveal(rng, n, ["C5", "G5", "C6"], 0.12, 8), -4),
    "Sounds/button_buy": (_coin, -4),
    "Sounds/click_come": (lambda rng, n: _tap(rng, n, freq("E6"), 0.05) + 0.6 * np.roll(_tap(rng, n, freq("A6"), 0.05), samples(0.06)), -6),
    "Sounds/click_common": (lambda rng, n: _tap(rng, n, freq("C6"), 0.04), -6),
    "Sounds/click_tap": (lambda rng, n: _tap(rng, n, freq("G5"), 0.03), -7),
    "Sounds/decoration_short": (lambda rng, n: chime(n, ["G5", "C6", "E6"], 0.06, 0.2) * 0.6 + sparkle(rng, n, 12), -5),
    "Sounds/dialogue_next": (lambda rng, n: 0.7 * pop(n, 500, 800, 0.04) + 0.3 * _tap(rng, n, freq("E6"), 0.03), -7),
    "Sounds/dialogue_text": (lambda rng, n: struck(freq("A5"), n, 0.015, "square") * adsr(n, 0.002, 0.01, 0.8, 0.03), -10),
    "Sounds/fireworks": (_fireworks, -1.5),
    "Sounds/get_icon": (lambda rng, n: chime(n, ["E6", "B6"], 0.06, 0.15, last_tau=0.25), -5),
    "Sounds/item_bowl_apply": (lambda rng, n: 0.6 * pop(n, 300, 700, 0.06) + chime(n, ["C6", "G6"], 0.08, 0.15), -5),
    "Sounds/item_bowl_start": (lambda rng, n: 0.5 * whoosh(rng, n, 600, 3000) + 0.5 * np.roll(chime(n, ["G5"], 0, 0.25), samples(0.3)), -5),
    "Sounds/item_icon_born": (lambda rng, n: pop(n, 400, 1100, 0.06) + 0.3 * sparkle(rng, n, 4, 3000, 6000, 0.04, 0.2), -6),
    "Sounds/loading_in": (lambda rng, n: whoosh(rng, n, 300, 2500, True) + 0.25 * sweep(n, 220, 660), -5),
    "Sounds/loading_out": (lambda rng, n: whoosh(rng, n, 300, 2500, False) + 0.25 * sweep(n, 660, 220), -5),
    "Sounds/manage_feed": (_feed, -4),
    "Sounds/manage_wash": (_wash, -4),
    "Sounds/mission_check": (lambda rng, n: chime(n, ["C6", "G6"], 0.1, 0.15, last_tau=0.3) + 0.3 * tick(rng, n, 3000, 0.01), -5),
    "Sounds/pet_summon": (_summon, -3),
    "Sounds/popup_closed": (_popup(False), -6),
    "Sounds/popup_open": (_popup(True), -6),
    "Sounds/popup_specialsale": (lambda rng, n: fanfare(n, [["G4", "C5", "E5"], ["G4", "C5", "E5"], ["A4", "D5", "F5"], ["C5", "E5", "G5", "C6"]], 0.15) + 0.3 * sparkle(rng, n, 14), -3),
    "Sounds/present_open": (lambda rng, n: _rustle(rng, n, 3000) * 0.5 * decay(n, 0.3) + np.roll(chime(n, ["C6", "E6", "G6", "C7"], 0.06, 0.2, last_tau=0.5), samples(0.25)) + 0.3 * sparkle(rng, n, 10), -4),
    "Sounds/speechbubble_appear": (lambda rng, n: pop(n, 350, 900, 0.05), -7),
    "Sounds/speechbubble_get": (lambda rng, n: pop(n, 900, 500, 0.04) + 0.4 * _tap(rng, n, freq("A6"), 0.04), -7),
    "Sounds/star_get": (lambda rng, n: chime(n, ["E6", "G6", "C7"], 0.07, 0.25, last_tau=0.45) + 0.3 * sparkle(rng, n, 8), -4),
    "Sounds/star_start": (lambda rng, n: 0.5 * whoosh(rng, n, 1000, 5000) + 0.4 * sweep(n, 500, 1500, "sine", 0.8), -5),
    "Sounds/star_use": (lambda rng, n: 0.4 * sweep(n, 1500, 600, "sine") + sparkle(rng, n, 10, 3000, 8000, 0.06, 0.4), -5),
    "Sounds/bell_done_short": (lambda rng, n: bell(freq("E6"), n, 0.35, 1.5) + 0.4 * bell(freq("E6") * 2.01, n, 0.2, 0.8), -4),
    "Sounds/tap_common": (lambda rng, n: _tap(rng, n, freq("D6"), 0.025), -8),
    "Sounds/tap_common_done": (lambda rng, n: chime(n, ["D6", "A6"], 0.05, 0.1, voice="triangle"), -6),
    "Sounds/tap_trash": (lambda rng, n: thud(rng, n, 130, 0.05, 1200) + 0.5 * crackle(rng, n, 800, 2000, 0.002, decay(n, 0.06)) + 0.2 * sweep(n, 400, 200, "square"), -6),
    "Sounds/ui_in": (lambda rng, n: 0.5 * sweep(n, 400, 900, "triangle") + 0.5 * whoosh(rng, n, 600, 3000, True), -7),
    "Sounds/ui_out": (lambda rng, n: 0.5 * sweep(n, 900, 400, "triangle") + 0.5 * whoosh(rng, n, 600, 3000, False), -7),
    "Sounds/upgrade_item": (lambda rng, n: chime(n, ["C5", "E5", "G5", "C6"], 0.07, 0.2, voice="triangle") + 0.6 * np.roll(bell(freq("C6"), n, 0.4), samples(0.3)) + 0.3 * sparkle(rng, n, 10), -4),
    "Sounds/user_levelup_test": (_levelup, -2),
    "Sounds/camera_Android": (lambda rng, n: _shutter(rng, n, False), -4),
    "Sounds/camera_iOS": (lambda rng, n: _shutter(rng, n, True), -4),
}

for _i in range(5):
    RECIPES[f"Sounds/comboSounds/combo_{_i}"] = (_combo(_i), -5 + _i * 0.5)

for _i, _size in enumerate((1.0, 1.12, 1.25)):
    # A meow is long and full, so it sits lower than the barks to sound as loud.
    RECIPES[f"Sounds/cat_small_0{_i + 1}"] = ((lambda s: lambda rng, n: meow(rng, n, 620 / s, 1.15))(_size), -9)
    RECIPES[f"Sounds/cat_big_0{_i + 1}"] = ((lambda s: lambda rng, n: meow(rng, n, 420 / s, 0.9))(_size), -8)
    RECIPES[f"Sounds/dog_small_0{_i + 1}"] = ((lambda c: lambda rng, n: bark(rng, n, 520, c, 0.8))(_i + 1), -5)
    RECIPES[f"Sounds/dog_big_0{_i + 1}"] = ((lambda c: lambda rng, n: bark(rng, n, 210, c, 1.3))(_i + 1), -4)


def render(name, seconds, rng):
    """The effect `name`, exactly `seconds` long, mono, with the recipe's peak level."""
    recipe, level = RECIPES[name]
    n = samples(seconds)
    x = fit(np.asarray(recipe(rng, n), dtype=float), n)
    x = fade(x, 0.0005, min(0.012, seconds / 4))
    return normalise(x, level)
