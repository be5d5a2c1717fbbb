#pragma once
// The note book: the house's full-screen book with four tabs (Story, Dictionary, Adopt, Decoration).
// It is made once per scene and then hidden and shown again; every opening runs Initialize. Before
// the pets' stage only the Story tab works; from the lobby's decoration entry it opens on the
// Decoration page with the Story tab dead.
#include "shell/PopupManager.h"

namespace engine {
class GameObject;
class TextMesh;
class Transform;
namespace ui {
class PackedSprite;
}
}  // namespace engine
class MasterNote_BuyingPet;
class MasterNote_Dictionary;
class MasterNote_PetDecoration;
class MasterNote_Story;

class MasterNote : public PopupManager {
 public:
  enum class ClickMenuState { None = 0, Story = 1, Dictionary = 2, Adopt = 3, Decoration = 4 };

  static constexpr const char* TemplatePath = "Prefabs/Popup/MasterNote";
  // The currency bar stands this far in front of the book.
  static constexpr float BarInFront = 20;
  // Where the bar goes when a decoration-mode book closes.
  static constexpr float DecoModeClosedBarLayer = -200;

  // The scene's note book, or nothing.
  static MasterNote* MySingleton();

  // Everything the book shows; hidden while the book is closed.
  engine::GameObject* Go_AllItems = nullptr;
  // Tab buttons: animation 1 selected, 0 not; "_EffectAmount" 1 greyed, 0 normal.
  engine::ui::PackedSprite* Ps_StoryBtnBack = nullptr;
  engine::ui::PackedSprite* Ps_DictionaryBtnBack = nullptr;
  engine::ui::PackedSprite* Ps_BuyBtnBack = nullptr;
  engine::ui::PackedSprite* Ps_DecoBtnBack = nullptr;
  engine::TextMesh* Text_StoryBtntxt = nullptr;
  engine::TextMesh* Text_DicBtntxt = nullptr;
  engine::TextMesh* Text_BuyBtntxt = nullptr;
  engine::TextMesh* Text_DecoBtntxt = nullptr;
  MasterNote_Story* StoryItems = nullptr;
  MasterNote_Dictionary* DicItems = nullptr;
  MasterNote_BuyingPet* BuyItems = nullptr;
  MasterNote_PetDecoration* DecoItems = nullptr;
  engine::GameObject* Go_DicAlert = nullptr;
  engine::GameObject* Go_DecoAlert = nullptr;
  // What the book's tutorial points at.
  engine::Transform* Tf_TutoTwoBtns = nullptr;
  engine::Transform* Tf_AdoptPoint = nullptr;
  engine::Transform* Tf_DecoItemPoint = nullptr;
  engine::Transform* Tf_ExitBtn = nullptr;

  bool IsDecoMode = false;
  // True while the note book is open; closing the last popup keeps camera input blocked meanwhile.
  bool IsOpen = false;
  ClickMenuState menuState = ClickMenuState::None;

  void Initialize(bool isOpenAnimation, bool isAutoAppearToStoryCard, bool isEnterDecoMode);

  // Tab handlers.
  void OpenStoryUI();
  void OpenDictionaryUI();
  void OpenBuyUI();
  void OpenDecoUI();
  // Close button and back key; refused while the story page renews its cards.
  void Exit();

  // false shows the book; true hides it, gives camera input back and puts the bar back.
  void Hide(bool state);
  // Closes the book and has care mode open on the pet of that kind (story/MasterNoteTargets.cpp).
  void DieAndOpenPet(int targetIndex);
  void SetDicAlert();
  void SetDecoAlert();

  void DieListener() override;
  const engine::HandlerTable& Handlers() const override;

  static engine::GameObject* Build();

 private:
  void OpenStory(bool isAutoAppearToStoryCard);
  void OpenDictionary();
  void OpenBuy();
  void OpenDeco();
  // Shows the page of that tab alone and marks its tab selected.
  void ShowPage(ClickMenuState page);
  // A tab other than Story: the state moves to it either way; before the pets' stage only the block
  // message shows. True when its page should open.
  bool TouchLockedTab(ClickMenuState tab);
  void ShowBlockMsg();
  static void SetTabGrey(engine::ui::PackedSprite* tab, engine::TextMesh* label, bool grey);
};
