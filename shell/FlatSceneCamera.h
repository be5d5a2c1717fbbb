#pragma once
// The main camera of the flat scenes (logos, loading, the cheat sheet, the live event): one UI unit
// a pixel at the reference height, standing where the house's UI camera stands and seeing as deep,
// so a popup placed for the house (z -900 to -1300 and the stack above it) is in view here too.
namespace engine {
class Camera;
}

struct FlatSceneCamera {
  static engine::Camera* Create();
};
