#pragma once
// The house scene's start: a fresh popup count, the bar's lobby set, the map blocks of cleared
// quests, one walking pet per owned pet in its accessories, the furniture interactions, at most one
// care bubble and the lobby music; with the scene's cameras, lobby, care mode and the pets' walk grid.
#include "engine/Component.h"
#include "engine/Math.h"

class CameraManager;

class QuillbitGameManager : public engine::Component {
 public:
  // Set by the logo scene: the next entry into the house shows the title and waits for a touch.
  static inline bool IsApplicationStart = false;

  // The house stands so that the house camera is about 1000 in front of the screen plane: effects
  // placed at "the main camera's z + k" then land in front of the lobby (-200), as they would over
  // a flat screen, and the ground stays within the 1000-long pointer ray.
  static constexpr engine::Vec3 HouseOrigin{0, 0, -960};
  static constexpr float CameraPitch = 30;
  static constexpr float CameraYaw = 45;
  static constexpr float CameraDistance = 60;
  static constexpr float GroundSide = 120;
  // The corner markers stand this far along z from the house's centre: the top-left and
  // bottom-right corners of the view's allowed area.
  static constexpr float ClampReach = 35;
  static constexpr float LobbyBarLayer = -200;

  // The layers the house camera draws; the UI camera draws the others.
  static int HouseLayers();

  static QuillbitGameManager* Instance();

  // Called once by the lobby's start.
  void Initialize();
  // Deals the care bubbles again: at most one pet with an undone care shows one; true hides all.
  void SetPetActionIcon(bool setoffFlag);

  static void BuildScene();
  // The house camera over the ground with its corner markers, the UI camera, and the camera manager
  // bound to them.
  static CameraManager* BuildCameraRig();

 private:
  void SpawnPets();

  static engine::Ref<QuillbitGameManager> cache_;
};
