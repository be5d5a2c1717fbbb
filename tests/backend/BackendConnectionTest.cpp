#include <gtest/gtest.h>

#include "backend/BackendConnection.h"
#include "engine/Application.h"
#include "engine/Json.h"
#include "sdk/backend/BackendClient.h"
#include "tests/support/GameHarness.h"

namespace {

TEST(BackendConnection, TheProgramsServiceStartsWithTheShippedSeedAndTestsWithNothing) {
  test::GameHarness game({.registerScenes = false});
  BackendConnection::Open({"", 1, "", std::string(QUILLBIT_RESOURCES_DIR) + "/backend/seed.json"});
  const auto seeded = BackendConnection::Client()->GetLatestVersion();
  ASSERT_TRUE(seeded.isSuccess) << seeded.ToString();
  // The seed offers the app's own version, so the shipped program passes its version gate.
  EXPECT_EQ(engine::json::TypedString(seeded.body, "version"), engine::Application::version);

  BackendConnection::Open({"", 1, "", ""});
  EXPECT_EQ(BackendConnection::Client()->GetLatestVersion().statusCode, "404");

  BackendConnection::Open({"", 1, "", "/nowhere/seed.json"});  // a missing seed is logged, the service runs
  EXPECT_TRUE(game.Logged("backend seed not loaded"));
  EXPECT_NE(BackendConnection::Client(), nullptr);
  BackendConnection::Close();
}

}  // namespace
