// The care road in the house: a dog and a cat are opened in care mode, fed, washed, played with
// and stroked for pet-action energy; the fourth care pays the candy and starts the 8-hour wait.
// Also the offline cycle, leaving care mode, quest-driven cares and renaming.
#include <gtest/gtest.h>

#include <string>

#include "engine/Application.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Screen.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/Transform.h"
#include "engine/text/Format.h"
#include "engine/text/TextMesh.h"
#include "engine/ui/ProgressBar.h"
#include "house/CameraManager.h"
#include "house/MainUIManager.h"
#include "pets/FoodGame.h"
#include "pets/Grid.h"
#include "pets/Pet.h"
#include "pets/PetAI.h"
#include "pets/PetCV.h"
#include "pets/PetManager.h"
#include "pets/PetUIManager.h"
#include "pets/PlayGame.h"
#include "pets/Popup_ConfirmPetInUI.h"
#include "pets/Popup_CompletePetAction.h"
#include "pets/Popup_NotenoughPetActionCurrency.h"
#include "pets/StrokeGame.h"
#include "pets/WashGame.h"
#include "platform/Popup_Keyboard.h"
#include "profile/User.h"
#include "profile/UserManager.h"
#include "shell/BackButtonManager.h"
#include "shell/Localization.h"
#include "shop/Popup_Store.h"
#include "shop/QuillbitEventManager.h"
#include "backend/BackendManager.h"
#include "story/QuestLoadUIManager.h"
#include "tests/support/GameHarness.h"
#include "engine/CheckedPrefs.h"
#include "engine/Prefs.h"
#include "engine/Resources.h"

namespace {

// Pet kinds, compared with Pet::Index. PetManager::Create takes the same numbers.
constexpr int kDog = 0, kCat = 6;
constexpr engine::Vec2 kBlank{1100, 650};  // a screen point off the care panel
constexpr engine::Vec2 kMiddle{640, 360};

// Runs the real house scene with one dog and one cat and plays the cares through injected mouse
// input and the care panel's own methods. The helpers return when the panel is back, so a test can
// chain cares and check energy, candy and the pet's record between them. The component pointers
// are borrowed from scene objects; the fixture does not delete them.
class PetCareRoad : public ::testing::Test {
 protected:
  PetCareRoad() {
    engine::Prefs::SetInt("Language", 1);
    engine::CheckedPrefs::ReloadSettings();
    // The pet list is static and outlives a test, so pets from an earlier one are dropped before
    // the dog and the cat are made.
    PetManager::Pets.clear();
    UserManager::Load();
    UserManager::ClearTutorial(46);
    // No first quest to take the new player's house over: the house as the player waits in it.
    engine::Resources::HideText("TextAssets/QuestData/1");
    // The records must exist before the scene loads, because the walking pets collected at the end
    // of this constructor are the ones the scene made for them.
    PetManager::Create(kDog, false);
    PetManager::Create(kCat, false);
    UserManager::user->petActionCurrency = 4;
    // EXPECT rather than ASSERT: a fatal assertion returns from its function, which googletest
    // does not allow in a constructor.
    EXPECT_TRUE(game_.LoadScene(3));
    game_.Step();
    back_ = engine::GameObject::Create("BackButtonManager")->AddComponent<BackButtonManager>();
    care_ = PetUIManager::Instance();
    // The conditional yields the member itself, so the assignment lands in dog_ or cat_. Whatever
    // is not the dog counts as the cat, which holds while exactly these two pets exist.
    for (PetAI* pet : engine::FindObjectsOfType<PetAI>()) (pet->GetMyPet()->Index == kDog ? dog_ : cat_) = pet;
  }
  // Reachability and the user are global. Without this, a test that ended offline would leave the
  // next one offline too.
  ~PetCareRoad() override {
    engine::Application::internetReachability = engine::NetworkReachability::ReachableViaLocalAreaNetwork;
    UserManager::user.reset();
  }

  static void SetOnline(bool online) {
    engine::Application::internetReachability = online ? engine::NetworkReachability::ReachableViaLocalAreaNetwork
                                                       : engine::NetworkReachability::NotReachable;
  }
  // One frame runs after each injected event, so the game sees the button go down and up in
  // different frames. Both in one frame could be missed as a tap.
  void Press(engine::Vec2 at) {
    engine::Input::InjectMouseButton(0, true, at);
    game_.Step();
  }
  void Release(engine::Vec2 at) {
    engine::Input::InjectMouseButton(0, false, at);
    game_.Step();
  }
  void Tap(engine::Vec2 at) {
    Press(at);
    Release(at);
  }
  // Rubs the middle of the screen, 20 pixels a frame, for `frames` frames.
  void Rub(int frames, bool release = true) {
    Press(kMiddle);
    for (int i = 0; i < frames; ++i) {
      // The pointer swings between 10 pixels left and 10 right of the middle, which makes 20
      // pixels from one frame to the next. The first move, coming from the middle, is only 10.
      engine::Input::InjectMouseMove(kMiddle + engine::Vec2{(i % 2) ? 10.0f : -10.0f, 0});
      game_.Step();
    }
    if (release) Release(kMiddle);
  }
  // Opens care mode on the pet as a tap does and closes its first-visit popup when it shows.
  void Open(PetAI* pet) {
    care_->UIStart(pet, true);
    game_.Step();
    if (auto* gift = game_.FindComponent<Popup_ConfirmPetInUI>()) game_.Press(gift, "Exit");
    // Outlasts the half second after opening in which a release beside the panel is ignored, so
    // the caller's next tap counts.
    game_.RunFor(0.6);
  }
  // True from the moment a care starts until the panel is back; the care helpers wait on it.
  bool Managing() const { return care_->IsManaging; }
  int Energy() const { return UserManager::user->petActionCurrency; }
  int Candy() const { return UserManager::user->decorationCurrency; }
  std::string State() const { return care_->Text_PetState->text(); }
  std::string Timer() const { return care_->Text_PgBarTimer->text(); }

  // Each care: its button, then what the player does, until the panel is back.
  void Eat() {
    // Calls the button's method directly. The tap on the blank spot is what starts the feeding,
    // and the care then ends by itself, with ten seconds as the limit.
    game_.Press(care_, "OpenFoodGame");
    ASSERT_TRUE(Managing());
    Tap(kBlank);
    ASSERT_TRUE(game_.RunUntil([&] { return !Managing(); }, 10)) << "fed by the bowl's event";
  }
  void Wash(PetAI* pet) {
    game_.Press(care_, "OpenWashGame");
    ASSERT_TRUE(Managing());
    // The pet has to be in the bathroom before the tap. IsInit signals that, and the node check
    // that follows relies on it.
    ASSERT_TRUE(game_.RunUntil([&] { return care_->washGame->IsInit; }, 10)) << "in the bathroom";
    Grid* grid = Grid::Instance();
    EXPECT_EQ(grid->NodeFromWorldPoint(pet->transform()->position()), grid->TargetNode(34, 22));
    Tap(kBlank);
    ASSERT_TRUE(game_.RunUntil([&] { return !Managing(); }, 15)) << "showered and out";
    // Washing must also bring the pet back out; left on the bath node it would stand in the
    // bathroom after the care.
    EXPECT_NE(grid->NodeFromWorldPoint(pet->transform()->position()), grid->TargetNode(34, 22));
  }
  void Play() {
    game_.Press(care_, "OpenPlayGame");
    ASSERT_TRUE(Managing());
    Tap(kBlank);
    ASSERT_TRUE(game_.RunUntil([&] { return !Managing(); }, 10));
  }
  void Stroke() {
    game_.Press(care_, "OpenStrokeGame");
    ASSERT_TRUE(Managing());
    // 30 frames fill about half the bar, so 60 fill it. The 40 that follow make 70 in all, with
    // some to spare, but would not be enough alone: progress has to survive the release between
    // the two rubs.
    Rub(30);
    EXPECT_TRUE(Managing()) << "half a second of rubbing";
    Rub(40);
    ASSERT_TRUE(game_.RunUntil([&] { return !Managing(); }, 10));
  }

  test::GameHarness game_;
  BackButtonManager* back_ = nullptr;
  PetUIManager* care_ = nullptr;
  PetAI* dog_ = nullptr;
  PetAI* cat_ = nullptr;
};

TEST_F(PetCareRoad, TwoPetsGoThroughAWholeCycleAndReopenEightHoursLater) {
  ASSERT_TRUE(dog_ && cat_);
  for (PetAI* pet : {dog_, cat_}) {
    SCOPED_TRACE(pet == dog_ ? "the dog" : "the cat");
    Pet* record = pet->GetMyPet();
    // Read before the gift, so it is the base for the whole pass: 4 becomes 8 with the gift, 7
    // after eating and 4 again after the fourth care. The cat therefore starts from the same 4 as
    // the dog did.
    const int energy = Energy();
    // The first touch: the gift of 4 energy over the maximum, once.
    care_->UIStart(pet, true);
    game_.Step();
    auto* gift = game_.FindComponent<Popup_ConfirmPetInUI>();
    ASSERT_NE(gift, nullptr);
    game_.Press(gift, "Exit");
    game_.Step();
    EXPECT_EQ(Energy(), energy + 4);
    EXPECT_TRUE(record->IsConfirmInUI);
    EXPECT_TRUE(MainUIManager::Instance()->IsOpenPetUI);
    game_.RunFor(0.6);

    const int candy = Candy();
    Eat();
    EXPECT_TRUE(record->IsCompleteEatGame);
    EXPECT_EQ(Energy(), energy + 3);
    Wash(pet);
    EXPECT_TRUE(record->IsCompleteWashGame);
    Play();
    EXPECT_TRUE(record->IsCompletePlayGame);
    EXPECT_EQ(Candy(), candy) << "nothing before the fourth care";
    Stroke();
    EXPECT_TRUE(record->IsCompleteStrokeGame);
    EXPECT_EQ(Energy(), energy);
    // The candy is on the profile as soon as the fourth care ends, while its animation still
    // flies. The same sum is checked again after the landing, so the animation must not pay a
    // second time.
    EXPECT_EQ(Candy(), candy + 10) << "the care reward, once";
    EXPECT_TRUE(care_->IsShowingAnim);
    EXPECT_TRUE(back_->IsBlockButton) << "until the candy lands";
    // A release with no press before it. On this spot it would normally leave care mode, and that
    // must not happen while the candy is flying.
    Release(kBlank);
    EXPECT_TRUE(care_->IsConnectPet) << "a release while the candy flies does nothing";
    ASSERT_TRUE(game_.RunUntil([&] { return !care_->IsShowingAnim; }, 5));
    EXPECT_FALSE(back_->IsBlockButton);
    EXPECT_EQ(Candy(), candy + 10);
    EXPECT_EQ(State(), Localization::Instance()->CheckKoreanTraditionalSystem(
                           engine::Format(Localization::Get("PetEmoteEffectNote0"), PetCV::GetName(record->Index, true))));
    EXPECT_EQ(record->CurrentActType, 1);
    game_.Step();

    // Every care of a finished cycle opens the all-cares-done popup.
    game_.Press(care_, "OpenPlayGame");
    EXPECT_NE(game_.FindComponent<Popup_CompletePetAction>(), nullptr);
    EXPECT_FALSE(Managing());
    game_.Press(game_.FindComponent<Popup_CompletePetAction>(), "Exit");
    game_.Step();
    // Leaves care mode, so that the next pet is opened from the house and not from the panel of
    // this one.
    care_->PetFocusOut();
    game_.Step();
  }
  // The countdown starts at 07:59:59.
  Open(dog_);
  EXPECT_EQ(Timer(), "07:59:59");
  EXPECT_TRUE(care_->Go_IconTimer->activeSelf());
  // Eight hours later on the server clock (the game in the background) the cares reopen.
  game_.Pause(8 * 3600);
  game_.Step();
  const Pet* dog = dog_->GetMyPet();
  EXPECT_EQ(dog->CurrentActType, 0);
  EXPECT_FALSE(dog->IsCompleteEatGame || dog->IsCompleteWashGame || dog->IsCompletePlayGame || dog->IsCompleteStrokeGame);
  EXPECT_EQ(care_->Text_PgBarCounter->text(), "0/4");
  EXPECT_EQ(Timer(), "");
  const int energy = Energy();
  Eat();
  // The gift is not paid again in the new cycle: feeding costs its one energy and nothing is
  // added.
  EXPECT_EQ(Energy(), energy - 1);
}

TEST_F(PetCareRoad, ACareCandyEventShowsItsBadgeAndRaisesTheReward) {
  auto* events = engine::GameObject::Create("QuillbitEventManager")->AddComponent<QuillbitEventManager>();
  const engine::DateTime now = BackendManager::DateTimeNow();
  // The window runs from an hour before to an hour after now, so the event is active throughout
  // the test. Its factor 2 turns the usual 10 candy into the 20 expected at the end.
  events->Events[QuillbitEventType::IncreasePetCareCandy] = {now.AddHours(-1), now.AddHours(1), 2.0f};
  Pet* record = dog_->GetMyPet();
  // Three cares are set as done, which makes the stroke the fourth and the one that pays.
  record->IsCompleteEatGame = record->IsCompleteWashGame = record->IsCompletePlayGame = true;
  Open(dog_);
  EXPECT_TRUE(care_->Go_PetCareEventIcon->activeSelf());
  const int candy = Candy();
  Stroke();
  EXPECT_EQ(Candy(), candy + 20);
}

TEST_F(PetCareRoad, ADoneCareOpensTheCandyStoreAndNoEnergyTheOutOfEnergyPopup) {
  Open(cat_);
  Eat();
  const int energy = Energy();
  game_.Press(care_, "OpenFoodGame");
  EXPECT_NE(engine::FindObjectOfType<Popup_Store>(), nullptr);
  EXPECT_FALSE(Managing());
  EXPECT_EQ(Energy(), energy);

  UserManager::user->petActionCurrency = 0;
  // Playing is still open for the cat, so it is the empty energy that stops it here, not a
  // finished care.
  game_.Press(care_, "OpenPlayGame");
  EXPECT_NE(game_.FindComponent<Popup_NotenoughPetActionCurrency>(), nullptr);
  EXPECT_FALSE(Managing());
  EXPECT_FALSE(cat_->GetMyPet()->IsCompletePlayGame);
}

TEST_F(PetCareRoad, AReleaseBesideThePanelLeavesOnlyAfterTheStartGuard) {
  // Opened by hand because Open() waits 0.6 seconds, which would already be past the guard under
  // test.
  care_->UIStart(dog_, true);
  game_.Step();
  game_.Press(game_.FindComponent<Popup_ConfirmPetInUI>(), "Exit");
  game_.RunFor(0.3);
  Tap(kBlank);
  EXPECT_TRUE(care_->IsConnectPet) << "within half a second of opening";
  game_.RunFor(0.3);
  // This point, (1220, 660), lies on the panel, so the tap leaves through the exit button and not
  // through the rule for releases beside the panel.
  ASSERT_TRUE(care_->HitUI({640 + 580, 360 + 300, 0}));
  Tap({640 + 580, 360 + 300});
  EXPECT_FALSE(care_->IsConnectPet) << "the exit button";
  Open(dog_);
  // A care button is on the panel; the floor is not.
  EXPECT_TRUE(care_->HitUI({640 - 270, 360 - 270, 0}));
  EXPECT_FALSE(care_->HitUI({kBlank.x, kBlank.y, 0}));
  Tap(kBlank);
  EXPECT_FALSE(care_->IsConnectPet);
  EXPECT_FALSE(MainUIManager::Instance()->IsOpenPetUI);
  EXPECT_TRUE(dog_->IsPetSelectControl) << "its arrow shows for a summons";
}

TEST_F(PetCareRoad, ACycleFinishedOfflineCountsItsEightHoursFromTheNextOnlineLook) {
  Open(dog_);
  Eat();
  Wash(dog_);
  Play();
  SetOnline(false);
  Stroke();
  Pet* record = dog_->GetMyPet();
  EXPECT_TRUE(record->IsPlayedAllGame());
  EXPECT_EQ(record->CurrentActType, 0) << "pending";
  game_.RunUntil([&] { return !care_->IsShowingAnim; }, 5);
  EXPECT_FALSE(care_->PgBar_CompleteActRate->gameObject()->activeSelf()) << "no countdown offline";
  care_->PetFocusOut();
  // An hour passes while the cycle is pending. Had it counted, the timer below would read about
  // 07:00:00 and not the full eight hours.
  game_.RunFor(3600);

  SetOnline(true);
  Open(dog_);
  EXPECT_EQ(Timer(), "08:00:00");
  EXPECT_EQ(record->CurrentActType, 1) << "resting from now";
  EXPECT_EQ(engine::Prefs::GetInt(Pet::NotConnectFlagKey(record->Code), 0), 0);
  // 28790 seconds bring the wait to just before its end, and the 20 that follow take it past
  // 28800. The ten seconds of margin also cover the frames run in between.
  game_.Pause(8 * 3600 - 10);
  game_.Step();
  EXPECT_TRUE(record->IsPlayedAllGame()) << "not yet";
  game_.Pause(20);
  game_.Step();
  EXPECT_FALSE(record->IsPlayedAllGame()) << "the cares reopen eight hours after that look";
}

TEST_F(PetCareRoad, QuestCaresReachTheirEndCallbackWithoutSpendingEnergy) {
  auto* runner = QuestLoadUIManager::Instance();  // the house scene's runner
  ASSERT_NE(runner, nullptr);
  runner->DoingQuest = true;
  struct Case {
    const char* name;
    CareType care;
  };
  const Case cases[] = {{"eat", CareType::Eat}, {"wash", CareType::Wash}, {"play", CareType::Play},
                        {"stroke", CareType::Stroke}, {"free actions", CareType::FreeAction}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const int energy = Energy();
    int ended = 0;
    // The end callback writes to ended by reference, so the loop has to wait for it before the
    // variable goes out of scope.
    care_->OpenPetActionForQuest(c.care, {{0, 5, 1}}, true, cat_, {30, 30}, {32, 30}, false, true, [&ended] { ++ended; });
    EXPECT_TRUE(Managing());
    ASSERT_TRUE(game_.RunUntil([&] { return !cat_->IsAction; }, 10)) << "walked to the step's end node";
    game_.Step();
    // Each care gets the input it waits for: stroking needs rubbing, where 80 frames exceed the
    // roughly 60 that fill the bar, free actions finish without input, and the rest start on a
    // tap.
    if (c.care == CareType::Stroke)
      Rub(80);
    else if (c.care != CareType::FreeAction)
      Tap(kBlank);
    ASSERT_TRUE(game_.RunUntil([&] { return ended > 0; }, 10));
    EXPECT_EQ(ended, 1);
    EXPECT_FALSE(Managing());
    EXPECT_FALSE(care_->IsConnectPet);
    EXPECT_EQ(Energy(), energy);
    // Still false after the cat has been through all four cares in quests, so quest cares do not
    // count towards its daily cycle and start no wait.
    EXPECT_FALSE(cat_->GetMyPet()->IsPlayedAllGame());
    game_.RunFor(3);
  }
  ASSERT_EQ(care_->caredPetListInQuest.size(), 1u) << "the washed pet";
  care_->RestorePetPosition();
  EXPECT_TRUE(care_->caredPetListInQuest.empty());
}

TEST_F(PetCareRoad, CareModeMovesToAnotherPetAndTheTutorialHooksFindTheFirstDog) {
  // Marks the first visit as done, so that no gift popup opens over the panel when care mode moves
  // to the cat.
  cat_->GetMyPet()->IsConfirmInUI = true;
  Open(dog_);
  // Gives the dog an entry on the back-key list. The count must stay the same after the move: a
  // second entry would need an extra back press, and a lost one would leave the key without
  // effect.
  back_->Add(care_, "PetFocusOut");
  const int entries = back_->Count();
  care_->GoToOtherPet(cat_);
  EXPECT_EQ(care_->currentPetAI.get(), cat_);
  EXPECT_EQ(back_->Count(), entries) << "the dog's entry gives way to the cat's";
  EXPECT_TRUE(CameraManager::Instance()->FocusingPetMode);
  game_.RunFor(0.6);

  // The note book's jump to a pet kind, one frame later.
  care_->DelayOpen(kDog, 1);
  EXPECT_EQ(care_->currentPetAI.get(), cat_);
  // The jump is still pending right after the call, as the check above shows, and has taken place
  // after two frames.
  game_.Steps(2);
  EXPECT_EQ(care_->currentPetAI.get(), dog_);
  care_->PetFocusOut();

  care_->SummonPetForTutorial();
  Grid* grid = Grid::Instance();
  EXPECT_EQ(grid->NodeFromWorldPoint(dog_->transform()->position()), grid->TargetNode(34, 28));
  EXPECT_TRUE(CameraManager::Instance()->ForceFocusingPetMode);
  // Stands for the player's touch on the summoned dog: it ends the forced focus and opens care
  // mode on that dog.
  care_->TouchedPet();
  EXPECT_FALSE(CameraManager::Instance()->ForceFocusingPetMode);
  EXPECT_EQ(care_->currentPetAI.get(), dog_);
  care_->PetFocusOut();

  engine::Destroy(dog_->gameObject());
  game_.Step();
  // Empties the log, so that the message found below must come from the TouchedPet call that
  // follows.
  game_.ClearLogs();
  care_->TouchedPet();
  EXPECT_FALSE(care_->IsConnectPet);
  EXPECT_TRUE(game_.Logged("no pet of kind 0"));
}

TEST_F(PetCareRoad, TheBowlStandsBesideThePetByItsFacingClampedAtTheGridsEdge) {
  struct Case {
    const char* name;
    int flip;  // PetAI::SetFlip
    int x, y;
    int bowlX, bowlY;
    float scaleX;
    engine::Vec3 offset;  // the pet's place on its node, which the bowl keeps
  };
  // The bowl goes one node back along the axis the pet faces: from (20, 20) to (19, 20) unflipped
  // and to (20, 19) flipped, where its x scale is mirrored too. From x = 0 the step would give -1,
  // which is held at 0, so the bowl shares the pet's node.
  const Case cases[] = {
      {"x scale positive: the node before in x", 0, 20, 20, 19, 20, 1, {0.2f, 0, 0.1f}},
      {"x scale negative: the node before in y", 1, 20, 20, 20, 19, -1, {0.2f, 0, 0.1f}},
      {"at the edge the node is clamped", 0, 0, 20, 0, 20, 1, {}},
  };
  Open(dog_);
  care_->IsManaging = true;  // as when the care starts: taps do not leave care mode
  Grid* grid = Grid::Instance();
  FoodGame* food = care_->foodGame;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Stops the pet from walking on, as the expected node is worked out from the place set just
    // below.
    dog_->AIStop();
    dog_->SetFlip(c.flip);
    const engine::Vec3 offset = c.offset;
    dog_->transform()->SetPosition(grid->TargetNode(c.x, c.y)->worldPosition + offset);
    food->gameObject()->SetActive(true);
    food->Initialize(false, dog_);
    game_.Step();
    Tap(kBlank);
    EXPECT_EQ(food->Go_FoodBowlParent->transform()->position(), grid->TargetNode(c.bowlX, c.bowlY)->worldPosition + offset);
    EXPECT_EQ(food->Sk_FoodBowl->transform()->localScale().x, c.scaleX);
    EXPECT_TRUE(food->IsPetAnimation);
    // The feeding is broken off here and not played to its end, so its state is cleared by hand
    // before the next case initialises it again.
    food->IsInit = false;
    food->gameObject()->SetActive(false);
  }
}

TEST_F(PetCareRoad, OnlyMovingStrokesInsideTheMiddleFillTheBar) {
  struct Case {
    const char* name;
    engine::Vec2 at;
    float step;  // pixels a frame
    float bar;
  };
  // The two moving cases in the middle differ only in step: 8 pixels a frame add nothing, 20 do,
  // so the threshold lies between them. At 20, 30 frames fill half the bar.
  const Case cases[] = {
      {"a finger held still", kMiddle, 0, 0},
      {"rubbing outside the middle", {100, 360}, 20, 0},
      {"too slow to count", kMiddle, 8, 0},
      {"half a second of rubbing", kMiddle, 20, 0.5f},
  };
  Open(dog_);
  care_->IsManaging = true;
  StrokeGame* stroke = care_->strokeGame;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    stroke->gameObject()->SetActive(true);
    stroke->Initialize(false, dog_, false);
    Press(c.at);
    for (int i = 0; i < 30; ++i) {
      engine::Input::InjectMouseMove(c.at + engine::Vec2{(i % 2) ? c.step / 2 : -c.step / 2, 0});
      game_.Step();
    }
    Release(c.at);
    // At about 1/60 of the bar per frame, the tolerance of 0.04 allows for a little over two
    // frames, such as the shorter first move or the frame of the press.
    EXPECT_NEAR(stroke->PgBar->value(), c.bar, 0.04f);
    EXPECT_TRUE(stroke->ValidInput);
    // None of the cases fills the bar, so the game would go on taking strokes; it is switched off
    // by hand before the next case.
    stroke->ValidInput = false;
  }
}

TEST_F(PetCareRoad, RenameAnswersEachKeyboardText) {
  Open(cat_);
  struct Case {
    const char* name;
    std::string text;
    bool accepted;
  };
  // The limit is counted in bytes of UTF-8, where a Korean letter takes three: ten letters are 30
  // bytes and pass, while 31 plain letters do not.
  const Case cases[] = {
      {"empty", "", false},
      {"31 bytes", std::string(31, 'a'), false},
      {"a special character", "Coco!", false},
      {"ten Korean letters, 30 bytes", "가나다라마바사아자차", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    game_.Press(care_, "ChangeName");
    game_.Step();
    auto* keyboard = game_.FindComponent<Popup_Keyboard>();
    ASSERT_NE(keyboard, nullptr);
    care_->ChangeNameCallback(c.text);
    game_.RunFor(0.5);
    EXPECT_EQ(game_.FindComponent<Popup_Keyboard>() == nullptr, c.accepted) << "a refusal keeps the keyboard";
    // For the empty text this relies on the cat having a custom name already; if CustomName were
    // empty, the two would be equal and the refusal would look like an acceptance.
    EXPECT_EQ(cat_->GetMyPet()->CustomName == c.text, c.accepted);
    if (c.accepted) {
      EXPECT_EQ(care_->Text_Name->text(), c.text);
    } else {
      // A refused text leaves the keyboard open, so it is closed here and given time to go; the
      // next case must find its own keyboard. After an accepted text the pointer is no longer
      // used.
      keyboard->Exit();
      game_.RunFor(0.5);
    }
  }
}

}  // namespace
