/*
 * Shows one speaker in a slot by switching prepared sprites on and off, and by making a pet model
 * when one is needed. ShowCharacter settles all three kinds of speaker on each call, so a caller
 * need not hide the last one first. CurSetPetNumber records the pet last asked for, and -1 means
 * none.
 */
#include "story/TalkSequenceCharacter.h"

#include "engine/GameObject.h"
#include "engine/Screen.h"
#include "engine/Transform.h"
#include "engine/ui/PackedSprite.h"
#include "pets/PetAnimation.h"
#include "pets/PetCV.h"
#include "pets/PetUIModel.h"
#include "profile/UserManager.h"

namespace {
void SetShown(engine::ui::PackedSprite* sprite, bool shown) {
  if (sprite) sprite->gameObject()->SetActive(shown);
}

bool HasClearedQuest() { return UserManager::user && !UserManager::user->ClearedQuestList.empty(); }
}  // namespace

float TalkSequenceCharacter::PetScale(int petNumber) {
  switch (static_cast<int>(PetCV::GetSize(petNumber))) {
    case 0:
    case 1: return 0.45f;
    case 2: return 0.4f;
    case 3:
    case 4: return 0.35f;
    default: return 0;
  }
}

void TalkSequenceCharacter::FitPortraitsToScreen() {
  // 1024 x 768 gives 1.33 and is enlarged; 1280 x 720 gives 1.78 and keeps its scale.
  if (static_cast<float>(engine::Screen::width) / static_cast<float>(engine::Screen::height) >= 1.5f) return;
  if (Ps_Jane) Ps_Jane->transform()->SetLocalScale({1.1f, 1.1f, 1});
  for (engine::ui::PackedSprite* portrait : Ps_Characters)
    if (portrait) portrait->transform()->SetLocalScale({1.1f, 1.1f, 1});
}

void TalkSequenceCharacter::ShowCharacter(int character, int face, int petNumber, bool isRight) {
  SetShown(Ps_Jane, character == HeroineCharacter);
  // A face number outside the animations leaves the face as it was.
  if (character == HeroineCharacter && Ps_Jane && face >= 0 && face < Ps_Jane->animationCount()) Ps_Jane->PlayAnim(face);

  // Character 4 is a secret until the first quest is cleared: the name shows, the face does not.
  const bool noPortrait = character == HeroineCharacter || character == PetCharacter ||
                          (character == 4 && !HasClearedQuest());
  // Pet speaker 5 has no portrait, so later characters move down one more: character 3 is at index
  // 2, character 6 at index 4.
  const int position = character < PetCharacter ? character - 1 : character - 2;
  for (int i = 0; i < static_cast<int>(Ps_Characters.size()); ++i)
    SetShown(Ps_Characters[static_cast<std::size_t>(i)], !noPortrait && i == position);

  if (Tf_PetParent) Tf_PetParent->gameObject()->SetActive(character == PetCharacter);
  // The same pet keeps its model, even after another character spoke in this slot, since only its
  // parent was switched off.
  if (character != PetCharacter || petNumber == CurSetPetNumber) return;
  // Must come before the new number is stored, because DestroyPet sets it back to -1.
  DestroyPet();
  CurSetPetNumber = petNumber;
  PetAnim = PetUIModel::Make(petNumber, Tf_PetParent);
  if (!PetAnim) return;
  PetAnim->ConvertToRealScale(PetScale(petNumber));
  // Facing the screen centre: a pet on the left looks right.
  PetAnim->Flip(!isRight);
}

void TalkSequenceCharacter::DestroyPet() {
  if (PetAnim) engine::Destroy(PetAnim->gameObject());
  PetAnim = nullptr;
  CurSetPetNumber = -1;
}

void TalkSequenceCharacter::HideCharacter() {
  DestroyPet();
  SetShown(Ps_Jane, false);
  for (engine::ui::PackedSprite* portrait : Ps_Characters) SetShown(portrait, false);
}
