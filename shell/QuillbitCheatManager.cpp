/*
 * Builds the developer's cheat scene and carries values between its fields and the player's
 * profile. BuildScene creates the fields, the pet list and the exit button; Start copies the
 * profile into the fields, and Exit parses them and writes them back. Nothing reaches the profile
 * from the fields before Exit, and a field that does not hold a whole number leaves its value as
 * it was.
 */
#ifdef QUILLBIT_DEV_TOOLS
#include "shell/QuillbitCheatManager.h"

#include <charconv>

#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "engine/Transform.h"
#include "engine/text/TextMesh.h"
#include "engine/ui/InputField.h"
#include "house/Cheat_PetContainer.h"
#include "house/TopInfoBar.h"
#include "pets/Pet.h"
#include "pets/PetManager.h"
#include "profile/User.h"
#include "profile/UserManager.h"
#include "shell/FlatSceneCamera.h"
#include "shell/PopupTemplates.h"
#include "shell/ResolutionController.h"
#include "shell/TestManager.h"

namespace {

engine::ui::InputField* Field(engine::Transform* parent, const char* name, float y) {
  auto* object = engine::GameObject::Create(name, parent);
  object->transform()->SetLocalPosition({-300, y, -1});
  // Skips the six characters of the prefix, so "Input_Star" is labelled "Star". Each name passed
  // in must begin with that prefix.
  PopupTemplates::Text(object->transform(), "Text_Label", {-180, 0, 0}, 28)->SetText(name + 6);  // after "Input_"
  return object->AddComponent<engine::ui::InputField>();
}

// Text that does not parse, an empty field included, keeps the old value instead of setting 0.
void Apply(engine::ui::InputField* field, int& value) {
  if (!field) return;
  if (auto parsed = QuillbitCheatManager::ParseField(field->text())) value = *parsed;
}

}  // namespace

const engine::HandlerTable& QuillbitCheatManager::Handlers() const {
  static const auto table = engine::MakeHandlers<QuillbitCheatManager>({{"Exit", &QuillbitCheatManager::Exit}});
  return table;
}

// Trims spaces and tabs, drops a leading plus and requires the rest to be one integer: " +25 "
// gives 25, while "12a", "+" and a number too large for int give nothing.
std::optional<int> QuillbitCheatManager::ParseField(const std::string& text) {
  const auto first = text.find_first_not_of(" \t");
  if (first == std::string::npos) return std::nullopt;
  const auto last = text.find_last_not_of(" \t");
  const char* begin = text.data() + first;
  const char* end = text.data() + last + 1;
  // std::from_chars accepts a minus sign but not a plus.
  if (*begin == '+') ++begin;
  int value = 0;
  const auto [ptr, error] = std::from_chars(begin, end, value);
  // The pointer test refuses trailing characters: for "12a" parsing succeeds with 12 but stops at
  // the a, short of the end.
  if (error != std::errc() || ptr != end) return std::nullopt;
  return value;
}

void QuillbitCheatManager::BuildScene() {
  FlatSceneCamera::Create();

  auto* root = engine::GameObject::Create("QuillbitCheatManager");
  auto* manager = root->AddComponent<QuillbitCheatManager>();
  manager->Input_Stage = Field(root->transform(), "Input_Stage", 250);
  manager->Input_Star = Field(root->transform(), "Input_Star", 170);
  manager->Input_Heart = Field(root->transform(), "Input_Heart", 90);
  manager->Input_Gem = Field(root->transform(), "Input_Gem", 10);
  manager->Input_Coin = Field(root->transform(), "Input_Coin", -70);
  manager->Input_Key = Field(root->transform(), "Input_Key", -150);
  auto* list = engine::GameObject::Create("Tf_PetList", root->transform());
  list->transform()->SetLocalPosition({250, 250, -1});
  manager->Tf_PetList = list->transform();
  manager->PetContainer = Cheat_PetContainer::TemplatePath;
  PopupTemplates::Button(root->transform(), "Btn_Exit", {-300, -280, -1}, manager, "Exit");
  // The test panel of the photo, sharing and video paths shares the developer scene.
  engine::GameObject::Create("TestManager")->AddComponent<TestManager>();
}

void QuillbitCheatManager::Start() {
  // Without a profile the fields stay empty, and Exit then skips all its writes as well.
  User* user = UserManager::user.get();
  if (!user) return;
  if (TopInfoBar* bar = TopInfoBar::Instance()) bar->Close();
  // The index counts from 0 and the field from 1, so index 4 is shown as 5.
  if (Input_Stage) Input_Stage->SetText(std::to_string(UserManager::CurStageIndex() + 1));
  if (Input_Star) Input_Star->SetText(std::to_string(user->storyCurrency));
  if (Input_Heart) Input_Heart->SetText(std::to_string(user->upgradeCurrency));
  if (Input_Gem) Input_Gem->SetText(std::to_string(user->cashCurrency));
  if (Input_Coin) Input_Coin->SetText(std::to_string(user->decorationCurrency));
  if (Input_Key) Input_Key->SetText(std::to_string(user->keyCurrency));
  float y = 0;
  for (const auto& pet : PetManager::Pets) {
    auto* row = engine::Resources::Instantiate<Cheat_PetContainer>(PetContainer, Tf_PetList);
    // A row that cannot be made is skipped before y moves, so it leaves no gap. The others stand
    // 120 apart: 0, -120, -240.
    if (!row) continue;
    row->Init(pet->Index);
    row->transform()->SetLocalScale({1, 1, 1});
    row->transform()->SetLocalPosition({0, y, 0});
    y -= 120;
  }
}

// The stage is set first and the currencies after it, so the typed amounts are the ones saved. The
// save follows all the writes, and the top bar is refreshed last to show them.
void QuillbitCheatManager::Exit() {
  User* user = UserManager::user.get();
  if (user) {
    if (Input_Stage)
      if (auto stage = ParseField(Input_Stage->text())) UserManager::ForceSettingToStage(*stage);
    // Straight into the profile: a cheat sets the value, with no limits and no events.
    Apply(Input_Star, user->storyCurrency);
    Apply(Input_Heart, user->upgradeCurrency);
    Apply(Input_Gem, user->cashCurrency);
    Apply(Input_Coin, user->decorationCurrency);
    Apply(Input_Key, user->keyCurrency);
    UserManager::Save(false);
    if (TopInfoBar* bar = TopInfoBar::Instance()) bar->UpdateInformationImmediatly();
  }
  // Outside the profile test, so the developer can leave the scene even when no profile is loaded.
  if (ResolutionController* controller = ResolutionController::Instance()) controller->LoadScene(3);
}
#endif
