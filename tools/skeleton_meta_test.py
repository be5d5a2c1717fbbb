"""The pet model writer with a body plan: bones under parents, slots on bones, clip timelines, and the
clips' durations and events as without one."""
import json
import pathlib
import sys
import unittest

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent))
import pet_models  # noqa: E402


class BodyPlanTest(unittest.TestCase):
    def setUp(self):
        self.source = json.loads(pet_models.SOURCE.read_text(encoding="utf-8"))
        self.category = json.loads(pet_models.KINDS.read_text(encoding="utf-8"))["kinds"][3]["category"]
        self.plain = pet_models.pet_model(self.source, 3, self.category)

    def test_without_a_plan_the_model_is_as_committed(self):
        committed = (pet_models.OUTPUT / "Pet_03.json").read_text(encoding="utf-8")
        self.assertEqual(json.dumps(self.plain, indent=1, ensure_ascii=False) + "\n", committed)

    def test_a_plan_adds_bones_slots_and_timelines(self):
        point = next(iter(self.source["points"]))
        hook = self.source["hooks"][0]["slot"]
        self.source["bodyPlan"] = {
            "bones": [{"name": "root"}, {"name": "head", "parent": "root", "position": [0, 60], "rotation": -5}],
            "pointParents": {point: "head"},
            "bodyBone": "root",
            "hookBones": {hook: "head"},
            "timelines": {"bark": {"bones": {"head": [{"time": 0.4, "position": [0, 66], "rotation": 8, "scale": 1},
                                                      {"time": 0, "position": [0, 60], "scale": 1}]},
                                   "slots": {"body": [[0.2, "body"]]}}},
        }
        model = pet_models.pet_model(self.source, 3, self.category)
        bones = {b["name"]: b for b in model["bones"]}
        self.assertEqual(bones["head"]["parent"], "root")
        self.assertEqual(bones["head"]["rotation"], -5)
        self.assertEqual(bones[point]["parent"], "head")
        self.assertLess([b["name"] for b in model["bones"]].index("head"),
                        [b["name"] for b in model["bones"]].index(point))
        slots = {s["name"]: s for s in model["slots"]}
        self.assertEqual(slots["body"]["bone"], "root")
        self.assertEqual(slots[hook]["bone"], "head")
        bark = model["animations"]["bark"]
        self.assertEqual([k["time"] for k in bark["markers"]["head"]], [0, 0.4])
        self.assertEqual(bark["slots"]["body"], [{"time": 0.2, "attachment": "body"}])
        plain = self.plain["animations"]["bark"]
        self.assertEqual((bark["duration"], bark["events"]), (plain["duration"], plain["events"]))

    def test_a_timeline_for_a_clip_the_model_lacks_is_refused(self):
        self.source["bodyPlan"] = {"timelines": {"no_such_clip": {"bones": {"root": []}}}}
        with self.assertRaises(KeyError):
            pet_models.pet_model(self.source, 3, self.category)


if __name__ == "__main__":
    unittest.main()
