// The note book's ways out to a pet, kept apart from the book's pages.
#include "pets/PetUIManager.h"
#include "story/MasterNote.h"

void MasterNote::DieAndOpenPet(int targetIndex) {
  if (PetUIManager* care = PetUIManager::Instance()) care->DelayOpen(targetIndex, 1);
  Die(true);
}
