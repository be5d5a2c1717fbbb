// The sign-in state kept in the data folder ("signin.json"), which a disk can damage and a player can
// edit: any text opens as a state (an unreadable one as signed out), the stand-ins' questions and
// changes work on it, and what is written opens again as the same state.
#include <fstream>
#include <sstream>

#include "engine/Json.h"
#include "fuzz/support/FuzzCheck.h"
#include "fuzz/support/FuzzInput.h"
#include "fuzz/support/FuzzWorld.h"
#include "tests/support/TemporaryResourceRoot.h"
#include "sdk/signin/SignInLedger.h"

using sdk::SignInLedger;

namespace {

std::string FileText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const testing_support::TemporaryResourceRoot folder;
  static const std::string path = (folder.Path() / "signin.json").string();
  folder.Write("signin.json", fuzz::Bytes(data, size));

  fuzz::ResetWorld();
  SignInLedger::ResetForTests();
  SignInLedger::Open(path);
  (void)SignInLedger::Verify("games", "token");
  (void)SignInLedger::DeviceAccount("games", "account", "g_");
  (void)SignInLedger::DeviceAccount("osAccount", "account", "os_");
  const std::string token = SignInLedger::Issue("social", "someone");
  fuzz::Check(SignInLedger::Verify("social", token) == "someone", "a token just issued verifies");
  SignInLedger::RevokeAccount("games", "g_1");
  SignInLedger::Forget("token");
  SignInLedger::SetDeviceAccount("social", "account", "me");
  SignInLedger::Save();

  const std::string written = FileText(path);
  const auto state = engine::json::Parse(written, "signin.json");
  fuzz::Check(state && state->is_object(), "the state is written as a JSON object");
  SignInLedger::ResetForTests();
  SignInLedger::Open(path);
  SignInLedger::Save();
  fuzz::CheckSame(written, FileText(path), "a written state opens as the same state");
  SignInLedger::ResetForTests();
  return 0;
}
