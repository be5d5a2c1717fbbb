// What both engines share: the storage chosen by what --db names, and a URI's password kept out of
// every message.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "engine/Log.h"
#include "sdk/backend/BackendOperatorTool.h"
#include "sdk/backend/BackendStorage.h"

namespace sdk {
namespace {

TEST(BackendStorage, APasswordInTheUriNeverReachesAMessage) {
  struct Case {
    const char* where;
    const char* shown;
  };
  const std::vector<Case> cases = {
      {"postgresql://quillbit:s3cret@127.0.0.1:5433/quillbit", "postgresql://quillbit:***@127.0.0.1:5433/quillbit"},
      {"postgres://u:s3cret@db/q?sslmode=require", "postgres://u:***@db/q?sslmode=require"},
      {"postgresql:///quillbit?host=/run/quillbit&password=s3cret&user=q",
       "postgresql:///quillbit?host=/run/quillbit&password=***&user=q"},
      {"postgresql://quillbit@127.0.0.1/quillbit", "postgresql://quillbit@127.0.0.1/quillbit"},
      {"/var/lib/quillbit/backend.db", "/var/lib/quillbit/backend.db"},
  };
  for (const auto& c : cases) EXPECT_EQ(BackendStorage::Redacted(c.where), c.shown) << c.where;

  // A server that cannot be reached: the tool's error and the log name it without the password.
  std::string logged;
  auto previous = engine::Log::SetSink([&](engine::LogType, const std::string& line) { logged += line + "\n"; });
  std::ostringstream out, err;
  const int code = BackendOperatorTool::Run(
      {"--db", "postgresql://quillbit:s3cret@127.0.0.1:1/quillbit?connect_timeout=2", "accounts"}, out, err);
  engine::Log::SetSink(previous);
  EXPECT_NE(code, 0);
  EXPECT_NE(err.str().find("127.0.0.1:1"), std::string::npos) << err.str();
  for (const std::string& text : {err.str(), out.str(), logged}) EXPECT_EQ(text.find("s3cret"), std::string::npos) << text;
}

TEST(BackendStorage, TheEngineFollowsWhatTheDatabaseNames) {
  EXPECT_STREQ(BackendStorage::Open("")->EngineName(), "SQLite");
  EXPECT_STREQ(BackendStorage::Open(":memory:")->EngineName(), "SQLite");
  EXPECT_EQ(BackendStorage::Open("postgresql://nobody@127.0.0.1:1/none?connect_timeout=2"), nullptr);
}

}  // namespace
}  // namespace sdk
