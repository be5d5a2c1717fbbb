// What the backend server reads of a call's HTTP request before the service sees it: the call's name
// from the path, the session from the Authorization header, the arguments from the body. The input
// holds the three, separated by "----" lines. A request either is refused with a status of its own or
// reaches the service as a known call, a plain token and an object the service can copy and write.
#include <string>
#include <vector>

#include "engine/Json.h"
#include "fuzz/support/FuzzCheck.h"
#include "fuzz/support/FuzzInput.h"
#include "fuzz/support/FuzzWorld.h"
#include "sdk/backend/BackendHttpRequest.h"

namespace {

// Counted without recursion, so an input that breaks the depth limit is reported, not overflowed on.
int Depth(const engine::Json& value) {
  int deepest = 0;
  std::vector<std::pair<const engine::Json*, int>> open{{&value, 1}};
  while (!open.empty()) {
    const auto [at, depth] = open.back();
    open.pop_back();
    if (!at->is_structured()) continue;
    deepest = std::max(deepest, depth);
    for (const auto& child : *at) open.emplace_back(&child, depth + 1);
  }
  return deepest;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::QuietLogs();
  const auto parts = fuzz::SplitParts(fuzz::Bytes(data, size), 3);
  const std::string_view authorization = parts[1];

  const std::string token = sdk::BearerToken(authorization);
  if (!token.empty()) fuzz::CheckSame(authorization, "Bearer " + token, "a token is the header's whole rest");

  const sdk::BackendHttpCall call = sdk::ReadBackendCall(parts[0], authorization, parts[2]);
  if (!call.Accepted()) {
    fuzz::Check(call.status == 400 || call.status == 404, "a refusal is a bad body or an unknown call");
    fuzz::Check(!call.code.empty() && !call.message.empty(), "a refusal says why");
    return 0;
  }
  fuzz::Check(call.request.call == parts[0], "the call is the one named");
  fuzz::Check(call.request.session == token, "the session is the header's token");
  fuzz::Check(call.request.args.is_object(), "the arguments are an object");
  fuzz::Check(Depth(call.request.args) <= engine::json::MaxDepth, "what reaches the service nests within the limit");
  // What the service does with them: copies, compares and writes them.
  const engine::Json copy = call.request.args;
  const std::string written = copy.dump(-1, ' ', false, engine::Json::error_handler_t::replace);
  const auto again = engine::json::ParseQuietly(written);
  fuzz::Check(again && *again == copy, "the arguments write and read back the same");
  return 0;
}
