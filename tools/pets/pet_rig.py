"""The pets' bones, part slots and clips as bone timelines, for tools/pet_models.py.

The part layout comes from the pets' drawing (tools/art/groups/pets_kinds.rig), so a part's picture and
its place on its bone are one source. Canvas units (100 a pet, y down) become skeleton units (the model's
size a pet, y up, the canvas centre at the origin). Every clip keeps the length the metadata gives it;
looping clips are periodic in their length, so the last key is the first and a loop joins without a jump.
"""
import math
import pathlib
import sys

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent.parent / "art"))
from groups import pets_kinds  # noqa: E402

SAMPLES = 8  # keys a clip per bone, plus the closing one
LEGS = ("leg_bl", "leg_br", "leg_fl", "leg_fr")
# Slots back to front: back legs and tail behind the body, front legs, then the head and its face.
SLOTS = [("tail", "tail", "tail"), ("leg_bl", "leg_bl", "leg_back"), ("leg_br", "leg_br", "leg_back"),
         ("body", "body", "body"), ("leg_fl", "leg_fl", "leg_front"), ("leg_fr", "leg_fr", "leg_front"),
         ("head", "head", "head"), ("eyes", "head", "eyes"), ("mouth", "head", "mouth")]
# The accessory hooks and where they sit on the canvas (the head bone carries all three).
HOOK_SIZE = {"hat": (240, 185), "necklace": (220, 110), "glasses": (200, 80)}


def _r(v):
    return round(v, 2)


class Rig:
    def __init__(self, kind, size):
        self.look = pets_kinds.look(kind)
        self.kind = kind
        self.k = size / 100.0
        rig = pets_kinds.rig(self.look)
        self.boxes = rig["boxes"]
        self.bones = rig["bones"]

    def world(self, x, y):
        return ((x - 50) * self.k, (50 - y) * self.k)

    def local(self, bone):
        parent, x, y = self.bones[bone]
        wx, wy = self.world(x, y)
        if parent is None:
            return wx, wy
        px, py = self.world(*self.bones[parent][1:])
        return wx - px, wy - py

    def bone_world(self, bone):
        return self.world(*self.bones[bone][1:])

    def attachment(self, name, sprite, bone, box, leg=False):
        x, y, w, h = box
        if leg:  # a leg's box is about its own top centre, which is its bone
            cx, cy = (x + w / 2) * self.k, -(y + h / 2) * self.k
        else:
            bx, by = self.bone_world(bone)
            wx, wy = self.world(x + w / 2, y + h / 2)
            cx, cy = wx - bx, wy - by
        return {"name": name, "sprite": sprite, "width": _r(w * self.k), "height": _r(h * self.k),
                "x": _r(cx), "y": _r(cy)}


def bones(rig, points):
    out = []
    for name in ("root", "body", "head", "tail") + LEGS:
        parent = rig.bones[name][0]
        x, y = rig.local(name)
        bone = {"name": name, "position": [_r(x), _r(y)], "scale": 1}
        if parent:
            bone["parent"] = parent
        out.append(bone)
    # The game's own points (bubble, head, mouth) stay where they always were.
    out += [{"name": name, "position": position, "scale": 1} for name, position in points.items()]
    return out


def slots(rig, hooks):
    out = []
    for slot, bone, part in SLOTS:
        if part == "mouth" and rig.look["species"] == "bird":
            out.append({"name": slot, "bone": bone})
            continue
        default = {"eyes": "eyes_open", "mouth": "mouth_closed"}.get(slot, slot)
        out.append({"name": slot, "bone": bone, "attachment": default})
    for hook in hooks:
        out.append({"name": hook["slot"], "bone": "head", "attachment": hook["templateAttachment"]})
    # The hat is worn over the glasses, the necklace under the head.
    order = {"necklace": 5.5}
    return sorted(out, key=lambda s: order.get(s["name"], out.index(s)))


def part_skin(rig):
    kind = rig.kind
    skin = {}
    for slot, bone, part in SLOTS:
        box = rig.boxes[part]
        leg = part.startswith("leg_")
        if part == "eyes":
            skin[slot] = [rig.attachment(f"eyes_{s}", f"pet_{kind:02d}_eyes_{s}", bone, box) for s in
                          ("open", "closed", "happy")]
        elif part == "mouth":
            if rig.look["species"] != "bird":
                skin[slot] = [rig.attachment(f"mouth_{s}", f"pet_mouth_{s}", bone, box) for s in
                              ("closed", "open", "tongue")]
        else:
            skin[slot] = [rig.attachment(slot, f"pet_{kind:02d}_{part}", bone, box, leg=leg)]
    return skin


def template_skin(rig, hooks):
    """One template attachment a hook, at the hook's place on the head: a worn accessory takes its place."""
    look = rig.look
    head = rig.bone_world("head")
    spots = {"hat": (50, pets_kinds.HEAD_Y - look["head"] * 0.8 - 4),
             "necklace": (50, pets_kinds.HEAD_Y + look["head"] * 0.86),
             "glasses": (50, pets_kinds.HEAD_Y - 1)}
    skin = {}
    for hook in hooks:
        x, y = rig.world(*spots[hook["slot"]])
        w, h = HOOK_SIZE[hook["slot"]]
        skin[hook["slot"]] = [{"name": hook["templateAttachment"], "sprite": f"template_{hook['slot']}",
                               "width": _r(w * rig.k / 6), "height": _r(h * rig.k / 6),
                               "x": _r(x - head[0]), "y": _r(y - head[1])}]
    return skin


# ------------------------------------------------------------------------------------------- motion
# Each clip is a function of the phase u in [0, 1] giving, per bone, (dx, dy, turn, sx, sy) in canvas
# units and degrees, and the face's attachments by time.

def _wave(u, n=1, p=0.0):
    return math.sin(2 * math.pi * (n * u + p))


def _bump(u, a, b):
    """0 outside [a, b], a smooth hump of 1 in its middle."""
    if u <= a or u >= b:
        return 0.0
    return math.sin(math.pi * (u - a) / (b - a))


def _gait(u, swing, bounce, n=1):
    m = {"body": (0, -bounce * abs(_wave(u, n)), 0, 1, 1),
         "head": (0, bounce * 0.3 * _wave(u, 2 * n, 0.25), 3 * _wave(u, n), 1, 1),
         "tail": (0, 0, 18 * _wave(u, 2 * n), 1, 1)}
    for leg, p in (("leg_fl", 0), ("leg_br", 0), ("leg_fr", 0.5), ("leg_bl", 0.5)):
        m[leg] = (0, 0, swing * _wave(u, n, p), 1, 1)
    return m


def _breathe(u, amount=0.025, tail=8, n=1):
    s = _wave(u, n)
    return {"body": (0, 0, 0, 1 - amount * 0.4 * s, 1 + amount * s),
            "head": (0, 1.2 * s, 0, 1, 1), "tail": (0, 0, tail * _wave(u, n, 0.2), 1, 1)}


def _hop(u, a, b, height):
    h = _bump(u, a, b)
    land = _bump(u, b, min(1.0, b + 0.15))
    crouch = _bump(u, max(0.0, a - 0.15), a)
    squash = 0.12 * (land + crouch)
    return {"root": (0, -height * h, 0, 1, 1), "body": (0, squash * 6, 0, 1 + squash, 1 - squash)}


def _merge(*moves):
    out = {}
    for m in moves:
        for bone, (dx, dy, t, sx, sy) in m.items():
            a = out.get(bone, (0, 0, 0, 1, 1))
            out[bone] = (a[0] + dx, a[1] + dy, a[2] + t, a[3] * sx, a[4] * sy)
    return out


def _sit(u):
    return {"root": (0, 3, 0, 1, 1), "body": (0, 1.5, 0, 1.04, 0.94),
            "leg_bl": (0, -1, 70, 1, 0.6), "leg_br": (0, -1, -70, 1, 0.6)}


MOTION = {
    "idle_stand": lambda u: _breathe(u),
    "idle_sit": lambda u: _merge(_sit(u), _breathe(u, 0.02, 6)),
    "sleep": lambda u: _merge(_sit(u), {"head": (0, 5, 12, 1, 1)}, _breathe(u, 0.04, 3)),
    "walk": lambda u: _gait(u, 22, 1.6),
    "run": lambda u: _merge(_gait(u, 38, 3.5, 2), {"body": (0, 0, 4 * _wave(u, 2, 0.1), 1, 1)}),
    "spaceout_run": lambda u: _merge(_gait(u, 34, 3.0, 2), {"head": (0, 0, 10 * _wave(u), 1, 1)}),
    "spaceout": lambda u: _merge(_breathe(u, 0.015, 4), {"head": (0, 0, 9 * _wave(u), 1, 1)}),
    "eat": lambda u: _merge(_breathe(u, 0.01, 10, 2), {"head": (0, 7 + 2 * _wave(u, 2), -6, 1, 1)}),
    "play": lambda u: _merge(_hop(u, 0.2, 0.6, 14), {"tail": (0, 0, 25 * _wave(u, 4), 1, 1),
                                                      "leg_fl": (0, 0, 40 * _bump(u, 0.2, 0.6), 1, 1),
                                                      "leg_fr": (0, 0, -40 * _bump(u, 0.2, 0.6), 1, 1)}),
    "stroke": lambda u: _merge(_breathe(u, 0.03, 20, 2), {"head": (1.5 * _bump(u, 0, 1), 1, 12 * _bump(u, 0, 1), 1, 1)}),
    "stretch": lambda u: {"body": (0, 3 * _bump(u, 0.1, 0.8), 0, 1 + 0.14 * _bump(u, 0.1, 0.8),
                                   1 - 0.14 * _bump(u, 0.1, 0.8)),
                          "head": (0, 5 * _bump(u, 0.1, 0.8), -6 * _bump(u, 0.1, 0.8), 1, 1),
                          "leg_fl": (-2 * _bump(u, 0.1, 0.8), 0, -35 * _bump(u, 0.1, 0.8), 1, 1),
                          "leg_fr": (2 * _bump(u, 0.1, 0.8), 0, 35 * _bump(u, 0.1, 0.8), 1, 1),
                          "tail": (0, 0, 25 * _bump(u, 0.1, 0.8), 1, 1)},
    "lovely": lambda u: _merge(_hop(u, 0.15, 0.45, 8), {"head": (0, 0, 10 * _wave(u, 2), 1, 1),
                                                         "tail": (0, 0, 28 * _wave(u, 5), 1, 1)}),
    "wink": lambda u: {"head": (0, 0, 8 * _bump(u, 0.2, 0.8), 1, 1)},
    "bark": lambda u: {"head": (0, -2 * _bump(u, 0.25, 0.55), 6 * _bump(u, 0.25, 0.55), 1, 1),
                       "body": (0, 0, 0, 1 - 0.06 * _bump(u, 0.25, 0.55), 1 + 0.06 * _bump(u, 0.25, 0.55)),
                       "tail": (0, 0, 20 * _wave(u, 3), 1, 1)},
    "bite_00": lambda u: {"head": (2 * _bump(u, 0.2, 0.6), 4 * _bump(u, 0.2, 0.6), -10 * _bump(u, 0.2, 0.6), 1, 1)},
    "bite_01": lambda u: {"head": (-2 * _bump(u, 0.15, 0.45) + 2 * _bump(u, 0.5, 0.8), 4 * _bump(u, 0.15, 0.8),
                                   10 * _bump(u, 0.15, 0.45) - 10 * _bump(u, 0.5, 0.8), 1, 1)},
    "scratch": lambda u: _merge(_sit(u), {"leg_br": (0, -3 * _bump(u, 0.1, 0.9), -30 * _bump(u, 0.1, 0.9)
                                                     + 15 * _wave(u, 6) * _bump(u, 0.1, 0.9), 1, 1),
                                          "head": (0, 0, -12 * _bump(u, 0.1, 0.9), 1, 1)}),
    "press": lambda u: {"body": (0, 5 * _bump(u, 0.2, 0.7), 0, 1 + 0.1 * _bump(u, 0.2, 0.7), 1 - 0.14 * _bump(u, 0.2, 0.7)),
                        "head": (0, 6 * _bump(u, 0.2, 0.7), 0, 1, 1),
                        "leg_fl": (0, 0, 25 * _bump(u, 0.2, 0.7), 1, 1), "leg_fr": (0, 0, -25 * _bump(u, 0.2, 0.7), 1, 1)},
    "jump_success": lambda u: _merge(_hop(u, 0.15, 0.65, 26), {"leg_fl": (0, 0, 30 * _bump(u, 0.15, 0.65), 1, 1),
                                                                "leg_fr": (0, 0, -30 * _bump(u, 0.15, 0.65), 1, 1),
                                                                "tail": (0, 0, 30 * _wave(u, 3), 1, 1)}),
    "catch_ready": lambda u: {"body": (0, 3, 0, 1.05, 0.92), "head": (0, 4 + _wave(u, 2), -4, 1, 1),
                              "tail": (0, 0, 20 * _wave(u, 2), 1, 1)},
    "catch_success": lambda u: _merge(_hop(u, 0.1, 0.5, 16), {"head": (0, 0, 8 * _wave(u, 2), 1, 1),
                                                               "tail": (0, 0, 25 * _wave(u, 4), 1, 1)}),
    "eye_blink": lambda u: {},
}

# The face by clip: (time as a share of the clip, eyes, mouth) from that time on.
FACE = {
    "idle_stand": [(0, "open", "closed"), (0.46, "closed", "closed"), (0.52, "open", "closed")],
    "idle_sit": [(0, "open", "closed"), (0.7, "closed", "closed"), (0.76, "open", "closed")],
    "sleep": [(0, "closed", "closed")],
    "walk": [(0, "open", "closed")],
    "run": [(0, "open", "tongue")],
    "spaceout": [(0, "happy", "closed")],
    "spaceout_run": [(0, "happy", "tongue")],
    "eat": [(0, "happy", "open"), (0.25, "happy", "closed"), (0.5, "happy", "open"), (0.75, "happy", "closed")],
    "play": [(0, "happy", "tongue")],
    "stroke": [(0, "happy", "closed")],
    "stretch": [(0, "closed", "open"), (0.85, "open", "closed")],
    "lovely": [(0, "happy", "tongue")],
    "wink": [(0, "open", "closed"), (0.25, "happy", "tongue"), (0.8, "open", "closed")],
    "bark": [(0, "open", "closed"), (None, "open", "open"), (0.6, "open", "closed")],
    "bite_00": [(0, "open", "open"), (0.45, "closed", "closed"), (0.7, "open", "closed")],
    "bite_01": [(0, "open", "open"), (0.3, "closed", "closed"), (0.5, "open", "open"), (0.7, "closed", "closed"),
                (0.85, "open", "closed")],
    "scratch": [(0, "closed", "closed"), (0.9, "open", "closed")],
    "press": [(0, "open", "closed"), (0.2, "closed", "closed"), (0.7, "open", "closed")],
    "jump_success": [(0, "happy", "tongue")],
    "catch_ready": [(0, "open", "closed")],
    "catch_success": [(0, "happy", "open"), (0.6, "happy", "closed")],
    "eye_blink": [(0, "open", "closed"), (0.3, "closed", "closed"), (0.6, "open", "closed")],
}


def timelines(rig, name, duration, bark_at):
    """The bones' keys and the face's slot keys of one clip, `duration` long."""
    motion = MOTION[name]
    markers = {}
    for bone in ("root", "body", "head", "tail") + LEGS:
        keys = []
        for i in range(SAMPLES + 1):
            u = i / SAMPLES
            dx, dy, turn, sx, sy = motion(u).get(bone, (0, 0, 0, 1, 1))
            x, y = rig.local(bone)
            key = {"time": _r(duration * u), "position": [_r(x + dx * rig.k), _r(y - dy * rig.k)]}
            if _r(turn):
                key["rotation"] = _r(-turn) + 0.0  # no "-0.0"
            key["scale"] = 1 if sx == sy == 1 else [_r(sx), _r(sy)]
            keys.append(key)
        if any(k != {**keys[0], "time": k["time"]} for k in keys):
            markers[bone] = keys
    eyes, mouth = [], []
    for at, eye, mo in FACE[name]:
        t = bark_at if at is None else _r(duration * at)
        eyes.append({"time": t, "attachment": f"eyes_{eye}"})
        mouth.append({"time": t, "attachment": f"mouth_{mo}"})
    face = {"eyes": eyes}
    if rig.look["species"] != "bird":
        face["mouth"] = mouth
    return markers, face
