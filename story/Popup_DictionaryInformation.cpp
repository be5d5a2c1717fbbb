/*
 * Shows one dictionary entry, either a pet or a character. The builder creates hidden figures for
 * every possible entry up front, and Initialize turns on those that match and fills the texts. For
 * a pet it also places a live model under the pivot and remembers it in MyPet with its category.
 * TouchCharacter then plays a random clip on that model, and DoingAnimation holds back further
 * touches until the clip's callback arrives.
 */
#include "story/Popup_DictionaryInformation.h"

#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/Resources.h"
#include "engine/text/TextMesh.h"
#include "engine/ui/Button.h"
#include "engine/ui/PackedSprite.h"
#include "pets/PetAnimation.h"
#include "pets/PetUIModel.h"
#include "shell/FrequencyFunction.h"
#include "shell/PopupTemplates.h"
#include "story/DictionaryCV.h"
#include "story/DictionaryManager.h"

namespace {

// Creates `count` inactive figures at the same spot. The number in the object and sprite name
// equals the position in the returned vector: prefix "Go_Pet" with count 2 gives Go_Pet0 and
// Go_Pet1. ShowOnly depends on that order.
std::vector<engine::GameObject*> Figures(engine::Transform* parent, const std::string& prefix, int count) {
  std::vector<engine::GameObject*> figures;
  for (int i = 0; i < count; ++i) {
    auto* figure = engine::GameObject::Create(prefix + std::to_string(i), parent);
    figure->transform()->SetLocalPosition({0, 0, -1});
    figure->AddComponent<engine::ui::PackedSprite>(prefix + std::to_string(i), engine::Vec2{260, 260});
    figure->SetActive(false);
    figures.push_back(figure);
  }
  return figures;
}

// Activates the object at `index` and deactivates the others. An index that matches no position,
// such as -1, hides the whole list, which is how Initialize switches off the lists it does not
// need.
void ShowOnly(const std::vector<engine::GameObject*>& objects, int index) {
  for (std::size_t i = 0; i < objects.size(); ++i)
    if (objects[i]) objects[i]->SetActive(static_cast<int>(i) == index);
}

engine::GameObject* BuildInformation() {
  auto* root = PopupTemplates::Root("Popup_DictionaryInformation");
  auto* popup = root->AddComponent<Popup_DictionaryInformation>();
  engine::Transform* tf = root->transform();
  auto* frame = engine::GameObject::Create("Ps_Frame", tf);
  frame->AddComponent<engine::ui::PackedSprite>("popup_dictionary", engine::Vec2{900, 560});
  auto* figureArea = engine::GameObject::Create("Go_Figure", tf);
  figureArea->transform()->SetLocalPosition({-240, 0, -1});
  // Character figures by dictionary index (the frame's portrait) and by character number (the figure).
  popup->Go_DictionaryCharacters =
      Figures(figureArea->transform(), "Go_DictionaryCharacter", DictionaryCV::FullCount(DictionaryType::Character));
  popup->Go_Characters =
      Figures(figureArea->transform(), "Go_Character", DictionaryCV::FullCount(DictionaryType::Character));
  popup->Go_Pets = Figures(figureArea->transform(), "Go_Pet", DictionaryCV::FullCount(DictionaryType::Pet));
  auto* pivot = engine::GameObject::Create("Tf_CharacterPivot", figureArea->transform());
  pivot->transform()->SetLocalPosition({0, -120, -5});
  popup->Tf_CharacterPivot = pivot->transform();
  // The invisible touch area lies at z -10, in front of the figures at -1 and the model pivot at
  // -5. It exists for characters too, where TouchCharacter finds no pet and does nothing.
  PopupTemplates::Button(figureArea->transform(), "Go_TouchCharacter", {0, 0, -10}, popup, "TouchCharacter",
                         "transparent", {320, 360});
  popup->Text_Name = PopupTemplates::Text(tf, "Text_Name", {160, 200, -1}, 36);
  popup->Text_Note = PopupTemplates::Text(tf, "Text_Note", {160, 130, -1}, 24);
  PopupTemplates::Boxed(popup->Text_Note, {460, 80});
  popup->Text_Story = PopupTemplates::Text(tf, "Text_Story", {160, -60, -1}, 22);
  PopupTemplates::Boxed(popup->Text_Story, {460, 280});
  PopupTemplates::Button(tf, "Go_Exit", {420, 250, -1}, popup, "Exit", "btn_close", {70, 70});
  return root;
}
ENGINE_TEMPLATE(Popup_DictionaryInformation::TemplatePath, BuildInformation);

}  // namespace

const engine::HandlerTable& Popup_DictionaryInformation::Handlers() const {
  static const auto table = engine::MakeHandlers<Popup_DictionaryInformation>(
      {{"TouchCharacter", &Popup_DictionaryInformation::TouchCharacter},
       {"Exit", &Popup_DictionaryInformation::Exit}});
  return table;
}

// The lists are static, so the returned reference stays valid, and none is empty, which the random
// pick in TouchCharacter needs. A category without its own case gets the shared default list.
const std::vector<std::string>& Popup_DictionaryInformation::TouchClips(PETCATEGORY category) {
  static const std::vector<std::string> cats{"wink", "lovely"};
  static const std::vector<std::string> dogs{"bark", "stretch", "lovely"};
  static const std::vector<std::string> others{"stretch", "lovely"};
  switch (category) {
    case PETCATEGORY::ShortFurCat:
    case PETCATEGORY::LongFurCat: return cats;
    case PETCATEGORY::BigDog:
    case PETCATEGORY::SmallDog: return dogs;
    default: return others;
  }
}

void Popup_DictionaryInformation::Initialize(DictionaryType type, int dic_index) {
  // Two numberings are in play: dic_index is the entry's place in the dictionary and goes to the
  // text lookups and Go_DictionaryCharacters, while the converted index goes to Go_Pets,
  // Go_Characters and the pet tables. Mixing them up would show one entry's picture with another's
  // text.
  const int index = DictionaryManager::DicIndexToIndex(type, dic_index);
  if (type == DictionaryType::Pet) {
    ShowOnly(Go_DictionaryCharacters, -1);
    ShowOnly(Go_Characters, -1);
    ShowOnly(Go_Pets, index);
    petCategory = PetCV::GetCategory(index);
    // If no model can be made, MyPet stays empty and the popup still opens with its figure and
    // texts.
    if (PetAnimation* pet = PetUIModel::Make(index, Tf_CharacterPivot)) {
      const float s = ModelScale(petCategory);
      pet->transform()->SetLocalScale({s, s, 1});
      MyPet = pet;
    }
  } else {
    ShowOnly(Go_Characters, index);
    ShowOnly(Go_Pets, -1);
    ShowOnly(Go_DictionaryCharacters, dic_index);
  }
  if (Text_Name) Text_Name->SetText(DictionaryManager::GetName(type, dic_index));
  if (Text_Note) Text_Note->SetText(DictionaryManager::GetNote(type, dic_index));
  if (Text_Story) Text_Story->SetText(DictionaryManager::GetStory(type, dic_index));
  FrequencyFunction::OneShotAudio("Sounds/popup_open");
  AddBackKey("Exit");
  // Opened over the note book, which already holds the camera: this popup is not counted.
  OpenPopupAnimation();
}

void Popup_DictionaryInformation::TouchCharacter() {
  PetAnimation* pet = MyPet.get();
  // A touch during a running clip is dropped, not queued.
  if (!pet || DoingAnimation) return;
  DoingAnimation = true;
  const std::vector<std::string>& clips = TouchClips(petCategory);
  // The size is passed as the upper end, so the pick relies on Range leaving that end out: two
  // clips give 0 or 1.
  const std::string& clip = clips[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(clips.size())))];
  // The callback comes later, when the model may already be gone, so it holds a Ref and asks it
  // again instead of keeping the raw pointer.
  engine::Ref<PetAnimation> model(pet);
  pet->SetAnimation(clip, false, [this, model] {
    DoingAnimation = false;
    if (PetAnimation* live = model.get()) live->Stand();
  });
}

void Popup_DictionaryInformation::Exit() { ClickAndDie(); }

void Popup_DictionaryInformation::DieListener() { RemoveBackKeyAndDestroy(); }
