/*
 * Plays the popup that presents a newly granted pet and checks it at chosen moments of simulated
 * time. Tests add a pet to the roster, open the reveal over it, let the harness run for some
 * seconds, then look at colours, texts, input flags and the save. The reveal refuses input until
 * its opening has played; after that it ends through a close or an accepted new name, plays its
 * end clip, destroys itself and runs the callback once. The roster's last pet is the one being
 * shown, so the pet has to be created before the reveal. The last test goes through a store
 * purchase instead and checks the order of two reveals.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Prefs.h"
#include "engine/Resources.h"
#include "engine/skeleton/Skeleton.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/text/TextMesh.h"
#include "engine/ui/PackedSprite.h"
#include "pets/Effect_CreatePet.h"
#include "pets/PetAnimation.h"
#include "platform/AnalyticsManager.h"
#include "platform/Popup_Keyboard.h"
#include "profile/Effect_GetReward.h"
#include "profile/UserManager.h"
#include "shell/Popup_Message.h"
#include "shop/InAppItemType.h"
#include "tests/pets/PetCareFixture.h"
#include "tests/support/AnalyticsLines.h"
#include "tests/support/PetRevealSteps.h"

namespace pets_test {
namespace {

// Fixture clips: "start" lasts 1.2 s with its "start" event at 0.2 s and a later one at 1.0 s; "end"
// lasts 0.5 s. The buttons come alive 2 + 1 + 1.2 = 4.2 s after the reveal starts.
constexpr double kAlive = 4.2;

// The reveal destroys itself after closing. Tests that look at it afterwards hold it in an
// engine::Ref, which then reads as false, where the raw pointer from Grant would dangle.
class PetReveal : public PetPopupTest {
 protected:
  // Grants a pet of that kind and shows its reveal as the granting roads do.
  Effect_CreatePet* Grant(int kind, bool isNew, std::function<void()> dieCallback = nullptr) {
    // The pet joins the roster first and so is Pets.back() while the reveal is open; the rename
    // test reads and changes it there.
    PetManager::Create(kind, false);
    auto* reveal = engine::Resources::Instantiate<Effect_CreatePet>(Effect_CreatePet::TemplatePath);
    reveal->transform()->SetLocalPosition({0, 0, -950});
    reveal->Initialize(isNew, kind, std::move(dieCallback));
    return reveal;
  }
  Popup_Keyboard* Keyboard() const { return harness_.FindComponent<Popup_Keyboard>(); }
};

TEST_F(PetReveal, ButtonsDoNothingUntilTheRevealHasPlayed) {
  int closes = 0;
  const engine::Ref<Effect_CreatePet> reveal(Grant(3, true, [&] { ++closes; }));
  // RunFor takes a duration, so this sums the time already run. The loop runs 0.5 s, then 2.9 -
  // 0.55 = 2.35 s, then 4.0 - 2.95 = 1.05 s, and leaves 4.05 here.
  double at = 0;
  for (const double pressAt : {0.5, 2.9, 4.0}) {
    harness_.RunFor(pressAt - at);
    at = pressAt;
    SCOPED_TRACE(pressAt);
    ASSERT_TRUE(reveal);
    EXPECT_TRUE(reveal->InputBlock);
    // Both methods are called directly and not through the buttons, so the refusal has to come
    // from the reveal itself.
    reveal->SetName();
    reveal->End();
    harness_.RunFor(0.05);
    at += 0.05;
    EXPECT_EQ(Keyboard(), nullptr);
  }
  // Runs the last 0.2 s, to 4.25 s, just past the moment the buttons come alive.
  harness_.RunFor(kAlive + 0.05 - at);
  EXPECT_FALSE(reveal->InputBlock);
  reveal->End();
  reveal->End();  // a second press while closing changes nothing
  harness_.RunFor(0.5);
  ASSERT_TRUE(reveal) << "it waits out the end clip";
  harness_.RunFor(0.2);
  EXPECT_FALSE(reveal);
  // One call in total: the three early presses and the second End must not have queued another.
  EXPECT_EQ(closes, 1);
}

// The checks follow one timeline: black until 2 s, a fade to white until 3 s, then the start clip
// with its events at 3.2 s and 4.0 s.
TEST_F(PetReveal, TheSilhouetteTakesItsColoursAndTheTextsFadeInByTheStartClip) {
  Effect_CreatePet* reveal = Grant(3, true);
  ASSERT_NE(reveal->PetAnim, nullptr);
  auto colour = [&] { return reveal->PetAnim->MySkel->GetColor(); };
  EXPECT_EQ(colour(), engine::Color::Black());
  EXPECT_EQ(reveal->Text_Specie->text(), PetCV::GetName(3, false));
  EXPECT_EQ(reveal->Text_SpecieMent->text(), PetCV::GetName(3, false) + " has joined your family!");
  EXPECT_EQ(reveal->Text_Specie->alpha(), 0);
  EXPECT_EQ(reveal->Ps_Out->alpha(), 0);
  EXPECT_EQ(reveal->Tf_BackLight->localScale().x, 0);

  harness_.RunFor(2.5);
  EXPECT_NEAR(colour().r, 0.5, 0.05) << "halfway through the fade";
  harness_.RunFor(0.55);  // 3.05 s: the start clip is playing
  EXPECT_EQ(colour(), engine::Color::White());
  EXPECT_EQ(reveal->Sk_Back->state().GetCurrent(0)->animationName(), "start");
  // Now at 3.45 s; the event at 3.2 s plus its 0.2 s tween ended at 3.4 s.
  harness_.RunFor(0.4);  // past the "start" event and its 0.2 s tween
  EXPECT_FLOAT_EQ(reveal->Tf_BackLight->localScale().x, 2);
  EXPECT_FLOAT_EQ(reveal->Text_Specie->alpha(), 1) << "the name takes the first quarter";
  EXPECT_LT(reveal->Text_SpecieMent->alpha(), 1);
  harness_.RunFor(0.3);  // 3.75 s
  EXPECT_FLOAT_EQ(reveal->Text_SpecieMent->alpha(), 1);
  EXPECT_LT(reveal->Ps_Out->alpha(), 1);
  harness_.RunFor(0.5);  // 4.25 s: past the later event
  EXPECT_FLOAT_EQ(reveal->Ps_Out->alpha(), 1);
  // The later event takes the back light away again, and 4.25 s is also past 4.2 s, so input is
  // open.
  EXPECT_FLOAT_EQ(reveal->Tf_BackLight->localScale().x, 0);
  EXPECT_FALSE(reveal->InputBlock);
}

TEST_F(PetReveal, TheKoreanWelcomeLineFitsItsPostpositionToTheName) {
  // The language has to change before Grant, because the line is read right after it with no frame
  // in between.
  Localization::Instance()->ChangeLanguage(Language::Korean);
  struct Case {
    int kind;
    const char* line;
  };
  // 몰티즈 ends in a vowel, 비글 in a final consonant.
  for (const Case c : {Case{0, "몰티즈가 새 가족이 되었어요!"}, Case{1, "비글이 새 가족이 되었어요!"}}) {
    Effect_CreatePet* reveal = Grant(c.kind, true);
    EXPECT_EQ(reveal->Text_SpecieMent->text(), c.line);
    ASSERT_TRUE(test::CloseRevealLikeAPlayer(harness_, reveal));
  }
}

TEST_F(PetReveal, OnlyAFirstPetOfItsKindGetsTheFirstBackground) {
  for (const bool isNew : {true, false}) {
    Effect_CreatePet* reveal = Grant(5, isNew);
    // The flag given to Initialize picks the skin. On the second pass the roster already holds a
    // pet of kind 5 from the first.
    EXPECT_EQ(reveal->Sk_Back->skeleton().skinName(), isNew ? "0" : "default") << isNew;
    ASSERT_TRUE(test::CloseRevealLikeAPlayer(harness_, reveal));
  }
}

TEST_F(PetReveal, TheModelIsSizedByItsKindsSize) {
  struct Case {
    int size;
    float scale;
  };
  // Sizes 0 and 1 share a scale, as do 3 and 4. Sizes outside 0 to 4 give 0, which would shrink
  // the model to nothing.
  for (const Case c : {Case{0, 0.45f}, Case{1, 0.45f}, Case{2, 0.4f}, Case{3, 0.35f}, Case{4, 0.35f}, Case{5, 0},
                       Case{-1, 0}})
    EXPECT_FLOAT_EQ(Effect_CreatePet::SizeScale(c.size), c.scale) << c.size;
  Effect_CreatePet* reveal = Grant(28, true);
  // Dividing by the skeleton data's own scale cancels it out: a size scale of 0.4 over a data
  // scale of 0.01 would give 40.
  const float expected = Effect_CreatePet::SizeScale(static_cast<int>(PetCV::GetSize(28))) /
                         reveal->PetAnim->MySkel->data().scale();
  EXPECT_FLOAT_EQ(reveal->PetAnim->transform()->localScale().x, expected);
  EXPECT_EQ(reveal->PetAnim->transform()->parent(), reveal->Tf_PetParent);
}

TEST_F(PetReveal, RenamingKeepsTheKeyboardOpenUntilANameFitsThenSavesAndCloses) {
  // Same kind and same default name as the pet revealed next, so a rename that searched by kind or
  // name could hit this one.
  Pet* older = PetManager::Create(3, false);
  int closes = 0;
  const engine::Ref<Effect_CreatePet> reveal(Grant(3, false, [&] { ++closes; }));
  const std::string defaultName = PetManager::Pets.back()->CustomName;
  harness_.RunFor(kAlive + 0.1);
  ASSERT_TRUE(harness_.PressButton("Effect_CreatePet/Btn_SetName"));
  harness_.Step();
  Popup_Keyboard* keyboard = Keyboard();
  ASSERT_NE(keyboard, nullptr);
  EXPECT_EQ(harness_.Text("Popup_Keyboard/Text_Title"), "Rename Your Pet");
  EXPECT_EQ(harness_.Text("Popup_Keyboard/Btn_Name/Text_Name"), defaultName) << "starts from the pet's name";
  // Grant puts the reveal at z -950; the keyboard lies 10 units apart from it, so the two do not
  // share a depth.
  EXPECT_FLOAT_EQ(keyboard->transform()->position().z, -960);
  EXPECT_FLOAT_EQ(keyboard->transform()->position().y, 720 * 0.25f);

  struct Refusal {
    std::string typed;
    const char* error;
  };
  // The limit counts bytes, not characters: 31 letters are one byte too many, and the 11 Korean
  // syllables take 3 bytes each in UTF-8, 33 in all.
  for (const Refusal& r : {Refusal{"", "Please type something."}, Refusal{std::string(31, 'a'), "That name is too long."},
                           Refusal{"가나다라마바사아자차카", "That name is too long."},
                           Refusal{"Mo#chi", "Names cannot contain special characters."}}) {
    SCOPED_TRACE(r.typed);
    reveal->ChangeNameCallback(r.typed);
    harness_.Step();
    ASSERT_NE(Keyboard(), nullptr);
    EXPECT_EQ(harness_.Text("Popup_Keyboard/Text_Description"), r.error);
    EXPECT_EQ(PetManager::Pets.back()->CustomName, defaultName);
  }
  reveal->ChangeNameCallback(std::string(30, 'b'));  // exactly 30 bytes fits
  harness_.Step();
  EXPECT_EQ(Keyboard(), nullptr);
  EXPECT_EQ(PetManager::Pets.back()->CustomName, std::string(30, 'b'));
  EXPECT_EQ(older->CustomName, defaultName) << "only the pet just added is renamed";
  EXPECT_NE(engine::Prefs::GetString("User2").find(std::string(30, 'b')), std::string::npos) << "saved";
  // An accepted name closes the reveal without a call to End; one second is enough for the 0.5 s
  // end clip.
  harness_.RunFor(1);
  EXPECT_FALSE(reveal);
  EXPECT_EQ(closes, 1);
}

TEST_F(PetReveal, ClosingWithoutRenamingKeepsTheDefaultName) {
  Effect_CreatePet* reveal = Grant(7, true);
  const std::string name = PetManager::Pets.back()->CustomName;
  ASSERT_TRUE(test::CloseRevealLikeAPlayer(harness_, reveal));
  EXPECT_EQ(PetManager::Pets.back()->CustomName, name);
}

// The reveal blocks the camera in both passes. What differs is the state it leaves: free over the
// bare house, still blocked when a popup had it before.
TEST_F(PetReveal, TheCameraIsHeldOnlyOverTheBareHouse) {
  for (const bool popupBehind : {false, true}) {
    SCOPED_TRACE(popupBehind ? "popup behind" : "bare house");
    if (popupBehind)
      PopupAdministrator::CreateYesNoPopup("", "behind", "Yes", "No", {0, 0, -900}, nullptr, true, false);
    harness_.Step();
    EXPECT_EQ(camera->IsBlockInput, popupBehind);
    Effect_CreatePet* reveal = Grant(2, true);
    EXPECT_TRUE(camera->IsBlockInput);
    ASSERT_TRUE(test::CloseRevealLikeAPlayer(harness_, reveal));
    EXPECT_EQ(camera->IsBlockInput, popupBehind) << "the popup behind keeps the camera";
    PopupAdministrator::AllKill();
    // The flag and the static count are put back by hand so that nothing from this pass carries
    // over.
    camera->IsBlockInput = false;
    PopupAdministrator::PopupOpenCount = 0;
  }
}

TEST_F(PetReveal, APetPackageShowsThePetAndThenThePackagesReveal) {
  // Analytics must be ready before the purchase, since the last check reads the line that the
  // purchase logs.
  test::ReadyAnalytics(engine::GameObject::Create("Analytics")->AddComponent<AnalyticsManager>());
  User& user = *UserManager::user;
  bool completed = false;
  UserManager::AddInAppItem(InAppItemType::Package, 5, [&] { completed = true; });
  // Currency, pet, walking model and save are checked before a frame has run: the grant does not
  // wait for the reveals.
  EXPECT_EQ(user.decorationCurrency, 1000);
  ASSERT_EQ(PetManager::PetCount(), 1);
  EXPECT_EQ(PetManager::Pets.back()->Index, 2);
  const auto walking = engine::FindObjectsOfType<PetAI>();
  ASSERT_EQ(walking.size(), 1u);
  // The walking pet holds the roster's own object, not a copy.
  EXPECT_EQ(walking[0]->GetMyPet(), PetManager::Pets.back().get());
  EXPECT_NE(engine::Prefs::GetString("User2").find("\"index\":2"), std::string::npos);

  auto* reveal = engine::FindObjectOfType<Effect_CreatePet>();
  ASSERT_NE(reveal, nullptr);
  EXPECT_EQ(reveal->kind, 2);
  EXPECT_EQ(reveal->Sk_Back->skeleton().skinName(), "0") << "store packages always show the first background";
  EXPECT_EQ(engine::FindObjectOfType<Effect_GetReward>(), nullptr) << "the package reveal waits for the pet";
  ASSERT_TRUE(test::CloseRevealLikeAPlayer(harness_, reveal));
  EXPECT_FALSE(completed);
  // Closing the pet's reveal brings this one up. The purchase callback is still waiting here and
  // has run after two touches.
  auto* package = engine::FindObjectOfType<Effect_GetReward>();
  ASSERT_NE(package, nullptr);
  package->Touch();
  package->Touch();
  EXPECT_TRUE(completed);
  EXPECT_EQ(test::AnalyticsLines().back(), "Resource source candy 1000 purchase Package_5");
}

}  // namespace
}  // namespace pets_test
