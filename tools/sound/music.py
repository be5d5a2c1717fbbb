"""The nine music tracks, written as note tables for the sequencer.

Loops (the opening, the lobby, the two stage tunes, the upgrade screen) fit a whole number of bars into
their exact length and wrap their tails and room onto their starts; stingers (the start, the bonus
start, the clear, the game over) ring out and end in silence.
"""
import instruments as ins
from sequencer import Song

EIGHTHS = " ".join(["x:.5"] * 8)
OFFBEATS = "-:.5 x:.5 -:.5 x:.5 -:.5 x:.5 -:.5 x:.5"
HALVES = "x:2 x:2"
WHOLE = "x:4"


def opening(seconds):
    """A storybook waltzing in: a music box over a warm pad, a plucked bass joining halfway."""
    song = Song(seconds, 16, seed=11)
    a = "F C Dm Bb F Gm C C"
    b = "Bb C Am Dm Gm C F C7"
    song.notes(ins.music_box,
               "C6:1 A5:1 F5:1 A5:1 G5:1.5 E5:.5 C5:2 D5:1 F5:1 A5:1 D6:1 C6:1.5 Bb5:.5 F5:2 "
               "A5:1 C6:1 F6:1.5 E6:.5 D6:1 Bb5:1 G5:2 E5:1 G5:1 C6:1 E6:1 D6:2 C6:2 "
               "D6:1 C6:1 Bb5:1 F5:1 E6:1 D6:1 C6:1 G5:1 C6:1.5 A5:.5 E5:2 F5:1 A5:1 D6:2 "
               "Bb5:1 D6:1 G6:1.5 F6:.5 E6:1 C6:1 G5:2 A5:1 C6:1 F6:2 E6:1 C6:1 Bb5:1 G5:1",
               pan_at=0.15, gain=0.55)
    song.chords(ins.pad, a + " " + b, WHOLE, octave=3, pan_at=-0.1, gain=0.22)
    song.bassline(b, "0:1 -:1 5:1 -:1", start_bar=8, gain=0.45, instrument=ins.pluck)
    song.drums("..x...x...x...x.", start_bar=8, bars=8, gain=0.25)
    return song.render(loop=True, room=2.0, wet=0.28)


def lobby(seconds):
    """Home: an easy, sunny marimba tune with soft keys on the off-beats and a light shuffle."""
    song = Song(seconds, 40, seed=12)
    intro, a, b, outro = "C Am F G", "C Am F G C Am Dm G", "F G Em Am Dm G C C7", "F Dm G G"
    progression = " ".join([intro, a, a, b, a, outro])
    tune_a = ("E5:.5 G5:.5 C6:1 B5:.5 A5:.5 G5:1 A5:.5 G5:.5 E5:1 C5:1 -:1 "
              "F5:.5 A5:.5 C6:1 A5:.5 G5:.5 F5:1 G5:1.5 F5:.5 E5:1 D5:1 "
              "E5:.5 G5:.5 C6:1 D6:.5 C6:.5 B5:1 C6:.5 B5:.5 A5:1 E5:1 -:1 "
              "F5:.5 E5:.5 D5:1 A5:1 F5:1 G5:2 -:1 G4:.5 B4:.5")
    tune_b = ("A5:1 C6:1 A5:.5 G5:.5 F5:1 G5:1 B5:1 D6:1.5 -:.5 B5:1 G5:.5 E5:.5 G5:1 B5:1 "
              "C6:1.5 B5:.5 A5:2 F5:.5 A5:.5 D6:1 C6:.5 A5:.5 F5:1 G5:.5 A5:.5 B5:.5 D6:.5 G5:2 "
              "E6:1 D6:.5 C6:.5 G5:2 Bb5:1 G5:1 E5:1 -:1")
    bar = song.notes(ins.marimba, tune_a, start_bar=4, repeat=2, pan_at=0.1, gain=0.6)
    bar = song.notes(ins.marimba, tune_b, start_bar=bar, pan_at=0.1, gain=0.6)
    song.notes(ins.marimba, tune_a, start_bar=bar, pan_at=0.1, gain=0.6)
    song.notes(ins.glock, tune_a, start_bar=12, pan_at=-0.3, gain=0.12)  # the second time round, doubled
    song.chords(ins.keys, progression, OFFBEATS, octave=4, pan_at=-0.2, gain=0.16)
    song.bassline(progression, "0:1 -:.5 5:.5 8:1 5:1", gain=0.5)
    song.drums("x.x.x.x.x.x.x.x.", bars=40, gain=0.22)
    song.drums("k.......k..k.... ....r.......r...", start_bar=4, bars=36, gain=0.5)
    return song.render(loop=True, room=1.3, wet=0.16)


def chapter01(seconds):
    """A stage: a bouncy, busy G-major romp on plucked strings, four on the floor, a glockenspiel
    breakdown before the last round."""
    song = Song(seconds, 44, seed=13)
    intro, a, b, c = "G Em C D", "G Em C D G Em Am D", "C D Bm Em C D G G", "Em C G D Em C Am D"
    progression = " ".join([intro, a, b, a, c, a])
    tune_a = ("G5:.5 G5:.5 B5:.5 D6:.5 B5:.5 G5:.5 A5:1 B5:.5 B5:.5 G5:.5 E5:.5 G5:1 -:1 "
              "E5:.5 G5:.5 C6:.5 B5:.5 A5:.5 G5:.5 E5:1 F#5:.5 G5:.5 A5:.5 B5:.5 A5:1 D5:1 "
              "G5:.5 G5:.5 B5:.5 D6:.5 E6:.5 D6:.5 B5:1 G5:.5 A5:.5 B5:.5 G5:.5 E5:1 -:1 "
              "C6:.5 B5:.5 A5:.5 G5:.5 E5:.5 G5:.5 A5:1 D6:1 C6:.5 A5:.5 F#5:1 -:1")
    tune_b = ("E6:1 D6:.5 C6:.5 G5:1 E5:1 F#5:1 A5:.5 D6:.5 C6:1 A5:1 B5:1 F#5:.5 D5:.5 F#5:1 B5:1 "
              "G5:1.5 F#5:.5 E5:2 C6:.5 C6:.5 E6:.5 C6:.5 G5:1 E5:1 D6:.5 D6:.5 F#6:.5 D6:.5 A5:1 F#5:1 "
              "G5:.5 B5:.5 D6:.5 G6:.5 D6:.5 B5:.5 G5:1 G5:1 -:1 D5:.5 E5:.5 F#5:.5 A5:.5")
    for start, tune in ((4, tune_a), (12, tune_b), (20, tune_a), (36, tune_a)):
        song.notes(ins.pluck, tune, start_bar=start, pan_at=0.1, gain=0.5)
        song.notes(ins.lead, tune, start_bar=start, pan_at=-0.15, gain=0.1, octave=-1)
    song.chords(ins.glock, c, EIGHTHS, start_bar=28, octave=5, pan_at=0.25, gain=0.25, voicing="0 1 2 3 4 2 1 2")
    song.chords(ins.keys, progression, OFFBEATS, octave=4, pan_at=-0.25, gain=0.14)
    song.bassline(progression, "0:.5 8:.5 0:.5 8:.5 0:.5 8:.5 5:.5 8:.5", gain=0.42)
    song.drums("k...k...k...k... ....s.......s... ..h...h...h...h.", bars=28, gain=0.45)
    song.drums("....c.......c... x.x.x.x.x.x.x.x.", start_bar=28, bars=8, gain=0.4)
    song.drums("k...k...k...k... ....s.......s... ..h...h...h...o.", start_bar=36, bars=8, gain=0.45)
    return song.render(loop=True, room=1.1, wet=0.13)


def chapter02(seconds):
    """A stage: a swung kitchen shuffle in D, a square-wave tune with a marimba answer and claps."""
    song = Song(seconds, 46, swing=0.33, seed=14)
    intro, a, b, c, outro = "G A", "D Bm G A D Bm Em A", "G A F#m Bm G A D D", "Bm G D A Bm G Em A", "G A G A"
    progression = " ".join([intro, a, a, b, c, a, outro])
    tune_a = ("F#5:.5 A5:.5 D6:.5 A5:.5 F#5:1 A5:1 B5:.5 A5:.5 F#5:.5 D5:.5 F#5:2 "
              "G5:.5 B5:.5 D6:.5 B5:.5 G5:1 B5:1 A5:.5 G5:.5 F#5:.5 E5:.5 A5:2 "
              "D6:.5 C#6:.5 B5:.5 A5:.5 F#5:.5 A5:.5 D6:1 D6:1 B5:.5 F#5:.5 B5:2 "
              "G5:.5 F#5:.5 E5:.5 G5:.5 B5:1 E6:1 C#6:1 A5:1 E5:.5 F#5:.5 G5:.5 A5:.5")
    tune_b = ("B5:1.5 A5:.5 G5:1 D5:1 C#6:1.5 B5:.5 A5:1 E5:1 A5:1 F#5:.5 A5:.5 C#6:1 A5:1 B5:2 F#5:1 D5:1 "
              "G5:.5 A5:.5 B5:.5 D6:.5 G6:1 D6:1 E6:.5 D6:.5 C#6:.5 B5:.5 A5:2 F#6:1 E6:.5 D6:.5 A5:1 F#5:1 "
              "D6:2 -:2")
    for start, tune in ((2, tune_a), (10, tune_a), (18, tune_b), (34, tune_a)):
        song.notes(ins.lead, tune, start_bar=start, pan_at=0.05, gain=0.28)
    song.chords(ins.marimba, a, "-:2 x:.5 x:.5 x:1", start_bar=10, octave=5, pan_at=0.35, gain=0.3,
                voicing="2 1 0")
    song.chords(ins.marimba, c, EIGHTHS, start_bar=26, octave=4, pan_at=0.3, gain=0.4, voicing="0 2 1 2 3 2 1 2")
    song.chords(ins.keys, progression, "-:1 x:1 -:1 x:1", octave=4, pan_at=-0.25, gain=0.15)
    song.bassline(progression, "0:1 5:1 8:1 5:.5 3:.5", gain=0.48)
    song.drums("k.......k.k..... ....s.......s... h.h.h.h.h.h.h.h.", bars=46, gain=0.42)
    song.drums("....C.......C...", start_bar=26, bars=8, gain=0.35)
    return song.render(loop=True, room=1.2, wet=0.15)


def upgrade(seconds):
    """Tinkering at the bench: an unhurried electric piano in A minor, a bell tune, brushed time."""
    song = Song(seconds, 24, seed=15)
    a, b = "Am F C G Am F Dm E", "F G Em Am F G C E7"
    tune_a = ("E5:1.5 A5:.5 C6:2 A5:1.5 G5:.5 F5:2 E5:1.5 G5:.5 C6:1 D6:1 B5:3 -:1 "
              "C6:1.5 B5:.5 A5:1 E5:1 F5:1.5 A5:.5 C6:2 D6:1 C6:1 A5:1 F5:1 G#5:3 -:1")
    tune_b = ("A5:1 C6:1 F6:2 D6:1 B5:1 G5:2 G5:1 B5:1 E6:2 C6:1 A5:1 E5:2 "
              "F5:.5 A5:.5 C6:.5 F6:.5 E6:2 D6:.5 B5:.5 G5:.5 B5:.5 D6:2 E6:2 C6:2 B5:2 G#5:2")
    bar = song.notes(ins.glock, tune_a, pan_at=0.2, gain=0.32)
    bar = song.notes(ins.glock, tune_b, start_bar=bar, pan_at=0.2, gain=0.32)
    song.notes(ins.glock, tune_a, start_bar=bar, pan_at=0.2, gain=0.32)
    song.chords(ins.keys, " ".join([a, b, a]), HALVES, octave=4, pan_at=-0.15, gain=0.3)
    song.chords(ins.strings, b, WHOLE, start_bar=8, octave=3, gain=0.08)
    song.bassline(" ".join([a, b, a]), "0:1.5 5:.5 8:1 5:1", gain=0.45)
    song.drums("k.......k....... ........r....... x.xxx.xxx.xxx.xx", bars=24, gain=0.28)
    return song.render(loop=True, room=1.6, wet=0.22)


def start(seconds):
    """Ready, go: a snare roll under a rising brass call, then the downbeat with a cymbal."""
    song = Song(seconds, 1, seed=16)
    song.at_seconds(ins.snare, [(i * 0.06, "C4", 0.05, 0.2 + 0.6 * i / 16) for i in range(17)], gain=0.5)
    song.at_seconds(ins.brass, [(0.0, "G4", 0.3, 0.7), (0.34, "C5", 0.3, 0.8), (0.68, "E5", 0.3, 0.9),
                                (1.05, ["C4", "G4", "C5", "E5", "G5"], 0.9, 1.0)], gain=0.35)
    song.at_seconds(ins.glock, [(1.05 + i * 0.07, n, 0.1, 0.8) for i, n in enumerate(["C6", "E6", "G6", "C7"])],
                    pan_at=0.3, gain=0.3)
    song.at_seconds(ins.kick, [(1.05, "C4", 0.1, 1.0)], gain=0.9)
    song.at_seconds(ins.cymbal, [(1.05, "C4", 1.0, 1.0)], pan_at=-0.2, gain=0.35)
    return song.render(loop=False, room=1.2, wet=0.2)


def start_bonus(seconds):
    """The bonus round: the same call a third higher, faster and glittering, into a bigger downbeat."""
    song = Song(seconds, 1, seed=17)
    song.at_seconds(ins.swell, [(0.0, "C4", 1.0, 1.0)], gain=0.25)
    song.at_seconds(ins.glock, [(i * 0.06, n, 0.1, 0.7) for i, n in
                                enumerate(["E5", "G#5", "B5", "E6", "G#6", "B6", "E7", "B6", "G#6", "E6",
                                           "B5", "E6", "G#6", "B6", "E7", "G#7"])], pan_at=0.25, gain=0.25)
    song.at_seconds(ins.brass, [(0.0, "B4", 0.25, 0.7), (0.3, "E5", 0.25, 0.8), (0.6, "G#5", 0.25, 0.9),
                                (1.0, ["E4", "B4", "E5", "G#5", "B5"], 1.0, 1.0)], gain=0.35)
    song.at_seconds(ins.music_box, [(1.3 + i * 0.09, n, 0.1, 0.8) for i, n in
                                    enumerate(["B6", "G#6", "E6", "B6", "G#6", "E7"])], pan_at=-0.3, gain=0.3)
    song.at_seconds(ins.kick, [(1.0, "C4", 0.1, 1.0)], gain=0.9)
    song.at_seconds(ins.cymbal, [(1.0, "C4", 1.2, 1.0)], pan_at=-0.2, gain=0.4)
    return song.render(loop=False, room=1.4, wet=0.24)


def clear(seconds):
    """The stage is won: a brass fanfare, triplet pick-up to a big C, a glockenspiel run, a held chord."""
    song = Song(seconds, 4, seed=18)
    beat = 0.42
    song.at_seconds(ins.brass, [(0.0, "G4", 0.12, 0.8), (0.14, "G4", 0.12, 0.8), (0.28, "G4", 0.12, 0.8),
                                (0.42, "C5", 0.35, 1.0), (0.42 + beat, "E5", 0.35, 0.9), (0.42 + 2 * beat, "G5", 0.5, 1.0),
                                (0.42 + 3.5 * beat, ["F4", "A4", "C5", "F5"], 0.3, 0.9),
                                (0.42 + 4.5 * beat, ["G4", "B4", "D5", "G5"], 0.3, 0.9),
                                (0.42 + 5.5 * beat, ["C4", "E4", "G4", "C5", "E5"], 2.4, 1.0)], gain=0.33)
    song.at_seconds(ins.glock, [(0.42 + 5.5 * beat + i * 0.08, n, 0.15, 0.7) for i, n in
                                enumerate(["C6", "E6", "G6", "C7", "G6", "E6", "G6", "C7"])], pan_at=0.3, gain=0.28)
    song.at_seconds(ins.pad, [(0.42 + 5.5 * beat, ["C3", "G3", "E4"], 3.0, 1.0)], gain=0.2)
    song.at_seconds(ins.bass, [(0.42, "C2", 0.35, 1.0), (0.42 + 3.5 * beat, "F2", 0.3, 1.0),
                               (0.42 + 4.5 * beat, "G2", 0.3, 1.0), (0.42 + 5.5 * beat, "C2", 2.0, 1.0)], gain=0.5)
    song.at_seconds(ins.snare, [(0.42 + 3.5 * beat, "C4", 0.1, 0.8), (0.42 + 4.5 * beat, "C4", 0.1, 0.8)], gain=0.4)
    song.at_seconds(ins.kick, [(0.42, "C4", 0.1, 1.0), (0.42 + 5.5 * beat, "C4", 0.1, 1.0)], gain=0.8)
    song.at_seconds(ins.cymbal, [(0.42 + 5.5 * beat, "C4", 2.0, 1.0)], pan_at=-0.2, gain=0.35)
    return song.render(loop=False, room=1.6, wet=0.22)


def gameover(seconds):
    """Time is up: a droopy muted horn walks down, a sigh of strings, a small bump at the end."""
    song = Song(seconds, 2, seed=19)
    song.at_seconds(ins.slide_horn, [(0.1, "G4", 0.45, 0.9), (0.65, "F#4", 0.45, 0.85), (1.2, "F4", 0.45, 0.8),
                                     (1.75, "E4", 1.5, 0.85)], gain=0.45)
    song.at_seconds(ins.strings, [(0.1, ["C4", "E4"], 1.5, 0.7), (1.75, ["A3", "C4"], 1.9, 0.7)], pan_at=-0.2, gain=0.14)
    song.at_seconds(ins.bass, [(0.1, "C3", 1.5, 0.8), (1.75, "A2", 1.9, 0.8)], gain=0.45)
    song.at_seconds(ins.tom, [(3.75, 110.0, 0.1, 0.9), (3.95, 82.0, 0.1, 1.0)], gain=0.4)
    song.at_seconds(ins.music_box, [(3.95, "E5", 0.3, 0.5)], pan_at=0.3, gain=0.2)
    return song.render(loop=False, room=1.5, wet=0.2)


TRACKS = {
    "Sounds/BGM/bgm_opening": (opening, True),
    "Sounds/BGM/bgm_lobby01": (lobby, True),
    "Sounds/BGM/bgm_chapter01": (chapter01, True),
    "Sounds/BGM/bgm_chapter02": (chapter02, True),
    "Sounds/BGM/bgm_upgrade": (upgrade, True),
    "Sounds/BGM/bgm_start": (start, False),
    "Sounds/BGM/bgm_start_bonus": (start_bonus, False),
    "Sounds/BGM/bgm_clear": (clear, False),
    "Sounds/BGM/bgm_gameover": (gameover, False),
}
