#!/usr/bin/python3
"""Makes every sound the game plays: effects as 16-bit mono WAV, music as Ogg Vorbis, one file per
clip of resources/Meta/Audio.json, each exactly the table's length, into --out (the build tree).

  generate.py --table resources/Meta/Audio.json --out build/sound [--jobs N]

Deterministic: each clip's noise is seeded from its name and the Ogg streams get a fixed serial, so
the same source gives the same bytes. Writes <out>/clips.tsv (name, file, seconds, peak dBFS) last.
"""
import argparse
import json
import os
import shutil
import subprocess
import sys
import time
import wave
import zlib
from concurrent.futures import ProcessPoolExecutor
from pathlib import Path

import numpy as np

sys.path.insert(0, str(Path(__file__).resolve().parent))

import effects  # noqa: E402
import music  # noqa: E402
from kit import RATE, to_int16  # noqa: E402

VORBIS_QUALITY = "4"


def seed_of(name):
    return zlib.crc32(name.encode())


def write_wav(path, pcm, channels):
    with wave.open(str(path), "wb") as out:
        out.setnchannels(channels)
        out.setsampwidth(2)
        out.setframerate(RATE)
        out.writeframes(pcm.tobytes())


def make(job):
    name, seconds, out = job
    target = Path(out) / name
    target.parent.mkdir(parents=True, exist_ok=True)
    if name in music.TRACKS:
        x = music.TRACKS[name][0](seconds)
        raw = target.with_suffix(".tmp.wav")
        write_wav(raw, to_int16(x), 2)
        final = target.with_suffix(".ogg")
        # A fixed stream serial (oggenc picks a random one otherwise) keeps the file the same each run.
        subprocess.run(["oggenc", "-Q", "-q", VORBIS_QUALITY, "-s", str(seed_of(name) & 0x7FFFFFFF),
                        "-o", str(final), str(raw)], check=True)
        raw.unlink()
    else:
        x = effects.render(name, seconds, np.random.default_rng(seed_of(name)))
        final = target.with_suffix(".wav")
        write_wav(final, to_int16(x), 1)
    peak = 20 * np.log10(max(1e-9, float(np.max(np.abs(x)))))
    return name, str(final.relative_to(out)), len(x) / RATE, peak


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--table", required=True, help="resources/Meta/Audio.json")
    parser.add_argument("--out", required=True)
    parser.add_argument("--jobs", type=int, default=os.cpu_count())
    args = parser.parse_args()

    clips = json.loads(Path(args.table).read_text())["clips"]
    made_by = set(effects.RECIPES) | set(music.TRACKS)
    unknown = sorted(set(clips) - made_by)
    unused = sorted(made_by - set(clips))
    if unknown or unused:
        for name in unknown:
            print(f"sound: {name} is in the table but has no recipe", file=sys.stderr)
        for name in unused:
            print(f"sound: {name} has a recipe but is not in the table", file=sys.stderr)
        return 1

    started = time.monotonic()
    out = Path(args.out)
    out.mkdir(parents=True, exist_ok=True)
    # Nothing of an earlier run stays (a clip taken out of the table leaves no file behind).
    shutil.rmtree(out / "Sounds", ignore_errors=True)
    (out / "clips.tsv").unlink(missing_ok=True)
    # Longest first, so the music does not wait behind the taps.
    jobs = sorted(((name, float(seconds), str(out)) for name, seconds in clips.items()),
                  key=lambda job: -job[1] * (4 if job[0] in music.TRACKS else 1))
    with ProcessPoolExecutor(max_workers=max(1, args.jobs)) as pool:
        rows = sorted(pool.map(make, jobs))
    with open(out / "clips.tsv", "w") as index:
        index.write("name\tfile\tseconds\tpeak_dbfs\n")
        for name, file, seconds, peak in rows:
            index.write(f"{name}\t{file}\t{seconds:.3f}\t{peak:.2f}\n")
    print(f"sound: {len(rows)} clips in {time.monotonic() - started:.1f} s on {args.jobs} processes")
    return 0


if __name__ == "__main__":
    sys.exit(main())
