"""Note names ("C4", "F#5", "Bb3") as MIDI numbers and frequencies (A4 = 440 Hz), and chord names."""
import re

_STEPS = {"C": 0, "D": 2, "E": 4, "F": 5, "G": 7, "A": 9, "B": 11}
_NOTE = re.compile(r"^([A-G])([#b]?)(-?\d)$")

# Chord qualities as semitones above the root.
CHORDS = {"": (0, 4, 7), "m": (0, 3, 7), "7": (0, 4, 7, 10), "maj7": (0, 4, 7, 11), "m7": (0, 3, 7, 10),
          "sus4": (0, 5, 7), "dim": (0, 3, 6), "add9": (0, 4, 7, 14), "6": (0, 4, 7, 9)}
_CHORD = re.compile(r"^([A-G][#b]?)(.*)$")


def midi(name):
    if isinstance(name, (int, float)):
        return name
    match = _NOTE.match(name)
    if not match:
        raise ValueError(f"not a note: {name!r}")
    letter, accidental, octave = match.groups()
    return 12 * (int(octave) + 1) + _STEPS[letter] + {"#": 1, "b": -1, "": 0}[accidental]


def freq(name):
    """Hz of a note name, a MIDI number, or a frequency given as a float above 127."""
    if isinstance(name, float) and name > 127:
        return name
    return 440.0 * 2 ** ((midi(name) - 69) / 12)


def chord(name, octave=4):
    """MIDI numbers of a chord such as "Am7" with its root in `octave`."""
    match = _CHORD.match(name)
    if not match or match.group(2) not in CHORDS:
        raise ValueError(f"not a chord: {name!r}")
    root = midi(match.group(1) + str(octave))
    return [root + step for step in CHORDS[match.group(2)]]
