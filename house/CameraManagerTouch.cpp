// The house camera's tap routing: after the frame's drag and zoom, the tap (or every frame of a drag)
// goes to a grid button, a locked area's sign, a pet, or the free floor under the finger.
#include "house/CameraManager.h"

#include "engine/Camera.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Layers.h"
#include "engine/Physics.h"
#include "engine/Transform.h"
#include "engine/ui/UIInput.h"
#include "house/GridUIButton.h"
#include "house/MapBlockItem.h"
#include "pets/Grid.h"
#include "pets/PetAI.h"
#include "pets/PetUIManager.h"
#include "profile/UserManager.h"
#include "shell/BackButtonManager.h"
#include "shell/FrequencyFunction.h"

namespace {
constexpr float kPointerRayLength = 1000;
// A tap this close to a pet (on the ground) takes it even when its touch collider was missed.
constexpr float kPetNearDistance = 1.2f;
constexpr int kPetTapTutorial = 46;
}  // namespace

engine::GameObject* CameraManager::HitOnLayer(engine::Vec2 pointer, int layer) const {
  engine::RaycastHit hit;
  if (!engine::Physics::Raycast(MainCamera->ScreenPointToRay({pointer.x, pointer.y, 0}), hit, kPointerRayLength,
                                engine::Layers::Mask(layer)) ||
      !hit.collider)
    return nullptr;
  return hit.collider->gameObject();
}

void CameraManager::RouteTap() {
  if (IsBlockTouchProcess || engine::Input::touchCount() > 1) return;
  const engine::Vec2 pointer = engine::Input::mousePosition().xy();
  if (pointer.x < 0 || pointer.y < 0 || pointer.x >= static_cast<float>(MainCamera->pixelWidth()) ||
      pointer.y >= static_cast<float>(MainCamera->pixelHeight()))
    return;
  // A touch on a screen widget belongs to the screen.
  engine::RaycastHit uiHit;
  if (engine::ui::UIInput::HitTest(pointer, uiHit)) return;
  if (!engine::Input::GetMouseButtonUp(0) && !_isPanningSceneStarted) return;
  if (IsBlockInput) return;
  TouchProcess(pointer);
}

void CameraManager::TouchProcess(engine::Vec2 pointer) {
  if (engine::GameObject* hit = HitOnLayer(pointer, engine::Layers::OnGridUI))
    if (GridUIButton* button = hit->GetComponent<GridUIButton>()) {
      button->Doing();
      return;
    }
  if (IsWatcherMode || GridUIOnlyActivated) return;
  if (engine::GameObject* hit = HitOnLayer(pointer, engine::Layers::MapBlock))
    if (MapBlockItem* sign = hit->GetComponentInParent<MapBlockItem>()) sign->ShowEffect();
  // Neither a pet nor the floor takes a tap while the finger pans or pinches.
  if (_isPanningScene || _isZoomingStarted) return;
  PetUIManager* care = PetUIManager::Instance();
  if (care && care->IsConnectPet) return;
  if (TouchedPet(pointer)) {
    if (BackButtonManager* back = BackButtonManager::Instance(); back && care) back->Add(care, "PetFocusOut");
    return;
  }
  SummonedPet(pointer);
}

bool CameraManager::TouchedPet(engine::Vec2 pointer) {
  if (IsWatcherMode || _isPanningScene || _isZoomingStarted || !UserManager::IsClearedTutorial(kPetTapTutorial))
    return false;
  PetAI* pet = nullptr;
  if (engine::GameObject* hit = HitOnLayer(pointer, engine::Layers::PetUI))
    pet = hit->transform()->root()->gameObject()->GetComponent<PetAI>();
  if (!pet) {
    // Near the tap on the ground, in the scene's own order; a tap off the ground finds no pet.
    const engine::Vec3 ground = GroundPoint(pointer);
    if (IsFound(ground))
      for (PetAI* candidate : engine::FindObjectsOfType<PetAI>())
        if (engine::Vec3::Distance(candidate->transform()->position(), ground) < kPetNearDistance) {
          pet = candidate;
          break;
        }
  }
  if (!pet || pet->IsInteraction) return false;
  if (PetUIManager* care = PetUIManager::Instance()) care->UIStart(pet, true);
  FocusingPet(pet->transform(), true);
  return true;
}

void CameraManager::SummonedPet(engine::Vec2 pointer) {
  if (Summoning || _isPanningScene || _isZoomingStarted) return;
  // Without a ground point the tap names no node; a clamped border node would send the pet astray.
  const engine::Vec3 ground = GroundPoint(pointer);
  Grid* grid = Grid::Instance();
  if (!IsFound(ground) || !grid) return;
  const Node* node = grid->NodeFromWorldPoint(ground);
  PetAI* pet = summon_target_ai.get();
  if (!node || node->type != GridType::walkable || !pet || pet->IsInteraction || !pet->IsPetSelectControl) return;
  FrequencyFunction::OneShotAudio("Sounds/click_come");
  Summoning = true;
  engine::Ref<CameraManager> self(this);
  pet->Managing_Moving(true, true, node->worldPosition, [self] {
    if (CameraManager* camera = self.get()) camera->Summoning = false;
  });
  pet->ShowArrow();
}
