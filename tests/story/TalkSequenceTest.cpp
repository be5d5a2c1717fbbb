// The dialogue from its template on a stepped clock: layout by screen shape, opening speakers, the
// speaker changes line by line, typing and next, and the pet-name token.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "engine/Screen.h"
#include "engine/Transform.h"
#include "engine/audio/AudioRecorder.h"
#include "engine/audio/AudioSystem.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/skeleton/SkeletonData.h"
#include "engine/text/TextMesh.h"
#include "engine/ui/PackedSprite.h"
#include "pets/Pet.h"
#include "pets/PetAnimation.h"
#include "pets/PetCV.h"
#include "pets/PetManager.h"
#include "shell/Localization.h"
#include "shell/BackButtonManager.h"
#include "shell/PopupAdministrator.h"
#include "story/Popup_CharacterMessage.h"
#include "story/TalkSequence.h"
#include "story/TalkSequenceArrow.h"
#include "story/TalkSequenceCharacter.h"
#include "tests/story/StoryFixture.h"

namespace {

using engine::Json;

// Builds one dialogue step the way a quest script spells it. Position 0 is the left slot and 1 the
// right one. An `appear` of 0 marks a speaker who is gone once the next line begins, and `pet`
// counts kinds from 0 and matters for character 5, the pet.
Json Line(int character, int position, std::string script, int face = 0, int appear = 1, int pet = 0) {
  return Json{{"type", 0},          {"character", character}, {"position", position}, {"script", std::move(script)},
              {"face", face},       {"appear", appear},       {"pet_species", pet}};
}

class TalkSequenceTest : public story_test::StoryTest {
 protected:
  // The tests compare names and lines in English, so the language is fixed before any dialogue is
  // made.
  TalkSequenceTest() {
    NewPlayer();
    Localization::Instance()->ChangeLanguage(Language::English);
    harness_.Step();
  }
  // The screen size is static and outlives the test. The layout test changes it, while others
  // calculate with a width of 1280, so it is put back here.
  ~TalkSequenceTest() override {
    engine::Screen::width = 1280;
    engine::Screen::height = 720;
  }

  // Instantiates the template and initializes it, counting skips in `skips_`. With `hide` false
  // the opening slides start at once; with true a test shows the dialogue itself through
  // HidePopup. An earlier dialogue is not destroyed here, so a test that makes several must do
  // that.
  TalkSequence* Make(const std::vector<Json>& lines, bool hide, bool nextNotShow = false) {
    talk_ = engine::Resources::Instantiate<TalkSequence>(TalkSequence::TemplatePath);
    talk_->Initialize(nextNotShow, lines, [this] { ++skips_; }, hide);
    return talk_;
  }
  // Plays the first line to its end, pressing next once it is fully typed.
  void PlayLine() {
    // RenewCharacter comes first, since it sets the slots up for the line at the front of the
    // queue that PlayTalkSequence then types. A finished line leaves the queue, so repeated calls
    // walk through the script.
    bool ended = false;
    talk_->RenewCharacter();
    talk_->PlayTalkSequence([&] { ended = true; });
    ASSERT_TRUE(harness_.RunUntil([&] {
      // The arrow appears only when the line is fully typed. Pressing next earlier would merely
      // complete the text, so waiting for the arrow makes this press end the line.
      if (talk_->arrow->gameObject()->activeSelf()) talk_->Next();
      return ended;
    }, 10));
  }
  static engine::Vec3 At(engine::Transform* tf) { return tf->localPosition(); }
  static bool Shown(engine::Component* c) { return c->gameObject()->activeSelf(); }
  static bool Shown(engine::GameObject* o) { return o->activeSelf(); }
  // Index of the first active portrait, or -1 when none is. Ps_Jane and the pet model are held
  // outside this list, so a slot showing either of them also gives -1.
  static int ShownPortrait(TalkSequenceCharacter* slot) {
    for (std::size_t i = 0; i < slot->Ps_Characters.size(); ++i)
      if (Shown(slot->Ps_Characters[i])) return static_cast<int>(i);
    return -1;
  }
  // Counts plays since the recorder was last cleared, so tests clear it just before the part they
  // measure.
  static std::size_t Sounds(std::string_view path) {
    return engine::AudioSystem::Recorder().Count(engine::AudioRecord::Kind::Play, path);
  }

  TalkSequence* talk_ = nullptr;
  int skips_ = 0;
};

// Leaves z out, because the slides are laid out in x and y; the layout test checks the upper bar's
// z on its own.
void ExpectXY(engine::Vec3 actual, float x, float y, const std::string& what) {
  EXPECT_NEAR(actual.x, x, 0.01f) << what;
  EXPECT_NEAR(actual.y, y, 0.01f) << what;
}

TEST_F(TalkSequenceTest, LayoutFollowsTheScreenShapeThroughOpeningHideAndShow) {
  struct Case {
    int width, height;
    bool pad;
    float portraitScale;
  };
  // The cases bracket two separate limits: the pad layout begins somewhere between 1.78 and 1.71
  // to 1, and the enlarged portraits somewhere between 1.71 and 1.33 to 1.
  const Case cases[] = {
      {1280, 720, false, 1.0f},  // 16:9
      {1600, 900, false, 1.0f},
      {1200, 700, true, 1.0f},   // 1.71 : 1, pad layout but full-size portraits
      {1024, 768, true, 1.1f},   // 4:3
  };
  for (const Case& c : cases) {
    const std::string what = std::to_string(c.width) + "x" + std::to_string(c.height);
    // The size has to be set before Make, because the starting places are checked right after it
    // without a frame in between.
    engine::Screen::width = c.width;
    engine::Screen::height = c.height;
    const float w = static_cast<float>(c.width), h = static_cast<float>(c.height);
    // The pad layout lowers both character slots by 140 units; the bars keep their height rule.
    const float y0 = c.pad ? -140.0f : 0.0f;
    TalkSequence* talk = Make({Line(0, 0, "A"), Line(1, 1, "B")}, false);
    const float barZ = At(talk->Tf_UpperBlackBar).z;
    EXPECT_EQ(talk->IsPadSize, c.pad) << what;
    // At 1024x768 the description bar waits at (-1024, -384) and the right slot at (512, -140).
    ExpectXY(At(talk->Tf_DescriptionBar), -w, -0.5f * h, what + " description bar outside");
    ExpectXY(At(talk->RightCharacter->transform()), 0.5f * w, y0, what + " right slot outside");
    const float scale = c.pad ? 0.75f : 1.0f;
    EXPECT_FLOAT_EQ(talk->Tf_DescriptionBar->localScale().x, scale) << what;
    EXPECT_FLOAT_EQ(talk->LeftCharacter->transform()->localScale().y, scale) << what;
    EXPECT_FLOAT_EQ(talk->LeftCharacter->Ps_Jane->transform()->localScale().x, c.portraitScale) << what;
    EXPECT_FLOAT_EQ(talk->RightCharacter->Ps_Characters[0]->transform()->localScale().x, c.portraitScale) << what;

    EXPECT_TRUE(talk->IsAnimation);
    // Long enough for the whole opening; the typing test finds it still moving after 0.8 seconds.
    harness_.RunFor(1.2);
    EXPECT_FALSE(talk->IsAnimation) << what;
    // At 1280x720 the bars come to rest at 270 and -144, the slots at 256 to either side of the
    // centre.
    ExpectXY(At(talk->Tf_UpperBlackBar), 0, 0.375f * h, what + " upper bar shown");
    ExpectXY(At(talk->Tf_BottomBlackBar), 0, -0.2f * h, what + " bottom bar shown");
    ExpectXY(At(talk->Tf_DescriptionBar), 0, -0.5f * h, what + " description bar shown");
    ExpectXY(At(talk->LeftCharacter->transform()), -0.2f * w, y0, what + " left slot shown");
    ExpectXY(At(talk->RightCharacter->transform()), 0.2f * w, y0, what + " right slot shown");
    // The slide must keep the bar's depth, or its drawing order against the rest could change.
    EXPECT_FLOAT_EQ(At(talk->Tf_UpperBlackBar).z, barZ) << what;
    EXPECT_TRUE(Shown(talk->Go_NextBtn));

    talk->HidePopup(true, true);
    harness_.RunFor(0.3);
    EXPECT_FALSE(Shown(talk->Go_NextBtn));
    ExpectXY(At(talk->Tf_UpperBlackBar), 0, 0.48f * h, what + " upper bar hidden");
    ExpectXY(At(talk->Tf_BottomBlackBar), 0, -0.48f * h, what + " bottom bar hidden");
    // The description bar came in from the left but leaves downwards, so its hidden place differs
    // from its starting one.
    ExpectXY(At(talk->Tf_DescriptionBar), 0, -1.0f * h, what + " description bar hidden");
    ExpectXY(At(talk->LeftCharacter->transform()), -0.5f * w, y0, what + " left slot hidden");
    ExpectXY(At(talk->RightCharacter->transform()), 0.5f * w, y0, what + " right slot hidden");
    engine::Destroy(talk->gameObject());
    harness_.Step();
  }
}

TEST_F(TalkSequenceTest, OpeningSpeakersAreTheFirstLeftAndTheNextRightAfterIt) {
  struct Case {
    std::vector<int> positions;
    bool nextNotShow;
    int left, right;  // index of the chosen entry, -1 for none
  };
  // In the first case entry 0 is passed over because no left speaker is known yet, entry 1 becomes
  // the left opener, entry 2 has a position that is neither side, and entry 3 becomes the right
  // one. In the second, `nextNotShow` keeps the right slot empty although entry 2 would fit.
  const Case cases[] = {
      {{1, 0, 2, 1}, false, 1, 3},  // a right entry before the first left is not taken
      {{0, 0, 1}, true, 0, -1},
      {{1, 1}, false, -1, -1},
      {{0, 0}, false, 0, -1},
  };
  for (const Case& c : cases) {
    std::vector<Json> lines;
    // Each script is its own index, so the chosen entry can be recognised by reading the number
    // back.
    for (std::size_t i = 0; i < c.positions.size(); ++i) lines.push_back(Line(1, c.positions[i], std::to_string(i)));
    TalkSequence* talk = Make(lines, true, c.nextNotShow);
    const auto index = [](const std::optional<TalkSequence::Entry>& e) { return e ? std::stoi(e->script) : -1; };
    EXPECT_EQ(index(talk->PrevCharInfoLeft), c.left);
    EXPECT_EQ(index(talk->PrevCharInfoRight), c.right);
    // The speaker is character 1 throughout, whose portrait has index 0, so a filled slot gives 0
    // and an empty one -1.
    EXPECT_EQ(ShownPortrait(talk->LeftCharacter), c.left >= 0 ? 0 : -1);
    EXPECT_EQ(ShownPortrait(talk->RightCharacter), c.right >= 0 ? 0 : -1);
    engine::Destroy(talk->gameObject());
    harness_.Step();
  }
}

TEST_F(TalkSequenceTest, SpeakersStayRefreshEnterAndLeaveLineByLine) {
  const int kind = 2;
  const float w = 1280;
  // The lines are consumed in this order by the calls below, so adding or moving one shifts every
  // later check. The third line takes the heroine away and the fifth the pet, and the last two
  // bring them back.
  Make({Line(0, 0, "Hello", 1), Line(1, 1, "Hi"), Line(0, 0, "Bye", 3, 0), Line(5, 1, "Woof", 0, 1, kind),
        Line(5, 1, "Woof again", 0, 0, kind), Line(0, 0, "Back", 2), Line(5, 1, "Woof once more", 0, 1, kind)},
       true);
  // The dialogue was made hidden, so it is shown without slides to have both openers standing in
  // place from the start.
  talk_->HidePopup(false, false);
  TalkSequenceCharacter* left = talk_->LeftCharacter;
  TalkSequenceCharacter* right = talk_->RightCharacter;

  // The openers are in place: their lines only refresh them.
  PlayLine();
  ExpectXY(At(left->transform()), -0.2f * w, 0, "left opener stays");
  EXPECT_EQ(left->Ps_Jane->currentAnimation(), 1);
  EXPECT_EQ(talk_->Text_Name_Left->text(), "Hana");
  PlayLine();
  // The name moves with the speaker: when the right side talks, the left label is emptied.
  EXPECT_EQ(talk_->Text_Name_Left->text(), "");
  EXPECT_EQ(talk_->Text_Name_Right->text(), "Tobi");
  EXPECT_EQ(ShownPortrait(right), 0);
  PlayLine();
  EXPECT_EQ(left->Ps_Jane->currentAnimation(), 3);
  ExpectXY(At(left->transform()), -0.2f * w, 0, "same speaker, new face");

  // A pet enters on the right from the edge; the heroine said her last line and is gone.
  engine::AudioSystem::Recorder().Clear();
  // The two halves of PlayLine are called apart here, so the slot can be examined after the
  // speaker change but before the slide begins.
  talk_->RenewCharacter();
  EXPECT_FALSE(Shown(left->Ps_Jane));
  ExpectXY(At(right->transform()), 0.5f * w, 0, "new speaker at the edge");
  EXPECT_EQ(ShownPortrait(right), -1);
  ASSERT_NE(right->PetAnim, nullptr);
  EXPECT_EQ(right->CurSetPetNumber, kind);
  EXPECT_TRUE(right->Tf_PetParent->gameObject()->activeSelf());
  EXPECT_TRUE(right->PetAnim->IsFlipRight()) << "on the right, the pet looks to the centre";
  // One scale for each pet size class. The model's own scale and its skeleton data's scale
  // multiply to this value, and the sign of x is dropped since only the size is compared.
  const float sizeScale[] = {0.45f, 0.45f, 0.4f, 0.35f, 0.35f};
  EXPECT_NEAR(std::abs(right->PetAnim->transform()->localScale().x) * right->PetAnim->MySkel->data().scale(),
              sizeScale[static_cast<int>(PetCV::GetSize(kind))], 1e-4);
  bool ended = false;
  talk_->PlayTalkSequence([&] { ended = true; });
  EXPECT_EQ(talk_->Text_Name_Right->text(), PetCV::GetName(kind, false));
  // The kind's sound, one of its numbered variants.
  const std::string sound = PetCV::PetSoundPath(kind);
  // Cutting the last character removes the variant number, and the search at position 0 then tests
  // that the played path starts with what is left.
  const std::string variants = sound.substr(0, sound.size() - 1);
  ASSERT_FALSE(engine::AudioSystem::Recorder().records().empty());
  // The first record since the clear must be the pet's sound, so it has to come before any typing
  // sound.
  EXPECT_EQ(engine::AudioSystem::Recorder().records().front().path.rfind(variants, 0), 0u) << variants;
  harness_.RunFor(0.25);
  // A speaker who enters later stops at 320, while the openers stand at 256 from the centre.
  ExpectXY(At(right->transform()), 0.25f * w, 0, "new speaker at a quarter of the width");
  ASSERT_TRUE(harness_.RunUntil([&] {
    // Finishes the line by hand, as PlayLine would renew the speakers a second time.
    if (talk_->arrow->gameObject()->activeSelf()) talk_->Next();
    return ended;
  }, 10));

  // The same pet again keeps its model.
  PetAnimation* model = right->PetAnim;
  PlayLine();
  // This line had `appear` 0, yet the model is still there after it: the removal waits until the
  // next line renews the speakers.
  EXPECT_EQ(right->PetAnim, model);
  // It leaves, and comes back later with a new model.
  PlayLine();
  EXPECT_EQ(right->PetAnim, nullptr);
  EXPECT_EQ(right->CurSetPetNumber, -1);
  EXPECT_TRUE(Shown(left->Ps_Jane));
  ExpectXY(At(left->transform()), -0.2f * w, 0, "the heroine returns in place");
  harness_.Step();
  talk_->RenewCharacter();
  ASSERT_NE(right->PetAnim, nullptr);
  EXPECT_EQ(right->CurSetPetNumber, kind);
  // A single child shows that the old model is gone from the parent and not merely hidden beside
  // the new one.
  EXPECT_EQ(right->Tf_PetParent->childCount(), 1);
}

TEST_F(TalkSequenceTest, CharacterFourHasNoPortraitBeforeTheFirstClearedQuest) {
  Make({Line(4, 1, "Secret"), Line(6, 1, "Other")}, true);
  talk_->HidePopup(false, false);
  talk_->RenewCharacter();
  // This line is never brought to its end, so no callback is given.
  talk_->PlayTalkSequence(nullptr);
  EXPECT_EQ(ShownPortrait(talk_->RightCharacter), -1);
  EXPECT_EQ(talk_->Text_Name_Right->text(), Localization::Get("QuestCharacter4"));
  // Without this check a missing translation that came through as the bare key could satisfy the
  // comparison above.
  EXPECT_NE(talk_->Text_Name_Right->text(), "QuestCharacter4");
  UserManager::user->ClearedQuestList.push_back(0);
  talk_->RightCharacter->ShowCharacter(4, 0, 0, true);
  // Characters 1 to 4 and 6 share one portrait list. The pet, character 5, has no place in it, so
  // 4 shows index 3 and 6 shows index 4.
  EXPECT_EQ(ShownPortrait(talk_->RightCharacter), 3);
  talk_->RightCharacter->ShowCharacter(6, 0, 0, true);
  EXPECT_EQ(ShownPortrait(talk_->RightCharacter), 4);
}

TEST_F(TalkSequenceTest, TypingWaitsForTheSlideInThenTypesAndNextShowsAll) {
  Make({Line(0, 0, "Hello world"), Line(1, 1, "Second")}, false);
  engine::AudioSystem::Recorder().Clear();
  bool ended = false;
  talk_->RenewCharacter();
  talk_->PlayTalkSequence([&] { ended = true; });
  EXPECT_EQ(talk_->Text_Name_Left->text(), "Hana");
  talk_->Next();  // nothing plays yet
  // Small steps of 0.005 seconds keep the typed length predictable, since the checks below count
  // single characters.
  harness_.RunFor(0.8, 0.005);
  EXPECT_TRUE(talk_->IsAnimation);
  EXPECT_EQ(talk_->Text_Description->text(), "");
  ASSERT_TRUE(harness_.RunUntil([&] { return !talk_->IsAnimation; }, 2, 0.005f));
  harness_.RunFor(0.075, 0.005);
  // Three characters are out and one sound has played, at the second character.
  EXPECT_EQ(talk_->Text_Description->text(), "Hel");
  EXPECT_EQ(Sounds("Sounds/dialogue_text"), 1u);
  EXPECT_FALSE(Shown(talk_->arrow));

  // The first press during typing only fills in the rest of the text; the line stays in the queue
  // and goes on waiting.
  talk_->Next();
  harness_.RunFor(0.1, 0.005);
  EXPECT_EQ(talk_->Text_Description->text(), "Hello world");
  EXPECT_TRUE(Shown(talk_->arrow));
  EXPECT_TRUE(talk_->IsPlayText);
  EXPECT_FALSE(ended);
  EXPECT_EQ(talk_->MyTalkSequenceData.size(), 2u);

  // The second press ends the line: the text is emptied, the entry leaves the queue and the
  // callback runs.
  talk_->Next();
  harness_.RunFor(0.1, 0.005);
  EXPECT_TRUE(ended);
  EXPECT_FALSE(talk_->IsPlayText);
  EXPECT_EQ(talk_->Text_Description->text(), "");
  EXPECT_EQ(talk_->MyTalkSequenceData.size(), 1u);
  // Next was called three times but sounded once, so neither the press during the slide nor the
  // one that completed the text plays it. The filled-in characters are silent too.
  EXPECT_EQ(Sounds("Sounds/dialogue_next"), 1u);
  EXPECT_EQ(Sounds("Sounds/dialogue_text"), 1u);

  // A line typed to its end sounds on every second character.
  ended = false;
  talk_->RenewCharacter();
  talk_->PlayTalkSequence([&] { ended = true; });
  harness_.RunFor(0.5, 0.005);
  EXPECT_EQ(talk_->Text_Description->text(), "Second");
  // One sound from the first line plus three for the six characters of "Second".
  EXPECT_EQ(Sounds("Sounds/dialogue_text"), 1u + 3u);
  EXPECT_FALSE(ended) << "a typed line waits for next";
  talk_->Next();
  harness_.RunFor(0.1, 0.005);
  EXPECT_TRUE(ended);
}

TEST_F(TalkSequenceTest, HidingDuringTheOpeningLeavesNoLineWaitingForIt) {
  Make({Line(0, 0, "Hi"), Line(1, 1, "Yo")}, false);
  harness_.RunFor(0.3);
  talk_->HidePopup(true, false);
  // Hiding must end the opening at once, because a line waits for this flag before it types.
  EXPECT_FALSE(talk_->IsAnimation);
  harness_.RunFor(1);
  // If the opening were still running it would have pulled the slot in to 256; it stays at half of
  // 1280.
  EXPECT_NEAR(At(talk_->RightCharacter->transform()).x, 640, 0.01f) << "the opening's moves are over";
  talk_->HidePopup(false, true);
  // Would run out of time if the line were still waiting for the interrupted opening.
  PlayLine();
  EXPECT_EQ(talk_->MyTalkSequenceData.size(), 1u);
}

TEST_F(TalkSequenceTest, NextArrowBlinksClearThenWhite) {
  Make({Line(0, 0, "A")}, true);
  // The arrow is switched on directly, so its blink is timed from a known moment and not from the
  // end of a line.
  talk_->arrow->gameObject()->SetActive(true);
  harness_.RunFor(0.55, 0.01);
  EXPECT_FLOAT_EQ(talk_->arrow->Ps_Arrow->GetColor().a, 0);
  harness_.RunFor(0.5, 0.01);
  EXPECT_FLOAT_EQ(talk_->arrow->Ps_Arrow->GetColor().a, 1);
}

TEST_F(TalkSequenceTest, SkipIsIgnoredWhileBlocked) {
  Make({Line(0, 0, "A")}, true);
  talk_->HideSkip(true);
  EXPECT_FALSE(Shown(talk_->Go_Skip));
  // Called directly, because the method itself has to refuse while blocked, not just the hidden
  // button.
  talk_->Skip();
  EXPECT_EQ(skips_, 0);
  talk_->HideSkip(false);
  EXPECT_TRUE(harness_.Press(talk_, "Skip"));
  EXPECT_EQ(skips_, 1);
}

// Tokens count pet kinds from 1 with two digits, so {pet:03} names kind 2.
TEST_F(TalkSequenceTest, PetNameTokenIsReplacedByTheOwnedPetsName) {
  PetManager::Create(2, true)->CustomName = "Mochi";
  PetManager::Create(3, true)->CustomName = "Bean";
  Make({Line(0, 0, "A")}, true);
  struct Case {
    std::string line, expected;
  };
  // The first token found decides the pet, and each copy of that same token is replaced; a
  // different one after it stays as written.
  const Case cases[] = {
      {"{pet:03} is here", "Mochi is here"},
      {"{pet:03} and {pet:03}", "Mochi and Mochi"},
      {"{pet:03}{pet:04}", "Mochi{pet:04}"},  // only the first token
      {"Meet {pet:10}!", "Meet !"},          // a kind not owned
      {"{pet:ab} waits", "{pet:ab} waits"},
      {"Hi {pet:0", "Hi {pet:0"},            // runs past the end of the line
      {"No token", "No token"},
  };
  for (const Case& c : cases) EXPECT_EQ(talk_->ScriptInspectionToPetCode(c.line), c.expected) << c.line;

  // In Korean the postposition after the name fits it.
  Localization::Instance()->ChangeLanguage(Language::Korean);
  // This name ends in a vowel and takes 가, while the next one ends in a consonant and takes 이; the
  // marker 이(가) in the script is resolved accordingly.
  PetManager::GetMyPet(2)->CustomName = "보리";
  PetManager::GetMyPet(3)->CustomName = "콩";
  EXPECT_EQ(talk_->ScriptInspectionToPetCode("{pet:03}이(가) 왔어요"), "보리가 왔어요");
  EXPECT_EQ(talk_->ScriptInspectionToPetCode("{pet:04}이(가) 왔어요"), "콩이 왔어요");
}

TEST_F(TalkSequenceTest, CharacterMessageShowsItsTextsAndTheBackKeyClosesIt) {
  // The manager has to exist before the popup is created, so that the popup can be counted among
  // those the back key closes.
  auto* back = engine::GameObject::Create("BackButtonManager")->AddComponent<BackButtonManager>();
  harness_.Step();
  // Held through a Ref, which turns false once the popup is destroyed; a plain pointer could not
  // be tested after closing.
  engine::Ref<Popup_CharacterMessage> popup(
      PopupAdministrator::CreateCharacterMessagePopup("Tobi", "See you soon", {0, 0, -500}));
  ASSERT_TRUE(popup);
  EXPECT_EQ(popup->Text_Title->text(), "Tobi");
  EXPECT_EQ(popup->Text_Description->text(), "See you soon");
  EXPECT_EQ(back->Count(), 1);
  engine::AudioSystem::Recorder().Clear();
  harness_.RunFor(1);  // past the back key's guard time
  harness_.PressBack();
  harness_.Steps(3);
  EXPECT_FALSE(popup);
  EXPECT_EQ(back->Count(), 0);
  EXPECT_EQ(Sounds("Sounds/click_common"), 1u);
}

}  // namespace
