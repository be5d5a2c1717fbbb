#!/usr/bin/python3
"""Draws every picture of the game and writes them with their manifest.

    /usr/bin/python3 tools/art/build.py --out DIR [--jobs N] [--only GROUP ...]

Every module in groups/ gives its jobs through pictures(); they are drawn in a process pool and written
as DIR/<group>/<name>.png beside DIR/manifest.json. The same source gives the same bytes, and a file is
rewritten only when its bytes change, so the build's timestamps stay still when nothing moved.
"""
from __future__ import annotations

import argparse
import importlib
import json
import multiprocessing
import os
import pkgutil
import sys
from pathlib import Path

HERE = Path(__file__).resolve().parent
sys.path.insert(0, str(HERE))

from kit.picture import MAX_SIDE, Picture, render, sha256  # noqa: E402

MANIFEST_VERSION = 1


class ArtError(Exception):
    pass


def group_modules() -> list[str]:
    import groups
    return sorted(m.name for m in pkgutil.iter_modules(groups.__path__) if not m.name.startswith("_"))


def collect(only: list[str] | None) -> list[Picture]:
    """Every job of every group module, in name order; `only` keeps the jobs of those groups."""
    jobs: list[Picture] = []
    for module_name in group_modules():
        module = importlib.import_module(f"groups.{module_name}")
        jobs.extend(module.pictures())
    if only:
        jobs = [j for j in jobs if j.group in only]
    return sorted(jobs, key=lambda j: j.name)


def check(jobs: list[Picture]) -> None:
    """Refuses a set the game could not read: twice-used names, aliases that hide a picture or point
    nowhere, crops of files nobody draws or outside them, pictures bigger than the limit."""
    problems: list[str] = []
    names: dict[str, Picture] = {}
    for job in jobs:
        if job.name in names:
            problems.append(f"{job.name}: named twice ({names[job.name].group} and {job.group})")
        names[job.name] = job
    drawn = {job.path: job for job in jobs if job.draw is not None}
    files: dict[str, str] = {}
    for job in jobs:
        w, h = job.size
        if not (0 < w <= MAX_SIDE and 0 < h <= MAX_SIDE):
            problems.append(f"{job.name}: size {w}x{h} is not within 1..{MAX_SIDE} a side")
        if job.draw is not None:
            if job.rect is not None:
                problems.append(f"{job.name}: a drawn picture is its whole file; crops have no draw")
            if job.path in files:
                problems.append(f"{job.name}: file {job.path} is drawn by {files[job.path]} too")
            files[job.path] = job.name
        else:
            owner = drawn.get(job.path)
            if owner is None or job.rect is None:
                problems.append(f"{job.name}: a crop needs a rect and a file another picture draws ({job.path})")
            else:
                x, y, rw, rh = job.rect
                fw, fh = owner.size
                if x < 0 or y < 0 or x + rw > fw or y + rh > fh or (rw, rh) != tuple(job.size):
                    problems.append(f"{job.name}: rect {job.rect} does not fit {job.path} ({fw}x{fh}) or its size")
    aliases: dict[str, str] = {}
    for job in jobs:
        for alias in job.aliases:
            if alias in names:
                problems.append(f"{job.name}: alias {alias} is a picture's own name")
            elif alias in aliases:
                problems.append(f"{job.name}: alias {alias} is given by {aliases[alias]} too")
            aliases[alias] = job.name
    if problems:
        raise ArtError("\n".join(problems))


def entry(job: Picture, file_hash: str) -> dict:
    item = {"name": job.name, "group": job.group, "file": job.path, "size": list(job.size),
            "pivot": list(job.pivot), "hash": file_hash}
    if job.rect is not None:
        item["rect"] = list(job.rect)
    if job.border is not None:
        item["border"] = list(job.border)
    return item


def manifest_text(jobs: list[Picture], hashes: dict[str, str]) -> str:
    # Sorted keys, one picture or alias a line, so a change of the set reads as a short diff.
    aliases = sorted((alias, job.name) for job in jobs for alias in job.aliases)
    lines = ['{"aliases": {']
    lines += [f" {json.dumps(a)}: {json.dumps(n)}," for a, n in aliases]
    lines[-1] = lines[-1].rstrip(",") if aliases else lines[-1]
    lines.append(' }, "pictures": [')
    lines += [" " + json.dumps(entry(job, hashes[job.path]), sort_keys=True) + "," for job in jobs]
    lines[-1] = lines[-1].rstrip(",") if jobs else lines[-1]
    lines.append(f' ], "version": {MANIFEST_VERSION}}}')
    return "\n".join(lines) + "\n"


def write_if_changed(path: Path, data: bytes) -> bool:
    if path.exists() and path.read_bytes() == data:
        return False
    path.parent.mkdir(parents=True, exist_ok=True)
    temp = path.with_name(path.name + ".tmp")
    temp.write_bytes(data)
    os.replace(temp, path)
    return True


def draw_one(job: Picture) -> tuple[str, bytes]:
    try:
        return job.path, render(job)
    except Exception as error:  # the name makes a drawing fault findable among two thousand
        raise ArtError(f"{job.name}: drawing failed: {error!r}") from error


def build(out: Path, jobs_count: int, only: list[str] | None) -> tuple[int, int]:
    """Draws and writes the set; returns (pictures, files rewritten)."""
    jobs = collect(only)
    check(jobs)
    to_draw = [job for job in jobs if job.draw is not None]
    if jobs_count > 1 and len(to_draw) > 1:
        # Forked workers start at once and inherit the imported groups.
        with multiprocessing.get_context("fork").Pool(jobs_count) as pool:
            drawn = pool.map(draw_one, to_draw, chunksize=max(1, len(to_draw) // (jobs_count * 8)))
    else:
        drawn = [draw_one(job) for job in to_draw]
    written = 0
    hashes: dict[str, str] = {}
    for path, data in drawn:
        hashes[path] = sha256(data)
        written += write_if_changed(out / path, data)
    # Pictures no job draws any more would linger and hide a missing one.
    for stale in sorted(out.glob("*/*.png")):
        if stale.relative_to(out).as_posix() not in hashes:
            stale.unlink()
            written += 1
    written += write_if_changed(out / "manifest.json", manifest_text(jobs, hashes).encode())
    return len(jobs), written


def main(argv: list[str] | None = None) -> int:
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--out", required=True, type=Path, help="folder for the PNGs and manifest.json")
    parser.add_argument("--jobs", type=int, default=os.cpu_count() or 1, help="drawing processes (all cores)")
    parser.add_argument("--only", nargs="+", metavar="GROUP", help="draw only these groups")
    args = parser.parse_args(argv)
    try:
        count, written = build(args.out, max(1, args.jobs), args.only)
    except ArtError as error:
        print(f"art: {error}", file=sys.stderr)
        return 1
    print(f"art: {count} pictures, {written} files written into {args.out}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
