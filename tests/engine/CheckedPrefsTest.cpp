/*
 * Checks that preferences edited outside the game are noticed, and that batches of writes reach
 * the database. CheckedPrefs keeps each value readable in Prefs and adds two entries beside it, a
 * key index and a digest made from the value and the secrets. The tests write through
 * CheckedPrefs, damage the entries through Prefs, and read again through CheckedPrefs. The secrets
 * are shared by the whole process, so the fixture sets known ones and reloads the shipped ones
 * afterwards.
 */
#include <gtest/gtest.h>

#include <functional>
#include <utility>
#include <vector>

#include "engine/CheckedPrefs.h"
#include "engine/Crypto.h"
#include "engine/Prefs.h"
#include "engine/Resources.h"
#include "tests/support/TempFolder.h"

namespace engine {
namespace {

class CheckedPrefsTest : public ::testing::Test {
 protected:
  CheckedPrefsTest() {
    Prefs::ResetForTests();
    // Known secrets let a test work out the expected digest itself. There are five keys, so a
    // valid index is 0 to 4.
    CheckedPrefs::Configure("private", {"k0", "k1", "k2", "k3", "k4"});
  }
  ~CheckedPrefsTest() override {
    Prefs::ResetForTests();
    CheckedPrefs::ReloadSettings();
  }
};

TEST_F(CheckedPrefsTest, ValuesAreStoredPlainWithAKeyIndexAndADigest) {
  CheckedPrefs::SetString("User1", "{\"a\":1}");
  EXPECT_EQ(Prefs::GetString("User1"), "{\"a\":1}");
  // The index is read back rather than assumed, because the test does not fix which of the five
  // keys is used.
  const int index = Prefs::GetInt("User1_used_key", -1);
  ASSERT_GE(index, 0);
  ASSERT_LT(index, 5);
  // The digest covers the kind, the private secret, the chosen key and the value, in that order.
  // With index 2 the hashed text is stringprivatek2{"a":1}.
  EXPECT_EQ(Prefs::GetString("User1_encryption_check"),
            Crypto::Md5Hex("stringprivatek" + std::to_string(index) + "{\"a\":1}"));
  EXPECT_EQ(CheckedPrefs::GetString("User1"), "{\"a\":1}");

  CheckedPrefs::SetInt("Guard", 7);
  EXPECT_EQ(Prefs::GetInt("Guard"), 7);
  EXPECT_EQ(CheckedPrefs::GetInt("Guard", 0), 7);
}

TEST_F(CheckedPrefsTest, AnythingChangedOutsideReadsAsTheDefault) {
  CheckedPrefs::SetString("s", "value");
  CheckedPrefs::SetInt("i", 3);
  EXPECT_EQ(CheckedPrefs::GetString("missing", "dflt"), "dflt");
  EXPECT_FALSE(CheckedPrefs::TryGetString("missing"));
  EXPECT_FALSE(CheckedPrefs::HasKey("missing"));

  Prefs::SetString("s", "valuf");
  EXPECT_EQ(CheckedPrefs::GetString("s", "dflt"), "dflt");
  // HasKey reports that an entry is present, not that it is valid, so it stays true for a value
  // that reads as the default.
  EXPECT_TRUE(CheckedPrefs::HasKey("s"));
  Prefs::SetInt("i", 4);
  EXPECT_EQ(CheckedPrefs::GetInt("i", -1), -1);

  CheckedPrefs::SetString("s", "value");
  // Moves to the next valid key, with 4 wrapping to 0. The index stays in range, so it is the
  // digest that must fail and not a range check.
  Prefs::SetInt("s_used_key", (Prefs::GetInt("s_used_key") + 1) % 5);
  EXPECT_FALSE(CheckedPrefs::TryGetString("s"));
  CheckedPrefs::SetString("s", "value");
  Prefs::DeleteKey("s_encryption_check");
  EXPECT_FALSE(CheckedPrefs::TryGetString("s"));

  // A value of the other kind never passes.
  CheckedPrefs::SetInt("n", 5);
  // The kind is part of the digest, so a number cannot be read as text, nor the text "5" as a
  // number.
  EXPECT_FALSE(CheckedPrefs::TryGetString("n"));
  CheckedPrefs::SetString("t", "5");
  EXPECT_FALSE(CheckedPrefs::TryGetInt("t"));

  CheckedPrefs::DeleteKey("i");
  // The index and digest must go together with the value, or they would be left behind without an
  // owner.
  EXPECT_FALSE(Prefs::HasKey("i") || Prefs::HasKey("i_used_key") || Prefs::HasKey("i_encryption_check"));
}

// A save rewrites every key, most of them unchanged; such a rewrite may leave the entries alone,
// but only while they are exactly what this process wrote: any damage in between is repaired.
TEST_F(CheckedPrefsTest, RewritingAnUnchangedValueRepairsAnyDamageToItsEntries) {
  const std::vector<std::pair<const char*, std::function<void()>>> damages = {
      {"nothing", [] {}},
      {"check edited", [] { Prefs::SetString("s_encryption_check", "0000"); }},
      {"check gone", [] { Prefs::DeleteKey("s_encryption_check"); }},
      {"key index moved", [] { Prefs::SetInt("s_used_key", (Prefs::GetInt("s_used_key") + 1) % 5); }},
      {"key index gone", [] { Prefs::DeleteKey("s_used_key"); }},
      {"value edited", [] { Prefs::SetString("s", "valuf"); }},
      {"store emptied", [] { Prefs::DeleteAll(); }},
      {"other secrets", [] { CheckedPrefs::Configure("other", {"k0", "k1", "k2", "k3", "k4"}); }},
  };
  for (const auto& [what, damage] : damages) {
    SCOPED_TRACE(what);
    // Restores the secrets and a valid value before each damage, so that the cases do not depend
    // on their order.
    CheckedPrefs::Configure("private", {"k0", "k1", "k2", "k3", "k4"});
    CheckedPrefs::SetString("s", "value");
    damage();
    // Writes the same value again. An implementation that skipped this because the value looks
    // unchanged would leave the damage in place and fail the read below.
    CheckedPrefs::SetString("s", "value");
    EXPECT_EQ(CheckedPrefs::TryGetString("s"), "value");
  }
}

TEST_F(CheckedPrefsTest, OtherSecretsRejectTheValues) {
  CheckedPrefs::SetString("s", "value");
  CheckedPrefs::Configure("other", {"k0", "k1", "k2", "k3", "k4"});
  EXPECT_FALSE(CheckedPrefs::TryGetString("s"));
}

TEST_F(CheckedPrefsTest, SecretsComeFromTheShippedSettings) {
  Resources::SetRoot(QUILLBIT_RESOURCES_DIR);
  CheckedPrefs::ReloadSettings();
  CheckedPrefs::SetString("s", "value");
  EXPECT_EQ(CheckedPrefs::GetString("s"), "value");
  // The value was signed with the shipped secrets. Its rejection under the test secrets shows that
  // ReloadSettings had really replaced them.
  CheckedPrefs::Configure("private", {"k0", "k1", "k2", "k3", "k4"});
  EXPECT_FALSE(CheckedPrefs::TryGetString("s"));
}

// Nested batches must act as one, and values written inside have to be readable before the commit.
TEST(PrefsBatchTest, ABatchIsOneCommitThatReadsItsOwnWrites) {
  testing_support::TempFolder folder;
  const std::string path = folder.File("prefs.db");
  ASSERT_TRUE(Prefs::Open(path));
  {
    Prefs::Batch outer;
    Prefs::SetString("a", "1");
    {
      Prefs::Batch inner;
      Prefs::SetInt("b", 2);
    }
    // The inner batch has ended but the outer one is still open, so these reads have to see writes
    // that are not yet committed.
    EXPECT_EQ(Prefs::GetString("a"), "1");
    EXPECT_EQ(Prefs::GetInt("b"), 2);
  }
  Prefs::SetInt("c", 3);  // outside a batch, a write commits by itself again
  // Opening the same path again makes the values come from the file, which shows that both the
  // batch and the single write were committed.
  ASSERT_TRUE(Prefs::Open(path));
  EXPECT_EQ(Prefs::GetString("a"), "1");
  EXPECT_EQ(Prefs::GetInt("b"), 2);
  EXPECT_EQ(Prefs::GetInt("c"), 3);
  // Leaves the database before the folder object that holds its file is destroyed at the end of
  // the test.
  Prefs::ResetForTests();
}

}  // namespace
}  // namespace engine
