#pragma once
// The flower pot and seafood chapters' station, item, view and tutorial classes, by the names their
// scene descriptions give them. Registered once, before a description is built.
struct LayeredPlateClasses {
  static void Register();
};
