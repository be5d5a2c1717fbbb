// Seeded random interleavings of local play, uploads, failing calls, a second device of the same
// player and restarts: the server never goes back, never holds two rows or a mixed text, the
// device never goes back, and every upload ends and says what it did.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <sstream>

#include "engine/SeededRandom.h"
#include "tests/backend/CloudSaveFixture.h"

namespace {

using sdk::BackendCall;
using sdk::ScriptedOutcome;
using Outcome = BackendManager::SaveOutcome;

// At most 200 times 30, or 6000, events run. The seed alone decides the events of a run, so a
// failing seed can be played again.
constexpr int kSeeds = 200;
constexpr int kEvents = 30;

// A plain object and not a test fixture of the framework, so that one test can build a fresh game
// and service state for each seed. Event makes a random move, Check compares the result with the
// highest values and the texts seen so far.
class TwoDevices : public test::CloudSaveFixture {
 public:
  // The short timeout of 30 steps lets a call that is never answered end within a few events. The
  // login's result is kept in a field because a constructor cannot return it; the test asserts it.
  explicit TwoDevices(std::uint32_t seed) : random(seed) {
    manager->CloudAnswerTimeoutSteps = 30;
    signedIn = SignIn();
    Observe();
  }

  // Every text either device could have sent, per table: a row must hold one of them whole.
  void Observe() {
    // Table n is stored on the device under "User" and n + 1, so "Stage", at index 3, is User4.
    // The sets only grow: a row may rightly hold an older text when later uploads failed.
    for (int n = 0; n < BackendManager::SaveTableCount; ++n)
      sent[n].insert(engine::CheckedPrefs::GetString("User" + std::to_string(n + 1)));
  }
  int ServerStage() { return BackendManager::GetLastStageIndex(ServerText("Stage")); }
  int LocalStage() { return BackendManager::GetLastStageIndex(engine::CheckedPrefs::GetString("User4")); }

  // The other device's whole copy, at `stage`, each text marked so that it is one of a kind.
  void OtherCopy(int stage) {
    // The counter makes the texts of two copies differ, as in "copy":1 and "copy":2. The stage
    // text has no such mark and follows from the stage number alone.
    ++otherWrites;
    otherStage = stage;
    for (int n = 0; n < BackendManager::SaveTableCount; ++n) {
      const std::string table = BackendManager::SaveTables[n];
      const std::string text = table == "Stage" ? StageText(stage)
                                                : "{\"device\":2,\"copy\":" + std::to_string(otherWrites) + "}";
      // The text is noted before it is written, so that the next Check knows it when it finds it
      // in a row.
      sent[n].insert(text);
      WriteElsewhere(table, text);
    }
  }

  void StartUpload(bool withTexts) {
    // The callback keeps the index and not a reference, because `reports` grows with later uploads
    // and may move its elements while this one is still running.
    const int id = static_cast<int>(reports.size());
    reports.emplace_back();
    auto record = [this, id](const BackendManager::SaveReport& report) { reports[id].push_back(report.outcome); };
    bool started = false;
    if (withTexts) {
      // The overload with texts gets the same five saved texts the other one works from, so both
      // ways have to keep the same rules.
      std::string texts[5];
      for (int n = 0; n < 5; ++n) texts[n] = engine::CheckedPrefs::GetString("User" + std::to_string(n + 1));
      started = manager->SaveData(texts[0], texts[1], texts[2], texts[3], texts[4], record);
    } else {
      started = manager->SaveData(record);
    }
    // An upload that was refused never calls back. Its end is entered here, so that each upload
    // should finish with exactly one outcome.
    if (!started) reports[id].push_back(Outcome::Offline);
  }

  // Waits for the upload and for answers still on their way, but no longer than the limit of 20,
  // so a hang shows up as a failed check and not as a test that never ends.
  void Idle() { game.RunUntil([this] { return !manager->IsSaving() && client().PendingCount() == 0; }, 20, 0.02f); }

  // One random event, described in `log`.
  void Event(std::ostringstream& log) {
    // The draw runs from 0 to 99: 25 in 100 play, 15 upload, 15 script a failure, 10 write from
    // the other device, 7 restart and the remaining 28 let time pass.
    const int kind = random.Range(0, 100);
    if (kind < 25) {
      const int more = random.Range(0, 3);
      // Between 0 and 2 stages are added, so saves without any stage progress occur too.
      PlayTo(LocalStage() + more);
      UserManager::AddCashCurrency(random.Range(1, 50), false);
      UserManager::Save(random.Range(0, 2) == 1);
      log << "play+" << more << " ";
    } else if (kind < 40) {
      const bool withTexts = random.Range(0, 2) == 1;
      StartUpload(withTexts);
      log << (withTexts ? "upload-texts " : "upload ");
    } else if (kind < 55) {
      static const char* calls[] = {BackendCall::PrivateRows, BackendCall::PrivateInsert, BackendCall::PrivateUpdate};
      const char* call = calls[random.Range(0, 3)];
      const int how = random.Range(0, 4);
      const ScriptedOutcome outcome = how == 0   ? ScriptedOutcome::NoNetwork()
                                      : how == 1 ? ScriptedOutcome::ErrorStatus("500")
                                      : how == 2 ? ScriptedOutcome::Late(random.Range(1, 60))
                                                 : ScriptedOutcome::Never();
      // The outcome waits in the script until a call of that kind is made, so it may strike an
      // upload that starts several events later.
      client().Script().Push(call, outcome);
      log << "fail(" << call << "," << how << ") ";
    } else if (kind < 65) {
      // The other device goes 1 to 3 stages past both the server and its own last copy. With the
      // server at 5 and its own copy at 7 it writes 8, 9 or 10, so it never causes a step back
      // itself.
      const int stage = std::max(ServerStage(), otherStage) + random.Range(1, 4);
      OtherCopy(stage);
      log << "other@" << stage << " ";
    } else if (kind < 72) {
      // A restart: the running work ends with the process, then the automatic login.
      client().Script().Clear();
      // Scripted failures are cleared first and the running work is allowed to end, so that no
      // callback from before the restart arrives in the new start.
      Idle();
      completions = 0;
      Start();
      Settle(20);
      UserManager::Load();
      log << "restart ";
    } else {
      // Between 1 and 15 fixed steps, few enough for the next event to fall into the middle of an
      // upload.
      const int steps = random.Range(1, 16);
      for (int i = 0; i < steps; ++i) game.StepFixed();
      log << "step" << steps << " ";
    }
  }

  // The invariants after every event; the first broken one, or "".
  std::string Check() {
    // The device's current texts are noted before the rows are compared; an upload may already
    // have sent a text saved during this very event.
    Observe();
    const int server = ServerStage();
    if (server < serverHighest) return "the server's stage went down to " + std::to_string(server);
    serverHighest = server;
    const int local = LocalStage();
    if (local < localHighest) return "the device's stage went down to " + std::to_string(local);
    localHighest = local;
    for (int n = 0; n < BackendManager::SaveTableCount; ++n) {
      const auto rows = Rows(BackendManager::SaveTables[n]);
      // Two rows mean that an insert was made where an update was due; a reader could then get
      // either of them.
      if (rows.size() > 1) return std::string("two rows in ") + BackendManager::SaveTables[n];
      if (!rows.empty() && !sent[n].count(rows[0].second))
        return std::string("a text no upload sent in ") + BackendManager::SaveTables[n];
    }
    // No outcome at all is still allowed here, because the upload may be running. That each one
    // has reported is tested after the last event.
    for (const auto& outcomes : reports)
      if (outcomes.size() > 1) return "an upload reported twice";
    return "";
  }

  engine::SeededRandom random;
  bool signedIn = false;
  int otherStage = 0;
  int otherWrites = 0;
  // The highest stages seen so far on the server and on the device. Check raises them after each
  // event, and a later reading below them is a loss of progress.
  int serverHighest = 0;
  int localHighest = 0;
  std::map<int, std::set<std::string>> sent;
  // One list per upload, by its number. A list is used, not a single value, so that a second
  // report is noticed and does not replace the first.
  std::vector<std::vector<Outcome>> reports;
};

TEST(CloudSaveProperty, InterleavingsKeepBothDevicesProgress) {
  for (int seed = 1; seed <= kSeeds; ++seed) {
    TwoDevices run(static_cast<std::uint32_t>(seed));
    ASSERT_TRUE(run.signedIn) << "seed " << seed;
    std::ostringstream log;
    std::string broken;
    for (int event = 0; event < kEvents && broken.empty(); ++event) {
      run.Event(log);
      broken = run.Check();
    }
    if (broken.empty()) {
      // Failures stop: every upload ends, then one upload from each device.
      run.client().Script().Clear();
      run.Idle();
      // With the failures cleared and the work finished, an empty list means that an upload lost
      // its callback; two entries would be wrong as well.
      for (std::size_t i = 0; i < run.reports.size() && broken.empty(); ++i)
        if (run.reports[i].size() != 1) broken = "upload " + std::to_string(i) + " never reported";
      if (broken.empty()) {
        run.StartUpload(false);
        run.Idle();
        // A missing report is read as Failed, which the next line turns into an error.
        const Outcome last = run.reports.back().empty() ? Outcome::Failed : run.reports.back().front();
        // ServerAhead is a good ending too: when the other device is further, refusing the upload
        // is what protects its copy.
        if (last != Outcome::Written && last != Outcome::ServerAhead)
          broken = "the final upload ended " + std::to_string(static_cast<int>(last));
        // The other device uploads only when it is not behind. With its copy at 9 and the server
        // at 12 it would otherwise pull the server back itself.
        if (run.otherStage >= run.ServerStage()) run.OtherCopy(run.otherStage);
        const int highest = std::max(run.localHighest, run.otherStage);
        if (broken.empty() && run.ServerStage() != highest)
          broken = "the server ends at " + std::to_string(run.ServerStage()) + ", not " + std::to_string(highest);
        if (broken.empty()) broken = run.Check();
      }
    }
    // The first failing seed ends the test, with its number and the list of events as the recipe
    // for following it.
    if (!broken.empty()) {
      ADD_FAILURE() << "seed " << seed << ": " << broken << "\nevents: " << log.str();
      return;
    }
  }
}

}  // namespace
