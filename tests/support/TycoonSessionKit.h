#pragma once
// The tycoon test kit: plays a stage headless the way the game does, on a GameHarness. Fixture stage
// files, balance tables and scene descriptions live in the test's own text (the in-memory text layer
// of engine::Resources, gone with the engine); the five balance tables start empty so no shipped
// number leaks in. A test sets up a profile, enters a stage through StaticSetting and the scene
// table, starts it, runs frames of 1/60 s, taps, delivers items as the routing would, sends customers
// off, and reads the counts, texts, offers and result.
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/Math.h"
#include "tests/support/GameHarness.h"
#include "tycoon/TycoonGameType.h"

class AnalyticsManager;
class TycoonCombo;
class TycoonGameManager;
class TycoonGameReceiverSpawner;
class TycoonGameResult;
class TycoonGameRetry;
class TycoonGameScoreManager;
class User;

namespace test {

class TycoonSessionKit {
 public:
  // One stage record; the columns of the stage file in order.
  struct Stage {
    int chapter = 1;
    int endType = 0;  // 0 seconds, 1 customers
    int limit = 60;
    int goalType = 0;  // 0 score, 1 happy customers, 2 deliveries
    int goal = 100;
    int failColumn = 0;  // the failure condition + 1
    std::string sequence = "0~1_0_0_20_0-1~3";
    int hard = 0;
    int bonus = 0;
    int reward = 0;
    // Setters for one-line fixtures: Stage().Chapter(1).Limit(30).
    Stage& Chapter(int value) {
      chapter = value;
      return *this;
    }
    Stage& EndType(int value) {
      endType = value;
      return *this;
    }
    Stage& Limit(int value) {
      limit = value;
      return *this;
    }
    Stage& GoalType(int value) {
      goalType = value;
      return *this;
    }
    Stage& Goal(int value) {
      goal = value;
      return *this;
    }
    Stage& FailColumn(int value) {
      failColumn = value;
      return *this;
    }
    Stage& Sequence(std::string value) {
      sequence = std::move(value);
      return *this;
    }
    Stage& Hard(int value) {
      hard = value;
      return *this;
    }
    Stage& Bonus(int value) {
      bonus = value;
      return *this;
    }
    Stage& Reward(int value) {
      reward = value;
      return *this;
    }
  };
  struct Profile {
    // Stages 0 to this are played, so this is the current stage index.
    int currentStageIndex = 0;
    int addTime = 0;
    int addCustomer = 0;
    std::vector<int> roster = {0, 1};
    std::vector<int> clearedTutorials;
  };
  struct EnterOptions {
    bool bonus = false;
    bool liveOps = false;
    // Replaces the chapter's shipped description.
    std::optional<std::string> description;
    EnterOptions& Bonus(bool value) {
      bonus = value;
      return *this;
    }
    EnterOptions& LiveOps(bool value) {
      liveOps = value;
      return *this;
    }
    EnterOptions& Description(std::string text) {
      description = std::move(text);
      return *this;
    }
  };

  TycoonSessionKit();
  ~TycoonSessionKit();
  TycoonSessionKit(const TycoonSessionKit&) = delete;
  TycoonSessionKit& operator=(const TycoonSessionKit&) = delete;

  GameHarness& harness() { return *harness_; }

  // ---- Fixture texts.
  static std::string StageText(int stageIndex, int subIndex, const Stage& stage);
  void StageFile(int stageIndex, int subIndex, const Stage& stage);
  void StageFileText(int stageIndex, int subIndex, std::string text);
  // A balance table ("OpenLevel", "Score" ...), lines "TYPE,v0,v1,v2,v3,v4".
  void Table(std::string_view name, std::string text);

  User& Player();
  // A player whose current stage index is currentStageIndex.
  User& Player(int currentStageIndex);
  User& Player(const Profile& profile);

  // Writes the session flags (chapter from the stage file's column 2), loads the chapter's scene
  // through the scene table and steps until its session has set up; true when the stage is ready.
  bool Enter(int stageIndex, int subIndex);
  bool Enter(int stageIndex, int subIndex, const EnterOptions& options);
  // GameStart, stepped until the game runs; false when it never does.
  bool Start();
  void Run(double seconds);
  // A touch at the object's screen position: through the UI camera for objects on the UI layer, else
  // through the station controller's camera. False when there is no such object or camera.
  bool Tap(std::string_view path);
  // One answer of the delivery routing to the score manager.
  void Deliver(int gold, bool orderComplete = true, bool taken = true, float waitValue = 1);
  // Until customers arrive: customers leaving (each counts off a customer-limited stage) and the floor
  // emptying (runs the spawner's stored all-out callback, as the spawner does once none is left).
  void CustomersOut(int count);
  bool AllOut();

  // ---- Readers.
  TycoonGameManager* session() const;
  TycoonGameScoreManager* score() const;
  TycoonCombo* combo() const;
  TycoonGameReceiverSpawner* spawner() const;
  std::string GoalText() const;
  std::string BonusText() const;
  std::string LimitText() const;
  bool Warning() const;
  TycoonGameRetry* Offer() const;
  // Answers the open continue offer; false when none is open.
  bool Answer(bool yes);
  TycoonGameResult* Result() const;
  // The tutorial the session picked (number, delay), if any.
  std::optional<std::pair<int, float>> Tutorial() const;

 private:
  std::unique_ptr<GameHarness> harness_;
  AnalyticsManager* analytics_ = nullptr;
};

}  // namespace test
