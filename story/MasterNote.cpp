/*
 * Runs the note book popup: four tabs at the left edge, one page shown at a time, and the new
 * marks on two of the tabs. Build makes the object tree once, and Initialize sets up each opening
 * and picks the first page. Tab touches arrive through the handler table, pass the stage check
 * where one applies, and reach an Open method that shows its page and then fills it. menuState
 * remembers the tab last touched, and IsDecoMode changes both the opening and what closing does to
 * the top bar. DieListener undoes what Initialize set up and hides the book without destroying it.
 */
#include "story/MasterNote.h"

#include <string>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Handlers.h"
#include "engine/Resources.h"
#include "engine/Transform.h"
#include "engine/text/Format.h"
#include "engine/text/TextMesh.h"
#include "engine/ui/Button.h"
#include "engine/ui/PackedSprite.h"
#include "house/CameraManager.h"
#include "house/MainUIManager.h"
#include "house/TopInfoBar.h"
#include "pets/PetCV.h"
#include "pets/PetUIManager.h"
#include "platform/AnalyticsManager.h"
#include "profile/UserManager.h"
#include "shell/FadeUpText.h"
#include "shell/FrequencyFunction.h"
#include "shell/Localization.h"
#include "shell/PopupTemplates.h"
#include "story/DictionaryManager.h"
#include "story/MasterNote_BuyingPet.h"
#include "story/MasterNote_Dictionary.h"
#include "story/MasterNote_PetDecoration.h"
#include "story/MasterNote_Story.h"
#include "story/QuestLoadUIManager.h"
#include "story/QuillbitTutorialManager.h"

namespace {

engine::Ref<MasterNote> instance;

constexpr engine::Color kGreyLabel{0.55f, 0.55f, 0.55f, 1};
constexpr engine::Vec3 kBlockMsgPosition{0, 0, -1000};

// The stage index counts from 0, as does PetAccessValidStage. Both the grey look and the refusal
// of a touch rest on this one test.
bool PetStageReached() { return UserManager::CurStageIndex() >= PetCV::PetAccessValidStage; }

void Show(engine::Component* part, bool shown) {
  if (part) part->gameObject()->SetActive(shown);
}

// A page template made by its own builder, parented into the book.
template <typename T>
T* Page(const char* path, engine::Transform* parent) {
  // A template that yields no page gives null, which is why the Open methods and Show test their
  // page before using it.
  T* page = engine::Resources::Instantiate<T>(path);
  if (!page) return nullptr;
  page->transform()->SetParent(parent, false);
  page->transform()->SetLocalPosition({0, 0, -5});
  // Pages wait switched off until ShowPage picks one.
  page->gameObject()->SetActive(false);
  return page;
}

}  // namespace

MasterNote* MasterNote::MySingleton() { return engine::CachedInstance(instance); }

const engine::HandlerTable& MasterNote::Handlers() const {
  // The names are the link to the buttons: they must match the handler names given in Build, and
  // "Exit" is also the name given to AddBackKey.
  static const auto table = engine::MakeHandlers<MasterNote>({{"OpenStoryUI", &MasterNote::OpenStoryUI},
                                                              {"OpenDictionaryUI", &MasterNote::OpenDictionaryUI},
                                                              {"OpenBuyUI", &MasterNote::OpenBuyUI},
                                                              {"OpenDecoUI", &MasterNote::OpenDecoUI},
                                                              {"Exit", &MasterNote::Exit}});
  return table;
}

engine::GameObject* MasterNote::Build() {
  auto* root = engine::GameObject::Create("MasterNote");
  auto* note = root->AddComponent<MasterNote>();
  note->Go_AllItems = engine::GameObject::Create("Go_AllItems", root->transform());
  engine::Transform* tf = note->Go_AllItems->transform();
  auto* book = engine::GameObject::Create("Ps_Book", tf);
  book->transform()->SetLocalPosition({30, -20, 5});
  book->AddComponent<engine::ui::PackedSprite>("popup_masternote", engine::Vec2{1180, 660});

  // The tabs stand down the book's left edge, each with its label.
  struct TabEntry {
    const char* name;
    const char* handler;
    const char* sprite;
    const char* label;
    const char* key;
    engine::ui::PackedSprite** tab;
    engine::TextMesh** text;
  };
  // Each row also says which members receive the finished tab and label, so the loop below fills
  // the note's fields through these pointers.
  const TabEntry tabs[] = {
      {"Ps_StoryBtnBack", "OpenStoryUI", "tab_note_story", "Text_StoryBtntxt", "UI_MasterNoteTabStory",
       &note->Ps_StoryBtnBack, &note->Text_StoryBtntxt},
      {"Ps_DictionaryBtnBack", "OpenDictionaryUI", "tab_note_dictionary", "Text_DicBtntxt",
       "UI_MasterNoteTabDictionary", &note->Ps_DictionaryBtnBack, &note->Text_DicBtntxt},
      {"Ps_BuyBtnBack", "OpenBuyUI", "tab_note_adopt", "Text_BuyBtntxt", "UI_MasterNoteTabAdopt", &note->Ps_BuyBtnBack,
       &note->Text_BuyBtntxt},
      {"Ps_DecoBtnBack", "OpenDecoUI", "tab_note_decoration", "Text_DecoBtntxt", "UI_MasterNoteTabDecoration",
       &note->Ps_DecoBtnBack, &note->Text_DecoBtntxt},
  };
  // The tabs come out at y = 200, 75, -50 and -175.
  float y = 200;
  for (const TabEntry& entry : tabs) {
    auto* button = PopupTemplates::Button(tf, entry.name, {-565, y, -2}, note, entry.handler, entry.sprite, {130, 110});
    // ShowPage plays these by number, 0 for off and 1 for on, so "off" has to be added first.
    button->AddAnimation({"off", {std::string(entry.sprite) + "_off"}});
    button->AddAnimation({"on", {std::string(entry.sprite) + "_on"}});
    *entry.tab = button;
    *entry.text = PopupTemplates::Text(button->transform(), entry.label, {0, -35, -1}, 22, entry.key, true);
    y -= 125;
  }
  // The mark is a child of its tab and starts hidden; SetDicAlert and SetDecoAlert decide when it
  // shows.
  auto alert = [](engine::ui::PackedSprite* tab, const char* name) {
    auto* mark = engine::GameObject::Create(name, tab->transform());
    mark->transform()->SetLocalPosition({50, 40, -2});
    mark->AddComponent<engine::ui::PackedSprite>("icon_new", engine::Vec2{36, 36});
    mark->SetActive(false);
    return mark;
  };
  // Needs the tab loop to have run, since that loop sets the two tab pointers used here.
  note->Go_DicAlert = alert(note->Ps_DictionaryBtnBack, "Go_DicAlert");
  note->Go_DecoAlert = alert(note->Ps_DecoBtnBack, "Go_DecoAlert");

  auto* exit = PopupTemplates::Button(tf, "Tf_ExitBtn", {590, 300, -2}, note, "Exit", "btn_close", {70, 70});
  note->Tf_ExitBtn = exit->transform();

  note->StoryItems = MasterNote_Story::Build(tf);
  note->StoryItems->transform()->SetLocalPosition({0, 0, -5});
  note->StoryItems->gameObject()->SetActive(false);
  note->DicItems = Page<MasterNote_Dictionary>(MasterNote_Dictionary::TemplatePath, tf);
  note->BuyItems = Page<MasterNote_BuyingPet>(MasterNote_BuyingPet::TemplatePath, tf);
  note->DecoItems = Page<MasterNote_PetDecoration>(MasterNote_PetDecoration::TemplatePath, tf);

  // The tutorial's points: the Adopt and Decoration tabs together, the adopt page's buy button, the
  // decoration page's accessory list.
  auto point = [tf](const char* name, engine::Vec3 local) {
    auto* object = engine::GameObject::Create(name, tf);
    object->transform()->SetLocalPosition(local);
    return object->transform();
  };
  // Midway between the Adopt tab at y = -50 and the Decoration tab at y = -175.
  note->Tf_TutoTwoBtns = point("Tf_TutoTwoBtns", {-565, -112, -2});
  note->Tf_AdoptPoint = point("Tf_AdoptPoint", {200, -230, -2});
  note->Tf_DecoItemPoint = point("Tf_DecoItemPoint", {250, -40, -2});
  return root;
}
ENGINE_TEMPLATE(MasterNote::TemplatePath, MasterNote::Build);

// ---- Opening.

void MasterNote::Initialize(bool isOpenAnimation, bool isAutoAppearToStoryCard, bool isEnterDecoMode) {
  // Set before anything else, because the tab colours, the first page and later Hide all depend on
  // it.
  IsDecoMode = isEnterDecoMode;
  TopInfoBar* bar = TopInfoBar::Instance();
  // A smaller z is nearer the viewer here, so the bar stands in front of the book.
  if (bar) bar->SetLayer(transform()->position().z - BarInFront);
  // The book is reused, so the tab of the last visit may still be noted. Without this reset
  // OpenStory would take Story for already open and not fill it.
  menuState = ClickMenuState::None;
  // The three pet tabs stay grey until the pets' stage; in decoration mode the Story tab is grey.
  const bool locked = !PetStageReached();
  // Grey is only a look and the tabs still take touches; TouchLockedTab and OpenStoryUI do the
  // refusing.
  SetTabGrey(Ps_DictionaryBtnBack, Text_DicBtntxt, locked);
  SetTabGrey(Ps_BuyBtnBack, Text_BuyBtntxt, locked);
  SetTabGrey(Ps_DecoBtnBack, Text_DecoBtntxt, locked);
  SetTabGrey(Ps_StoryBtnBack, Text_StoryBtntxt, IsDecoMode);
  if (IsDecoMode) {
    // Goes straight to the page, without the click sound and the stage check that a touch on the
    // tab brings.
    OpenDeco();
  } else {
    if (bar) bar->Open({CurrencyType::Cash, CurrencyType::Decoration_Left, CurrencyType::Story}, false);
    OpenStory(isAutoAppearToStoryCard);
  }
  SetDicAlert();
  SetDecoAlert();
  // Paired with RemoveBackKey in DieListener, so the two must stay balanced over each opening and
  // closing.
  AddBackKey("Exit");
  if (AnalyticsManager* analytics = AnalyticsManager::Instance()) analytics->LogEvent("screenview_petnote");
  IsOpen = true;
  // The book's tutorial needs the book open, so it asks only now.
  if (QuestLoadUIManager* runner = QuestLoadUIManager::Instance()) runner->ShowMasterNoteTutorial();
  OpenPopup(isOpenAnimation, true, nullptr);
}

void MasterNote::SetTabGrey(engine::ui::PackedSprite* tab, engine::TextMesh* label, bool grey) {
  // The material value turns the picture grey at 1 and leaves its colours at 0; the label has no
  // such effect and gets a grey colour instead.
  if (tab) tab->material().SetFloat("_EffectAmount", grey ? 1.0f : 0.0f);
  if (label) label->SetColor(grey ? kGreyLabel : engine::Color::White());
}

// ---- Pages.

void MasterNote::ShowPage(ClickMenuState page) {
  Show(StoryItems, page == ClickMenuState::Story);
  Show(DicItems, page == ClickMenuState::Dictionary);
  Show(BuyItems, page == ClickMenuState::Adopt);
  Show(DecoItems, page == ClickMenuState::Decoration);
  auto select = [page](engine::ui::PackedSprite* tab, ClickMenuState its) {
    if (tab) tab->PlayAnim(page == its ? 1 : 0);
  };
  select(Ps_StoryBtnBack, ClickMenuState::Story);
  select(Ps_DictionaryBtnBack, ClickMenuState::Dictionary);
  select(Ps_BuyBtnBack, ClickMenuState::Adopt);
  select(Ps_DecoBtnBack, ClickMenuState::Decoration);
}

void MasterNote::OpenStory(bool isAutoAppearToStoryCard) {
  // Touching Story while it is open must not start the page over.
  if (menuState == ClickMenuState::Story) return;
  menuState = ClickMenuState::Story;
  ShowPage(ClickMenuState::Story);
  if (!StoryItems) return;
  // The page keeps the callback, so it holds a checked reference rather than a bare pointer and
  // does nothing once the book is gone.
  engine::Ref<MasterNote> self(this);
  // Lets the story page put the book away with true and bring it back with false.
  StoryItems->Initialize(isAutoAppearToStoryCard, [self](bool state) {
    if (self) self->Hide(state);
  });
}

void MasterNote::OpenDictionary() {
  ShowPage(ClickMenuState::Dictionary);
  engine::Ref<MasterNote> self(this);
  // The page reports back through this callback so that the tab's new mark is worked out again
  // while the book is open.
  if (DicItems) DicItems->Initialize([self] {
    if (self) self->SetDicAlert();
  });
}

void MasterNote::OpenBuy() {
  ShowPage(ClickMenuState::Adopt);
  if (BuyItems) BuyItems->Initialize();
}

void MasterNote::OpenDeco() {
  ShowPage(ClickMenuState::Decoration);
  engine::Ref<MasterNote> self(this);
  if (DecoItems) DecoItems->Initialize([self] {
    if (self) self->SetDecoAlert();
  });
}

void MasterNote::OpenStoryUI() {
  // In decoration mode the grey Story tab is silent: no sound, no message.
  if (IsDecoMode) return;
  FrequencyFunction::OneShotAudio("Sounds/click_common");
  OpenStory(true);
}

// True means the caller should open its page. A touch on the tab already noted gives false without
// a sound, and a touch before the pets' stage gives false after the message.
bool MasterNote::TouchLockedTab(ClickMenuState tab) {
  if (menuState == tab) return false;
  // Noted before the stage check, so a second touch on the same locked tab does not stack another
  // message. The page on screen stays, and because menuState has left Story, a touch on Story then
  // fills that page again.
  menuState = tab;
  FrequencyFunction::OneShotAudio("Sounds/click_common");
  if (PetStageReached()) return true;
  ShowBlockMsg();
  return false;
}

void MasterNote::OpenDictionaryUI() {
  if (TouchLockedTab(ClickMenuState::Dictionary)) OpenDictionary();
}

void MasterNote::OpenBuyUI() {
  if (TouchLockedTab(ClickMenuState::Adopt)) OpenBuy();
}

void MasterNote::OpenDecoUI() {
  if (TouchLockedTab(ClickMenuState::Decoration)) OpenDeco();
}

void MasterNote::ShowBlockMsg() {
  auto* text = engine::Resources::Instantiate<FadeUpText>(FadeUpText::RavirTemplatePath, kBlockMsgPosition);
  if (!text) return;
  // Stages are counted from 1 on screen.
  text->Initialize(engine::Format(Localization::Get("UI_UpgradeOpenStage2"), PetCV::PetAccessValidStage + 1), 1.0f,
                   kBlockMsgPosition, 150, engine::Color::White(), 1);
}

// ---- New marks.

void MasterNote::SetDicAlert() {
  // IsConfirmAll covers pets and characters together, so one unseen entry of either family lights
  // the mark. Before the pets' stage it stays dark, as the tab cannot be opened yet.
  if (Go_DicAlert) Go_DicAlert->SetActive(PetStageReached() && !DictionaryManager::IsConfirmAll());
}

void MasterNote::SetDecoAlert() {
  if (Go_DecoAlert) Go_DecoAlert->SetActive(PetStageReached() && PetCV::IsExistNewSkin());
}

// ---- Closing.

void MasterNote::Exit() {
  // The book cannot be closed while a story card is being renewed; the close button and the back
  // key share this handler, so both are held.
  if (StoryItems && StoryItems->IsCardRenewing) return;
  ClickAndDie();
}

void MasterNote::DieListener() {
  IsOpen = false;
  if (DicItems) DicItems->Close();
  PetUIManager* care = PetUIManager::Instance();
  // During a tutorial the care screen has to bring the pet out again once the book is gone.
  if (care)
    if (const QuillbitTutorialManager* tutorial = QuillbitTutorialManager::Instance(); tutorial && tutorial->DoingTutorial)
      care->SummonPetForTutorial();
  if (MainUIManager* lobby = MainUIManager::Instance()) lobby->CheckAutoPlayedTutorials();
  // Entries may have been looked at while the book was open, so the quest screen's mark is checked
  // again.
  if (QuestLoadUIManager* runner = QuestLoadUIManager::Instance()) runner->CheckNoteAlert();
  RemoveBackKey();
  if (AnalyticsManager* analytics = AnalyticsManager::Instance())
    analytics->LogEvent(care && care->IsConnectPet ? "screenview_petactivity" : "screenview_lobby");
  // A closed book opens again later, and then it counts as an opened popup again.
  isOpenCounterFlag = false;
  Hide(true);
}

// True hides the book, gives input back to the camera and resets the top bar. False only shows the
// items again and leaves camera and bar as they are.
void MasterNote::Hide(bool state) {
  if (state) {
    if (CameraManager* camera = CameraManager::Instance()) camera->IsBlockInput = false;
    if (TopInfoBar* bar = TopInfoBar::Instance()) {
      // Decoration mode opened the book without changing the bar's contents, so only its layer is
      // set; otherwise the default contents replace the three currencies.
      if (IsDecoMode)
        bar->SetLayer(DecoModeClosedBarLayer);
      else
        bar->OpenDefault();
    }
  }
  // Only the child holding the items is switched, so the note's own object stays active and
  // Hide(false) can bring the book back.
  if (Go_AllItems) Go_AllItems->SetActive(!state);
}
