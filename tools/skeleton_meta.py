"""Pieces of skeleton metadata (resources/Meta/Skeletons/<model>.json, format in engine/README.md) for
the generators that write models: bones under parents, slots on bones, bone timelines and slot keys.
Members left at their defaults are not written, so a model without a body plan comes out as before.

  bones = [bone("root"), bone("head", (0, 120), parent="root", rotation=-5)]
  slots = [slot("body", "body", bone="root"), slot("hat", bone="head")]
  animations = {"idle": {"duration": 1.2}}
  bone_timeline(animations, "idle", "head", [key(0, (0, 120)), key(0.6, (0, 126), rotation=4), key(1.2, (0, 120))])
  slot_keys(animations, "idle", "eyes", [(0.5, "eyes_shut"), (0.6, "eyes")])
"""


def bone(name, position=(0, 0), parent=None, rotation=0, scale=1):
    entry = {"name": name, "position": list(position), "scale": scale}
    if parent:
        entry["parent"] = parent
    if rotation:
        entry["rotation"] = rotation
    return entry


def slot(name, attachment=None, bone=None):
    entry = {"name": name}
    if attachment is not None:
        entry["attachment"] = attachment
    if bone:
        entry["bone"] = bone
    return entry


def attachment(name, sprite, width=0, height=0, x=0, y=0, rotation=0):
    entry = {"name": name, "sprite": sprite, "width": width, "height": height}
    for member, value in (("x", x), ("y", y), ("rotation", rotation)):
        if value:
            entry[member] = value
    return entry


def key(time, position=(0, 0), rotation=None, scale=1):
    """One key of a bone timeline: the bone's whole local pose at `time` (no rotation: the bone's own)."""
    entry = {"time": time, "position": list(position), "scale": scale}
    if rotation is not None:
        entry["rotation"] = rotation
    return entry


def bone_timeline(animations, clip, bone_name, keys):
    """Adds a bone's keys to a clip (the clip must exist: its duration and events stay as they are)."""
    if clip not in animations:
        raise KeyError(f"no clip {clip} to add the timeline of {bone_name} to")
    animations[clip].setdefault("markers", {})[bone_name] = sorted(keys, key=lambda k: k["time"])


def slot_keys(animations, clip, slot_name, changes):
    """From each (time, attachment) on, the slot shows that attachment ("" hides it)."""
    if clip not in animations:
        raise KeyError(f"no clip {clip} to add the keys of {slot_name} to")
    animations[clip].setdefault("slots", {})[slot_name] = [
        {"time": time, "attachment": name} for time, name in sorted(changes, key=lambda change: change[0])]
