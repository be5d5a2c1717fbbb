#pragma once
// Developer builds: one tycoon stage played from its shipped file in an engine of its own, the way the
// developer harness (TycoonTest) plays it: no profile, the stations at the levels of the stage's tool
// digits, a seeded random, no clock but the frames, each exactly 1/60 s. The touches handed to the
// input before a frame are all it takes from outside, so the same seed and the same touches at the
// same frames play the stage to the same end. The stage bot plays through it and records what it
// touched (StageReplay); `quillbit --replay FILE` plays such a record back, in the window or headless.
#ifdef QUILLBIT_DEV_TOOLS
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Input.h"
#include "engine/Math.h"

namespace engine {
class Engine;
}

namespace app {

// A played stage's inputs, and how it ended, as a text file:
//   quillbit-stage-replay 1
//   stage 12-2
//   seed 7
//   end 5400 cleared 1 score 310 gold 310
//   touch 120 began 640.5 300.25
//   touch 121 ended 640.5 300.25
// Frames count from 0, the first frame the stage's engine runs; touches come in frame order.
struct StageReplay {
  struct Touch {
    std::int64_t frame = 0;
    engine::TouchPhase phase = engine::TouchPhase::Began;
    engine::Vec2 point;
    bool operator==(const Touch&) const = default;
  };
  int stageIndex = 0;  // 0-based
  int subIndex = 0;
  std::uint32_t seed = 1;
  std::vector<Touch> touches;
  // The end the run reached: frames run, cleared or not, score and gold.
  std::int64_t endFrame = 0;
  bool cleared = false;
  int score = 0;
  int gold = 0;

  std::string Text() const;
  // Null with `error` set when the text is not a replay this program can play.
  static std::optional<StageReplay> Parse(std::string_view text, std::string& error);
  bool Save(const std::string& path, std::string& error) const;
  static std::optional<StageReplay> Load(const std::string& path, std::string& error);
};

// "12-2" for stage index 11, sub-stage index 1.
std::string StageName(int stageIndex, int subIndex);
// The reverse, for 1-1 to 240-3; false for anything else.
bool ParseStageName(std::string_view text, int& stageIndex, int& subIndex);

class StageRun {
 public:
  static constexpr float kFrameSeconds = 1.0f / 60.0f;
  // Game seconds after which a stage that has not ended is given up.
  static constexpr double kGiveUpSeconds = 1500;
  // Frames a stage has to set up its session before it counts as one that does not start.
  static constexpr int kStartFrames = 600;

  struct Outcome {
    bool started = false;   // the session read the stage and the game ran
    bool ended = false;     // the stage reached its end (the limit ran out)
    bool cleared = false;   // ... with the goal met
    bool gaveUp = false;    // it ran past kGiveUpSeconds
    int failType = -1;      // TycoonGameFailType of the first failure that stopped it, -1 for none
    // The stage file's settings.
    int chapter = -1;
    int limitKind = 0;  // 0 seconds, 1 customers
    int limit = 0;
    int goalKind = 0;  // 0 score, 1 happy customers, 2 deliveries
    int goal = 0;
    bool hard = false;
    bool bonus = false;
    // What was played.
    int score = 0;
    int gold = 0;
    int arrived = 0;
    int served = 0;
    int lost = 0;
    // When the score first reached the goal: game seconds into the stage and the seconds or customers
    // of the limit still left; -1 when it never did.
    double goalSeconds = -1;
    int leftAtGoal = -1;
    std::int64_t frames = 0;
    double gameSeconds = 0;
  };

  StageRun(int stageIndex, int subIndex, std::uint32_t seed);
  ~StageRun();
  StageRun(const StageRun&) = delete;
  StageRun& operator=(const StageRun&) = delete;

  engine::Engine& engine() { return *engine_; }
  int stageIndex() const { return stageIndex_; }
  int subIndex() const { return subIndex_; }
  std::uint32_t seed() const { return seed_; }
  // The frame about to run (frames run so far).
  std::int64_t frame() const;

  // One frame of kFrameSeconds, then Observe. Nothing once the run is over.
  void Step();
  // Reads the stage after a frame that something else stepped (the window front end).
  void Observe();
  bool Over() const { return over_; }
  const Outcome& outcome() const { return outcome_; }

 private:
  std::unique_ptr<engine::Engine> engine_;
  int stageIndex_ = 0;
  int subIndex_ = 0;
  std::uint32_t seed_ = 1;
  bool over_ = false;
  bool subscribed_ = false;
  std::vector<bool> inUse_;
  Outcome outcome_;
};

// Plays a replay to its end, headless as fast as the machine allows or in a window paced to 60
// frames a second; prints what it reached beside what was recorded. 0 when the two ends agree.
int PlayReplay(const StageReplay& replay, bool window);

}  // namespace app
#endif
