"""A small sequencer: note tables and drum patterns placed on a beat grid, rendered per part, panned,
mixed, put in a room and finished as a seamless loop or as a stinger that dies away.

Note tables are strings of "note:beats" ("E5:1 G5:.5 -:.5", "-" a rest, "C4+E4+G4:2" a chord). Drum
patterns give one character per step (sixteenth notes unless the part says otherwise): a letter of
instruments.DRUMS strikes, "." rests; an upper-case letter is an accent.
"""
import numpy as np

import instruments
from kit import fade, fit, normalise, pan, place, reverb, samples
from notes import chord, freq

TAIL_SECONDS = 3.0


def parse(table):
    """[(beat, [frequencies], beats)] of a note table, and its length in beats."""
    events, at = [], 0.0
    for token in table.split():
        name, _, length = token.partition(":")
        beats = float(length) if length else 1.0
        if name != "-":
            # "x" marks a beat whose notes come from elsewhere (a chord's rhythm)
            events.append((at, [] if name == "x" else [freq(part) for part in name.split("+")], beats))
        at += beats
    return events, at


class Song:
    def __init__(self, seconds, bars, beats_per_bar=4, swing=0.0, seed=1):
        self.seconds = seconds
        self.bars = bars
        self.beats_per_bar = beats_per_bar
        self.beat = seconds / (bars * beats_per_bar)  # tempo fitted to the exact length
        self.swing = swing
        self.rng = np.random.default_rng(seed)
        self.parts = []  # (instrument, [(beat, freqs, beats, velocity)], pan, gain)
        self._cache = {}

    @property
    def total_beats(self):
        return self.bars * self.beats_per_bar

    def _time(self, beat):
        """Seconds of a beat position; swing delays every off eighth."""
        whole, frac = divmod(beat, 1.0)
        if self.swing and abs(frac - 0.5) < 1e-6:
            frac += self.swing / 2
        return (whole + frac) * self.beat

    def notes(self, instrument, table, start_bar=0, repeat=1, pan_at=0.0, gain=1.0, velocity=1.0, octave=0):
        """A note table from start_bar, `repeat` times in a row; returns the bar after it."""
        events, length = parse(table)
        base = start_bar * self.beats_per_bar
        placed = []
        for r in range(repeat):
            for beat, freqs, beats in events:
                placed.append((base + r * length + beat, [f * 2 ** octave for f in freqs], beats, velocity))
        self.parts.append((instrument, placed, pan_at, gain))
        return start_bar + int(round(repeat * length / self.beats_per_bar))

    def chords(self, instrument, progression, rhythm, start_bar=0, octave=4, pan_at=0.0, gain=1.0, voicing=None):
        """One chord name a bar ("Am7", "-" for silence), struck on the rhythm's note table (its notes
        are ignored, its lengths kept) or, with `voicing`, as the chord's tones by index ("0 1 2 1")."""
        events, length = parse(rhythm)
        placed = []
        for i, name in enumerate(progression.split()):
            if name == "-":
                continue
            tones = chord(name, octave)
            bar = (start_bar + i) * self.beats_per_bar
            if voicing:
                for j, (beat, _, beats) in enumerate(events):
                    index = int(voicing.split()[j % len(voicing.split())])
                    note = tones[index % len(tones)] + 12 * (index // len(tones))
                    placed.append((bar + beat, [freq(note)], beats, 1.0))
            else:
                for beat, _, beats in events:
                    placed.append((bar + beat, [freq(t) for t in tones], beats, 1.0))
        self.parts.append((instrument, placed, pan_at, gain))

    def bassline(self, progression, pattern, start_bar=0, octave=2, gain=1.0, instrument=instruments.bass):
        """Roots under a progression, one chord a bar; pattern tokens "step:beats" where step is 0 (root),
        3 (the chord's third), 5 (fifth), 8 (octave) or "-" (rest)."""
        placed = []
        for i, name in enumerate(progression.split()):
            if name == "-":
                continue
            tones = chord(name, octave)
            at = (start_bar + i) * self.beats_per_bar
            for token in pattern.split():
                step, _, length = token.partition(":")
                if step != "-":
                    note = tones[0] + {"0": 0, "3": tones[1] - tones[0], "5": 7, "8": 12}[step]
                    placed.append((at, [freq(note)], float(length), 1.0))
                at += float(length)
        self.parts.append((instrument, placed, 0.0, gain))

    def drums(self, pattern, start_bar=0, bars=1, steps_per_beat=4, gain=1.0, pans=None):
        """Drum lines ("k...k...", "....s...") repeated over `bars` bars from start_bar."""
        pans = pans or {"h": 0.3, "o": 0.3, "x": -0.35, "r": -0.2, "t": 0.15}
        lines = pattern.split()
        for line in lines:
            step_beats = 1.0 / steps_per_beat
            per_bar = len(line) * step_beats
            hits = {}
            for b in range(int(round(bars * self.beats_per_bar / per_bar))):
                for i, ch in enumerate(line):
                    if ch == ".":
                        continue
                    at = start_bar * self.beats_per_bar + b * per_bar + i * step_beats
                    hits.setdefault(ch.lower(), []).append((at, [0.0], step_beats, 1.0 if ch.isupper() else 0.7))
            for ch, placed in hits.items():
                self.parts.append((instruments.DRUMS[ch], placed, pans.get(ch, 0.0), gain))

    def at_seconds(self, instrument, items, pan_at=0.0, gain=1.0):
        """Free events for stingers: (seconds, note or [notes], seconds held, velocity)."""
        placed = []
        for at, names, held, vel in items:
            names = names if isinstance(names, list) else [names]
            placed.append((at / self.beat, [freq(x) if not isinstance(x, float) else x for x in names], held / self.beat, vel))
        self.parts.append((instrument, placed, pan_at, gain))

    def _voice(self, instrument, f, seconds):
        key = (instrument.__name__, round(f, 3), round(seconds, 4))
        if key not in self._cache:
            self._cache[key] = instrument(f, seconds, self.rng)
        return self._cache[key]

    def render(self, loop, room=1.4, wet=0.18, peak_db=-3.0):
        n = samples(self.seconds)
        mix = np.zeros((n + samples(TAIL_SECONDS), 2))
        for instrument, placed, pan_at, gain in self.parts:
            line = np.zeros(len(mix))
            for beat, freqs, beats, velocity in placed:
                if beat >= self.total_beats - 1e-9:
                    continue
                start = samples(self._time(beat))
                held = beats * self.beat
                for f in freqs:
                    place(line, self._voice(instrument, f, held) * velocity, start)
            left, right = pan(np.ones(1), pan_at)[0] * gain
            mix[:, 0] += line * left
            mix[:, 1] += line * right
        if loop:
            # What rings past the end sounds over the start, as it will when the track goes round.
            body = mix[:n].copy()
            tail = mix[n:]
            body[: len(tail)] += tail[: n]
            out = reverb(body, self.rng, room, wet, circular=True)
        else:
            out = reverb(mix, self.rng, room, wet)[:n]
            out = fade(out, 0.002, min(0.4, self.seconds / 5))
        return normalise(fit(out, n), peak_db)
