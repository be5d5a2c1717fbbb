/*
 * Runs the stroking game over two passes per frame. Initialize resets the state and opens input;
 * Update handles press and release, moves the hand and switches the pet's animation; LateUpdate
 * measures the finger's travel and turns far-moving frames into progress. IsInput says a stroke is
 * under way, ValidInput that the game still accepts one. Both passes do nothing until Initialize
 * has run, and again once the bar is full.
 */
#include "pets/StrokeGame.h"

#include <cmath>

#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Screen.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/ui/ProgressBar.h"
#include "pets/PetAI.h"
#include "pets/PetUIManager.h"
#include "shell/ResolutionController.h"

namespace {

constexpr float kGuideDelay = 1;
constexpr float kDragPixels = 12;
// The stroke area: the middle fifth of the width and half of the height.
constexpr float kAreaWidthShare = 0.1f, kAreaHeightShare = 0.25f;

}  // namespace

void StrokeGame::Initialize(bool questMode, PetAI* currentPet, bool isTutorial) {
  IsQuestMode = questMode;
  CurrentPetAI = currentPet;
  IsTutorial = isTutorial;
  strokeTimeChecker = 0;
  SetBar(0);
  // The threshold follows the resolution scale: at a scale of 2, a frame needs 24 pixels of travel
  // to count.
  dragThreadHold = ResolutionController::Scale() * kDragPixels;
  if (Go_Ment) Go_Ment->SetActive(true);
  if (Go_Hand) Go_Hand->SetActive(false);
  if (Go_Guide) Go_Guide->SetActive(false);
  GuideTimer = engine::Time::time();
  IsGuideComplete = false;
  IsInput = false;
  ValidInput = true;
}

void StrokeGame::SetBar(float value) {
  if (PgBar) PgBar->SetValue(value);
}

engine::Vec3 StrokeGame::TouchWorldPoint() const {
  const engine::Vec3 mouse = engine::Input::mousePosition();
  return UICam ? UICam->ScreenToWorldPoint(mouse) : mouse;
}

engine::Vec2 StrokeGame::TouchPoint() const {
  const engine::Vec3 mouse = engine::Input::mousePosition();
  if (!UICam || UICam->orthographicSize() <= 0) {
    return {mouse.x - static_cast<float>(engine::Screen::width) / 2, mouse.y - static_cast<float>(engine::Screen::height) / 2};
  }
  const engine::Vec3 world = UICam->ScreenToWorldPoint(mouse);
  const engine::Vec3 centre = UICam->transform()->position();
  // An orthographic camera shows twice its size in world units over its pixel height: 1920 pixels
  // at size 5 make 192 pixels per unit, so half a unit off centre is 96 pixels.
  const float pixelsPerUnit = static_cast<float>(UICam->pixelHeight()) / (2 * UICam->orthographicSize());
  return {(world.x - centre.x) * pixelsPerUnit, (world.y - centre.y) * pixelsPerUnit};
}

void StrokeGame::Update() {
  if (!ValidInput) return;
  if (!IsGuideComplete && Go_Guide && !Go_Guide->activeSelf() && engine::Time::time() - GuideTimer >= kGuideDelay)
    Go_Guide->SetActive(true);
  PetAI* pet = CurrentPetAI.get();
  if (engine::Input::GetMouseButtonDown(0)) {
    // A press outside the area also keeps the guide from appearing later, but a guide already
    // showing is hidden only when a stroke starts.
    IsGuideComplete = true;
    pastTouchPoint = TouchPoint();
    // Offsets run from the centre, so the shares are half extents: on a 1080 by 1920 screen the
    // press must land within 108 pixels sideways and 480 up or down. Only the press is tested; the
    // stroke may then leave the area.
    const bool inside = std::fabs(pastTouchPoint.x) < kAreaWidthShare * static_cast<float>(engine::Screen::width) &&
                        std::fabs(pastTouchPoint.y) < kAreaHeightShare * static_cast<float>(engine::Screen::height);
    if (inside && !IsInput) {
      IsInput = true;
      if (Go_Guide) Go_Guide->SetActive(false);
      if (Go_Hand) Go_Hand->SetActive(true);
      if (pet) pet->Managing_StrokingAnimation(true);
    }
  } else if (IsInput && engine::Input::GetMouseButtonUp(0)) {
    IsInput = false;
    if (Go_Hand) Go_Hand->SetActive(false);
    if (pet) pet->Managing_StrokingAnimation(false);
  }
  if (IsInput && Go_Hand) Go_Hand->transform()->SetPosition(TouchWorldPoint() + engine::Vec3{0, 0, 1});
}

void StrokeGame::LateUpdate() {
  if (!ValidInput || !IsInput) return;
  const engine::Vec2 point = TouchPoint();
  const float d = (point - pastTouchPoint).Magnitude();
  // The sample moves on even after a short move, so slow frames do not add up: two moves of 8
  // pixels against a threshold of 12 both count for nothing.
  pastTouchPoint = point;
  if (d < dragThreadHold) return;
  // Time is what counts, not distance: with strokeTime at 1, frames of 0.02 seconds fill the bar
  // after about 50 far-moving ones.
  strokeTimeChecker += engine::Time::deltaTime();
  if (strokeTimeChecker / strokeTime < 1) {
    SetBar(strokeTimeChecker / strokeTime);
    return;
  }
  if (Go_Ment) Go_Ment->SetActive(false);
  SetBar(1);
  // Both flags fall before the hand-over below, so neither pass can start the ending again.
  IsInput = false;
  ValidInput = false;
  if (Go_Hand) Go_Hand->SetActive(false);
  PetAI* pet = CurrentPetAI.get();
  if (pet) pet->Managing_StrokingAnimation(false);
  if (PetUIManager* care = PetUIManager::Instance()) care->EndToCareMode(IsQuestMode, pet, CareType::Stroke, IsTutorial);
}
