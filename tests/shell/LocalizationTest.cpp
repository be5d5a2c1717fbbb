/*
 * Pins down how language files are parsed, which language gets picked, and how texts, fonts and
 * pictures follow a change. The parser tests call static functions on plain strings, the file
 * tests write small tables to a temporary folder, and the Korean and widget tests set no folder of
 * their own. Localization comes into being on first use and takes its language from the stored
 * setting or the device at that moment. That is why the tests set the preference, the device
 * language and the resource root before the first call that needs a text.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <unistd.h>

#include "engine/Application.h"
#include "engine/Prefs.h"
#include "engine/Resources.h"
#include "engine/GameObject.h"
#include "engine/text/TextMesh.h"
#include "shell/Localization.h"
#include "engine/ui/PackedSprite.h"
#include "shell/UIImageLocalize.h"
#include "shell/UILocalize.h"
#include "shell/UITMPChanger.h"
#include "tests/support/GameHarness.h"

namespace {

using Entries = Localization::Entries;

TEST(LocalizationParser, ReadsLinesAsTheFilesAreWritten) {
  struct Case {
    const char* name;
    std::string bytes;
    Entries expected;
  };
  // Taken together the rows give the splitting rule: skip leading = signs, read the key up to the
  // next =, skip the = signs that follow, and keep the rest as the value. "A==value" gives A and
  // "value", "A=x=y=" keeps "x=y=", and "=A=" has nothing left for a value and adds no entry.
  // Spaces count as something left, so "A=   " is stored with an empty text. Only a // at the very
  // start makes a comment; an indented one becomes the key "// c".
  const Case cases[] = {
      {"plain", "A=1\nB = two words \n", {{"A", "1"}, {"B", "two words"}}},
      {"crlf leaves no empty entry", "A=1\r\nB=2\r\n\r\n", {{"A", "1"}, {"B", "2"}}},
      {"byte-order mark is not part of the key", "\xEF\xBB\xBFKey=v\n", {{"Key", "v"}}},
      {"comments even with =", "// a=b\nA=1\n  // c=d\n", {{"A", "1"}, {"// c", "d"}}},
      {"empty value, only = and value, no =", "A=\n=value\nnothing here\n", {}},
      {"two = after the key", "A==value\n", {{"A", "value"}}},
      {"further = stay in the value", "A=x=y=\n", {{"A", "x=y="}}},
      {"leading = skipped", "==A=1\n", {{"A", "1"}}},
      {"one run between = signs", "=A=\n", {}},
      {"blank value still stored", "A=   \n", {{"A", ""}}},
      {"backslash-n becomes a line break", "A=one\\ntwo\\t\n", {{"A", "one\ntwo\\t"}}},
      {"leading control bytes skipped", "\t\t A=1", {{"A", "1"}}},
      {"cr alone ends a line", "A=1\rB=2", {{"A", "1"}, {"B", "2"}}},
      {"duplicates kept in order", "A=1\nA=2\n", {{"A", "1"}, {"A", "2"}}},
  };
  // The parser keeps duplicates in file order, so the comparison covers order as well as content.
  // Which duplicate wins is decided later, when the table is filled.
  for (const Case& c : cases) EXPECT_EQ(Localization::ParseEntries(c.bytes), c.expected) << c.name;
}

TEST(LocalizationParser, DeviceLanguageChoice) {
  using engine::SystemLanguage;
  EXPECT_EQ(Localization::LanguageForDevice(SystemLanguage::Korean), Language::Korean);
  // Plain Chinese, with no script given, counts as simplified. A device language outside the
  // supported ones, or an unknown one, gets English.
  EXPECT_EQ(Localization::LanguageForDevice(SystemLanguage::Chinese), Language::Chinese_S);
  EXPECT_EQ(Localization::LanguageForDevice(SystemLanguage::ChineseSimplified), Language::Chinese_S);
  EXPECT_EQ(Localization::LanguageForDevice(SystemLanguage::ChineseTraditional), Language::Chinese_T);
  EXPECT_EQ(Localization::LanguageForDevice(SystemLanguage::Japanese), Language::English);
  EXPECT_EQ(Localization::LanguageForDevice(SystemLanguage::Unknown), Language::English);
}

// Small language files in two languages, under a private resource root.
class LocalizationFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id and the test name keep runs in parallel from sharing a folder. Ids can be
    // used again, so whatever an earlier run left under the same name is removed first.
    root_ = std::filesystem::temp_directory_path() /
            ("quillbit-loc-" + std::to_string(::getpid()) + "-" +
             ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(root_);
    // The mark stands in a literal of its own because a hex escape takes in every hex digit after
    // it, so a key starting with A to F right behind it would be swallowed. The entries cover the
    // merge rules: a key that is also in a story file, a key with a Mobile variant, a key given
    // twice, and a written-out line break.
    Write("TextAssets/Languages/English.txt",
          "\xEF\xBB\xBF"
          "Title=Hello\r\n"
          "Shared=from interface\r\n"
          "Button=Tap\r\n"
          "Button Mobile=Touch\r\n"
          "Again=first\r\n"
          "Again=second\r\n"
          "Lines=one\\ntwo\r\n");
    Write("TextAssets/Languages/Story/English_Title.txt", "Shared=from story\nStoryTitle=Chapter one\n");
    Write("TextAssets/Languages/Story/English_Sequence.txt", "Talk=Hi there\n");
    Write("TextAssets/Languages/Korean.txt", "Title=안녕하세요\nShared=화면\n");
    // No Korean story files: missing files add nothing.
    engine::Resources::SetRoot(root_);
  }
  void TearDown() override { std::filesystem::remove_all(root_); }

  // Creates the folders on the way, since the story files lie one level deeper. Binary mode keeps
  // the \r\n endings and the byte-order mark exactly as given.
  void Write(const std::string& path, const std::string& bytes) {
    const auto file = root_ / path;
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << bytes;
  }

  // The harness is constructed before SetUp runs, so the root set there is not overwritten by it.
  test::GameHarness game_;
  std::filesystem::path root_;
};

TEST_F(LocalizationFiles, MergesTheThreeFilesOfTheStoredLanguage) {
  engine::Prefs::SetInt("Language", static_cast<int>(Language::English));
  EXPECT_EQ(Localization::Get("Title"), "Hello");  // no byte-order mark in the first key
  // The plain entry says "Tap", but the "Button Mobile" variant wins when the plain key is asked
  // for.
  EXPECT_EQ(Localization::Get("Button"), "Touch");
  // Between files the interface text beats the story text, while inside one file the later line
  // wins, as "Again" shows below.
  EXPECT_EQ(Localization::Get("Shared"), "from interface");
  EXPECT_EQ(Localization::Get("StoryTitle"), "Chapter one");
  EXPECT_EQ(Localization::Get("Talk"), "Hi there");
  EXPECT_EQ(Localization::Get("Again"), "second");
  EXPECT_EQ(Localization::Get("Lines"), "one\ntwo");
  // An unknown key comes back as its own text, so Get alone cannot tell a missing entry from a
  // found one; KeyFoundState can.
  EXPECT_EQ(Localization::Get("Unknown_Key"), "Unknown_Key");
  EXPECT_TRUE(Localization::Instance()->KeyFoundState("Button Mobile"));
  EXPECT_FALSE(Localization::Instance()->KeyFoundState("Unknown_Key"));
}

TEST_F(LocalizationFiles, OnDemandInstanceIsPersistentAndReportsItsLanguage) {
  engine::Prefs::SetInt("Language", static_cast<int>(Language::English));
  Localization* instance = Localization::Instance();
  ASSERT_NE(instance, nullptr);
  EXPECT_EQ(instance->gameObject()->name(), "_Localization");
  EXPECT_TRUE(instance->gameObject()->persistent());
  EXPECT_EQ(instance->currentLanguage(), Language::English);
  EXPECT_EQ(Localization::Instance(), instance);
  // The scene change would take an ordinary object with it. The same pointer afterwards shows that
  // the instance survived and was not quietly made anew.
  game_.LoadScene(3);
  EXPECT_EQ(Localization::Instance(), instance);
}

TEST_F(LocalizationFiles, FirstLaunchTakesTheDeviceLanguageAndStoresIt) {
  struct Case {
    engine::SystemLanguage device;
    int stored;
  };
  for (const Case c : {Case{engine::SystemLanguage::ChineseTraditional, 3}, Case{engine::SystemLanguage::Korean, 0},
                       Case{engine::SystemLanguage::German, 1}}) {
    // Each round needs a start without a stored language or a live instance; otherwise the choice
    // stored in the first round, 3, would win in the second. The root and the device language are
    // then set before Instance is first called.
    test::GameHarness fresh;
    engine::Resources::SetRoot(root_);
    engine::Application::systemLanguage = c.device;
    EXPECT_EQ(static_cast<int>(Localization::Instance()->currentLanguage()), c.stored);
    EXPECT_EQ(engine::Prefs::GetInt("Language", -1), c.stored);
  }
}

TEST_F(LocalizationFiles, AStoredValueOfNoLanguageFallsBackToTheDeviceLanguage) {
  // Korean is 0 and Chinese_T is 3, so 4 is the first number past the four languages. The bad
  // value must also be replaced in the preferences, not just passed over.
  for (const int damaged : {4, 7, 1000}) {
    test::GameHarness fresh;
    engine::Resources::SetRoot(root_);
    engine::Application::systemLanguage = engine::SystemLanguage::English;
    engine::Prefs::SetInt("Language", damaged);
    EXPECT_EQ(Localization::Get("Title"), "Hello") << damaged;
    EXPECT_EQ(engine::Prefs::GetInt("Language", -1), static_cast<int>(Language::English)) << damaged;
    EXPECT_TRUE(fresh.Logged("none of the four languages")) << damaged;
  }
}

TEST_F(LocalizationFiles, StoredChoiceWinsOverTheDevice) {
  engine::Prefs::SetInt("Language", static_cast<int>(Language::Korean));
  // The device says English while the stored choice is Korean, so the Korean title can only come
  // from the stored one.
  engine::Application::systemLanguage = engine::SystemLanguage::English;
  EXPECT_EQ(Localization::Get("Title"), "안녕하세요");
}

TEST_F(LocalizationFiles, ChangeLanguageStoresAndReloads) {
  engine::Prefs::SetInt("Language", static_cast<int>(Language::English));
  Localization* localization = Localization::Instance();
  // The choice is stored and the table replaced before the call returns; no frame is stepped
  // before the checks.
  localization->ChangeLanguage(Language::Korean);
  EXPECT_EQ(engine::Prefs::GetInt("Language"), 0);
  EXPECT_EQ(Localization::Get("Title"), "안녕하세요");
  EXPECT_EQ(Localization::Get("StoryTitle"), "StoryTitle");  // the English story is gone with its table

  // Stepping on from Korean (0) goes to English (1); from above 0 back to Korean.
  localization->ChangeNextLanguage();
  EXPECT_EQ(localization->currentLanguage(), Language::English);
  localization->ChangeNextLanguage();
  EXPECT_EQ(localization->currentLanguage(), Language::Korean);
}

TEST_F(LocalizationFiles, ASecondComponentRemovesItself) {
  Localization* first = Localization::Instance();
  auto* other = engine::GameObject::Create("Another");
  other->AddComponent<Localization>();
  // The extra component is given one frame to notice the first and go. The first must stay the
  // instance, so that pointers held to it remain good.
  game_.Step();
  EXPECT_EQ(engine::CountObjectsOfType<Localization>(), 1u);
  EXPECT_EQ(Localization::Instance(), first);
}

TEST(LocalizationKorean, PostpositionFitsTheLastSyllable) {
  test::GameHarness game;
  engine::Prefs::SetInt("Language", static_cast<int>(Language::Korean));
  Localization* localization = Localization::Instance();
  // The text carries both forms, as in 이(가), and the syllable before them decides which stays: 콩이
  // ends in a vowel and takes 가, while 별 ends in a consonant and takes 을.
  EXPECT_EQ(localization->CheckKoreanTraditionalSystem("콩이이(가) 왔어요"), "콩이가 왔어요");
  EXPECT_EQ(localization->CheckKoreanTraditionalSystem("별을(를) 받았어요"), "별을 받았어요");
  EXPECT_EQ(localization->CheckKoreanTraditionalSystem("하늘은(는) 파래요"), "하늘은 파래요");
  EXPECT_EQ(localization->CheckKoreanTraditionalSystem("바다으로(로) 가요"), "바다로 가요");
  // 으로(로) has an exception: a final ㄹ takes 로 just as a vowel does. So 하늘 gives 하늘로, although it
  // counts as ending in a consonant for 은(는) above, and 집 gives 집으로.
  EXPECT_EQ(localization->CheckKoreanTraditionalSystem("하늘으로(로) 가요"), "하늘로 가요");
  EXPECT_EQ(localization->CheckKoreanTraditionalSystem("집으로(로) 가요"), "집으로 가요");
  // Coco does not end in a Hangul syllable, so there is nothing to decide by and both forms stay.
  EXPECT_EQ(localization->CheckKoreanTraditionalSystem("Coco이(가) 왔어요"), "Coco이(가) 왔어요");
  // The choice is made only while Korean is the current language; otherwise the text is returned
  // unchanged.
  localization->ChangeLanguage(Language::English);
  EXPECT_EQ(localization->CheckKoreanTraditionalSystem("콩이이(가)"), "콩이이(가)");
}

}  // namespace

namespace {

TEST(LocalizationWidgets, LanguageChangeRefreshesTextsAndFonts) {
  test::GameHarness game;
  engine::Prefs::SetInt("Language", static_cast<int>(Language::English));
  auto* label = engine::GameObject::Create("Text_Yes");
  auto* text = label->AddComponent<engine::TextMesh>();
  UILocalize::Attach(label, "UI_Yes");
  auto* changer = label->AddComponent<UITMPChanger>();
  auto* outlined = engine::GameObject::Create("Text_Title");
  auto* titleText = outlined->AddComponent<engine::TextMesh>();
  // The flag is set before the first step, so the first font applied is already the outlined one.
  outlined->AddComponent<UITMPChanger>()->OutlineFont = true;
  game.Step();
  EXPECT_EQ(text->text(), "Yes");
  EXPECT_EQ(text->font(), "Souses");
  EXPECT_EQ(titleText->font(), "Souses_Outline");

  outlined->SetActive(false);  // inactive changers follow too
  Localization::Instance()->ChangeLanguage(Language::Chinese_T);
  EXPECT_EQ(text->text(), "是");
  EXPECT_EQ(text->font(), "NotoSansCJKsc");
  // In Chinese the outlined text is also set bold while the plain one stays normal, so a changer
  // has to set the style together with the font.
  EXPECT_EQ(text->fontStyle(), engine::FontStyle::Normal);
  EXPECT_EQ(titleText->font(), "NotoSansCJKsc_Outline");
  EXPECT_EQ(titleText->fontStyle(), engine::FontStyle::Bold);

  Localization::Instance()->ChangeLanguage(Language::Korean);
  EXPECT_EQ(text->text(), "예");
  EXPECT_EQ(text->font(), "TmonMonsori");
  // Switches off only the font changer. The text belongs to UILocalize on the same object, so it
  // still turns to "Yes" while the Korean font stays.
  changer->IsAutoChange = false;
  Localization::Instance()->ChangeLanguage(Language::English);
  EXPECT_EQ(text->font(), "TmonMonsori");
  EXPECT_EQ(text->text(), "Yes");
}

TEST(LocalizationWidgets, PicturesFollowTheLanguage) {
  test::GameHarness game;
  engine::Prefs::SetInt("Language", static_cast<int>(Language::English));
  auto* banner = engine::GameObject::Create("Ps_Title");
  auto* sprite = banner->AddComponent<engine::ui::PackedSprite>("title_ko");
  // Each picture is an animation of one frame, and its index must match the language's number: 0
  // Korean, 1 English, 2 simplified Chinese. A different order here would show the wrong picture.
  for (const char* frame : {"title_ko", "title_en", "title_cn"}) sprite->AddAnimation({frame, {frame}});
  banner->AddComponent<UIImageLocalize>();
  game.Step();
  EXPECT_EQ(sprite->currentAnimation(), 1);
  Localization::Instance()->ChangeLanguage(Language::Chinese_S);
  EXPECT_EQ(sprite->currentAnimation(), 2);
  Localization::Instance()->ChangeLanguage(Language::Chinese_T);  // no fourth picture: left as it was
  EXPECT_EQ(sprite->currentAnimation(), 2);
}

TEST(LocalizationWidgets, TextsMadeWhileAnotherLanguageWasShownCatchUpWhenEnabled) {
  test::GameHarness game;
  engine::Prefs::SetInt("Language", static_cast<int>(Language::English));
  auto* label = engine::GameObject::Create("Text_No");
  auto* text = label->AddComponent<engine::TextMesh>();
  auto* localize = UILocalize::Attach(label, "UI_No");
  game.Step();
  // The widget remembers the language its text was made in. Comparing that with the current one on
  // enabling is how it can tell that it missed a change.
  EXPECT_EQ(localize->lastLanguage, Language::English);
  label->SetActive(false);
  Localization::Instance()->ChangeLanguage(Language::Korean);  // inactive: not refreshed now
  EXPECT_EQ(text->text(), "No");
  // The new text must be there as soon as the label is enabled, with no frame in between, so the
  // old language does not show for a moment.
  label->SetActive(true);
  EXPECT_EQ(text->text(), "아니요");
}

}  // namespace
