// The stage bot's program.
//   tycoon_bot --stage 12-2 [--record FILE] [--seed N]   one stage, one line; 0 when it was cleared
//   tycoon_bot --all [--jobs N] [--out DIR]              all 720 stages: report.csv, report.png, findings
//   tycoon_bot --sample FLAGGED [--jobs N] [--out DIR]   CI's sample (and the stages named in FLAGGED)
// --all exits 0 when the balance rules find nothing; --sample when every stage it played was cleared
// (its findings are printed all the same).
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/StageRun.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "tools/tycoon_bot/BalanceRules.h"
#include "tools/tycoon_bot/BotAll.h"
#include "tools/tycoon_bot/BotChart.h"
#include "tools/tycoon_bot/TycoonBot.h"

namespace {

// Returns 2 so that callers can write "return Usage(...)" and a bad command line stays distinct
// from the 1 of a failed run. With a null reason only the help text is printed.
int Usage(const char* why) {
  if (why) std::fprintf(stderr, "tycoon_bot: %s\n", why);
  std::fprintf(stderr,
               "usage: tycoon_bot --stage S-U [--record FILE] [--seed N]\n"
               "       tycoon_bot --all [--jobs N] [--out DIR]\n"
               "       tycoon_bot --sample FLAGGED [--jobs N] [--out DIR]\n"
               "       (each also takes --resources DIR)\n"
               "  --stage S-U     play stage S, sub-stage U (1-1 to 240-3) and print one line\n"
               "  --record FILE   write the run's seed and touches, for quillbit --replay FILE\n"
               "  --seed N        the run's random seed (default: the stage's own)\n"
               "  --all           play every shipped stage, one process a core; write DIR/report.csv,\n"
               "                  DIR/report.png, DIR/findings.txt and DIR/flagged.txt, print the findings\n"
               "  --sample FILE   the same for CI's sample: the tutorial stages, the first and last stage of\n"
               "                  each section, and the stages FILE names (one a line); fails only on a\n"
               "                  stage that was not cleared\n"
               "  --jobs N        processes (default: one a core)\n"
               "  --out DIR       where the report goes (default build/bot)\n"
               "  --resources DIR play the shipped files under DIR instead (content generated elsewhere,\n"
               "                  tools/tycoon/generate.py --out DIR/TextAssets, beside a copy of resources/)\n");
  return 2;
}

// Accepts text only if all of it is one number within the bounds. The empty check is needed
// because strtoll on "" stops at the terminator and would pass as 0. An overflowing number is
// clamped to the limits of long long, which the narrower bounds used here reject. The value is
// written even when the answer is false.
bool Number(const std::string& text, long long low, long long high, long long& value) {
  char* end = nullptr;
  value = std::strtoll(text.c_str(), &end, 10);
  return !text.empty() && *end == '\0' && value >= low && value <= high;
}

std::vector<std::string> ReadNames(const std::string& path) {
  std::vector<std::string> names;
  std::ifstream in(path);
  for (std::string line; std::getline(in, line);) {
    // Everything from a # on is dropped before the line is split at white space, so "12-2 13-1 #
    // slow" gives two names and a line that is all comment gives none.
    if (const auto hash = line.find('#'); hash != std::string::npos) line.erase(hash);
    std::istringstream words(line);
    for (std::string word; words >> word;) names.push_back(word);
  }
  return names;
}

// Every finding fails --all; a sample (CI) fails on a stage that was not cleared and prints the rest.
int PlayMany(const tycoon_bot::BotAll::StageList& stages, const std::string& outDir, int jobs, bool everyFinding) {
  const auto start = std::chrono::steady_clock::now();
  std::string error;
  // Null means the run as a whole failed, and nothing is written then; a stage that was not
  // cleared still comes back as a row.
  const auto rows = tycoon_bot::BotAll::Play(stages, outDir, jobs, error);
  if (!rows) {
    std::fprintf(stderr, "tycoon_bot: %s\n", error.c_str());
    return 1;
  }
  const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  const std::filesystem::path dir(outDir);
  {
    // The block closes the file, and so flushes it, before the chart is drawn and the paths are
    // printed.
    std::ofstream csv(dir / "report.csv", std::ios::trunc);
    csv << tycoon_bot::CsvHeader() << "\n";
    for (const auto& row : *rows) csv << tycoon_bot::CsvLine(row) << "\n";
  }
  // A chart that cannot be written is reported but leaves the exit code alone; the table and the
  // findings still follow.
  if (!tycoon_bot::BotChart::Write(*rows, (dir / "report.png").string(), error))
    std::fprintf(stderr, "tycoon_bot: %s\n", error.c_str());
  const auto findings = tycoon_bot::BalanceRules::Check(*rows);
  {
    std::ofstream lines(dir / "findings.txt", std::ios::trunc);
    std::ofstream flagged(dir / "flagged.txt", std::ios::trunc);
    std::string last;
    for (const auto& finding : findings) {
      lines << finding.Line() << "\n";
      if (finding.stage != last) flagged << finding.stage << "\n";
      last = finding.stage;
    }
  }
  for (const auto& finding : findings) std::printf("%s\n", finding.Line().c_str());
  double played = 0, busy = 0;
  int cleared = 0;
  for (const auto& row : *rows) {
    played += static_cast<double>(row.frames) * app::StageRun::kFrameSeconds;
    // Adds up each stage's own time, which can exceed the wall time when several processes play at
    // once. The printed factor is play time over this sum, so 100 s of play in 2 s of stage time
    // shows as 50x however many jobs ran.
    busy += row.wallSeconds;
    cleared += row.cleared ? 1 : 0;
  }
  std::printf("%zu stages, %d cleared, %zu findings; %.1f s wall, %.0f s of play in %.1f s of stage time (%.0fx)\n",
              rows->size(), cleared, findings.size(), wall, played, busy, busy > 0 ? played / busy : 0.0);
  std::printf("report: %s, %s\n", (dir / "report.csv").c_str(), (dir / "report.png").c_str());
  if (everyFinding) return findings.empty() ? 0 : 1;
  return cleared == static_cast<int>(rows->size()) ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  std::string stageText, record, outDir = "build/bot", sample;
  bool all = false, sampleGiven = false, seedGiven = false;
  long long seed = 0, jobs = 0;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    // Steps i onto the option's value, so the loop's own increment then moves past it; null when
    // the option is the last argument. The pointer stays good because args is never changed.
    const auto value = [&]() -> const std::string* { return i + 1 < args.size() ? &args[++i] : nullptr; };
    const std::string* text = nullptr;
    if (arg == "--all") {
      all = true;
    } else if (arg == "--stage" || arg == "--record" || arg == "--seed" || arg == "--jobs" || arg == "--out" ||
               arg == "--sample" || arg == "--resources") {
      if (!(text = value())) return Usage((arg + " needs a value").c_str());
      if (arg == "--stage") stageText = *text;
      if (arg == "--record") record = *text;
      if (arg == "--out") outDir = *text;
      if (arg == "--resources") {
        if (!std::filesystem::is_directory(*text)) return Usage(("no folder " + *text).c_str());
        // Takes effect while the options are still being parsed, so it is in place before any
        // stage is played.
        engine::Resources::SetRoot(*text);
      }
      if (arg == "--sample") {
        sample = *text;
        // A flag of its own, so that an empty file name still counts as --sample and is then
        // refused as a missing file.
        sampleGiven = true;
      }
      // The assignment inside the test records that a seed was given, which lets an explicit 0
      // differ from no seed at all.
      if (arg == "--seed" && !(seedGiven = Number(*text, 0, 0xFFFFFFFFLL, seed)))
        return Usage("--seed takes a number from 0 to 4294967295");
      // Since 1 is the lowest number accepted, a jobs value of 0 further down can only mean that
      // the option was absent.
      if (arg == "--jobs" && !Number(*text, 1, 1024, jobs)) return Usage("--jobs takes a number from 1 to 1024");
    } else if (arg == "--help" || arg == "-h") {
      Usage(nullptr);
      return 0;
    } else {
      return Usage(("unknown option " + arg).c_str());
    }
  }
  // Adds the three modes up as 0 or 1: none gives 0 and --all with --stage gives 2, and both are
  // refused.
  if (static_cast<int>(all) + static_cast<int>(sampleGiven) + static_cast<int>(!stageText.empty()) != 1)
    return Usage("give one of --stage, --all and --sample");

  if (all) return PlayMany(tycoon_bot::BotAll::Every(), outDir, static_cast<int>(jobs), true);
  if (sampleGiven) {
    if (!std::filesystem::exists(sample)) return Usage(("no file " + sample).c_str());
    return PlayMany(tycoon_bot::BotAll::Sample(ReadNames(sample)), outDir, static_cast<int>(jobs), false);
  }

  int stage = 0, sub = 0;
  if (!app::ParseStageName(stageText, stage, sub)) return Usage("--stage takes S-U, from 1-1 to 240-3");
  // Swallows the engine's log messages so that the single result line is not buried. The other
  // modes have returned by now and keep their sink.
  engine::Log::SetSink([](engine::LogType, const std::string&) {});
  app::StageReplay replay;
  const tycoon_bot::BotRow row = tycoon_bot::PlayStage(
      stage, sub, seedGiven ? static_cast<std::uint32_t>(seed) : tycoon_bot::StageSeed(stage, sub), &replay);
  std::printf("%s\n", tycoon_bot::Line(row).c_str());
  if (!record.empty()) {
    std::string error;
    // The result line is already out at this point; a record that cannot be saved makes the exit
    // code 1 even for a cleared stage.
    if (!replay.Save(record, error)) {
      std::fprintf(stderr, "tycoon_bot: %s\n", error.c_str());
      return 1;
    }
  }
  return row.cleared ? 0 : 1;
}
