#pragma once
// Pets with the popup framework around them: the house camera's manager, the back-key manager, the
// currency bar, the pet factory, English texts and a loaded new player.
#include <string>

#include "engine/GameObject.h"
#include "engine/Prefs.h"
#include "house/CameraManager.h"
#include "house/TopInfoBar.h"
#include "pets/Pet.h"
#include "pets/PetAI.h"
#include "pets/PetManager.h"
#include "pets/QuillbitGenerator.h"
#include "shell/BackButtonManager.h"
#include "shell/Localization.h"
#include "shell/PopupAdministrator.h"
#include "tests/pets/PetFixture.h"

namespace pets_test {

class PetPopupTest : public PetTest {
 protected:
  PetPopupTest() {
    engine::Prefs::SetInt("Language", 1);
    Localization::Instance()->ChangeLanguage(Language::English);
    camera = engine::GameObject::Create("CameraManager")->AddComponent<CameraManager>();
    engine::GameObject::Create("BackButtonManager")->AddComponent<BackButtonManager>();
    engine::GameObject::Create("TopInfoBar")->AddComponent<TopInfoBar>();
    generator = engine::GameObject::Create("Generator")->AddComponent<QuillbitGenerator>();
    NewPlayer();
    harness_.Step();
  }

  // A new pet of that kind with its walking pet.
  PetAI* Walking(int kind) {
    Pet* pet = PetManager::Create(kind, false);
    return pet ? generator->CreatePetAI(*pet, {}) : nullptr;
  }
  std::string Text(std::string_view path) const { return harness_.Text(path).value_or("<none>"); }
  bool Active(std::string_view path) const {
    const engine::GameObject* object = harness_.Find(path);
    return object && object->activeInHierarchy();
  }

  CameraManager* camera = nullptr;
  QuillbitGenerator* generator = nullptr;
};

}  // namespace pets_test
