// Charts, coupons and admin posts: the content operators set up and players read.
#include <gtest/gtest.h>

#include "sdk/backend/BackendTime.h"
#include "tests/sdk/backend/BackendTestWorld.h"

namespace sdk::testing {
namespace {

using engine::Json;
namespace json = engine::json;

// One day in milliseconds, 86,400,000. The 64-bit type keeps sums with clock times in 64 bits.
constexpr std::int64_t kDay = 24 * 3600 * 1000;

TEST(BackendCharts, ListAndContentsInTypedRows) {
  BackendTestWorld world;
  Player player = world.Signed("device-1");
  // Mixes numbers and strings on purpose. This version is replaced below, so its values must not
  // appear in the contents read later.
  const Json eventRows = Json::array({{{"type", 4}, {"start", "2026120100"}, {"end", "2027010100"}, {"val", 0.3}}});
  ASSERT_TRUE(world.service.LoadChart("Event", eventRows).isSuccess);
  ASSERT_TRUE(world.service.LoadChart("LiveOpsEvent", Json::array({{{"start", "2027010100"}, {"day1", "1-1+1|0|100"}}}))
                  .isSuccess);
  // Loading a chart again selects the new file; its place in the list stays.
  const Json newer = Json::array({{{"type", "5"}, {"start", "2026122700"}, {"end", "2026122800"}, {"val", "0"}}});
  const BackendResult reload = world.service.LoadChart("Event", newer);

  // Await turns a callback call into a returned result. The lambda receives the callback and
  // passes it on as done.
  const BackendResult list = BackendTestWorld::Await(player, [&](auto done) { player->GetChartList(done); });
  ASSERT_TRUE(list.isSuccess);
  // Two entries after three loads: the second "Event" took over the existing entry instead of
  // adding one.
  ASSERT_EQ(list.body["rows"].size(), 2u);
  EXPECT_EQ(list.body["rows"][0]["chartName"], (Json{{"S", "Event"}}));
  const std::string fileId = json::TypedString(list.body["rows"][0], "selectedChartFileId");
  // The list gives the file id as text while LoadChart answers with an integer, hence the
  // conversion. Equality proves that the list points at the newer file.
  EXPECT_EQ(fileId, std::to_string(reload.body["fileId"].get<int>()));

  const BackendResult contents =
      BackendTestWorld::Await(player, [&](auto done) { player->GetChartContents(fileId, done); });
  ASSERT_TRUE(contents.isSuccess);
  // Each cell is wrapped with its type, here {"S": text}, and the values are those of the second
  // load.
  EXPECT_EQ(contents.body["rows"][0], (Json{{"type", {{"S", "5"}}},
                                            {"start", {{"S", "2026122700"}}},
                                            {"end", {{"S", "2026122800"}}},
                                            {"val", {{"S", "0"}}}}));
  EXPECT_EQ(BackendTestWorld::Await(player, [&](auto done) { player->GetChartContents("999", done); }).statusCode, "404");
  // An id that is not a number is answered as not found, just like an unknown number.
  EXPECT_EQ(BackendTestWorld::Await(player, [&](auto done) { player->GetChartContents("x", done); }).statusCode, "404");
}

TEST(BackendCharts, BadChartsAreRefusedAndChangeNothing) {
  BackendTestWorld world;
  // Rows must be an array of objects. A string, an array of numbers and a bare object each break
  // that in a different way.
  for (const Json& rows : {Json("not rows"), Json::array({1, 2}), Json::object()})
    EXPECT_EQ(world.service.LoadChart("Event", rows).statusCode, "400") << rows.dump();
  EXPECT_EQ(world.service.LoadChart("", Json::array()).statusCode, "400");
  EXPECT_EQ(world.service.LoadChart("Event; --", Json::array()).statusCode, "400");
  // Checked after all the refusals, so none of them may have left even a chart name behind.
  EXPECT_TRUE(world.service.IsEmpty());
}

TEST(BackendCoupons, RedeemedOncePerAccountAndListedWithTheirTitle) {
  BackendTestWorld world;
  // The arguments are code, title, item code, item count and the number of uses allowed.
  // std::nullopt sets no limit.
  ASSERT_TRUE(world.service.AddCoupon("WELCOME", "CA_3_welcome", "CA", 3, std::nullopt).isSuccess);
  ASSERT_TRUE(world.service.AddCoupon("TITLED", "IE_3600_buff", "", 3600, std::nullopt).isSuccess);
  ASSERT_TRUE(world.service.AddCoupon("ONLYONE", "G_100_first", "G", 100, 1).isSuccess);
  // A code can exist once. A second coupon with the same code is refused even though its title and
  // items differ.
  EXPECT_EQ(world.service.AddCoupon("WELCOME", "x_1_y", "G", 1, std::nullopt).statusCode, "409");
  Player alpha = world.Signed("device-1");
  Player beta = world.Signed("device-2");

  const BackendResult used = alpha->UseCoupon("WELCOME");
  ASSERT_TRUE(used.isSuccess);
  EXPECT_EQ(used.body["items"], (Json{{"code", "CA"}}));
  EXPECT_EQ(used.body["itemsCount"], 3);
  // Identifies this redemption, and the coupon list further down must show the same value.
  const std::string uuid = used.body["uuid"];

  // Without an items code the reward is named in the title, which the coupon list carries.
  const BackendResult titled = alpha->UseCoupon("TITLED");
  EXPECT_TRUE(titled.body["items"].empty());
  const BackendResult list = alpha->GetCouponList();
  ASSERT_EQ(list.body["rows"].size(), 2u);
  EXPECT_EQ(list.body["rows"][1]["uuid"], (Json{{"S", titled.body["uuid"]}}));
  EXPECT_EQ(list.body["rows"][1]["title"], (Json{{"S", "IE_3600_buff"}}));
  EXPECT_EQ(list.body["rows"][0]["uuid"], (Json{{"S", uuid}}));

  // Holds a pointer to the player, so that cases share the two accounts and build on what each has
  // redeemed before.
  struct Case {
    const char* name;
    Player* player;
    std::string code;
    std::string status;
  };
  // The order matters. Alpha has already used WELCOME above, and takes the single use of ONLYONE
  // before beta tries it. Moving a row changes the expected status of others.
  const Case cases[] = {{"second use by the same account", &alpha, "WELCOME", "409"},
                        {"same coupon by another account", &beta, "WELCOME", "200"},
                        {"unknown code", &beta, "NOPE", "404"},
                        {"code in other letter case", &beta, "welcome", "404"},
                        {"last use of a limited coupon", &alpha, "ONLYONE", "200"},
                        {"limited coupon used up", &beta, "ONLYONE", "412"},
                        {"empty code", &beta, "", "400"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const BackendResult result = (*c.player)->UseCoupon(c.code);
    EXPECT_EQ(result.statusCode, c.status);
    if (!result.isSuccess) {
      EXPECT_FALSE(result.message.empty());
    }
  }
  const Json coupons = world.service.ListCoupons();
  // WELCOME was redeemed by alpha and beta. Alpha's refused second try is not counted.
  EXPECT_EQ(coupons[0]["used"], 2);
  // ONLYONE started with one use, and beta's refused attempt does not push the number below zero.
  EXPECT_EQ(coupons[2]["remaining"], 0);
}

TEST(BackendPosts, ListedUntilExpiredOrReceived) {
  BackendTestWorld world;
  Player alpha = world.Signed("device-1");
  Player beta = world.Signed("device-2");
  const std::int64_t now = world.service.Clock().NowMs();
  // An empty account addresses everyone, while the personal post below names alpha's account.
  // Expiry times build on the service clock, so Advance can reach them later.
  const BackendResult everyone = world.service.SendPost("", "Welcome", "Thanks for playing", "C", 50, now + 7 * kDay);
  const BackendResult shortOne = world.service.SendPost("", "Today only", "Gold", "G", 100, now + kDay);
  const BackendResult personal = world.service.SendPost(alpha.account, "Sorry", "For the outage", "P", 12, now + 7 * kDay);
  ASSERT_TRUE(everyone.isSuccess && shortOne.isSuccess && personal.isSuccess);
  // A post that would already be expired is refused when it is sent.
  EXPECT_EQ(world.service.SendPost("", "Late", "x", "G", 1, now - 1).statusCode, "400");
  EXPECT_EQ(world.service.SendPost("nobody", "x", "x", "G", 1, now + kDay).statusCode, "404");

  auto list = [&](Player& p) { return BackendTestWorld::Await(p, [&](auto done) { p->GetPostList(done); }).body["fromAdmin"]; };
  Json posts = list(alpha);
  ASSERT_EQ(posts.size(), 3u);
  EXPECT_EQ(list(beta).size(), 2u);  // the personal post is alpha's alone
  const Json& mail = posts[0];       // newest first
  EXPECT_EQ(mail["inDate"], (Json{{"S", personal.inDate}}));
  // Typed values nest: the item is a map ("M") whose code is a string ("S"). The count is marked
  // as a number ("N") but its value is still text, "12".
  EXPECT_EQ(mail["item"], (Json{{"M", {{"code", {{"S", "P"}}}}}}));
  EXPECT_EQ(mail["itemCount"], (Json{{"N", "12"}}));
  EXPECT_EQ(mail["title"], (Json{{"S", "Sorry"}}));
  EXPECT_EQ(mail["content"], (Json{{"S", "For the outage"}}));
  EXPECT_EQ(json::TypedString(mail, "expirationDate"), BackendTime::Iso(now + 7 * kDay));

  auto receive = [&](Player& p, const std::string& id) {
    return BackendTestWorld::Await(p, [&](auto done) { p->ReceiveAdminPostItem(id, done); });
  };
  const BackendResult taken = receive(alpha, personal.inDate);
  EXPECT_TRUE(taken.isSuccess);
  EXPECT_EQ(json::TypedString(taken.body, "inDate"), personal.inDate) << "the answer names the post it delivered";
  // The statuses tell two situations apart: 409 means this account already took the post, 404
  // means there is no such post for this account.
  EXPECT_EQ(receive(alpha, personal.inDate).statusCode, "409");  // twice fails
  EXPECT_EQ(receive(beta, personal.inDate).statusCode, "404");   // not beta's
  EXPECT_EQ(list(alpha).size(), 2u);

  world.service.Clock().Advance(kDay);  // "Today only" has expired
  // Alpha started with three posts, received the personal one and lost "Today only" to its expiry,
  // which leaves the welcome post.
  EXPECT_EQ(list(alpha).size(), 1u);
  // An expired post is answered as not found, though beta never received it.
  EXPECT_EQ(receive(beta, shortOne.inDate).statusCode, "404");

  const BackendResult all = BackendTestWorld::Await(beta, [&](auto done) { beta->ReceiveAdminPostAll(done); });
  EXPECT_TRUE(all.isSuccess);
  ASSERT_EQ(all.body["items"].size(), 1u) << "the expired post is not delivered";
  EXPECT_EQ(json::TypedString(all.body["items"][0], "inDate"), everyone.inDate);
  EXPECT_TRUE(list(beta).empty());
  // Posts taken through ReceiveAdminPostAll count as received just like single ones, so a second
  // try is a conflict.
  EXPECT_EQ(receive(beta, everyone.inDate).statusCode, "409");
  EXPECT_EQ(list(alpha).size(), 1u);  // receipts are per account
}

}  // namespace
}  // namespace sdk::testing
