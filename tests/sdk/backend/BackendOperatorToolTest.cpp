// The operator's tool and the seed content it loads.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <algorithm>
#include <map>
#include <set>
#include <sstream>

#include "engine/Application.h"
#include "engine/DeviceClock.h"
#include "sdk/backend/BackendOperatorTool.h"
#include "sdk/backend/BackendSeed.h"
#include "tests/sdk/backend/BackendTestWorld.h"

namespace sdk::testing {
namespace {

using engine::Json;
namespace json = engine::json;

// The seed tests reach this one file both through the tool's seed command and through BackendSeed
// directly, so the two routes are held to the same content.
const std::string kSeed = std::string(QUILLBIT_RESOURCES_DIR) + "/backend/seed.json";

// Runs the tool inside the test process and keeps its two output streams. A test usually writes as
// the operator through Tool, then opens a BackendTestWorld on the same database and looks at the
// result as a player, so what the two sides share is the stored data.
class BackendOperatorToolTest : public ::testing::Test {
 protected:
  // Each test has its own files: ctest runs the tests side by side.
  std::string prefix = ::testing::TempDir() + std::to_string(::getpid()) + "-backend-tool-" +
                       ::testing::UnitTest::GetInstance()->current_test_info()->name() + "-";
  // Built from prefix, so it has to be declared after it: members are initialised in the order of
  // declaration.
  std::string db = TestStorage(prefix + "service.db");
  std::string out, err;

  void SetUp() override {
    // SQLite keeps its write-ahead log and shared memory beside the database. A log left by an
    // earlier run could bring old rows back, so all three go. Removing a file that does not exist
    // is no error, so a first run passes too.
    for (const char* suffix : {"", "-wal", "-shm"}) std::filesystem::remove(db + suffix);
  }
  // Puts --db in front of the given arguments and returns the exit code: 0 for done, 1 for a
  // request or file that is refused, 2 for a command line that cannot be understood. Each call
  // replaces out and err, so check them before the next call.
  int Tool(std::vector<std::string> args) {
    args.insert(args.begin(), {"--db", db});
    std::ostringstream o, e;
    const int code = BackendOperatorTool::Run(args, o, e);
    out = o.str();
    err = e.str();
    return code;
  }
  // The stream is a temporary that closes at the end of its statement, so the text is on disk
  // before the path is handed to the tool.
  std::string File(const std::string& name, const std::string& text) {
    const std::string path = prefix + name;
    std::ofstream(path) << text;
    return path;
  }
};

// The first half is written before any player exists. The later Tool calls run while the world
// still has the database open, so both must see each other's writes.
TEST_F(BackendOperatorToolTest, CouponsPostsStatusAndVersionReachPlayers) {
  EXPECT_EQ(Tool({"coupon", "add", "SPRING", "G_500_spring", "--item", "G", "--count", "500", "--uses", "10"}), 0) << err;
  // The title differs but the code is the same, and that alone gives the 409. The exit code is 1
  // and not 2, so an add without item options is a valid command line that the service turns down.
  EXPECT_EQ(Tool({"coupon", "add", "SPRING", "G_1_again"}), 1);
  EXPECT_NE(err.find("409"), std::string::npos);
  EXPECT_EQ(Tool({"coupon", "list"}), 0);
  const Json coupons = Json::parse(out);
  ASSERT_EQ(coupons.size(), 1u);
  // Still the count from --uses of the first add: the refused one has not overwritten it.
  EXPECT_EQ(coupons[0]["remaining"], 10);
  EXPECT_EQ(Tool({"status", "set", "2"}), 0);
  // A number outside the accepted range parses and is refused later, hence 1, while the "x" in
  // UsageErrors gives 2. The player below still reads status 2, so the refusal changes nothing.
  EXPECT_EQ(Tool({"status", "set", "7"}), 1);
  EXPECT_EQ(Tool({"version", "set", "1.6"}), 0);
  EXPECT_EQ(Tool({"post", "send", "Hello", "Gift for all", "--item", "C", "--count", "5", "--days", "3"}), 0) << err;

  BackendTestWorld world(db);
  Player player = world.Signed("device-1", "Alpha");
  EXPECT_EQ(player->GetServerStatus().body["serverStatus"], 2);
  EXPECT_EQ(player->GetLatestVersion().body["version"], "1.6");
  EXPECT_EQ(player->UseCoupon("SPRING").body["itemsCount"], 500);
  // Calls that take a done callback answer later. Await runs one and hands back its result, so the
  // checks can be written in sequence.
  const BackendResult posts = BackendTestWorld::Await(player, [&](auto done) { player->GetPostList(done); });
  ASSERT_EQ(posts.body["fromAdmin"].size(), 1u);

  // A post to one account, then the operator's views of accounts and rows.
  EXPECT_EQ(Tool({"post", "send", "Just you", "Sorry", "--to", player.account, "--item", "P", "--count", "12"}), 0);
  EXPECT_EQ(Tool({"post", "send", "Nobody", "x", "--to", "missing"}), 1);
  // One post for all and one for this account. The post to the missing account exited with 1 and
  // adds nothing here.
  EXPECT_EQ(BackendTestWorld::Await(player, [&](auto done) { player->GetPostList(done); }).body["fromAdmin"].size(), 2u);
  // The value is a string that happens to hold JSON. The rows command has to print it back as that
  // same string, not as a parsed object.
  BackendTestWorld::Await(player, [&](auto done) { player->Insert("User", {{"val", "{\"gold\":1}"}}, done); });
  EXPECT_EQ(Tool({"accounts"}), 0);
  const Json accounts = Json::parse(out);
  ASSERT_EQ(accounts.size(), 1u);
  EXPECT_EQ(accounts[0]["nickname"], "Alpha");
  // The operator's listing must not give out key material that belongs to the account's password.
  EXPECT_FALSE(accounts[0].contains("password_key"));
  EXPECT_EQ(Tool({"rows", player.account}), 0);
  EXPECT_EQ(Json::parse(out)["private"][0]["data"]["val"], "{\"gold\":1}");
}

// The good chart goes in first and each bad load names the same chart, so a failed load that
// replaced, emptied or added anything would show in the player's view at the end.
TEST_F(BackendOperatorToolTest, ChartFromFileAndBadChartFilesChangeNothing) {
  const std::string good = File("chart-good.json", R"([{"type": 4, "start": "2027010100", "end": "2027010200", "val": 0.5}])");
  EXPECT_EQ(Tool({"chart", "load", "Event", good}), 0) << err;
  const std::string broken = File("chart-broken.json", "{ not json");
  EXPECT_EQ(Tool({"chart", "load", "Event", broken}), 1);
  EXPECT_NE(err.find("not JSON"), std::string::npos);
  // This is valid JSON, but a chart has to be an array of rows, so a lone object is refused as
  // well.
  EXPECT_EQ(Tool({"chart", "load", "Event", File("chart-object.json", R"({"type": 1})")}), 1);
  EXPECT_EQ(Tool({"chart", "load", "Event", ::testing::TempDir() + "missing.json"}), 1);

  BackendTestWorld world(db);
  Player player = world.Signed("device-1");
  const BackendResult list = BackendTestWorld::Await(player, [&](auto done) { player->GetChartList(done); });
  ASSERT_EQ(list.body["rows"].size(), 1u);
  // Charts are read in two steps: the list names the selected file of each chart, and the contents
  // are fetched by that file id.
  const BackendResult rows = BackendTestWorld::Await(player, [&](auto done) {
    player->GetChartContents(json::TypedString(list.body["rows"][0], "selectedChartFileId"), done);
  });
  // The number 0.5 in the file arrives as text under "S". Cells come wrapped with their type,
  // which is why the other tests read them through TypedString and TypedNumber.
  EXPECT_EQ(rows.body["rows"][0]["val"], (Json{{"S", "0.5"}}));
}

// Windows relative to the loading moment become the hour texts the game reads, in its local time.
TEST(BackendSeedWindows, RelativeTextsNameHoursAndDaysOnTheLocalClock) {
  struct Case {
    const char* text;
    int utcOffsetMinutes;
    const char* expected;  // nullptr: left as written
  } cases[] = {
      {"-24h", 0, "2026122612"},  {"+72h", 0, "2026123012"}, {"+0h", 0, "2026122712"},
      {"+0d", 0, "2026122700"},   {"+5d", 0, "2027010100"},  {"-1d", 0, "2026122600"},
      // 12:00 UTC is 21:00 at UTC+9 and 03:00 the same day at UTC-9.
      {"+0d", 540, "2026122700"}, {"+3h", 540, "2026122800"}, {"-4h", -540, "2026122623"},
      {"2027010100", 0, nullptr}, {"+72", 0, nullptr}, {"72h", 0, nullptr}, {"+h", 0, nullptr},
      {"+7x", 0, nullptr},        {"+1.5h", 0, nullptr},
  };
  for (const Case& c : cases) {
    // The device clock gets the local time together with its offset, so both describe the same
    // instant. For offset 540, 12:00 becomes 21:00 on the same day.
    engine::DeviceClock::Set(engine::DateTime(2026, 12, 27, 12, 0, 0).AddMinutes(c.utcOffsetMinutes), c.utcOffsetMinutes);
    // The extra 15 minutes show that minutes are dropped, not rounded up: "+0h" gives hour 12. At
    // offset 540, "+3h" goes from 21:15 to 00:15 and names hour 00 of the 28th. At -540, "-4h"
    // goes from 03:15 back to 23:15 on the 26th.
    const auto resolved = BackendSeed::ResolveWindow(c.text, kNoon + 15 * 60 * 1000);  // 12:15 UTC
    if (c.expected)
      EXPECT_EQ(resolved.value_or("none"), c.expected) << c.text << " at " << c.utcOffsetMinutes;
    else
      EXPECT_FALSE(resolved.has_value()) << c.text;
  }
  // The device clock is shared by the whole process, so a fixed time left here would reach the
  // tests that run after this one.
  engine::DeviceClock::UseSystemClock();
}

// Checks the stored charts twice: first against exact hours on a fixed clock, then through the
// tool on the real clock, where only the form of the result can be known beforehand.
TEST_F(BackendOperatorToolTest, RelativeWindowsAreStoredAsTheHoursTheyName) {
  engine::DeviceClock::Set(engine::DateTime(2026, 12, 27, 12, 0, 0), 0);
  {
    BackendTestWorld world(db);
    // Loaded straight into the world's service and not through Tool, because the tool works on its
    // own clock and the hours expected below need the fixed noon.
    ASSERT_TRUE(BackendSeed::LoadFile(world.service, kSeed).isSuccess);
    Player player = world.Signed("device-1");
    const BackendResult list = BackendTestWorld::Await(player, [&](auto done) { player->GetChartList(done); });
    std::map<std::string, Json> charts;
    for (const auto& row : list.body["rows"]) {
      // Keyed by chart name, so the checks do not depend on the order in which the list returns
      // the charts.
      charts[json::TypedString(row, "chartName")] = BackendTestWorld::Await(player, [&](auto done) {
        player->GetChartContents(json::TypedString(row, "selectedChartFileId"), done);
      }).body["rows"];
    }
    // Seeded at noon: two price events running from yesterday, a furniture sale ahead, and the first
    // pet package on sale now.
    ASSERT_EQ(charts["Event"].size(), 3u);
    // Noon on the 27th less 24 hours is hour 12 of the 26th, and plus 72 hours is hour 12 of the
    // 30th.
    EXPECT_EQ(json::TypedString(charts["Event"][0], "start"), "2026122612");
    EXPECT_EQ(json::TypedString(charts["Event"][0], "end"), "2026123012");
    EXPECT_EQ(json::TypedString(charts["Event"][2], "start"), "2026123012");
    EXPECT_EQ(json::TypedString(charts["PurchaseEvent"][0], "start"), "2026122612");
    EXPECT_EQ(json::TypedString(charts["PurchaseEvent"][1], "start"), "2026123012");
  }
  engine::DeviceClock::UseSystemClock();
  // The operator's tool reads the same texts, on its own clock; other cells are kept as written.
  const std::string relative = File("chart-relative.json", R"([{"start": "+0d", "end": "+5d", "day1": "-1d"}])");
  ASSERT_EQ(Tool({"chart", "load", "LiveOpsEvent", relative}), 0) << err;
  BackendTestWorld world(db);
  Player player = world.Signed("device-2");
  const BackendResult list = BackendTestWorld::Await(player, [&](auto done) { player->GetChartList(done); });
  Json rows;
  // The database still holds the seed's charts, so the loaded one is picked out by its name. Its
  // single row also shows that the load replaced the seeded rows and did not add to them.
  for (const auto& row : list.body["rows"])
    if (json::TypedString(row, "chartName") == "LiveOpsEvent")
      rows = BackendTestWorld::Await(player, [&](auto done) {
        player->GetChartContents(json::TypedString(row, "selectedChartFileId"), done);
      }).body["rows"];
  ASSERT_EQ(rows.size(), 1u);
  const std::string start = json::TypedString(rows[0], "start"), end = json::TypedString(rows[0], "end");
  ASSERT_EQ(start.size(), 10u);
  // Day texts resolve to midnight, so whatever today is, the hour part must be 00 at both ends.
  EXPECT_EQ(start.substr(8), "00");
  EXPECT_EQ(end.substr(8), "00");
  // Comparing as text is enough: year, month, day and hour have fixed widths, so alphabetical
  // order is time order.
  EXPECT_LT(start, end);
  EXPECT_EQ(json::TypedString(rows[0], "day1"), "-1d");
}

TEST_F(BackendOperatorToolTest, UsageErrors) {
  std::ostringstream o, e;
  // Called without the Tool helper, which would add the --db that this case has to lack.
  EXPECT_EQ(BackendOperatorTool::Run({"accounts"}, o, e), 2);  // no --db
  EXPECT_EQ(Tool({}), 2);
  EXPECT_EQ(Tool({"coupon", "add", "ONLYCODE"}), 2);
  EXPECT_EQ(Tool({"coupon", "add", "C", "T", "--count", "many"}), 2);
  EXPECT_EQ(Tool({"status", "set", "x"}), 2);
  EXPECT_EQ(Tool({"launch", "rockets"}), 2);
  EXPECT_NE(err.find("usage"), std::string::npos);
}

TEST_F(BackendOperatorToolTest, HelpPrintsTheUsageOnStandardOutput) {
  for (const char* flag : {"--help", "-h"}) {
    std::ostringstream o, e;
    EXPECT_EQ(BackendOperatorTool::Run({flag}, o, e), 0) << flag;
    EXPECT_TRUE(e.str().empty()) << flag;
    const std::string usage = o.str();
    // A search from the end that may only match at position 0 is a test for "starts with".
    EXPECT_EQ(usage.rfind("usage: quillbit-backend", 0), 0u) << usage;
    // What each option takes, for the operators who run coupons and posts with it.
    for (const char* piece : {"--item ITEM", "--count N", "--uses N", "--days D", "--to ACCOUNT", "P pet", "exit status"})
      EXPECT_NE(usage.find(piece), std::string::npos) << piece;
  }
  // With a command beside it, --help counts as a usage error: the same text goes to the error
  // stream and standard output stays empty.
  EXPECT_EQ(Tool({"--help", "coupon"}), 2) << "help takes no command";
  EXPECT_TRUE(out.empty());
  EXPECT_EQ(err.rfind("usage: quillbit-backend", 0), 0u);
}

TEST_F(BackendOperatorToolTest, SeedFillsAnEmptyServiceWithTheGamesContent) {
  EXPECT_EQ(Tool({"seed", kSeed}), 0) << err;
  BackendTestWorld world(db);
  EXPECT_FALSE(world.service.IsEmpty());
  // The game's default start seeds only an empty service.
  EXPECT_EQ(BackendSeed::LoadFileIfEmpty(world.service, kSeed).statusCode, "204");
  // A coupon of each reward form: its item named, and named in its title.
  const Json coupons = world.service.ListCoupons();
  ASSERT_EQ(coupons.size(), 2u);
  EXPECT_EQ(coupons[0]["itemCode"], "C");
  EXPECT_EQ(coupons[1]["itemCode"], "");
  const std::string title = coupons[1]["title"];
  // Two underscores split a title into at least three parts, as in "G_500_spring", which leaves
  // room for the item, the count and a label.
  EXPECT_GE(std::count(title.begin(), title.end(), '_'), 2) << title;

  Player player = world.Signed("device-1");
  EXPECT_EQ(player->GetServerStatus().body["serverStatus"], 0);
  // The seeded version has to equal the one the game is built with, or this check fails.
  EXPECT_EQ(player->GetLatestVersion().body["version"], engine::Application::version);
  const BackendResult list = BackendTestWorld::Await(player, [&](auto done) { player->GetChartList(done); });
  std::map<std::string, Json> charts;
  for (const auto& row : list.body["rows"]) {
    const BackendResult contents = BackendTestWorld::Await(player, [&](auto done) {
      player->GetChartContents(json::TypedString(row, "selectedChartFileId"), done);
    });
    charts[json::TypedString(row, "chartName")] = contents.body["rows"];
  }
  ASSERT_EQ(charts.size(), 3u);
  // A relative text that was left unresolved, such as "+72h", fails on both its length and its
  // sign.
  auto isHour = [](const std::string& text) {
    return text.size() == 10 && text.find_first_not_of("0123456789") == std::string::npos;
  };
  for (const char* name : {"Event", "PurchaseEvent"}) {
    ASSERT_FALSE(charts[name].empty()) << name;
    for (const auto& row : charts[name]) {
      EXPECT_TRUE(isHour(json::TypedString(row, "start"))) << name;
      EXPECT_LT(json::TypedString(row, "start"), json::TypedString(row, "end")) << name;
      EXPECT_TRUE(row.contains("type"));
    }
  }
  for (const auto& row : charts["Event"]) EXPECT_GT(json::TypedNumber(row, "val"), 0.0);
  const Json& liveOps = charts["LiveOpsEvent"][0];
  for (const char* day : {"day1", "day2", "day3", "day4", "day5"})
    EXPECT_NE(json::TypedString(liveOps, day).find('+'), std::string::npos) << day;

  EXPECT_TRUE(player->UseCoupon("QUILLBIT2027").isSuccess);
  EXPECT_TRUE(player->UseCoupon("HOUSEWARMING").isSuccess);
  // A currency post and a pet post.
  const BackendResult posts = BackendTestWorld::Await(player, [&](auto done) { player->GetPostList(done); });
  ASSERT_EQ(posts.body["fromAdmin"].size(), 2u);
  std::set<std::string> codes;
  // The item is a nested object, wrapped under "M" as text is under "S". Collecting the codes in a
  // set leaves the order of the posts open.
  for (const auto& post : posts.body["fromAdmin"]) codes.insert(json::TypedString(post["item"]["M"], "code"));
  EXPECT_EQ(codes, (std::set<std::string>{"C", "P"}));
}

TEST_F(BackendOperatorToolTest, NeighboursFromTheSeedAndTheToolAreVisitable) {
  EXPECT_EQ(Tool({"seed", kSeed}), 0) << err;
  const std::string row = File("neighbour.json", R"({"clearedQuest": "0|1", "pets": "3,1,1,1", "randomKey": 5})");
  // The same row file serves several adds, so in the refused ones below only the nickname, the
  // time or the random key can be the cause.
  EXPECT_EQ(Tool({"neighbour", "add", "Hazel", "2026-12-01T10:00:00Z", row}), 0) << err;
  EXPECT_EQ(Tool({"neighbour", "add", "Hazel", "2026-12-01T10:00:00Z", row}), 1) << "the nickname is taken";
  EXPECT_EQ(Tool({"neighbour", "add", "Ivy", "soon", row}), 1);
  // The key 5 was accepted above and 300 is not, so the range is checked when the neighbour is
  // added.
  EXPECT_EQ(Tool({"neighbour", "add", "Ivy", "2026-12-01T10:00:00Z", File("bad.json", R"({"randomKey": 300})")}), 1);

  BackendTestWorld world(db);
  Player player = world.Signed("device-1");
  const BackendResult answer = BackendTestWorld::Await(
      player, [&](auto done) { player->GetRandomUsers("PublicUserInfo", "randomKey", 50, 0, 50, done); });
  std::map<std::string, Json> byName;
  for (const auto& user : answer.body["rows"]) byName[user["nickname"]] = user;
  // Hazel and at least five from the seed. A lower bound lets the seed gain neighbours without a
  // change here.
  EXPECT_GE(byName.size(), 6u) << "the seed's neighbours and the tool's";
  ASSERT_TRUE(byName.count("Hazel"));
  EXPECT_EQ(byName["Hazel"]["table"]["clearedQuest"], "0|1");
  EXPECT_EQ(byName["Hazel"]["lastLogin"], "2026-12-01T10:00:00Z");
  // The file gave no userindate, so it is filled in on the way and must point at the account made
  // for the neighbour.
  EXPECT_EQ(byName["Hazel"]["table"]["userindate"], byName["Hazel"]["inDate"]);
  // This test does not add Glitchy, so finding it shows that the seed's own neighbours are offered
  // too.
  ASSERT_TRUE(byName.count("Glitchy"));
}

TEST_F(BackendOperatorToolTest, BadSeedsAreRefused) {
  EXPECT_EQ(Tool({"seed", File("seed-broken.json", "[1,")}), 1);
  EXPECT_EQ(Tool({"seed", File("seed-date.json", R"({"posts": [{"title": "x", "expirationDate": "soon"}]})")}), 1);
  // The message must name the offending field, since the operator has a whole seed file to search.
  EXPECT_NE(err.find("expirationDate"), std::string::npos);
  BackendTestWorld world(db);
  // The second seed is sound JSON with one bad date, and even that leaves nothing behind, so a
  // corrected seed still finds an empty service.
  EXPECT_TRUE(world.service.IsEmpty());
}

}  // namespace
}  // namespace sdk::testing
