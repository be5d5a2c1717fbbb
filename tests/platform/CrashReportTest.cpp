// The crash report: what is recorded in "savelog", and its mail to a loopback SMTP server that the
// test starts itself.
#include <gtest/gtest.h>

#include <filesystem>
#include <cctype>
#include <fstream>
#include <thread>

#include "engine/Application.h"
#include "engine/GameObject.h"
#include "engine/Json.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "engine/SceneManager.h"
#include "platform/CrashMailSender.h"
#include "platform/CrashMailSettings.h"
#include "platform/LogSaver.h"
#include "platform/OlvaroCrashReporter.h"
#include "tests/support/GameHarness.h"
#include "tests/support/SmtpSink.h"
#include "tests/support/StartUpRoadState.h"

namespace {

// Follows a crash report from the logged error to the stored "savelog" text and on to the mail. A
// test usually plays two runs: the first reporter records errors, the second finds them at its
// start and mails them on a background thread, whose result is taken up on the main thread in a
// later frame. The settings file must therefore be written before the second start, and FinishSend
// must run before the store or the sink is judged. Entries leave the store only once they have
// been mailed.
const char* kKey = "savelog";

// "yyyy-MM-ddTHH:mm:sszzz", as 2026-03-02T09:00:00+00:00.
bool IsLocalTime(const std::string& text) {
  // In the pattern a 'd' stands for one digit and '+' for either sign, while other characters must
  // match exactly. So 2026-03-02T09:00:00-05:00 passes too, and a text ending in "Z" fails on its
  // length.
  const std::string form = "dddd-dd-ddTdd:dd:dd+dd:dd";
  // Equal lengths also keep text[i] within range for the whole loop.
  if (text.size() != form.size()) return false;
  for (std::size_t i = 0; i < form.size(); ++i) {
    const char c = text[i];
    // The cast matters because std::isdigit is undefined for negative values, which a plain char
    // can hold.
    if (form[i] == 'd' ? !std::isdigit(static_cast<unsigned char>(c))
                       : form[i] == '+' ? (c != '+' && c != '-') : c != form[i])
      return false;
  }
  return true;
}

// Holds the harness and the helpers that play one run after another within a single test.
class CrashReport : public ::testing::Test {
 protected:
  // This body runs before the game member is destroyed, so a send still in flight ends while the
  // engine is there.
  ~CrashReport() override { CrashMailSender::Wait(); }

  // One run of the game: a reporter on its object, as the loading scene makes it.
  engine::Ref<OlvaroCrashReporter> StartRun() {
    auto* object = engine::GameObject::Create("OlvaroCrashReporter");
    return engine::Ref<OlvaroCrashReporter>(object->AddComponent<OlvaroCrashReporter>());
  }
  // Ends the run by destroying the reporter's object, and the frame lets that take effect before
  // the next run starts. An empty reference is accepted and only costs a frame.
  void EndRun(engine::Ref<OlvaroCrashReporter>& reporter) {
    if (reporter) engine::Destroy(reporter->gameObject());
    game.Step();
  }
  // The operator's settings file in the data folder, pointing at the sink.
  void PointAt(const test::SmtpSink& sink, const std::string& password = "sink-password", long totalTimeout = 5) {
    const engine::Json settings{{"host", "127.0.0.1"},
                                {"port", sink.port()},
                                {"sender", "reports@quillbit.test"},
                                {"recipient", "developer@quillbit.test"},
                                {"account", "reports@quillbit.test"},
                                {"password", password},
                                {"caFile", sink.CaFile()},
                                {"connectTimeoutSeconds", 2},
                                {"totalTimeoutSeconds", totalTimeout}};
    // The temporary stream closes at the end of this statement, so the file is complete on disk
    // before the next StartRun reads it.
    std::ofstream(std::filesystem::path(engine::Application::persistentDataPath) / CrashMailSettings::OperatorFileName)
        << settings.dump();
  }
  // Lets the send end (bounded by its time-outs) and its result reach the main thread.
  void FinishSend() {
    // The order matters: the sending thread has to finish first, or the two frames could pass
    // before there is a result to deliver.
    CrashMailSender::Wait();
    game.Steps(2);
  }
  // Reads the store itself, not the reporter's list, and keeps the stored order.
  std::vector<std::string> StoredMessages() {
    std::vector<std::string> messages;
    for (const Logs& entry : LogSaver::loadData(kKey)) messages.push_back(entry.condition);
    return messages;
  }

  test::GameHarness game;
};

TEST_F(CrashReport, TwoErrorsThenARestartSendOneMailWithTheStoredTextAndTheKeyGoes) {
  test::SmtpSink sink;
  // No settings file exists yet, so this run can only record.
  auto run = StartRun();
  engine::Log::Error("first failure");
  engine::Log::Error("second failure");
  // Copied now, because the key is deleted after the mail and the body is compared with this exact
  // text.
  const std::string stored = engine::Prefs::GetString(kKey);
  const auto json = engine::Json::parse(stored);
  ASSERT_EQ(json["list"].size(), 2u);
  EXPECT_EQ(json["list"][0]["ErrorMsg"], "first failure");
  EXPECT_EQ(json["list"][1]["LogType"], "Error");
  EXPECT_EQ(json["list"][1]["Version"], engine::Application::version);
  EXPECT_TRUE(IsLocalTime(json["list"][0]["Time"].get<std::string>()));
  EndRun(run);

  PointAt(sink);
  run = StartRun();
  // The send runs beside the test, so it may still be going or may already have reached the sink;
  // either one shows that a send was begun.
  EXPECT_TRUE(CrashMailSender::IsSending() || !sink.Sessions().empty()) << "the start does not wait for the mail";
  FinishSend();
  const auto mails = sink.Mails();
  ASSERT_EQ(mails.size(), 1u);
  const auto& mail = mails[0];
  EXPECT_TRUE(mail.tls);
  EXPECT_FALSE(mail.authBeforeTls);
  EXPECT_EQ(mail.login, "reports@quillbit.test");
  EXPECT_EQ(mail.mailFrom, "reports@quillbit.test");
  EXPECT_EQ(mail.recipients, (std::vector<std::string>{"developer@quillbit.test"}));
  const std::string subject = test::SmtpSink::Header(mail.data, "Subject");
  EXPECT_EQ(subject.substr(0, 11), "Error Log: ");
  // "Error Log: " is 11 characters long and the time follows it. std::min keeps substr from
  // throwing on a shorter subject, so the check fails with a readable message.
  EXPECT_TRUE(IsLocalTime(subject.substr(std::min<std::size_t>(11, subject.size())))) << subject;
  EXPECT_EQ(test::SmtpSink::Body(mail.data), stored + "\n");
  EXPECT_FALSE(engine::Prefs::HasKey(kKey));
  // The list in memory must empty along with the key, or the next error would write the mailed
  // entries back.
  EXPECT_TRUE(run->logInfoList().empty());

  // The next start has nothing to send.
  EndRun(run);
  run = StartRun();
  FinishSend();
  // Still one mail in total: the third start found no key and sent nothing.
  EXPECT_EQ(sink.Mails().size(), 1u);
}

// Each case breaks the send in a different place and expects the same result: no mail, one warning
// line and an untouched store.
TEST_F(CrashReport, FailedSendsKeepTheReportAndNeverRecordTheirOwnWarning) {
  struct Case {
    const char* name;
    test::SmtpSink::Options options;
    std::string password = "sink-password";
    // The defaults suit most cases; the silent server uses 1 second, as that case lasts until the
    // time-out runs out.
    long totalTimeout = 5;
  };
  test::SmtpSink::Options noTls, foreign, silent;
  noTls.offerStartTls = false;
  foreign.foreignCertificate = true;
  silent.silent = true;
  const Case cases[] = {
      {"refused login", {}, "wrong password"},
      {"no STARTTLS offered", noTls},
      {"a certificate from another authority", foreign},
      {"a server that never answers", silent, "sink-password", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The settings file of the previous case is still in place and its report was kept. Without
    // this the first start below would try to mail that report, and it would also mix with this
    // case's error.
    engine::Prefs::DeleteKey(kKey);
    test::SmtpSink sink(c.options);
    auto run = StartRun();
    engine::Log::Error(std::string("broken: ") + c.name);
    const std::string stored = engine::Prefs::GetString(kKey);
    EndRun(run);

    PointAt(sink, c.password, c.totalTimeout);
    // Drops the warnings of earlier cases, so the one found below belongs to this send.
    game.ClearLogs();
    run = StartRun();
    FinishSend();
    EXPECT_TRUE(sink.Mails().empty());
    for (const auto& session : sink.Sessions()) {
      EXPECT_FALSE(session.authBeforeTls) << "no password over a plain connection";
      // A session that did not reach TLS must not have seen a password at all, not even one sent
      // outside a login.
      if (!session.tls) {
        EXPECT_TRUE(session.password.empty());
      }
    }
    EXPECT_TRUE(game.Logged("Crash report mail not sent"));
    // Comparing the full text also shows that the "not sent" warning added no entry of its own.
    EXPECT_EQ(engine::Prefs::GetString(kKey), stored) << "kept for the next start";
    EndRun(run);
  }
}

TEST_F(CrashReport, OnlyTheMailedEntriesLeaveAndErrorsDuringTheSendStay) {
  test::SmtpSink::Options slow;
  // The 300 ms before the greeting hold the send open, which leaves time to log "while sending"
  // after the report was taken but before the mail is accepted.
  slow.greetingDelayMs = 300;
  test::SmtpSink sink(slow);
  auto run = StartRun();
  engine::Log::Error("before");
  EndRun(run);
  PointAt(sink);
  run = StartRun();
  engine::Log::Error("while sending");
  FinishSend();
  ASSERT_EQ(sink.Mails().size(), 1u);
  // Deleting the whole key on success would lose this entry; only those that were in the mail may
  // go.
  EXPECT_EQ(StoredMessages(), (std::vector<std::string>{"while sending"}));
  ASSERT_EQ(run->logInfoList().size(), 1u);
}

// PointAt is not called here, so the reporter starts twice without any mail host.
TEST_F(CrashReport, WithoutAMailHostTheReportIsKeptAndAWarningSaysMailingIsOff) {
  auto run = StartRun();
  engine::Log::Error("kept");
  EndRun(run);
  game.ClearLogs();
  run = StartRun();
  FinishSend();
  EXPECT_TRUE(game.Logged("Crash report mail is off"));
  EXPECT_EQ(StoredMessages(), (std::vector<std::string>{"kept"}));
}

TEST_F(CrashReport, RecordsErrorsAndExceptionsOnlyWithTheirStackTraceFromAnyThread) {
  auto run = StartRun();
  // These three kinds, Warning, Info and Assert, must leave no trace in the store.
  engine::Log::Warning("a warning");
  engine::Log::Info("a line");
  engine::Log::Write(engine::LogType::Assert, "an assert");
  engine::Log::Exception("NullReferenceException: pet", "PetAI.Update ()\nEngine.Step ()");
  // The join guarantees that the error has been logged before the store is read, so its absence
  // there comes from the hand-over to the main thread and not from a slow thread.
  std::thread([] { engine::Log::Error("from the UI thread"); }).join();
  const auto before = StoredMessages();
  EXPECT_EQ(before, (std::vector<std::string>{"NullReferenceException: pet"}));
  game.Step();  // the other thread's error is recorded on the main thread
  const auto entries = LogSaver::loadData(kKey);
  ASSERT_EQ(entries.size(), 2u);
  EXPECT_EQ(entries[0].type, "Exception");
  EXPECT_EQ(entries[0].stackTrace, "PetAI.Update ()\nEngine.Step ()");
  EXPECT_EQ(entries[1].condition, "from the UI thread");

  // With mailing off, entries keep accumulating across runs.
  EndRun(run);
  auto* object = engine::GameObject::Create("Reporter");
  // Kept inactive while the component is added, so that enableMailing is already false when the
  // reporter wakes up.
  object->SetActive(false);
  auto* second = object->AddComponent<OlvaroCrashReporter>();
  second->enableMailing = false;
  object->SetActive(true);
  engine::Log::Error("third");
  // The two entries of the first run plus "third"; a reporter that began with an empty list would
  // leave one.
  EXPECT_EQ(LogSaver::loadData(kKey).size(), 3u);
}

TEST_F(CrashReport, ARepeatingErrorStaysUnderTheCapDroppingTheOldestAndCountingThem) {
  auto run = StartRun();
  // 200 messages of over 900 characters make more than 180,000 bytes, enough to force entries out.
  const std::string big(900, 'x');
  for (int i = 0; i < 200; ++i) engine::Log::Error("error " + std::to_string(i) + " " + big);
  const std::string stored = engine::Prefs::GetString(kKey);
  EXPECT_LE(stored.size(), CrashLogCollection::MaxStoredBytes);
  const auto json = engine::Json::parse(stored);
  const int dropped = json["dropped"].get<int>();
  const auto& list = json["list"];
  EXPECT_GT(dropped, 100);
  // Nothing may vanish uncounted: with 150 dropped, for example, 50 must remain and the oldest of
  // them is "error 150".
  EXPECT_EQ(dropped + static_cast<int>(list.size()), 200);
  EXPECT_EQ(list.back()["ErrorMsg"].get<std::string>().substr(0, 10), "error 199 ");
  // Messages are numbered from 0, so the count of dropped ones is also the number of the first one
  // kept. "error ", three digits and the space make the 10 characters, and the check above for
  // more than 100 ensures the three digits.
  EXPECT_EQ(list.front()["ErrorMsg"].get<std::string>().substr(0, 10), "error " + std::to_string(dropped) + " ");
  EXPECT_EQ(LogSaver::loadDropped(kKey), dropped);

  // A broken store reads as empty and is overwritten by the next error.
  engine::Prefs::SetString(kKey, "{not json");
  EndRun(run);
  run = StartRun();
  engine::Log::Error("fresh");
  EXPECT_EQ(StoredMessages(), (std::vector<std::string>{"fresh"}));
}

// Takes the same path through the real loading scene instead of a reporter made by the test. The
// inner scope destroys harness and sink before EndStartUpRoad runs.
TEST(CrashReportRoad, TheLoadingSceneMailsWhatTheLastRunLogged) {
  test::BeginStartUpRoad();
  {
    test::SmtpSink sink;
    test::GameHarness game;
    test::ReturningPlayerSettings();
    engine::Prefs::SetInt("firstAppOpen", 1);
    // The last run: a reporter that recorded two errors.
    {
      auto* object = engine::GameObject::Create("LastRun");
      object->AddComponent<OlvaroCrashReporter>();
      engine::Log::Error("last run, first");
      engine::Log::Error("last run, second");
      // The old reporter has to be gone before the scene loads, so that the mail can only come
      // from the one the scene brings.
      engine::Destroy(object);
      game.Step();
    }
    const std::string stored = engine::Prefs::GetString(kKey);
    // No time-outs are given here, so the sender has to manage with its own defaults.
    const engine::Json settings{{"host", "127.0.0.1"},          {"port", sink.port()},
                                {"sender", "a@quillbit.test"},   {"recipient", "b@quillbit.test"},
                                {"account", "reports@quillbit.test"}, {"password", "sink-password"},
                                {"caFile", sink.CaFile()}};
    std::ofstream(std::filesystem::path(engine::Application::persistentDataPath) / CrashMailSettings::OperatorFileName)
        << settings.dump();
    game.LoadScene(0);
    // Reaching scene 3 first shows that the loading scene gets through while it has a report to
    // mail.
    ASSERT_TRUE(game.RunUntil([] { return engine::SceneManager::GetActiveSceneBuildIndex() == 3; }, 10));
    CrashMailSender::Wait();
    game.Steps(2);
    ASSERT_EQ(sink.Mails().size(), 1u);
    EXPECT_EQ(test::SmtpSink::Body(sink.Mails()[0].data), stored + "\n");
    EXPECT_FALSE(engine::Prefs::HasKey(kKey));
  }
  test::EndStartUpRoad();
}

}  // namespace
