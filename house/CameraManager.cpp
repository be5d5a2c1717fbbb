/*
 * Moves and zooms an orthographic camera over the ground. A frame first follows the focused
 * target, if there is one, and then, unless a quest or a block flag forbids it, reads drag, zoom
 * and tap. Placing and following work from the ground point in the middle of the view: the camera
 * keeps its offset from that point while the point moves. Dragging, following and zooming end by
 * pushing the camera back between the two corner markers. Quest moves run as tweens and need
 * StartQuest first.
 */
#include "house/CameraManager.h"

#include <algorithm>
#include <cmath>

#include "engine/Camera.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Layers.h"
#include "engine/Physics.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/tween/Tweens.h"
#include "house/MainUIManager.h"
#include "pets/Grid.h"
#include "pets/PetAI.h"
#include "profile/UserManager.h"
#include "story/QuestCV.h"

namespace {
engine::Ref<CameraManager> instance;

constexpr float kPointerRayLength = 1000;
constexpr float kCentreRayLength = 2000;
// Share of the remaining way covered by one follow step: a gap of 10 becomes 8, then 6.4.
constexpr float kFollowFraction = 0.2f;
constexpr float kPanStepMax = 0.5f;
constexpr float kInertiaRest = 0.05f;
constexpr float kInertiaFraction = 0.2f;
constexpr float kFocusZoomRate = 15;
const engine::Vec3 kFollowLead{1, 0, 1};
}  // namespace

CameraManager* CameraManager::Instance() { return engine::CachedInstance(instance); }

// The ground rays answer a miss with positiveInfinityVector, so their results go through this test
// before any arithmetic.
bool CameraManager::IsFound(engine::Vec3 point) {
  return std::isfinite(point.x) && std::isfinite(point.y) && std::isfinite(point.z);
}

void CameraManager::Awake() {
  if (!MainCamera) MainCamera = engine::Camera::main();
  _layerMaskGroundCollider = engine::Layers::GetMask({"Ground"});
  ApplySceneStart();
}

void CameraManager::Start() { ApplySceneStart(); }

void CameraManager::ApplySceneStart() {
  // Awake, Start and Update all call this; the work is done once, on the first call that has a
  // camera.
  if (started_ || !MainCamera) return;
  started_ = true;
  // Whole numbers, as the pinch was tuned; a screen taller than it is wide still counts as 1, so
  // the pinch never divides by zero.
  const int width = MainCamera->pixelWidth(), height = std::max(1, MainCamera->pixelHeight());
  // Integer division: 2400 by 1080 gives 2, 1920 by 1080 gives 1.
  screenRatio = static_cast<float>(std::max(1, width / height));
  // The game opens on the widest soft view.
  MainCamera->SetOrthographicSize(_maxZoomFactor - _clampZoomOffset);
}

// ---- Rays ----

engine::Vec3 CameraManager::GroundPoint(engine::Vec2 screen) const {
  engine::RaycastHit hit;
  if (!MainCamera ||
      !engine::Physics::Raycast(MainCamera->ScreenPointToRay({screen.x, screen.y, 0}), hit, kPointerRayLength,
                                _layerMaskGroundCollider))
    return positiveInfinityVector;
  return hit.point;
}

engine::Vec3 CameraManager::CenterGroundPoint() const {
  engine::RaycastHit hit;
  if (!MainCamera) return positiveInfinityVector;
  const engine::Transform* tf = MainCamera->transform();
  if (!engine::Physics::Raycast(tf->position(), tf->forward(), hit, kCentreRayLength, _layerMaskGroundCollider))
    return positiveInfinityVector;
  // The height is dropped, so an offset measured from this point carries the camera's full height.
  return {hit.point.x, 0, hit.point.z};
}

bool CameraManager::PlaceOver(engine::Vec3 point) {
  const engine::Vec3 centre = CenterGroundPoint();
  if (!MainCamera || !IsFound(centre) || !IsFound(point)) return false;
  engine::Transform* tf = MainCamera->transform();
  // Keeping this offset brings the point to the middle of the view at an unchanged height. A
  // camera at (10, 20, 10) looking at (30, 0, 30) has the offset (-20, 20, -20); placed over (5,
  // 0, 8) it goes to (-15, 20, -12).
  const engine::Vec3 offset = tf->position() - centre;
  tf->SetPosition(engine::Vec3{point.x, 0, point.z} + offset);
  return true;
}

// ---- The frame ----

void CameraManager::Update() {
  if (!MainCamera) return;
  ApplySceneStart();
  // Watcher mode skips the follow and the input blocks alike, so drag and zoom always work in it.
  if (!IsWatcherMode) {
    if (FocusingPetMode) {
      const MainUIManager* lobby = MainUIManager::Instance();
      // An unforced follow ends once the pet UI is closed or the target is gone; input is read
      // again from the next frame.
      if (!ForceFocusingPetMode && (!(lobby && lobby->IsOpenPetUI) || !followTarget)) {
        FocusingPetMode = false;
        return;
      }
      FollowStep();
    }
    if (questMode_ || IsBlockInput || IsPetSelectMode) return;
  }
  UpdateScreenDrag();
  UpdateSceneZoom();
  RouteTap();
}

void CameraManager::FollowStep() {
  const engine::Vec3 centre = CenterGroundPoint();
  if (!IsFound(centre)) return;
  engine::Transform* tf = MainCamera->transform();
  const engine::Vec3 goal = followTarget->transform()->position() + (tf->position() - centre) + kFollowLead;
  tf->SetPosition(engine::Vec3::Lerp(tf->position(), goal, kFollowFraction));
  if (FocusingPetAutoZoom) FocusZoom();
  ClampCamera();
}

void CameraManager::FocusZoom() {
  const float size = MainCamera->orthographicSize();
  const float goal = _minZoomFactor + _clampZoomOffset;
  // With a fixed step of 0.02 s, one call closes 0.3 of the gap to the closest soft zoom.
  MainCamera->SetOrthographicSize(size + (goal - size) * engine::Time::fixedDeltaTime() * kFocusZoomRate);
  RaiseZoom();
}

void CameraManager::RaiseZoom() { Callback_MainCameraOrthoSize.Invoke(GroundZoomUISizeRate()); }

float CameraManager::GroundZoomUISizeRate() const {
  // Gives 0 at the closest zoom and 1 at the widest: limits of 4 and 12 with a size of 6 give
  // 0.25. Equal limits would divide by zero.
  if (!MainCamera || _maxZoomFactor == _minZoomFactor) return 0;
  return (MainCamera->orthographicSize() - _minZoomFactor) / (_maxZoomFactor - _minZoomFactor);
}

// ---- Pointers, drag and inertia ----

void CameraManager::ReadPointers() {
  _touchCountChanged = false;
  int count = 0;
  // The mouse counts only while no finger is on the screen.
  const bool mouse = engine::Input::touchCount() == 0;
  if (!mouse) {
    const engine::Touch first = engine::Input::GetTouch(0);
    // Lifting the first finger ends the pan even if another stays down. The zeroed count makes a
    // remaining finger a new touch in the next frame.
    if (first.phase == engine::TouchPhase::Ended || first.phase == engine::TouchPhase::Canceled) {
      _canPan = false;
      _previousTouchCount = 0;
      return;
    }
    count = engine::Input::touchCount();
  } else if (engine::Input::GetMouseButtonDown(0) || engine::Input::GetMouseButton(0)) {
    count = 1;
  }
  // A second finger moves the tracked position to the midpoint of both, so a changed count must
  // set new anchors or the camera would jump.
  _touchCountChanged = count != 0 && count != _previousTouchCount;
  if (mouse && count > 0) {
    _touchPosition = engine::Input::mousePosition().xy();
  } else if (count == 1) {
    _touchPosition = engine::Input::GetTouch(0).position;
  } else if (count >= 2) {
    _touchPosition = (engine::Input::GetTouch(0).position + engine::Input::GetTouch(1).position) * 0.5f;
  }
  _canPan = count > 0;
  _previousTouchCount = count;
}

void CameraManager::UpdateScreenDrag() {
  ReadPointers();
  if (_touchCountChanged) _tapGroundStartPosition = GroundPoint(_touchPosition);
  if (_canPan) {
    const engine::Vec3 current = GroundPoint(_touchPosition);
    if (_touchCountChanged) _previousPanPoint = current;
    // Without a ground point under the finger the camera stays as it is this frame.
    if (IsFound(current) && IsFound(_previousPanPoint) && IsFound(_tapGroundStartPosition) &&
        (_isPanningSceneStarted || engine::Vec3::Distance(_tapGroundStartPosition, current) >= _minimumDragValue)) {
      // Once past the minimum drag distance, the pan goes on for even the smallest moves until the
      // pointers lift.
      _isPanningSceneStarted = true;
      _isPanningScene = true;
      OnScenePan(current);
    }
  } else {
    _isPanningScene = false;
    _isPanningSceneStarted = false;
  }
  if (!_isPanningScene) UpdatePanInertia();
}

void CameraManager::OnScenePan(engine::Vec3 current) {
  // The point grabbed at the touch's start is brought back under the finger.
  const engine::Vec3 delta = _previousPanPoint - current;
  engine::Transform* tf = MainCamera->transform();
  tf->SetPosition(tf->position() + delta);
  // Only the speed kept for the inertia is capped: a delta of 2 moves the camera by 2 but leaves
  // 0.5.
  _panVelocity = delta.Magnitude() > kPanStepMax ? delta.Normalized() * kPanStepMax : delta;
  ClampCamera();
}

void CameraManager::UpdatePanInertia() {
  // A speed of 0.5 moves the camera by 0.4, 0.32 and so on; after 11 steps it is about 0.043,
  // below the rest limit, and the glide ends.
  if (_panVelocity.Magnitude() < kInertiaRest) _panVelocity = {};
  if (_panVelocity == engine::Vec3{}) return;
  _panVelocity = engine::Vec3::Lerp(_panVelocity, {}, kInertiaFraction);
  engine::Transform* tf = MainCamera->transform();
  tf->SetPosition(tf->position() + _panVelocity);
  ClampCamera();
}

// ---- Zoom ----

void CameraManager::UpdateSceneZoom() {
  const float size = MainCamera->orthographicSize();
  const float wheel = engine::Input::GetAxis("Mouse ScrollWheel");
  float candidate = wheel == 0 ? size : size - wheel;
  const int touches = engine::Input::touchCount();
  if (touches == 0) _isZoomingStarted = false;
  if (touches == 2) {
    const engine::Vec3 first = GroundPoint(engine::Input::GetTouch(0).position);
    const engine::Vec3 second = GroundPoint(engine::Input::GetTouch(1).position);
    // A finger off the ground neither starts nor renews the pinch.
    if (IsFound(first) && IsFound(second)) {
      _touchPoint1 = first;
      _touchPoint2 = second;
      if (!_isZoomingStarted) {
        _isZoomingStarted = true;
        // Stays the reference for the whole pinch. Zooming in shrinks the ground distance between
        // resting fingers back toward it, so the zoom settles.
        _previousPinchDistance = engine::Vec3::Distance(first, second);
      }
    }
  }
  // Fingers spread from 6 to 8 ground units take (6 - 8) / 2, that is 1, off the size at a ratio
  // of 1.
  if (_isZoomingStarted)
    candidate = size + (_previousPinchDistance - engine::Vec3::Distance(_touchPoint1, _touchPoint2)) / (screenRatio * 2);
  float zoom = std::clamp(candidate - wheel, _minZoomFactor, _maxZoomFactor);
  // Past a soft limit the zoom springs back by this share of the excess per frame: 0.04 of it at
  // 0.02 s.
  const float band = 2 * engine::Time::deltaTime();
  if (zoom < _minZoomFactor + _clampZoomOffset)
    zoom += (_minZoomFactor + _clampZoomOffset - zoom) * band;
  else if (zoom > _maxZoomFactor - _clampZoomOffset)
    zoom += (_maxZoomFactor - _clampZoomOffset - zoom) * band;
  if (zoom == _oldZoom) return;
  MainCamera->SetOrthographicSize(zoom);
  RaiseZoom();
  // Comes after the new size is set, because the clamp measures the corners with it.
  ClampCamera();
  _oldZoom = zoom;
}

// ---- Corners ----

void CameraManager::ClampCamera() {
  if (!CameraClampLeft || !CameraClampRight) return;
  engine::Transform* tf = MainCamera->transform();
  const float width = static_cast<float>(MainCamera->pixelWidth()), height = static_cast<float>(MainCamera->pixelHeight());
  // World units per pixel, as the orthographic size is half the view's height: a size of 5 on 1000
  // pixels gives 0.01.
  const float k = 2 * MainCamera->orthographicSize() / height;
  const engine::Vec3 left = MainCamera->WorldToScreenPoint(CameraClampLeft->position());
  // The left marker may not come inside the left edge: 30 pixels in, at 0.01 units a pixel, moves
  // the camera right by 0.3.
  if (left.x > 0) tf->SetPosition(tf->position() + tf->right() * (k * left.x));
  // The left marker also bounds the top. The shift runs along the ground's diagonal and keeps the
  // height: 100 pixels short at 0.01 gives a d of -2.
  if (left.y < height) {
    const float d = -2 * k * (height - left.y);
    tf->SetPosition(tf->position() + engine::Vec3{d, 0, d});
  }
  // Measured after the left marker's shifts, so the right marker has the last word when both
  // cannot be met.
  const engine::Vec3 right = MainCamera->WorldToScreenPoint(CameraClampRight->position());
  if (right.x < width) tf->SetPosition(tf->position() + tf->right() * (k * (right.x - width)));
  if (right.y > 0) {
    const float d = 2 * k * right.y;
    tf->SetPosition(tf->position() + engine::Vec3{d, 0, d});
  }
}

// ---- Placement, follow and quests ----

void CameraManager::InitFlags() {
  // The watcher and forced follow flags are not touched here.
  FocusingPetMode = false;
  questMode_ = false;
  IsBlockInput = false;
  IsPetSelectMode = false;
  IsBlockTouchProcess = false;
  engine::Input::SetMultiTouchEnabled(true);
}

void CameraManager::MoveToNode(int x, int y) {
  Grid* grid = Grid::Instance();
  if (const Node* node = grid ? grid->TargetNode(x, y) : nullptr) PlaceOver(node->worldPosition);
}

void CameraManager::SetStartPosition() {
  const User* user = UserManager::user.get();
  // The first quest in progress picks the spot; without a user or a quest, quest 0 does.
  const int questIndex = user && !user->DoingQuestIndexes.empty() ? user->DoingQuestIndexes.front() : 0;
  const QuestGridNode node = QuestCV::ChapterOfCameraNode(questIndex, false);
  MoveToNode(node.x, node.y);
}

void CameraManager::StartQuest() { questMode_ = true; }

void CameraManager::StopQuest() {
  questMode_ = false;
  if (!MainCamera) return;
  // The move runs on the transform and the zoom has the camera as its target, so stopping both
  // takes two calls.
  engine::Tweens::Kill(MainCamera->transform());
  engine::Tweens::Kill(MainCamera);
}

void CameraManager::MoveInQuest(std::function<void()> endCallback, engine::Ease easing, float moveTime,
                                engine::Vec2 start, engine::Vec2 end, float zoomRatio, bool isClampCamera) {
  Grid* grid = Grid::Instance();
  // endCallback comes only when the zoom tween completes; a call that returns early never runs it.
  if (!questMode_ || !MainCamera || !grid) return;
  const Node* from = grid->TargetNode(static_cast<int>(start.x), static_cast<int>(start.y));
  const Node* to = grid->TargetNode(static_cast<int>(end.x), static_cast<int>(end.y));
  if (!from || !to || !PlaceOver(from->worldPosition)) return;
  engine::Transform* tf = MainCamera->transform();
  // Taken after the camera was placed over the start, so the same offset puts the end node in the
  // middle of the view.
  const engine::Vec3 offset = tf->position() - engine::Vec3{from->worldPosition.x, 0, from->worldPosition.z};
  engine::Tweens::Move(tf, engine::Vec3{to->worldPosition.x, 0, to->worldPosition.z} + offset, moveTime)->SetEase(easing);
  // A zoomRatio of 0 is the widest soft view and 1 the closest: between 12 and 4, a ratio of 0.25
  // gives 10.
  const float widest = _maxZoomFactor - _clampZoomOffset, closest = _minZoomFactor + _clampZoomOffset;
  engine::Camera* camera = MainCamera;
  // The tween may outlive this manager, so its updates go through a reference that is checked each
  // time.
  engine::Ref<CameraManager> self(this);
  engine::Tweens::To([camera] { return camera->orthographicSize(); }, [camera](float v) { camera->SetOrthographicSize(v); },
                     widest + (closest - widest) * zoomRatio, moveTime)
      ->SetEase(easing)
      .SetTarget(camera)
      .OnUpdate([self, isClampCamera] {
        if (CameraManager* manager = self.get()) {
          manager->RaiseZoom();
          if (isClampCamera) manager->ClampCamera();
        }
      })
      .OnComplete([endCallback = std::move(endCallback)] {
        if (endCallback) endCallback();
      });
}

void CameraManager::MoveInQuestImmediately(engine::Vec2 end) {
  Grid* grid = Grid::Instance();
  if (!questMode_ || !grid) return;
  if (const Node* node = grid->TargetNode(static_cast<int>(end.x), static_cast<int>(end.y))) PlaceOver(node->worldPosition);
}

void CameraManager::SetTargetAI(PetAI* ai) { summon_target_ai = ai; }

void CameraManager::FocusingPet(engine::Transform* target, bool IsZoom) {
  // Without a target, an unforced follow is switched off again by the next Update that checks it.
  followTarget = target ? target->gameObject() : nullptr;
  FocusingPetMode = true;
  FocusingPetAutoZoom = IsZoom;
}

Node* CameraManager::CurrentSiteNode() const {
  const engine::Vec3 centre = CenterGroundPoint();
  Grid* grid = Grid::Instance();
  // Null when there is no grid or the view's middle misses the ground, so callers must check.
  return grid && IsFound(centre) ? grid->NodeFromWorldPoint(centre) : nullptr;
}
