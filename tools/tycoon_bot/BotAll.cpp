/*
 * Plays a list of stages in forked worker processes and merges their results. The parent clears
 * old output, puts an atomic counter in shared memory and forks. Each worker draws list indices
 * from that counter, plays the stages and appends CSV rows to a file of its own. After waiting for
 * the workers, the parent reads those files, deletes them, adds a "crash" row for each listed
 * stage without a row, and sorts the result.
 */
#include "tools/tycoon_bot/BotAll.h"

#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <thread>

#include "app/StageRun.h"
#include "engine/Log.h"
#include "tycoon/TycoonGameManager.h"

namespace tycoon_bot {

namespace {

constexpr int kStages = 240;

std::string RowsFile(const std::string& outDir, int worker) {
  return (std::filesystem::path(outDir) / ("rows-" + std::to_string(worker) + ".csv")).string();
}

// One child: takes stages off the shared counter until none is left.
void Work(const BotAll::StageList& stages, std::atomic<int>* next, const std::string& outDir, int worker) {
  engine::Log::SetSink([](engine::LogType, const std::string&) {});
  std::FILE* rows = std::fopen(RowsFile(outDir, worker).c_str(), "w");
  if (!rows) return;
  while (true) {
    // Each index is handed out once across the processes. With three stages and two workers, 0, 1
    // and 2 are played, and the draws of 3 and 4 end the two loops.
    const int index = next->fetch_add(1);
    if (index >= static_cast<int>(stages.size())) break;
    const auto [stage, sub] = stages[static_cast<std::size_t>(index)];
    app::StageReplay replay;
    const BotRow row = PlayStage(stage, sub, StageSeed(stage, sub), &replay);
    if (!row.cleared) {
      std::string error;
      replay.Save((std::filesystem::path(outDir) / ("replay-" + row.Name() + ".txt")).string(), error);
    }
    std::fprintf(rows, "%s\n", CsvLine(row).c_str());
    // Flushed per stage, so finished rows are already in the file if a later stage kills this
    // process.
    std::fflush(rows);
  }
  std::fclose(rows);
}

}  // namespace

BotAll::StageList BotAll::Every() {
  StageList stages;
  for (int stage = 0; stage < kStages; ++stage)
    for (int sub = 0; sub < 3; ++sub) stages.emplace_back(stage, sub);
  return stages;
}

BotAll::StageList BotAll::Sample(const std::vector<std::string>& flagged) {
  // The set drops duplicates, such as a flagged stage that is also a section's first, and keeps
  // the pairs in stage order.
  std::set<std::pair<int, int>> chosen;
  for (int stage = 0; stage < kStages; ++stage) {
    if (TycoonGameManager::FirstPlayTutorial(stage) >= 0) chosen.emplace(stage, 0);
    // Sections are 20 stages long, so this picks indices 0, 19, 20, 39 and so on.
    if (stage % 20 == 0 || stage % 20 == 19)
      for (int sub = 0; sub < 3; ++sub) chosen.emplace(stage, sub);
  }
  for (const std::string& name : flagged) {
    int stage = 0, sub = 0;
    // A name that does not parse is skipped without an error.
    if (app::ParseStageName(name, stage, sub)) chosen.emplace(stage, sub);
  }
  return StageList(chosen.begin(), chosen.end());
}

std::optional<std::vector<BotRow>> BotAll::Play(const StageList& stages, const std::string& outDir, int jobs,
                                                std::string& error) {
  std::error_code fsError;
  std::filesystem::create_directories(outDir, fsError);
  if (fsError) {
    error = "cannot make " + outDir + ": " + fsError.message();
    return std::nullopt;
  }
  // Replays and rows of an earlier run would read as this one's.
  std::vector<std::filesystem::path> stale;
  // Paths are collected first and removed afterwards, so the folder does not change while it is
  // being iterated.
  for (const auto& entry : std::filesystem::directory_iterator(outDir, fsError)) {
    const std::string name = entry.path().filename().string();
    if (name.rfind("replay-", 0) == 0 || name.rfind("rows-", 0) == 0) stale.push_back(entry.path());
  }
  for (const auto& path : stale) std::filesystem::remove(path, fsError);

  // hardware_concurrency() may return 0 when the count is unknown, hence the floor of one.
  if (jobs <= 0) jobs = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
  jobs = std::min<int>(jobs, std::max<int>(1, static_cast<int>(stages.size())));
  // The mapping must be MAP_SHARED: in ordinary memory each child would get its own copy of the
  // counter after fork and play the whole list.
  void* shared = mmap(nullptr, sizeof(std::atomic<int>), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
  if (shared == MAP_FAILED) {
    error = "cannot share the stage counter between processes";
    return std::nullopt;
  }
  auto* next = new (shared) std::atomic<int>(0);
  // Text still buffered at the fork would be copied into each child and printed again by its
  // fflush(nullptr).
  std::fflush(stdout);
  std::fflush(stderr);
  std::vector<pid_t> children;
  for (int worker = 0; worker < jobs; ++worker) {
    const pid_t pid = fork();
    if (pid == 0) {
      Work(stages, next, outDir, worker);
      std::fflush(nullptr);
      // _exit skips the exit handlers and static destructors inherited from the parent.
      _exit(0);
    }
    // A failed fork is tolerated as long as one child starts, since the others draw its share from
    // the counter.
    if (pid > 0) children.push_back(pid);
  }
  if (children.empty()) {
    munmap(shared, sizeof(std::atomic<int>));
    error = "cannot start a process";
    return std::nullopt;
  }
  for (pid_t child : children) {
    int status = 0;
    // The exit status is not looked at; a dead worker shows through the stages that have no row.
    waitpid(child, &status, 0);
  }
  munmap(shared, sizeof(std::atomic<int>));

  std::vector<BotRow> rows;
  // Goes over worker numbers rather than children; a worker that never started has no file and
  // simply yields no lines.
  for (int worker = 0; worker < jobs; ++worker) {
    std::ifstream in(RowsFile(outDir, worker));
    std::ostringstream text;
    text << in.rdbuf();
    // A child that died mid-line leaves a broken last line; its stage counts as not played.
    std::istringstream lines(text.str());
    for (std::string line; std::getline(lines, line);) {
      std::string lineError;
      if (auto one = ReadCsv(line, lineError)) rows.insert(rows.end(), one->begin(), one->end());
    }
    std::filesystem::remove(RowsFile(outDir, worker), fsError);
  }
  std::set<std::pair<int, int>> played;
  for (const BotRow& row : rows) played.emplace(row.stageIndex, row.subIndex);
  for (const auto& [stage, sub] : stages) {
    if (played.count({stage, sub})) continue;
    BotRow row;
    row.stageIndex = stage;
    row.subIndex = sub;
    row.why = "crash";
    rows.push_back(row);
  }
  // Needed because each file holds whatever stages its worker happened to draw, and the crash rows
  // were appended last.
  std::sort(rows.begin(), rows.end(), [](const BotRow& a, const BotRow& b) {
    return a.stageIndex != b.stageIndex ? a.stageIndex < b.stageIndex : a.subIndex < b.subIndex;
  });
  return rows;
}

}  // namespace tycoon_bot
