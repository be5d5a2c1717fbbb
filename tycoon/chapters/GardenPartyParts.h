#pragma once
// The garden party chapter's part of its scene description, "gardenParty": every station of the
// chapter, bound to the station controller and to the tutorial script.
//
//   "gardenParty": {
//     "pans": [cooker, with "frypan" {placement, "sprite", "size"} and "effect" {placement, "animator"}],
//     "shrimpPlates": [{"name", "position", "item" {placement, "size"}, "block",
//                       "shrimp" / "garnish1" / "garnish2" {placement, "frames"}}],
//     "chickenPlate": {"name", "position", "item", "main", "garnish1" ... "garnish4" (placements)},
//     "board": {"name", "position", "size", "skeleton", "bar", "start", "pieces": [placements]},
//     "ovens": [{"name", "position", "size", "soundPath", "block", "readyBar", "trashBar", "completeEffect",
//                "effect" {"animator"}, "dish", "layers": [{placement, "frames", "warningAnimator"} x5]}],
//     "sources": [{"name", "type", "index", "position", "size", "frames", "parent"}],
//     "tutorialManager": {"class", "warning", "spots": {field: [x, y, z]}}
//   }
// Cake and drink come from the description's "creators" (types GARDENPARTY_cakeCreator and
// GARDENPARTY_drinkCreator), which must come first. A station the chapter needs and the description
// lacks is one log line; the rest of the scene is built.
#include "engine/Json.h"

struct TycoonSceneParts;

struct GardenPartyParts {
  static void Build(const engine::OrderedJson& value, TycoonSceneParts& scene);
};
