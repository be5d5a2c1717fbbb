// The backend server's own framing of a connection's bytes into requests: the request line, the
// headers, a body by length or in chunks, under small limits so the fuzzer reaches them. The input
// is the connection's bytes, fed in pieces whose sizes come from its first byte. Whatever comes in:
// a refusal has one of the statuses the server answers, nothing framed ever exceeds the limits, a
// whole request is framed again by Content-Length to the same request, and the same bytes fed in
// one piece frame the same way.
#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

#include "fuzz/support/FuzzCheck.h"
#include "fuzz/support/FuzzInput.h"
#include "fuzz/support/FuzzWorld.h"
#include "sdk/backend/HttpRequestFramer.h"

namespace {

constexpr sdk::HttpFramingLimits kLimits{512, 2048};

struct Outcome {
  std::vector<std::string> requests;
  int refusal = 0;
};

Outcome Frame(std::string_view bytes, std::size_t piece, sdk::HttpFramingLimits limits = kLimits) {
  Outcome outcome;
  sdk::HttpRequestFramer framer(limits);
  std::size_t at = 0;
  for (;;) {
    const std::string_view next = bytes.substr(at, piece);
    at += next.size();
    auto state = framer.Feed(next);
    while (state == sdk::HttpRequestFramer::State::Whole) {
      outcome.requests.push_back(framer.Request());
      framer.Next();
      state = framer.Feed({});
    }
    if (state == sdk::HttpRequestFramer::State::Refused) {
      outcome.refusal = framer.Refusal();
      return outcome;
    }
    if (at >= bytes.size()) return outcome;
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::QuietLogs();
  const std::string bytes(fuzz::Bytes(data, size));
  if (bytes.empty()) return 0;
  const std::size_t piece = 1 + static_cast<unsigned char>(bytes[0]) % 16;
  const std::string_view wire = std::string_view(bytes).substr(1);

  const Outcome pieces = Frame(wire, piece);
  const Outcome whole = Frame(wire, wire.size() + 1);
  fuzz::Check(pieces.requests == whole.requests && pieces.refusal == whole.refusal,
              "the pieces a request comes in do not change how it is framed");
  const int refusal = pieces.refusal;
  fuzz::Check(refusal == 0 || refusal == 400 || refusal == 413 || refusal == 417 || refusal == 431 || refusal == 501,
              "a refusal is one of the server's statuses");
  for (const auto& request : pieces.requests) {
    const std::size_t end = request.find("\r\n\r\n");
    fuzz::Check(end != std::string::npos, "a framed request has a head");
    // Bare line ends come out as CRLF, and the length is a header of its own.
    fuzz::Check(end + 4 <= 2 * kLimits.maxHeadBytes + 64, "a framed head is within the limit");
    fuzz::Check(request.size() - end - 4 <= kLimits.maxBodyBytes, "a framed body is within the limit");
    std::string head = request.substr(0, end + 2);
    std::transform(head.begin(), head.end(), head.begin(), [](unsigned char c) { return std::tolower(c); });
    fuzz::Check(head.find("\r\ntransfer-encoding:") == std::string::npos, "one framing only");
    const Outcome again = Frame(request, request.size(), {4 * kLimits.maxHeadBytes, kLimits.maxBodyBytes});
    fuzz::Check(again.refusal == 0 && again.requests.size() == 1 && again.requests[0] == request,
                "a framed request frames again to itself");
  }
  return 0;
}
