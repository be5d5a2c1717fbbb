// Another player's public row, read as untrusted input, and the own row's texts.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "backend/PublicUserRow.h"
#include "engine/text/RichText.h"
#include "house/FurnitureSkin.h"
#include "pets/Pet.h"
#include "tests/support/GameHarness.h"

namespace {

using Entry = PublicUserRow::PetEntry;
using Skin = PublicUserRow::SkinEntry;
using Type = FurnitureSkinItemType;

// Puts a bar before each piece except the first, so Repeat("7,2", 3) gives "7,2|7,2|7,2" with no
// trailing bar.
std::string Repeat(const std::string& piece, int times) {
  std::string text;
  for (int i = 0; i < times; ++i) text += (i ? "|" : "") + piece;
  return text;
}

// Each case feeds Read three texts and checks both what survives and how many parts were dropped.
// Quests are split by bars, pets and skins by bars and then commas.
TEST(PublicUserRow, HostileRowsKeepOnlyWhatTheGameKnows) {
  struct Case {
    const char* name;
    std::string quests, pets, skins;
    std::vector<int> wantQuests;
    std::vector<Entry> wantPets;
    std::vector<Skin> wantSkins;
    // Counts rejected parts, not rejected entries: "4,28,26,9" keeps its pet, but its three
    // accessories become -1 and add 3. A bad pet kind or a malformed entry adds 1 and loses the
    // whole entry.
    int dropped;
  };
  // The limits are tested from both sides: pet kind 38 passes and 39 fails, furniture type 36
  // passes and 37 fails. In the quest case the second 1, 168, -5 and x make the 4 drops.
  const Case cases[] = {
      {"well formed, trailing bar", "0|1", "3,-1,-1,-1|7,2,-1,0", "5,1|", {0, 1}, {{3, -1, -1, -1}, {7, 2, -1, 0}},
       {{Type::c1_carpet2, 1}}, 0},
      {"kinds 39 and -2", "0", "39,0,0,0|-2,1,1,1|38,0,0,0", "", {0}, {{38, 0, 0, 0}}, {}, 2},
      {"accessories past their counts read as not worn", "0", "4,28,26,9|4,27,25,8", "", {0},
       {{4, -1, -1, -1}, {4, 27, 25, 8}}, {}, 3},
      {"a pet entry with a word", "0", "3,x,1,1|3,1,1", "", {0}, {}, {}, 2},
      {"furniture types 0 and 37, a negative skin", "0", "", "0,1|37,2|12,-1|36,2", {0}, {}, {{Type::c3_cattower5, 2}},
       3},
      {"quest 168, repeats, words and negatives", "0|1|1|168|-5|x|2", "", "", {0, 1, 2}, {}, {}, 4},
      {"the last skin of a type is the one shown", "0", "", "5,1|2,0|5,3", {0}, {}, {{Type::c1_stovewall, 0}, {Type::c1_carpet2, 3}},
       1},
      {"extra numbers after a pet are ignored", "0", "3,1,1,1,9", "5,1,7", {0}, {{3, 1, 1, 1}}, {{Type::c1_carpet2, 1}}, 0},
      {"nothing cleared", "", "3,1,1,1", "", {}, {{3, 1, 1, 1}}, {}, 0},
  };
  for (const Case& c : cases) {
    const PublicUserRow row = PublicUserRow::Read("Neighbour", c.quests, c.pets, c.skins);
    EXPECT_EQ(row.quests, c.wantQuests) << c.name;
    EXPECT_EQ(row.pets, c.wantPets) << c.name;
    EXPECT_EQ(row.skins, c.wantSkins) << c.name;
    EXPECT_EQ(row.dropped, c.dropped) << c.name;
  }
}

// Read has to stay bounded on a huge row: quests and skins collapse by value, while identical pets
// are legitimate and are capped at 100 instead.
TEST(PublicUserRow, TenThousandRepeatsKeepAHundredPetsAndOneQuestAndOneLogLine) {
  test::GameHarness game;
  const PublicUserRow row =
      PublicUserRow::Read("Copycat", Repeat("4", 10000), Repeat("5,1,1,1", 10000), Repeat("7,2", 10000));
  EXPECT_EQ(row.quests, std::vector<int>{4});
  ASSERT_EQ(row.pets.size(), 100u);
  EXPECT_EQ(row.pets.back(), (Entry{5, 1, 1, 1}));
  EXPECT_EQ(row.skins, (std::vector<Skin>{{Type::c1_cushion1, 2}}));
  int lines = 0;
  // The comparison adds 1 for each log line that names PublicUserRow, so the sum is the number of
  // such lines.
  for (const auto& line : game.Logs()) lines += line.text.find("PublicUserRow") != std::string::npos;
  EXPECT_EQ(lines, 1) << "one line per row, not per entry";
}

TEST(PublicUserRow, NicknameShowsAsTypedAndIsCut) {
  EXPECT_EQ(PublicUserRow::ShownNickname("Rosie"), "Rosie");
  const std::string tagged = PublicUserRow::ShownNickname("<b>Rosie</b>");
  EXPECT_EQ(engine::RichText::Strip(tagged), "<b>Rosie</b>") << "the tag no longer reads as one";
  // The cut leaves 19 characters, a to s. The Korean name below has 21 syllables of three UTF-8
  // bytes each, so a cut at 19 bytes would split the seventh one.
  EXPECT_EQ(PublicUserRow::ShownNickname("abcdefghijklmnopqrstuvwxyz"), "abcdefghijklmnopqrs");
  // Cut by characters, not bytes.
  EXPECT_EQ(PublicUserRow::ShownNickname("가나다라마바사아자차카타파하가나다라마바사"), "가나다라마바사아자차카타파하가나다라마");
}

// The own row is written in the form that Read parses: bars between entries, commas within them,
// and -1 for an accessory that is not worn.
TEST(PublicUserRow, OwnTextsFollowThePublishedForm) {
  Pet dressed(3, true, "A");
  dressed.skins = {PetSkin(PetSkinType::Hat, 1, true), PetSkin(PetSkinType::Hat, 2, true),
                   PetSkin(PetSkinType::Glasses, 4, false)};
  Pet bare(7, true, "B");
  EXPECT_EQ(PublicUserRow::ClearedQuestText({0, 1, 4}), "0|1|4");
  EXPECT_EQ(PublicUserRow::ClearedQuestText({}), "");
  EXPECT_EQ(PublicUserRow::PetsText({&dressed, &bare}), "3,2,-1,-1|7,-1,-1,-1") << "the last worn hat counts";
  // The stove wall has type number 2 and skin 1, hence "2,1". The carpet, whose last argument is
  // false, leaves neither an entry nor a stray bar.
  EXPECT_EQ(PublicUserRow::FurnitureSkinText({FurnitureSkin(Type::c1_stovewall, 1, true), FurnitureSkin(Type::c1_carpet2, 0, false)}),
            "2,1");
  EXPECT_EQ(PublicUserRow::FurnitureSkinText({FurnitureSkin(Type::c1_carpet2, 0, false)}), "");
}

}  // namespace
