#pragma once
// The house camera: an orthographic camera looking down on the house at a fixed angle. It pans under
// one or two fingers with inertia, zooms by pinch or wheel between soft and hard limits, keeps the two
// corner markers on screen, follows a selected pet, places itself over grid nodes and runs the quest
// scenes' camera moves. It carries the flags that popups, care mode, decoration and photo mode,
// tutorials and quests set to hold it, and after its drag and zoom it routes the frame's tap to the
// house object under the finger.
#include <functional>
#include <limits>

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Math.h"
#include "engine/tween/Ease.h"

namespace engine {
class Camera;
class GameObject;
class Transform;
}  // namespace engine
class MainUIManager;
class Node;
class PetAI;
class PetUIManager;

class CameraManager : public engine::Component {
 public:
  static CameraManager* Instance();

  // Watch-only: pan and zoom always work; no follow and no pet taps.
  bool IsWatcherMode = false;
  // What a ground ray gives when it hits nothing.
  engine::Vec3 positiveInfinityVector{std::numeric_limits<float>::infinity(), std::numeric_limits<float>::infinity(),
                                      std::numeric_limits<float>::infinity()};
  // The house camera; the scene's main camera when the scene binds none.
  engine::Camera* MainCamera = nullptr;
  // The zoom event, with GroundZoomUISizeRate().
  engine::Event<float> Callback_MainCameraOrthoSize;
  engine::Camera* UICam = nullptr;
  // Top-left and bottom-right corners of what the camera may show.
  engine::Transform* CameraClampLeft = nullptr;
  engine::Transform* CameraClampRight = nullptr;

  float _minimumDragValue = 1;
  float _maxZoomFactor = 10;
  float _minZoomFactor = 1;
  float _clampZoomOffset = 1;

  // Hold pan, zoom, inertia and taps.
  bool IsBlockInput = false;
  bool IsPetSelectMode = false;
  // Taps are not routed; pan and zoom still work.
  bool IsBlockTouchProcess = false;
  // Only grid buttons take taps.
  bool GridUIOnlyActivated = false;

  // The object whose transform the camera follows.
  engine::Ref<engine::GameObject> followTarget;
  bool FocusingPetMode = false;
  // Keep following when care mode is not open.
  bool ForceFocusingPetMode = false;
  bool FocusingPetAutoZoom = false;
  engine::Ref<PetAI> summon_target_ai;
  // The summoned pet is on its way.
  bool Summoning = false;

  bool QuestMode() const { return questMode_; }

  void Awake() override;
  void Start() override;
  void Update() override;

  void InitFlags();
  // Over the chapter node of the first quest in progress.
  void SetStartPosition();
  // Over grid node (x, y) at once, keeping the camera's offset to the ground.
  void MoveToNode(int x, int y);
  void StartQuest();
  // Also stops the camera's tweens.
  void StopQuest();
  // Quest mode only: from over `start` to over `end` in moveTime, zooming to zoomRatio (0 widest, 1
  // closest) on the way; endCallback once the zoom arrives.
  void MoveInQuest(std::function<void()> endCallback, engine::Ease easing, float moveTime, engine::Vec2 start,
                   engine::Vec2 end, float zoomRatio, bool isClampCamera);
  void MoveInQuestImmediately(engine::Vec2 end);
  void SetTargetAI(PetAI* ai);
  void FocusingPet(engine::Transform* target, bool IsZoom);
  // The grid node under the camera's centre; none when the centre misses the ground.
  Node* CurrentSiteNode() const;
  // 0 fully in, 1 fully out.
  float GroundZoomUISizeRate() const;

  // The pointer's ray against "Ground": the hit point, or positiveInfinityVector.
  engine::Vec3 GroundPoint(engine::Vec2 screen) const;
  // The camera's centre ray against "Ground" at height 0, or positiveInfinityVector.
  engine::Vec3 CenterGroundPoint() const;
  static bool IsFound(engine::Vec3 point);

  // Read by tests and the routing.
  float screenRatio = 1;
  bool _isPanningScene = false;
  bool _isPanningSceneStarted = false;
  bool _isZoomingStarted = false;
  engine::Vec3 _panVelocity{};
  float _oldZoom = -1;

 private:
  void ApplySceneStart();
  void FollowStep();
  void FocusZoom();
  void ReadPointers();
  void UpdateScreenDrag();
  void OnScenePan(engine::Vec3 current);
  void UpdatePanInertia();
  void UpdateSceneZoom();
  void ClampCamera();
  void RaiseZoom();
  // Puts the camera over a ground point; false (and nothing moves) when the centre misses the ground.
  bool PlaceOver(engine::Vec3 point);

  // Tap routing.
  void RouteTap();
  void TouchProcess(engine::Vec2 pointer);
  bool TouchedPet(engine::Vec2 pointer);
  void SummonedPet(engine::Vec2 pointer);
  engine::GameObject* HitOnLayer(engine::Vec2 pointer, int layer) const;

  bool questMode_ = false;
  bool started_ = false;
  int _layerMaskGroundCollider = 0;
  engine::Vec3 _tapGroundStartPosition{};
  int _previousTouchCount = 0;
  bool _touchCountChanged = false;
  engine::Vec2 _touchPosition{};
  bool _canPan = false;
  engine::Vec3 _previousPanPoint{};
  engine::Vec3 _touchPoint1{}, _touchPoint2{};
  float _previousPinchDistance = 0;
};
