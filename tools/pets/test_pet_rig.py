#!/usr/bin/python3
"""The pet models the generator writes against the drawn parts (run by CTest as tools.PetRig)."""
import pathlib
import sys
import unittest

HERE = pathlib.Path(__file__).resolve().parent
sys.path.insert(0, str(HERE.parent))
sys.path.insert(0, str(HERE.parent / "art"))

import pet_models  # noqa: E402
from groups import pets, pets_items  # noqa: E402


class PetRigTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        source = pet_models.json.loads(pet_models.SOURCE.read_text(encoding="utf-8"))
        cls.looping = set(source["loopingClips"])
        kinds = pet_models.json.loads(pet_models.KINDS.read_text(encoding="utf-8"))["kinds"]
        cls.models = [pet_models.pet_model(source, k, e["category"]) for k, e in enumerate(kinds)]
        cls.drawn = {p.name for p in pets.pictures() + pets_items.pictures()}

    def test_looping_clips_end_where_they_start(self):
        for model in self.models:
            for name, clip in model["animations"].items():
                for bone, keys in clip["markers"].items():
                    self.assertEqual(keys[-1]["time"], clip["duration"], (name, bone))
                    if name in self.looping:
                        first = {k: v for k, v in keys[0].items() if k != "time"}
                        last = {k: v for k, v in keys[-1].items() if k != "time"}
                        self.assertEqual(first, last, (name, bone))

    def test_every_attachment_shown_exists_and_is_drawn(self):
        for model in self.models:
            skin = model["skins"]["default"]
            names = {slot: {a["name"] for a in atts} for slot, atts in skin.items()}
            for slot in model["slots"]:
                if "attachment" in slot and slot["name"] in skin:
                    self.assertIn(slot["attachment"], names[slot["name"]])
            for name, clip in model["animations"].items():
                for slot, keys in clip["slots"].items():
                    for key in keys:
                        self.assertIn(key["attachment"], names[slot], (name, slot))
                        self.assertLessEqual(key["time"], clip["duration"], (name, slot))
            for atts in list(skin.values()) + list(model["skins"]["template"].values()):
                for a in atts:
                    self.assertIn(a["sprite"], self.drawn)

    def test_a_blink_in_the_idle_clips_and_the_bark_opens_the_mouth_on_its_event(self):
        for model in self.models:
            clips = model["animations"]
            for name in ("idle_stand", "idle_sit", "eye_blink"):
                shown = [k["attachment"] for k in clips[name]["slots"]["eyes"]]
                self.assertEqual(shown[0], "eyes_open", name)
                self.assertIn("eyes_closed", shown, name)
                self.assertEqual(shown[-1], "eyes_open", name)
            bark = clips["bark"]
            if "mouth" in bark["slots"]:
                at = bark["events"][0]["time"]
                self.assertIn({"time": at, "attachment": "mouth_open"}, bark["slots"]["mouth"])


if __name__ == "__main__":
    unittest.main()
