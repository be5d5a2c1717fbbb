/*
 * Turns a command line into one operation on the backend service, then reports the outcome as text
 * and an exit status. Split separates options from positional words; Run opens the service on the
 * --db database, picks the command by its leading words and the exact word count, and converts
 * option text with Number. Results that can be refused go through Report, while plain listings are
 * printed directly as indented JSON. Whatever matches no command ends in the usage text and status
 * 2.
 */
#include "sdk/backend/BackendOperatorTool.h"

#include <map>
#include <optional>

#include "sdk/backend/BackendSeed.h"
#include "sdk/backend/BackendServeCommand.h"
#include "sdk/backend/BackendService.h"
#include "sdk/backend/BackendStorage.h"

namespace sdk {
namespace {

using engine::Json;

// The defaults named here repeat those passed to option() in Run (--count 1 for a coupon but 0 for
// a post, --days 7), so both places must change together.
constexpr const char* kUsage =
    "usage: quillbit-backend --db FILE COMMAND\n"
    "       quillbit-backend --help | -h\n"
    "\n"
    "FILE is the service's database (backend.db in the player's data folder); it is made when missing.\n"
    "A postgresql:// URI in its place names a PostgreSQL database that several servers share, e.g.\n"
    "postgresql:///quillbit?host=/run/quillbit (peer authentication on the unix socket).\n"
    "\n"
    "commands:\n"
    "  coupon add CODE TITLE [--item ITEM] [--count N] [--uses N]\n"
    "      a coupon players redeem by typing CODE (case-sensitive). The reward is --item ITEM with\n"
    "      --count N (default 1); without --item the game reads it from TITLE, written\n"
    "      ITEM_COUNT_NAME (three or more parts joined by \"_\", e.g. P_12_spring). --uses N limits the\n"
    "      redemptions across all players (default: unlimited); each account redeems a coupon once.\n"
    "  coupon list\n"
    "      every coupon with its reward, remaining uses and redemptions, as JSON.\n"
    "  post send TITLE CONTENT [--item ITEM] [--count N] [--days D] [--to ACCOUNT]\n"
    "      admin mail carrying one reward: --item ITEM with --count N (default 0; for P the pet kind,\n"
    "      for IE seconds), deleted after --days D (default 7). --to ACCOUNT (an inDate that\n"
    "      \"accounts\" lists) sends it to one player; without it every player gets it.\n"
    "  chart load NAME FILE      replaces the chart NAME with the rows of the JSON array in FILE. A\n"
    "      \"start\" or \"end\" cell may be relative to now: \"-24h\", \"+72h\" (hours from this hour) or\n"
    "      \"+0d\", \"+5d\" (days from today at 00); it is stored as the yyyyMMddHH it names.\n"
    "  neighbour add NICKNAME LASTLOGIN FILE\n"
    "                            a neighbour account whose public row is the JSON object in FILE.\n"
    "  status set 0|1|2          server status: 0 online, 1 offline, 2 maintenance.\n"
    "  version set VERSION       the latest app version (major.minor), older apps must update.\n"
    "  accounts                  every account with its id, as JSON.\n"
    "  rows ACCOUNT              one account's private rows, as JSON.\n"
    "  seed FILE                 loads starting content (a seed.json) into an empty service.\n"
    "  serve [--port N] [--listen ADDRESS] [--tls-cert FILE --tls-key FILE] [--signin-key FILE]\n"
    "        [--max-connections N] [--offline-after S] [--event-wait S]\n"
    "      serves the service over HTTP to the games on this machine (--port 0, the default, picks a\n"
    "      free port; the first line printed is \"listening on 127.0.0.1:PORT\"). --listen takes a\n"
    "      loopback address (127.0.0.1 by default), or any address with --tls-cert and --tls-key\n"
    "      (PEM files), which serve HTTPS only. --signin-key FILE (resources/Settings/SignIn.json)\n"
    "      checks the sign-in providers' tokens of federated logins; without it they answer 401.\n"
    "      At most --max-connections (256) connections waiting for or in a call (past it the one\n"
    "      waiting longest is closed), 128 from one address, and 4,096 event polls apart; a player that stops polling for --offline-after seconds (60) leaves its chat\n"
    "      channel; an event poll waits at most --event-wait seconds (25). SIGTERM or SIGINT stops it.\n"
    "      The other commands may run on the same FILE meanwhile and take effect at once.\n"
    "\n"
    "item codes: C jewels, G gold, E energy, D candy, S stars, P pet (count = pet kind),\n"
    "  IE infinite energy (count = seconds), NB XM IC AC AT CA CO the tycoon boosters;\n"
    "  any other code gives gold.\n"
    "\n"
    "exit status: 0 done, 1 refused by the service, 2 usage error.\n";

// Words keep their command-line order, which Run relies on for positions; option names are stored
// without the leading dashes.
struct Parsed {
  std::vector<std::string> words;
  std::map<std::string, std::string> options;
};

// Options may stand before, between or after the words: "--db x.db coupon add ABC Gift --uses 5"
// gives the words coupon, add, ABC, Gift and the options db=x.db, uses=5. Option names are not
// checked here.
std::optional<Parsed> Split(const std::vector<std::string>& args) {
  Parsed parsed;
  for (std::size_t i = 0; i < args.size(); ++i) {
    if (args[i].rfind("--", 0) == 0) {
      // Every option needs a value, so one standing last makes the whole line a usage error.
      if (i + 1 >= args.size()) return std::nullopt;
      // The next argument is the value whatever it looks like, so "--count -5" works. A repeated
      // option keeps its last value.
      parsed.options[args[i].substr(2)] = args[i + 1];
      ++i;
    } else {
      parsed.words.push_back(args[i]);
    }
  }
  return parsed;
}

// Accepts text only if all of it is one decimal integer that fits an int; nullopt lets Run tell a
// mistyped number from a valid 0.
std::optional<int> Number(const std::string& text) {
  if (text.empty()) return std::nullopt;
  std::size_t used = 0;
  try {
    const long value = std::stol(text, &used);
    // stol stops quietly at the first character it cannot use: "12x" yields 12 with used = 2 of 3
    // and is refused here. The range test matters where long is 64 bits wide, since the cast would
    // otherwise change the value.
    if (used != text.size() || value < -2147483648L || value > 2147483647L) return std::nullopt;
    return static_cast<int>(value);
  } catch (...) {
    // stol throws both when there are no digits ("abc") and when the number does not fit a long.
    return std::nullopt;
  }
}

// Returns the process exit status, and keeps refusals on err so that out carries only successful
// output.
int Report(const BackendResult& result, std::ostream& out, std::ostream& err) {
  if (!result.isSuccess) {
    err << "refused (" << result.statusCode << "): " << result.message << "\n";
    return 1;
  }
  // An empty object, an empty array and null all count as empty, and print "ok".
  out << (result.body.empty() ? std::string("ok") : result.body.dump()) << "\n";
  return 0;
}

}  // namespace

int BackendOperatorTool::Run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  // Asked for, the usage is the answer; handed to a wrong command, it is the complaint.
  if (args.size() == 1 && (args[0] == "--help" || args[0] == "-h")) {
    out << kUsage;
    return 0;
  }
  auto parsed = Split(args);
  // The order matters: parsed must be known to hold a value before it is read, and count() comes
  // before operator[], which would insert a missing key.
  if (!parsed || !parsed->options.count("db") || parsed->options["db"].empty() || parsed->words.empty()) {
    err << kUsage;
    return 2;
  }
  const auto& w = parsed->words;
  auto& o = parsed->options;
  // The fallback stands in only for an absent option; one given as an empty string stays empty.
  auto option = [&](const char* name, const std::string& fallback) { return o.count(name) ? o[name] : fallback; };
  auto usage = [&]() {
    err << kUsage;
    return 2;
  };

  // Branches off before a service is opened here; the serve command receives the whole option map,
  // db included.
  if (w[0] == "serve" && w.size() == 1) return BackendServeCommand::Run(o, out, err);

  BackendService service(BackendServiceOptions{o["db"]});
  if (!service.IsOpen()) {
    err << "cannot open " << BackendStorage::Redacted(o["db"]) << "\n";
    return 1;
  }
  // Joins the first two words, so "rows ID" becomes a command of its own text; that is why the
  // single-word commands below compare w[0]. The size checks count the command words too: "coupon
  // add CODE TITLE" is 4.
  const std::string command = w[0] + (w.size() > 1 ? " " + w[1] : "");

  if (command == "coupon add" && w.size() == 4) {
    const auto count = Number(option("count", "1"));
    std::optional<int> uses;
    if (o.count("uses")) uses = Number(o["uses"]);
    // An absent --uses stays nullopt and means unlimited, so a mistyped one must be caught here or
    // it would pass for unlimited.
    if (!count || (o.count("uses") && !uses)) return usage();
    return Report(service.AddCoupon(w[2], w[3], option("item", ""), *count, uses), out, err);
  }
  if (command == "coupon list" && w.size() == 2) {
    out << service.ListCoupons().dump(2) << "\n";
    return 0;
  }
  if (command == "post send" && w.size() == 4) {
    const auto count = Number(option("count", "0"));
    const auto days = Number(option("days", "7"));
    if (!count || !days) return usage();
    // Widened to 64 bits before multiplying: 7 days are 604,800,000 ms, but 25 days
    // (2,160,000,000) would already overflow an int.
    const std::int64_t expiration = service.Clock().NowMs() + static_cast<std::int64_t>(*days) * 24 * 3600 * 1000;
    return Report(service.SendPost(option("to", ""), w[2], w[3], option("item", ""), *count, expiration), out, err);
  }
  if (command == "chart load" && w.size() == 4) {
    Json rows;
    BackendResult read = BackendSeed::ReadJsonFile(w[3], rows);
    // An unreadable file is reported before the service is asked to change anything.
    if (!read.isSuccess) return Report(read, out, err);
    return Report(BackendSeed::LoadChart(service, w[2], rows), out, err);
  }
  if (command == "neighbour add" && w.size() == 5) {
    Json row;
    BackendResult read = BackendSeed::ReadJsonFile(w[4], row);
    if (!read.isSuccess) return Report(read, out, err);
    return Report(service.AddNeighbour(w[2], w[3], row), out, err);
  }
  if (command == "status set" && w.size() == 3) {
    const auto status = Number(w[2]);
    if (!status) return usage();
    return Report(service.SetServerStatus(*status), out, err);
  }
  if (command == "version set" && w.size() == 3) return Report(service.SetLatestVersion(w[2]), out, err);
  if (w[0] == "accounts" && w.size() == 1) {
    out << service.ListAccounts().dump(2) << "\n";
    return 0;
  }
  if (w[0] == "rows" && w.size() == 2) {
    out << service.PlayerRows(w[1]).dump(2) << "\n";
    return 0;
  }
  if (w[0] == "seed" && w.size() == 2) return Report(BackendSeed::LoadFile(service, w[1]), out, err);
  // Also reached by a known command with the wrong number of words, such as "coupon add CODE" with
  // 3.
  return usage();
}

}  // namespace sdk
