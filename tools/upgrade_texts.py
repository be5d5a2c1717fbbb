#!/usr/bin/env python3
"""Writes the upgrade screen's texts into the four language files, from tools/tycoon/upgrade_texts.json:
"UI_<station>_Title" for every station in enumeration order, then the screen's own texts. They go
between the two marker lines below, which the script adds at the end of a file that has none; the
rest of each file stays as written.

  python3 tools/upgrade_texts.py          rewrite the upgrade block of each language file
  python3 tools/upgrade_texts.py --check  fail when a language file's block is not what the source gives
"""
import json
import pathlib
import re
import sys

from language_block import write_blocks

ROOT = pathlib.Path(__file__).resolve().parent.parent
SOURCE = ROOT / "tools" / "tycoon" / "upgrade_texts.json"
ENUMERATION = ROOT / "tycoon" / "TycoonObjectType.h"
LANGUAGES = ROOT / "resources" / "TextAssets" / "Languages"
BEGIN = "// Station upgrades: written by tools/upgrade_texts.py from tools/tycoon/upgrade_texts.json"
END = "// End of the station upgrades"


def stations_in_enumeration():
    text = ENUMERATION.read_text(encoding="utf-8")
    return [name for name, value in re.findall(r"^\s+(\w+) = (\d+),", text, re.MULTILINE)]


def block(source, language_index):
    names = [row[0] for row in source["stations"]]
    wanted = stations_in_enumeration()
    if names != wanted:
        missing = sorted(set(wanted) - set(names))
        extra = sorted(set(names) - set(wanted))
        raise SystemExit(f"{SOURCE}: the stations differ from {ENUMERATION.name} "
                         f"(missing {missing}, unknown {extra}, or out of order)")
    lines = [BEGIN]
    for row in source["stations"]:
        lines.append(f"UI_{row[0]}_Title = {row[1 + language_index]}")
    for key, texts in source["texts"].items():
        lines.append(f"{key} = {texts[language_index]}")
    lines.append(END)
    return lines


def main():
    source = json.loads(SOURCE.read_text(encoding="utf-8"))
    write_blocks(LANGUAGES, source["languages"], lambda language_index: block(source, language_index),
                 "tools/upgrade_texts.py", "--check" in sys.argv[1:])


if __name__ == "__main__":
    main()
