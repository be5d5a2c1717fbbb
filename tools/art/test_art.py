#!/usr/bin/python3
"""The art build and the art check on small made-up picture sets (run by CTest as tools.ArtPipeline)."""
from __future__ import annotations

import io
import json
import sys
import tempfile
import unittest
from contextlib import redirect_stdout
from pathlib import Path

HERE = Path(__file__).resolve().parent
sys.path.insert(0, str(HERE))

import build  # noqa: E402
import check  # noqa: E402
from kit.picture import Picture  # noqa: E402


def draw_square(ctx, w, h, shade=0.5):
    ctx.set_source_rgba(shade, 0.4, 0.3, 0.8)
    ctx.rectangle(2, 2, w - 4, h - 4)
    ctx.fill()


def pictures():
    return [
        Picture("btn_a", "ui", (40, 20), draw_square, border=(8, 8, 8, 8), aliases=["btn_a_alias"]),
        Picture("icon_b", "icons", (24, 24), draw_square, params={"shade": 0.9}),
        Picture("sheet", "house", (64, 32), draw_square),
        Picture("sheet_left", "house", (32, 32), None, file="house/sheet.png", rect=(0, 0, 32, 32)),
    ]


class ArtTest(unittest.TestCase):
    def setUp(self):
        self.folder = tempfile.TemporaryDirectory()
        self.out = Path(self.folder.name)
        self.collect = build.collect
        build.collect = lambda only: sorted((j for j in pictures() if not only or j.group in only),
                                            key=lambda j: j.name)

    def tearDown(self):
        build.collect = self.collect
        self.folder.cleanup()

    def names(self, *rows):
        path = self.out / "names.tsv"
        path.write_text("".join("\t".join(row) + "\n" for row in rows))
        return path

    def kept(self, text):
        path = self.out / "kept.tsv"
        path.write_text(text)
        return path

    def run_check(self, names, kept_text="", static_text=""):
        static = self.out / "static.tsv"
        static.write_text(static_text)
        log = io.StringIO()
        code = check.check(self.out / "art", names, static, self.kept(kept_text), out=log)
        return code, log.getvalue()

    def test_build_writes_sorted_manifest_and_is_stable_on_a_second_run(self):
        count, written = build.build(self.out / "art", 2, None)
        self.assertEqual((count, written), (4, 4))  # three drawn files and the manifest
        manifest = json.loads((self.out / "art" / "manifest.json").read_text())
        self.assertEqual([p["name"] for p in manifest["pictures"]], ["btn_a", "icon_b", "sheet", "sheet_left"])
        self.assertEqual(manifest["aliases"], {"btn_a_alias": "btn_a"})
        by_name = {p["name"]: p for p in manifest["pictures"]}
        self.assertEqual(by_name["btn_a"]["border"], [8, 8, 8, 8])
        self.assertEqual(by_name["sheet_left"]["rect"], [0, 0, 32, 32])
        self.assertEqual(by_name["sheet_left"]["hash"], by_name["sheet"]["hash"])
        first = (self.out / "art" / "manifest.json").read_bytes()
        # Drawn again in one process: the same bytes, nothing rewritten.
        self.assertEqual(build.build(self.out / "art", 1, None), (4, 0))
        self.assertEqual((self.out / "art" / "manifest.json").read_bytes(), first)

    def test_build_removes_pictures_no_job_draws(self):
        build.build(self.out / "art", 1, None)
        stale = self.out / "art" / "ui" / "gone.png"
        stale.write_bytes(b"old")
        build.build(self.out / "art", 1, None)
        self.assertFalse(stale.exists())

    def test_build_refuses_sets_the_game_could_not_read(self):
        cases = [
            ([Picture("a", "ui", (10, 10), draw_square), Picture("a", "icons", (10, 10), draw_square)], "named twice"),
            ([Picture("a", "ui", (2049, 10), draw_square)], "not within 1..2048"),
            ([Picture("a", "ui", (10, 10), draw_square, aliases=["b"]), Picture("b", "ui", (10, 10), draw_square)],
             "is a picture's own name"),
            ([Picture("a", "ui", (10, 10), draw_square), Picture("c", "ui", (20, 20), None, file="ui/a.png",
                                                                   rect=(0, 0, 20, 20))], "does not fit"),
            ([Picture("c", "ui", (5, 5), None, file="ui/none.png", rect=(0, 0, 5, 5))], "a crop needs"),
        ]
        for jobs, message in cases:
            with self.subTest(message=message), self.assertRaises(build.ArtError) as raised:
                build.check(jobs)
            self.assertIn(message, str(raised.exception))

    def test_check_is_strict_only_for_its_groups(self):
        build.build(self.out / "art", 1, None)
        asked = [("sprite", "btn_a_alias", "scene:3"), ("sprite", "icon_b", ""), ("sprite", "sheet_left", "")]
        kept = "sheet\tthe atlas the crops come from\n"
        code, log = self.run_check(self.names(*asked), kept)
        self.assertEqual(code, 0, log)
        # A pet name without its picture is counted; a ui one fails, saying where it was asked for.
        code, log = self.run_check(self.names(*asked, ("sprite", "pet_99", "")), kept)
        self.assertEqual(code, 0, log)
        self.assertIn("pets: 1 names without a picture", log)
        code, log = self.run_check(self.names(*asked, ("sprite", "btn_missing", "open:store")), kept)
        self.assertEqual(code, 1)
        self.assertIn("no picture for btn_missing (asked for at open:store)", log)
        # The static list puts a name in its group before the prefix rules do.
        code, log = self.run_check(self.names(*asked, ("sprite", "btn_missing", "")), kept, "pets\tbtn_missing\tx\n")
        self.assertEqual(code, 0, log)

    def test_check_wants_every_strict_picture_asked_for_or_kept_with_why(self):
        build.build(self.out / "art", 1, None)
        names = self.names(("sprite", "btn_a", ""), ("sprite", "sheet_left", ""), ("sprite", "sheet", ""))
        code, log = self.run_check(names)
        self.assertEqual(code, 1)
        self.assertIn("icons: icon_b is asked for by nothing", log)
        self.assertEqual(self.run_check(names, "icon_b\tdrawn for the next store page\n")[0], 0)
        code, log = self.run_check(names, "icon_b\t\n")
        self.assertEqual(code, 1)
        self.assertIn("kept without a why", log)

    def test_check_finds_files_that_are_not_what_the_manifest_says(self):
        build.build(self.out / "art", 1, None)
        names = self.names(*[("sprite", n, "") for n in ("btn_a", "icon_b", "sheet")])
        path = self.out / "art" / "icons" / "icon_b.png"
        data = path.read_bytes()
        path.write_bytes(data[:-12] + bytes(12))
        code, log = self.run_check(names)
        self.assertEqual(code, 1)
        self.assertIn("icon_b: icons/icon_b.png is not the bytes the manifest's hash names", log)

    def test_only_builds_the_named_groups(self):
        with redirect_stdout(io.StringIO()):
            self.assertEqual(build.main(["--out", str(self.out / "art"), "--only", "icons", "--jobs", "1"]), 0)
        manifest = json.loads((self.out / "art" / "manifest.json").read_text())
        self.assertEqual([p["name"] for p in manifest["pictures"]], ["icon_b"])


if __name__ == "__main__":
    unittest.main()
