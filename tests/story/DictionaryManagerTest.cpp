// The dictionary collection: its load and restore, new entries, looking at them and the save "User3".
#include <gtest/gtest.h>

#include "engine/CheckedPrefs.h"
#include "engine/GameObject.h"
#include "pets/Pet.h"
#include "story/DictionaryCV.h"
#include "story/DictionaryManager.h"
#include "story/QuestLoadUIManager.h"
#include "tests/story/StoryFixture.h"

namespace story_test {
namespace {

using Entries = std::vector<std::tuple<DictionaryType, int, bool>>;

// Flattens the static list into tuples, so one comparison covers type, dictionary index, looked-at
// flag and order.
Entries Collection() {
  Entries entries;
  for (const auto& e : DictionaryManager::dictionaryList) entries.emplace_back(e.type, e.Index, e.IsConfirm);
  return entries;
}

constexpr auto Character = DictionaryType::Character;
constexpr auto PetEntry = DictionaryType::Pet;

class DictionaryManagerTest : public StoryTest {
 protected:
  // Writes a quest whose talk steps have the given speakers. Before each one stands another kind
  // of step naming character 3, which must not be taken for a speaker; if it were, dictionary
  // index 5 would turn up in the collection.
  void QuestWithSpeakers(int number, const std::vector<int>& speakers) {
    std::vector<std::pair<std::optional<double>, Json>> steps;
    for (int speaker : speakers) {
      steps.push_back({std::nullopt, Json{{"type", 1}, {"character", 3}}});  // not a talk step
      steps.push_back({std::nullopt, Talk(speaker)});
    }
    WriteQuest({.number = number, .next = {}, .group = number, .script = Script(steps)});
  }
};

// The first of two equal entries wins, so pet 4 stays not looked at although the second says it
// was. The restore then adds what is missing: kind 2 gives index 15, kind 1 is already there as
// index 4, and character 4 gives index 2. Restored entries count as looked at.
TEST_F(DictionaryManagerTest, LoadDropsDuplicatesThenRestoresTheRosterAndCharacterFourAsLookedAt) {
  User& user = NewPlayer();
  PetManager::Pets.push_back(std::make_shared<Pet>(2, true, "PET1"));
  PetManager::Pets.push_back(std::make_shared<Pet>(1, true, "PET2"));
  user.ClearedQuestList.clear();
  DictionaryManager::Load(R"({"list":[{"t":1,"i":4,"show":0},{"t":1,"i":4,"show":1}]})");
  EXPECT_EQ(Collection(), (Entries{{PetEntry, 4, false}, {PetEntry, 15, true}, {Character, 2, true}}));
  EXPECT_FALSE(DictionaryManager::IsConfirmAll());
  EXPECT_FALSE(DictionaryManager::IsConfirmAllOfType(PetEntry));
  EXPECT_TRUE(DictionaryManager::IsConfirmAllOfType(Character));

  // Texts that are no JSON object leave the collection empty without a restore.
  for (const std::string text : {"[1, 2]", "not json", "\"list\""}) {
    DictionaryManager::Load(text);
    EXPECT_TRUE(DictionaryManager::dictionaryList.empty()) << text;
  }
  // The save is removed first so that this load finds nothing stored.
  engine::CheckedPrefs::DeleteKey(std::string(DictionaryManager::SaveKey));
  DictionaryManager::Load("");
  EXPECT_TRUE(DictionaryManager::dictionaryList.empty());
  // With no entries there is none left to look at, so the answer for an empty collection is true.
  EXPECT_TRUE(DictionaryManager::IsConfirmAll());
}

// Cleared quests are counted from 0, so 3 and 2 stand for quests number 4 and 3. Character 4 comes
// first, then the speakers in the order of the cleared list: 6 gives index 4, 7 has no entry, 0
// gives 0, and 2 gives 3. The repeated 3 adds nothing.
TEST_F(DictionaryManagerTest, RestoreTakesTheSpeakersOfTheClearedQuestsInAnyOrder) {
  QuestWithSpeakers(1, {0, 5});
  QuestWithSpeakers(2, {1});
  QuestWithSpeakers(3, {2});
  QuestWithSpeakers(4, {6, 7, 0});
  User& user = NewPlayer();
  // With an empty roster only characters can be restored.
  PetManager::Pets.clear();
  // Quests 4 and 3 of the file cleared, the first two not yet played.
  user.ClearedQuestList = {3, 2, 3};
  DictionaryManager::Load("{}");
  EXPECT_EQ(Collection(), (Entries{{Character, 2, true}, {Character, 4, true}, {Character, 0, true},
                                   {Character, 3, true}}));
  EXPECT_FALSE(DictionaryManager::IsExist(Character, 1));  // quest 2's speaker, not played
}

TEST_F(DictionaryManagerTest, CreateMapsKindsAndDialogueNumbersAndLightsTheQuestScreensMark) {
  NewPlayer();
  auto* runner = engine::GameObject::Create("QuestRunner")->AddComponent<QuestLoadUIManager>();
  runner->Go_Alert = engine::GameObject::Create("Go_Alert");
  runner->Go_Alert->SetActive(false);

  struct Case {
    DictionaryType type;
    int index;
    int dicIndex;  // -1: no entry
  };
  // Dialogue numbers 5 and 7 have no dictionary entry, and pet kinds are valid from 0 to 38, so 39
  // and -1 are refused. A refused create leaves both the list and the mark as they were.
  const std::vector<Case> cases = {
      {Character, 0, 0}, {Character, 2, 3}, {Character, 3, 5}, {Character, 4, 2}, {Character, 6, 4},
      {Character, 5, -1}, {Character, 7, -1}, {Character, -1, -1}, {PetEntry, 1, 4}, {PetEntry, 19, 10},
      {PetEntry, 25, 25}, {PetEntry, 38, 38}, {PetEntry, 39, -1}, {PetEntry, -1, -1},
  };
  for (const Case& c : cases) {
    // List, mark and save are cleared for each case, so what is checked afterwards can only come
    // from the one Create.
    DictionaryManager::dictionaryList.clear();
    runner->Go_Alert->SetActive(false);
    engine::CheckedPrefs::DeleteKey(std::string(DictionaryManager::SaveKey));
    DictionaryManager::Create(c.type, c.index, false);
    if (c.dicIndex < 0) {
      EXPECT_TRUE(DictionaryManager::dictionaryList.empty()) << c.index;
      EXPECT_FALSE(runner->Go_Alert->activeSelf());
      continue;
    }
    EXPECT_EQ(Collection(), (Entries{{c.type, c.dicIndex, false}})) << c.index;
    EXPECT_TRUE(runner->Go_Alert->activeSelf()) << c.index;
    EXPECT_NE(engine::CheckedPrefs::GetString(std::string(DictionaryManager::SaveKey)), "") << c.index;
    // The dictionary index leads back to the kind or the character number.
    const int number = c.type == Character && c.index > 5 ? c.index - 1 : c.index;
    EXPECT_EQ(DictionaryManager::DicIndexToIndex(c.type, c.dicIndex), number);
  }
  // A second create of the same entry changes nothing.
  DictionaryManager::Create(PetEntry, 1, true);
  DictionaryManager::Create(PetEntry, 1, true);
  EXPECT_EQ(DictionaryManager::dictionaryList.size(), 1u);
  // The counts match the index ranges: 0 to 38 for pets and 0 to 5 for characters.
  EXPECT_EQ(DictionaryCV::FullCount(PetEntry), 39);
  EXPECT_EQ(DictionaryCV::FullCount(Character), 6);
}

TEST_F(DictionaryManagerTest, ConfirmSavesAndCallsBackWithOrWithoutAnEntry) {
  NewPlayer();
  int calls = 0;
  DictionaryManager::ConfirmCallback = [&] { ++calls; };
  DictionaryManager::Create(PetEntry, 1, false);
  // Create takes the pet kind and Confirm the dictionary index, so kind 1 is confirmed as 4.
  DictionaryManager::Confirm(PetEntry, 4);
  EXPECT_TRUE(DictionaryManager::IsConfirm(PetEntry, 4));
  EXPECT_EQ(engine::CheckedPrefs::GetString(std::string(DictionaryManager::SaveKey)),
            R"({"list":[{"i":4,"show":1,"t":1}]})");
  // There is no such entry, so none is created, but the callback still runs and brings the count
  // to 2.
  DictionaryManager::Confirm(Character, 3);
  EXPECT_EQ(calls, 2);
  EXPECT_FALSE(DictionaryManager::IsConfirm(Character, 3));
  // The callback is static and refers to the local counter, so it must be cleared before the test
  // returns.
  DictionaryManager::ConfirmCallback = nullptr;
}

// Three entries are created by kind or dialogue number and come back under their dictionary
// indexes: 8 as 1, 6 as 4 and 4 as 2. Character 4 is already in the save, so the restore does not
// add it twice, and the data written afterwards is identical.
TEST_F(DictionaryManagerTest, TheSaveRoundTripsUnderUser3AndNamesShowOnlyForHeldEntries) {
  NewPlayer();
  PetManager::Pets.clear();
  DictionaryManager::Create(PetEntry, 8, false);
  DictionaryManager::Create(Character, 6, true);
  DictionaryManager::Create(Character, 4, true);
  const std::string saved = DictionaryManager::GetData();
  // With the list emptied, the load can bring the entries back only from the save.
  DictionaryManager::dictionaryList.clear();
  DictionaryManager::Load("");
  EXPECT_EQ(Collection(), (Entries{{PetEntry, 1, false}, {Character, 4, true}, {Character, 2, true}}));
  EXPECT_EQ(DictionaryManager::GetData(), saved);

  // Pet 0 and character 1 are not held, so the name shows as question marks and the note and story
  // are empty.
  EXPECT_EQ(DictionaryManager::GetName(PetEntry, 0), "???");
  EXPECT_EQ(DictionaryManager::GetNote(PetEntry, 0), "");
  EXPECT_EQ(DictionaryManager::GetStory(Character, 1), "");
  EXPECT_EQ(DictionaryManager::GetName(PetEntry, 1), PetCV::GetName(8, false));
  // The texts are looked up by character number, so index 4 reads number 5 and index 2 reads
  // number 4.
  EXPECT_EQ(DictionaryManager::GetName(Character, 4), QuestCV::ConvertToName(5));
  EXPECT_EQ(DictionaryManager::GetNote(Character, 2), QuestCV::ConvertToNote(4));
  EXPECT_EQ(DictionaryManager::GetStory(PetEntry, 1), PetCV::GetDescription(8));

  // Delete takes the kind, 8, while IsExist takes the dictionary index, 1; both mean the same
  // entry.
  DictionaryManager::Delete(PetEntry, 8);
  EXPECT_FALSE(DictionaryManager::IsExist(PetEntry, 1));
  DictionaryManager::DeleteAll();
  // Deleting everything stores an empty list and does not remove the key.
  EXPECT_EQ(engine::CheckedPrefs::GetString(std::string(DictionaryManager::SaveKey)), R"({"list":[]})");
}

}  // namespace
}  // namespace story_test
