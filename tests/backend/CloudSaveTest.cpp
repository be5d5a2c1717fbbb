// The cloud copy of the save: inserts then updates, the ahead guard, failures reported as such,
// one upload at a time, a second device writing in between, the download and the legacy member.
#include <gtest/gtest.h>

#include "engine/Json.h"
#include "tests/backend/CloudSaveFixture.h"

namespace {

using sdk::BackendCall;
using sdk::ScriptedOutcome;
using Outcome = BackendManager::SaveOutcome;

// The shared fixture is a plain class, so the framework's Test is added here. Each test then
// starts with a signed-in player and tables that are empty on the server.
class CloudSave : public ::testing::Test, public test::CloudSaveFixture {
 protected:
  // EXPECT and not ASSERT, because ASSERT returns from its function and cannot be used in a
  // constructor.
  CloudSave() { EXPECT_TRUE(SignIn()); }
  // The row id the device remembers for a table; an upload relies on it to update the row and not
  // insert another.
  std::string Indate(const char* table) { return engine::CheckedPrefs::GetString(BackendManager::IndateKey(table)); }
  // Counts log lines, not occurrences, from the whole run. Tests with several uploads therefore
  // compare totals or take a count beforehand.
  int Count(std::string_view text) const {
    int count = 0;
    for (const auto& line : game.Logs()) count += line.text.find(text) != std::string::npos;
    return count;
  }
};

TEST_F(CloudSave, FirstUploadInsertsFiveRowsAndStoresTheirIdsTheNextUpdatesThem) {
  PlayTo(4);
  auto report = Upload();
  ASSERT_TRUE(report);
  EXPECT_EQ(report->outcome, Outcome::Written);
  EXPECT_TRUE(game.Logged("Save Done."));
  std::map<std::string, std::string> ids;
  // The id stored on the device has to equal that of the single row on the server; the row count
  // is asserted first because rows[0] is read next.
  for (const char* table : BackendManager::SaveTables) {
    auto rows = Rows(table);
    ASSERT_EQ(rows.size(), 1u) << table;
    EXPECT_EQ(Indate(table), rows[0].first) << table;
    ids[table] = rows[0].first;
  }
  EXPECT_EQ(ServerText("Stage"), engine::CheckedPrefs::GetString("User4"));
  EXPECT_EQ(ServerText("User"), engine::CheckedPrefs::GetString("User1"));

  // The second upload must leave the ids as they were. A changed id or a second row would mean it
  // had inserted again.
  PlayTo(6);
  report = Upload();
  ASSERT_TRUE(report);
  EXPECT_EQ(report->outcome, Outcome::Written);
  for (const char* table : BackendManager::SaveTables) {
    auto rows = Rows(table);
    ASSERT_EQ(rows.size(), 1u) << table;
    EXPECT_EQ(rows[0].first, ids[table]) << table;
  }
  EXPECT_EQ(BackendManager::GetLastStageIndex(ServerText("Stage")), 6);
}

// Stage numbers of both sides before the upload, with the outcome it must have and the answer
// expected from the download test.
struct AheadCase {
  int local;
  int server;  // -1: no "Stage" row
  Outcome outcome;
  bool loadNeeded;
};

class CloudSaveAhead : public CloudSave, public ::testing::WithParamInterface<AheadCase> {};

TEST_P(CloudSaveAhead, UploadsUnlessTheServerIsFurther) {
  const AheadCase& c = GetParam();
  // With 0 the profile stays as it was loaded, which covers an upload from a player who has not
  // got anywhere yet.
  if (c.local > 0) PlayTo(c.local);
  const std::string server = c.server >= 0 ? StageText(c.server) : "";
  if (c.server >= 0) WriteElsewhere("Stage", server);
  // Asked before the upload, because a successful upload changes the server's stage and with it
  // the answer.
  EXPECT_EQ(manager->IsNecessaryDataLoad(), c.loadNeeded);
  auto report = Upload();
  ASSERT_TRUE(report);
  EXPECT_EQ(report->outcome, c.outcome);
  if (c.outcome == Outcome::ServerAhead) {
    EXPECT_EQ(ServerText("Stage"), server);
    // The guard stops the whole upload and not just the stage table: "User" has no row yet and
    // must not get one.
    EXPECT_TRUE(Rows("User").empty());
  } else {
    EXPECT_EQ(ServerText("Stage"), engine::CheckedPrefs::GetString("User4"));
  }
}

// The border is at equality: 11 against 12 is refused, while 12 against 12 and 13 against 12 are
// written. Only a strictly further server blocks the upload and asks for a download. Without a
// stage row there is nothing to be behind.
INSTANTIATE_TEST_SUITE_P(Cases, CloudSaveAhead,
                         ::testing::Values(AheadCase{11, 12, Outcome::ServerAhead, true},
                                           AheadCase{12, 12, Outcome::Written, false},
                                           AheadCase{13, 12, Outcome::Written, false},
                                           AheadCase{0, 0, Outcome::Written, false},
                                           AheadCase{3, -1, Outcome::Written, false}));

TEST_F(CloudSave, AFailedStageReadOrRowIdReadWritesNothing) {
  PlayTo(5);
  // A first good upload gives each table a row and an id, so the failures below meet the update
  // road.
  ASSERT_EQ(Upload()->outcome, Outcome::Written);
  // A text the device never had; any write to "User" would wipe it out, which makes it a marker
  // for the checks below.
  WriteElsewhere("User", "{\"kept\":1}");
  PlayTo(7);
  // The ahead test's read fails: unknown, so nothing goes up.
  client().Script().Push(BackendCall::PrivateRows, ScriptedOutcome::NoNetwork());
  auto report = Upload();
  ASSERT_TRUE(report);
  EXPECT_EQ(report->outcome, Outcome::Failed);
  EXPECT_EQ(BackendManager::GetLastStageIndex(ServerText("Stage")), 5);
  // The failure has been used up, so this read works: the server's 5 is not beyond the device's 7.
  EXPECT_FALSE(manager->IsNecessaryDataLoad());

  // The fourth row-id read ("Stage") fails: no write at all, so no second row either.
  client().Script().Push(BackendCall::PrivateRows, ScriptedOutcome::Answer(), 4);
  // The four good answers go to the ahead test and to the id reads of "User", "Pet" and
  // "Dictionary"; the fifth read is the one for "Stage".
  client().Script().Push(BackendCall::PrivateRows, ScriptedOutcome::ErrorStatus("500"));
  report = Upload();
  ASSERT_TRUE(report);
  EXPECT_EQ(report->outcome, Outcome::Failed);
  // The "indate " prefix tells a failed id read apart from a failed write, which is reported by
  // the table's name alone.
  EXPECT_EQ(report->failedTables, std::vector<std::string>{"indate Stage"});
  EXPECT_EQ(ServerText("User"), "{\"kept\":1}");
  for (const char* table : BackendManager::SaveTables) EXPECT_EQ(Rows(table).size(), 1u) << table;
  // The one line comes from the first upload; a failed upload must not claim to be done.
  EXPECT_EQ(Count("Save Done."), 1);

  // At the automatic login an unreadable server stage loads nothing.
  WriteElsewhere("Stage", StageText(30));
  // The server's 30 is well ahead of the device's 7, yet the failed read has to answer no. The
  // same question with a working read then answers yes.
  client().Script().Push(BackendCall::PrivateRows, ScriptedOutcome::ErrorStatus("500"));
  EXPECT_FALSE(manager->IsNecessaryDataLoad());
  EXPECT_TRUE(manager->IsNecessaryDataLoad());
}

TEST_F(CloudSave, FailedWritesAreReportedAndTheLogoutStillGoesOn) {
  PlayTo(2);
  ASSERT_EQ(Upload()->outcome, Outcome::Written);
  PlayTo(3);
  // The first update, "User", is answered normally, and the second, "Pet", gets the error.
  client().Script().Push(BackendCall::PrivateUpdate, ScriptedOutcome::Answer());
  client().Script().Push(BackendCall::PrivateUpdate, ScriptedOutcome::ErrorStatus("500"));
  const auto doneBefore = Count("Save Done.");
  auto report = Upload();
  ASSERT_TRUE(report);
  EXPECT_EQ(report->outcome, Outcome::Failed);
  EXPECT_EQ(report->failedTables, std::vector<std::string>{"Pet"});
  EXPECT_EQ(Count("Save Done."), doneBefore);
  EXPECT_TRUE(game.Logged("Save failed: Pet"));
  // The chain went on past the failed table.
  EXPECT_EQ(BackendManager::GetLastStageIndex(ServerText("Stage")), 3);

  // Every write failing: the waiting logout still goes on.
  client().Script().Push(BackendCall::PrivateUpdate, ScriptedOutcome::NoNetwork(), 5);
  // A counter and not a flag, so that a logout callback made twice would be noticed.
  int loggedOut = 0;
  // The logout uploads first and waits for the end of that upload, not for its success. All five
  // updates are set to fail, one for each table.
  manager->FederationLogOut([&loggedOut] { ++loggedOut; });
  game.RunUntil([&] { return loggedOut > 0; }, 10);
  EXPECT_EQ(loggedOut, 1);
}

TEST_F(CloudSave, AnAnswerThatNeverComesEndsTheUploadAndLaterOnesRun) {
  // 50 steps without an answer end a call, so the missing one costs the test little time.
  manager->CloudAnswerTimeoutSteps = 50;
  PlayTo(2);
  // The first insert of a first upload is the one for "User", and this is why that table is named
  // in the report.
  client().Script().Push(BackendCall::PrivateInsert, ScriptedOutcome::Never());
  std::optional<test::CloudSaveFixture::Report> first, second;
  manager->SaveData([&first](const Report& r) { first = r; });
  // Called while the first upload is still running, it has to wait its turn. If the first one
  // never ended, this callback would never come.
  manager->SaveData([&second](const Report& r) { second = r; });
  game.RunUntil([&] { return first && second; }, 10);
  ASSERT_TRUE(first);
  EXPECT_EQ(first->outcome, Outcome::Failed);
  EXPECT_EQ(first->failedTables, std::vector<std::string>{"User"});
  ASSERT_TRUE(second);
  EXPECT_EQ(second->outcome, Outcome::Written);
  // "User" was tried twice, once without an answer and once in the follow-up, and must still have
  // a single row.
  for (const char* table : BackendManager::SaveTables) EXPECT_EQ(Rows(table).size(), 1u) << table;
}

// A running upload is not disturbed. Calls made meanwhile are joined into one further upload,
// which takes the texts as they are when the last call was made, and each waiting callback gets
// that upload's outcome.
TEST_F(CloudSave, CallsWhileOneRunsMergeIntoOneFollowUpOfTheNewestTexts) {
  PlayTo(1);
  int ends = 0;
  std::vector<Outcome> outcomes;
  auto count = [&](const Report& r) {
    ++ends;
    outcomes.push_back(r.outcome);
  };
  manager->SaveData(count);
  // One step puts the first upload under way, so that the calls after it really meet a running
  // one.
  game.StepFixed();
  PlayTo(2);
  manager->SaveData(count);
  PlayTo(3);
  // Saving with upload joins the queue as well, but brings no callback of this test. This is why
  // three ends are expected from four calls.
  UserManager::Save(true);
  manager->SaveData(count);
  game.RunUntil([&] { return ends == 3 && !manager->IsSaving(); }, 20);
  EXPECT_EQ(ends, 3);
  EXPECT_EQ(outcomes, (std::vector<Outcome>{Outcome::Written, Outcome::Written, Outcome::Written}));
  EXPECT_EQ(Count("Save Done."), 2) << "the three later calls made one upload";
  // Stage 1 went up with the first upload. The follow-up carries 3, the newest, and there is no
  // separate upload for 2.
  EXPECT_EQ(BackendManager::GetLastStageIndex(ServerText("Stage")), 3);
  for (const char* table : BackendManager::SaveTables) EXPECT_EQ(Rows(table).size(), 1u) << table;
}

// Steps until the upload has read the row ids and is about to write.
void RunToTheWrites(test::GameHarness& game) {
  // The row ids are read table by table with "Skin" as the last, so its log line marks the end of
  // the reads. The loop gives up after 50 steps.
  for (int step = 0; step < 50 && !game.Logged("Set indate, Skin"); ++step) game.StepFixed();
}

// The ahead test alone cannot protect the other device's copy, since that copy may arrive after
// it. Each write therefore has to notice that the row is no longer the one that was read.
TEST_F(CloudSave, ASecondDeviceWritingAfterTheCheckIsNeverOverwritten) {
  PlayTo(5);
  ASSERT_EQ(Upload()->outcome, Outcome::Written);
  PlayTo(6);
  std::optional<Report> report;
  manager->SaveData([&report](const Report& r) { report = r; });
  RunToTheWrites(game);
  // The other device lands its whole copy, further ahead, in the window.
  for (const char* table : BackendManager::SaveTables)
    WriteElsewhere(table, table == std::string("Stage") ? StageText(9) : std::string("{\"other\":1}"));
  game.RunUntil([&] { return report.has_value(); }, 5);
  ASSERT_TRUE(report);
  // Failed and not ServerAhead: the ahead test had passed with the device at 6 and the server at
  // 5, and it is the writes that are turned down.
  EXPECT_EQ(report->outcome, Outcome::Failed);
  EXPECT_EQ(BackendManager::GetLastStageIndex(ServerText("Stage")), 9);
  EXPECT_EQ(ServerText("User"), "{\"other\":1}");
  EXPECT_EQ(ServerText("Skin"), "{\"other\":1}");
}

// Both devices find no row and both want to insert. The later insert has to be refused, or the
// table would hold two rows.
TEST_F(CloudSave, TwoFirstUploadsAtOnceLeaveOneRowPerTable) {
  PlayTo(2);
  std::optional<Report> report;
  manager->SaveData([&report](const Report& r) { report = r; });
  game.StepFixed();  // the ahead test answered; the "User" row-id read has found no row
  for (const char* table : BackendManager::SaveTables) WriteElsewhere(table, "{\"first\":2}");
  game.RunUntil([&] { return report.has_value(); }, 5);
  ASSERT_TRUE(report);
  EXPECT_EQ(report->outcome, Outcome::Failed);
  for (const char* table : BackendManager::SaveTables) {
    EXPECT_EQ(Rows(table).size(), 1u) << table;
    // The copy that came first stays whole; none of the loser's texts may be mixed into it.
    EXPECT_EQ(ServerText(table), "{\"first\":2}") << table;
  }
  // The next upload finds the rows and updates them.
  auto next = Upload();
  ASSERT_TRUE(next);
  // The stage text left by the other device has no list of stages, so it does not count as further
  // and the upload may go on.
  EXPECT_EQ(next->outcome, Outcome::Written);
  EXPECT_EQ(ServerText("Stage"), engine::CheckedPrefs::GetString("User4"));
  for (const char* table : BackendManager::SaveTables) EXPECT_EQ(Rows(table).size(), 1u) << table;
}

// An unreadable row and a missing row are treated alike: the device keeps its own text for that
// table, while the other tables are still replaced.
TEST_F(CloudSave, DownloadKeepsTheDevicesTextWhereTheReadFailedOrTheServerHasNoRow) {
  PlayTo(3);
  const std::string devicePets = engine::CheckedPrefs::GetString("User2");
  const std::string deviceSkins = engine::CheckedPrefs::GetString("User5");
  WriteElsewhere("User", "{\"cash_C\":77}");
  WriteElsewhere("Pet", "{\"list\":[{\"server\":1}]}");
  WriteElsewhere("Dictionary", "{\"list\":[]}");
  WriteElsewhere("Stage", StageText(20));
  // The download reads the tables in their order, so "User" is answered and the error falls on
  // "Pet", although "Pet" does have a row on the server. "Skin" was given no row at all.
  client().Script().Push(BackendCall::PrivateRows, ScriptedOutcome::Answer());
  client().Script().Push(BackendCall::PrivateRows, ScriptedOutcome::ErrorStatus("500"));
  bool done = false;
  ASSERT_TRUE(manager->LoadData(true, [&done] { done = true; }));
  game.RunUntil([&] { return done; }, 5);
  ASSERT_TRUE(done);
  EXPECT_EQ(engine::CheckedPrefs::GetString("User1"), "{\"cash_C\":77}");
  EXPECT_EQ(engine::CheckedPrefs::GetString("User2"), devicePets);
  EXPECT_EQ(engine::CheckedPrefs::GetString("User3"), "{\"list\":[]}");
  EXPECT_EQ(engine::CheckedPrefs::GetString("User4"), StageText(20));
  EXPECT_EQ(engine::CheckedPrefs::GetString("User5"), deviceSkins);
  EXPECT_TRUE(game.Logged("data load fail - error code = "));
}

// The download must not trade a working profile for a broken text. The check is made per table:
// the stages from the same download are still taken over.
TEST_F(CloudSave, AServerProfileThatDoesNotDecodeKeepsTheDevicesAndTheFullLoadReloads) {
  // Added before PlayTo, whose save puts the 321 into the device's stored profile; the reload
  // later reads it from there.
  UserManager::AddCashCurrency(321, false);
  PlayTo(2);
  // The text breaks off inside the legacy member, so cutting that member out cannot repair it and
  // decoding has to fail.
  WriteElsewhere("User", "{\"missionData\":\"{\"open\":[1");
  WriteElsewhere("Stage", StageText(8));
  bool done = false;
  // With false the profile is reloaded after the download. The screen is blocked from the call
  // itself until the end, so nobody can play on the old profile meanwhile.
  ASSERT_TRUE(manager->LoadData(false, [&done] { done = true; }));
  EXPECT_TRUE(manager->Go_Block->activeSelf());
  game.RunUntil([&] { return done; }, 5);
  ASSERT_TRUE(done);
  ASSERT_NE(UserManager::user, nullptr);
  EXPECT_EQ(UserManager::user->cashCurrency, 321) << "the device's profile was kept";
  EXPECT_EQ(UserManager::CurStageIndex(), 8) << "the profile was reloaded from the downloaded stages";
  EXPECT_FALSE(manager->Go_Block->activeSelf());
}

// A refused call answers false and drops its callback, so both callbacks count as failures if they
// are ever run.
TEST_F(CloudSave, OfflineOrSignedOutNeitherUploadsNorDownloads) {
  BackendManager::IsLoggedIn = false;
  EXPECT_FALSE(manager->SaveData([](const Report&) { ADD_FAILURE(); }));
  EXPECT_FALSE(manager->LoadData(true, [] { ADD_FAILURE(); }));
  game.RunFor(0.2);
  // The second device has its own login and can still read the server while the game counts as
  // signed out.
  EXPECT_TRUE(Rows("User").empty());
}

// ---- The legacy mission member ----

TEST(ValidationUserData, RemovesTheLegacyMemberAndLeavesOtherTextsAlone) {
  // The legacy member holds a JSON text whose inner quotes are not escaped, so the whole is not
  // valid JSON and a parser cannot be used to take the member out. It has to be cut out as text.
  const std::string legacy =
      R"({"cash_C":5,"missionData":"{"list":[{"t":1},{"t":2}]}","gp_C":3})";
  const std::string repaired = BackendManager::ValidationUserData(legacy);
  // The comma after the member goes with it, which leaves exactly one between "cash_C" and "gp_C".
  EXPECT_EQ(repaired, R"({"cash_C":5,"gp_C":3})");
  // With exceptions turned off a bad text gives a discarded value, which is not an object, so this
  // also tests that the repaired text can be parsed.
  EXPECT_TRUE(engine::Json::parse(repaired, nullptr, false).is_object());

  // A closing sequence before the member belongs to another member's text: not its end.
  const std::string earlier = R"({"note":"x]}","missionData":"{"list":[1]}","gp_C":3})";
  // The search for the end has to begin at the member itself. Starting from the front, it would
  // stop at the "]}" inside "note" and cut in the wrong place.
  EXPECT_EQ(BackendManager::ValidationUserData(earlier), R"({"note":"x]}","gp_C":3})");

  // A member that never closes is kept as it is; without the member nothing changes.
  for (const std::string& text : {std::string(R"({"a":"x]}","missionData":"{"x":1})"),
                                 std::string(R"({"cash_C":1,"gp_C":2})"), std::string()})
    EXPECT_EQ(BackendManager::ValidationUserData(text), text);
}

}  // namespace
