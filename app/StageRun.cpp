/*
 * Runs one tycoon stage from a seed in its own engine, watches it frame by frame and sums up how
 * it ended. A StageReplay is the text record of such a run: stage, seed, touches by frame and the
 * expected end. PlayReplay builds a StageRun from the record, injects the touches as their frames
 * come up, in a window or headless, and compares the two ends. Both ways step by the same fixed
 * frame time, and Observe must follow each frame, because it counts changes between one look and
 * the next.
 */
#include "app/StageRun.h"

#ifdef QUILLBIT_DEV_TOOLS
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <thread>

#include "app/SceneTable.h"
#include "app/WindowFrontEnd.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/TestDefaults.h"
#include "pets/PetManager.h"
#include "profile/User.h"
#include "profile/UserManager.h"
#include "shell/PopupAdministrator.h"
#include "shell/StaticSetting.h"
#include "tycoon/TycoonGameInformation.h"
#include "tycoon/TycoonGameManager.h"
#include "tycoon/TycoonGameReceiverSpawner.h"
#include "tycoon/TycoonGameScoreManager.h"
#include "tycoon/TycoonTest.h"
#include "tycoon/Tycoon_Receiver.h"
#include "tycoon_screens/TycoonGameRetry.h"

namespace app {

namespace {

// Parse compares the first line with this in full, so a record with another number at the end is
// refused.
constexpr std::string_view kMagic = "quillbit-stage-replay 1";
constexpr int kStageCount = 240;
// A record longer than this is not one the bot wrote (a stage gives up long before).
constexpr std::int64_t kMostFrames = static_cast<std::int64_t>(StageRun::kGiveUpSeconds * 60) + StageRun::kStartFrames + 60;
constexpr std::size_t kMostTouches = 1'000'000;

// Takes the next word as a whole number within low and high, both included. The entire word must
// be used, so "12x" fails, and a number too big for 64 bits throws and is answered with false. On
// a range failure value has already been overwritten, so callers must not use it.
bool ReadInt(std::istringstream& in, std::int64_t& value, std::int64_t low, std::int64_t high) {
  std::string word;
  if (!(in >> word) || word.empty()) return false;
  std::size_t used = 0;
  try {
    value = std::stoll(word, &used);
  } catch (...) {
    return false;
  }
  return used == word.size() && value >= low && value <= high;
}

// As ReadInt, for coordinates. The range test also refuses infinities, and NaN too, since it fails
// both comparisons.
bool ReadFloat(std::istringstream& in, float& value) {
  std::string word;
  if (!(in >> word)) return false;
  std::size_t used = 0;
  try {
    value = std::stof(word, &used);
  } catch (...) {
    return false;
  }
  return used == word.size() && value >= -100000.0f && value <= 100000.0f;
}

// Nine significant digits are enough to read back exactly the same float, so a replayed touch
// lands on the recorded point.
std::string FloatText(float value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.9g", static_cast<double>(value));
  return text;
}

}  // namespace

std::string StageName(int stageIndex, int subIndex) {
  return std::to_string(stageIndex + 1) + "-" + std::to_string(subIndex + 1);
}

// Accepts one to three digits, a dash and a single digit from 1 to 3, and gives zero-based
// indices: "12-3" becomes 11 and 2, while "12-34" and "241-1" are refused. The three-digit limit
// also keeps the sum from overflowing. The outputs are written only on success.
bool ParseStageName(std::string_view text, int& stageIndex, int& subIndex) {
  const auto dash = text.find('-');
  if (dash == std::string_view::npos || dash == 0 || dash + 1 >= text.size() || dash > 3 || text.size() - dash > 2)
    return false;
  int stage = 0;
  for (char c : text.substr(0, dash)) {
    if (c < '0' || c > '9') return false;
    stage = stage * 10 + (c - '0');
  }
  const char sub = text[dash + 1];
  if (sub < '1' || sub > '3' || stage < 1 || stage > kStageCount) return false;
  stageIndex = stage - 1;
  subIndex = sub - '1';
  return true;
}

// ---- The record.

std::string StageReplay::Text() const {
  // Parse must be able to read what is written here, so a change to a key, a word or their order
  // has to be made in both.
  std::string text(kMagic);
  text += "\nstage " + StageName(stageIndex, subIndex) + "\nseed " + std::to_string(seed) + "\nend " +
          std::to_string(endFrame) + " cleared " + (cleared ? "1" : "0") + " score " + std::to_string(score) +
          " gold " + std::to_string(gold) + "\n";
  for (const Touch& touch : touches)
    text += "touch " + std::to_string(touch.frame) + (touch.phase == engine::TouchPhase::Began ? " began " : " ended ") +
            FloatText(touch.point.x) + " " + FloatText(touch.point.y) + "\n";
  return text;
}

// Reads one record per line, chosen by its first word. Stage, seed and end may come in whatever
// order, and a repeated one replaces the earlier. The first bad line stops the reading, with its
// number in error.
std::optional<StageReplay> StageReplay::Parse(std::string_view text, std::string& error) {
  StageReplay replay;
  std::istringstream lines{std::string(text)};
  std::string line;
  int number = 0;
  bool sawStage = false, sawSeed = false, sawEnd = false;
  auto fail = [&](const std::string& why) {
    error = "line " + std::to_string(number) + ": " + why;
    return std::nullopt;
  };
  while (std::getline(lines, line)) {
    ++number;
    // Lines are split at the newline alone, so a Windows line ending leaves a carriage return to
    // drop.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (number == 1) {
      if (line != kMagic) return fail("not a stage replay (it begins '" + std::string(kMagic) + "')");
      continue;
    }
    // Blank lines are skipped after being counted, so the numbers in errors match the file.
    if (line.empty()) continue;
    std::istringstream in(line);
    std::string key;
    in >> key;
    std::int64_t value = 0;
    if (key == "stage") {
      std::string name;
      if (!(in >> name) || !ParseStageName(name, replay.stageIndex, replay.subIndex))
        return fail("the stage is S-U, from 1-1 to 240-3");
      sawStage = true;
    } else if (key == "seed") {
      // Read as 64 bits, so the whole unsigned 32-bit range can be checked before the cast.
      if (!ReadInt(in, value, 0, 0xFFFFFFFFLL)) return fail("the seed is a number from 0 to 4294967295");
      replay.seed = static_cast<std::uint32_t>(value);
      sawSeed = true;
    } else if (key == "end") {
      std::string word;
      std::int64_t cleared = 0, score = 0, gold = 0;
      if (!ReadInt(in, replay.endFrame, 0, kMostFrames) || !(in >> word) || word != "cleared" ||
          !ReadInt(in, cleared, 0, 1) || !(in >> word) || word != "score" || !ReadInt(in, score, 0, 100'000'000) ||
          !(in >> word) || word != "gold" || !ReadInt(in, gold, 0, 100'000'000))
        return fail("the end is 'end FRAMES cleared 0|1 score N gold N'");
      replay.cleared = cleared != 0;
      replay.score = static_cast<int>(score);
      replay.gold = static_cast<int>(gold);
      sawEnd = true;
    } else if (key == "touch") {
      Touch touch;
      std::string phase;
      if (!ReadInt(in, touch.frame, 0, kMostFrames) || !(in >> phase) || (phase != "began" && phase != "ended") ||
          !ReadFloat(in, touch.point.x) || !ReadFloat(in, touch.point.y))
        return fail("a touch is 'touch FRAME began|ended X Y'");
      touch.phase = phase == "began" ? engine::TouchPhase::Began : engine::TouchPhase::Ended;
      // Playback walks the list once from front to back, so a touch out of order would be injected
      // late. Equal frames are allowed.
      if (!replay.touches.empty() && touch.frame < replay.touches.back().frame)
        return fail("touches come in frame order");
      if (replay.touches.size() >= kMostTouches) return fail("too many touches");
      replay.touches.push_back(touch);
    } else {
      return fail("unknown record '" + key + "'");
    }
    // Each branch reads just its own words; whatever is left on the line makes it invalid.
    std::string rest;
    if (in >> rest) return fail("more than the record holds: '" + rest + "'");
  }
  if (number == 0) {
    error = "the file is empty";
    return std::nullopt;
  }
  if (!sawStage || !sawSeed || !sawEnd) {
    error = "a replay names its stage, its seed and its end";
    return std::nullopt;
  }
  return replay;
}

bool StageReplay::Save(const std::string& path, std::string& error) const {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << Text();
  // Closed before the test, so a failure while flushing the last bytes is reported as well.
  out.close();
  if (!out) {
    error = "cannot write " + path;
    return false;
  }
  return true;
}

std::optional<StageReplay> StageReplay::Load(const std::string& path, std::string& error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = "cannot read " + path;
    return std::nullopt;
  }
  std::ostringstream text;
  text << in.rdbuf();
  auto replay = Parse(text.str(), error);
  if (!replay) error = path + ": " + error;
  return replay;
}

// ---- The run.

StageRun::StageRun(int stageIndex, int subIndex, std::uint32_t seed)
    : stageIndex_(stageIndex), subIndex_(subIndex), seed_(seed) {
  // Everything a stage reads that outlives an engine starts as in a fresh process.
  engine::TestDefaults::Apply(seed);
  StaticSetting::ResetForTests();
  UserManager::user.reset();
  PetManager::Pets.clear();
  TycoonGameInformation::IsUseBrokenImmunityItem = false;
  TycoonGameInformation::IsUseDoubleMoneyItem = false;
  TycoonGameInformation::IsUseImmediatelyCreateItem = false;
  PopupAdministrator::PopupOpenCount = 0;
  // Created after the statics are reset, so start-up does not see values left by an earlier run.
  // The scenes are registered next because they go to the running engine.
  engine_ = std::make_unique<engine::Engine>();
  RegisterScenes();
  auto* harness = engine::GameObject::Create("TycoonTest")->AddComponent<TycoonTest>();
  // The harness counts stages from one, the run from zero.
  harness->TestStage = stageIndex + 1;
  harness->TestSubStage = subIndex + 1;
  harness->editor.CheckValue(harness->TestStage, harness->TestSubStage);
}

// The answer listener holds this object, so the engine is torn down here, while the other members
// still exist.
StageRun::~StageRun() { engine_.reset(); }

std::int64_t StageRun::frame() const { return engine_->time().frameCount; }

// The headless way to advance: one fixed frame, then a look at it. The window loop has the front
// end run the frame and calls Observe itself.
void StageRun::Step() {
  if (over_) return;
  engine_->StepFrame(kFrameSeconds);
  Observe();
}

// Reads the state after a frame without advancing the game. Until the stage has started it only
// waits, and it ends the run if that takes kStartFrames; afterwards it updates the counts and
// looks for an end.
void StageRun::Observe() {
  if (over_) return;
  outcome_.frames = frame();
  outcome_.gameSeconds = engine_->time().time;
  TycoonGameManager* session = TycoonGameManager::Instance();
  TycoonGameScoreManager* score = session ? session->scoreManager : nullptr;
  if (!session || !session->HasStage() || !score) {
    over_ = outcome_.frames >= kStartFrames;
    return;
  }
  // Done once, when the stage is first there: its fixed values are copied and the listener added.
  // Adding it again would count each served customer twice.
  if (!subscribed_) {
    subscribed_ = true;
    outcome_.chapter = static_cast<int>(session->GameType());
    outcome_.limitKind = static_cast<int>(session->EndType());
    outcome_.limit = session->GameEndLimitValue();
    outcome_.goalKind = static_cast<int>(session->GoalType());
    outcome_.goal = session->GoalValue();
    outcome_.hard = session->HardLevel();
    outcome_.bonus = session->BonusLevel();
    score->Answered.Add([this](const TycoonGameScoreManager::RoutingAnswer& answer) {
      if (answer.receiver_clear && answer.receive_success) ++outcome_.served;
    });
  }
  // Stays true once set, so a later pause in IsGame does not bring back the start limit.
  outcome_.started = outcome_.started || session->IsGame;
  if (!outcome_.started) {
    over_ = outcome_.frames >= kStartFrames;
    return;
  }

  // Customers who came: a slot taking one.
  const std::vector<Tycoon_Receiver*> none;
  const auto& slots = session->receiverSpawner ? session->receiverSpawner->Receivers : none;
  inUse_.resize(slots.size(), false);
  int waiting = 0;
  for (std::size_t i = 0; i < slots.size(); ++i) {
    const bool now = slots[i] && slots[i]->IsUse;
    // Counts the change from free to in use, not the use itself: a slot taken from frame 10 to 50
    // and again from 60 adds two arrivals.
    if (now && !inUse_[i]) ++outcome_.arrived;
    inUse_[i] = now;
    // Testing now first also keeps an empty slot pointer from being followed.
    waiting += now && !slots[i]->IsAnimated ? 1 : 0;
  }

  outcome_.score = score->RoundedScore();
  outcome_.gold = score->gold;
  // A negative goalSeconds means the goal has not been reached yet, so only the first frame at or
  // over it is recorded. The unrounded score is compared. What is left is clock time for limit
  // kind 0 and customers otherwise.
  if (!outcome_.bonus && outcome_.goalSeconds < 0 && outcome_.goal > 0 &&
      score->score >= static_cast<float>(outcome_.goal)) {
    outcome_.goalSeconds = engine_->time().time - session->gameStartTime;
    outcome_.leftAtGoal = outcome_.limitKind == 0 ? score->ClockTime : score->CurrentCustomerCount;
  }

  // The order decides which end is recorded when several hold in one frame: a fail call first,
  // then the game's own end, then a spent limit, and the time limit last.
  if (!session->failCalls.empty()) {
    outcome_.failType = static_cast<int>(session->failCalls.front().type);
    over_ = true;
  } else if (session->Ended()) {
    outcome_.ended = true;
    outcome_.cleared = session->EndedCleared();
    over_ = true;
  } else if ((outcome_.limitKind == 0 ? score->ClockTime <= 0 : score->CurrentCustomerCount <= 0) &&
             engine::FindObjectOfType<TycoonGameRetry>()) {
    // The limit ran out short of the goal and the continue offer is up (under the harness the game
    // does not pause for it): a player without boosters ends there.
    outcome_.ended = true;
    over_ = true;
  } else if (outcome_.gameSeconds > kGiveUpSeconds) {
    outcome_.gaveUp = true;
    over_ = true;
  }
  // Customers neither served nor still waiting at the end: 12 arrived, 9 served and 2 waiting
  // leave 1 lost. The floor keeps the count from going negative. A run that ends before the stage
  // starts returns earlier and does not reach this.
  if (over_) outcome_.lost = std::max(0, outcome_.arrived - outcome_.served - waiting);
}

// ---- Playing a record back.

int PlayReplay(const StageReplay& replay, bool window) {
  StageRun run(replay.stageIndex, replay.subIndex, replay.seed);
  std::size_t next = 0;
  const auto inject = [&] {
    // Sends the touches due by the current frame, before that frame is stepped: one recorded at
    // 120 goes in when frame() is 120. Several on one frame go in together, in their recorded
    // order.
    while (next < replay.touches.size() && replay.touches[next].frame <= run.frame()) {
      const StageReplay::Touch& touch = replay.touches[next++];
      engine::Input::InjectTouch(0, touch.point, touch.phase);
    }
  };

  std::string why;
  if (window && WindowFrontEnd::DisplayAvailable(&why)) {
    WindowFrontEnd front(run.engine());
    std::string error;
    if (front.Open(error)) {
      front.OpenAudio(AudioDevice::SoundFolder());
      std::printf("quillbit: replaying %s in a window\n", StageName(replay.stageIndex, replay.subIndex).c_str());
      std::fflush(stdout);
      using Clock = std::chrono::steady_clock;
      auto due = Clock::now();
      while (!run.Over() && !front.closed()) {
        // While the application is paused the touches are held back; next does not move, so they
        // follow on resuming.
        if (!run.engine().applicationPaused()) inject();
        front.Frame(StageRun::kFrameSeconds);
        run.Observe();
        // The deadline moves on by a fixed step instead of being taken from the current time, so a
        // slow frame is made up by shorter sleeps.
        due += std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(StageRun::kFrameSeconds));
        std::this_thread::sleep_until(due);
      }
    } else {
      why = error;
      // Falls through to the headless loop below with the same run, which has not played a frame
      // in the window loop.
      window = false;
    }
  } else if (window) {
    window = false;
  }
  if (!window) {
    if (!why.empty()) std::printf("quillbit: no window (%s); replaying headless\n", why.c_str());
    while (!run.Over()) {
      inject();
      run.Step();
    }
  }

  const StageRun::Outcome& end = run.outcome();
  // Over is part of the test, so closing the window before the end counts as a different end.
  const bool same = run.Over() && end.frames == replay.endFrame && end.cleared == replay.cleared &&
                    end.score == replay.score && end.gold == replay.gold;
  std::printf("replay %s: %s at frame %lld, score %d, gold %d (recorded: %s at frame %lld, score %d, gold %d): %s\n",
              StageName(replay.stageIndex, replay.subIndex).c_str(), end.cleared ? "cleared" : "not cleared",
              static_cast<long long>(end.frames), end.score, end.gold, replay.cleared ? "cleared" : "not cleared",
              static_cast<long long>(replay.endFrame), replay.score, replay.gold, same ? "the same end" : "a different end");
  std::fflush(stdout);
  return same ? 0 : 1;
}

}  // namespace app
#endif
