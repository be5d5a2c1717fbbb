#!/usr/bin/env python3
"""Writes the pet texts "PetName{0}", "PetNote{0}" and "PetDescription{0}" of kinds 0 to 38 into the
four language files, from tools/pets/pet_texts.json. They go between the two marker lines below,
which the script adds at the end of a file that has none; the rest of each file stays as written.

  python3 tools/pet_texts.py          rewrite the pet block of each language file
  python3 tools/pet_texts.py --check  fail when a language file's block is not what the source gives
"""
import json
import pathlib
import sys

from language_block import write_blocks

ROOT = pathlib.Path(__file__).resolve().parent.parent
SOURCE = ROOT / "tools" / "pets" / "pet_texts.json"
LANGUAGES = ROOT / "resources" / "TextAssets" / "Languages"
BEGIN = "// Pets: written by tools/pet_texts.py from tools/pets/pet_texts.json"
END = "// End of the pets"
KIND_COUNT = 39


def block(source, language_index):
    kinds = source["kinds"]
    if len(kinds) != KIND_COUNT:
        raise SystemExit(f"{SOURCE}: {len(kinds)} kinds, expected {KIND_COUNT}")
    lines = [BEGIN]
    for index, kind in enumerate(kinds):
        name = kind["names"][language_index]
        note = source["notes"][kind["category"]][language_index]
        story = source["story"][language_index].replace("{name}", name)
        lines += [f"PetName{index} = {name}", f"PetNote{index} = {note}", f"PetDescription{index} = {story}"]
    lines.append(END)
    return lines


def main():
    source = json.loads(SOURCE.read_text(encoding="utf-8"))
    write_blocks(LANGUAGES, source["languages"], lambda language_index: block(source, language_index),
                 "tools/pet_texts.py", "--check" in sys.argv[1:])


if __name__ == "__main__":
    main()
