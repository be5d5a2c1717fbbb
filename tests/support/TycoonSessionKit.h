#pragma once
// The tycoon test kit: plays a stage headless the way the game does, on a GameHarness. Fixture stage
// files, balance tables and scene descriptions live in the test's own text (the in-memory text layer
// of engine::Resources, gone with the engine); the five balance tables start empty so no shipped
// number leaks in. A test sets up a profile, enters a stage through StaticSetting and the scene
// table, starts it, runs frames of 1/60 s, taps, delivers items as the routing would, sends customers
// off, and reads the counts, texts, offers and result.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/Math.h"
#include "tests/support/GameHarness.h"
#include "tycoon/TycoonCompleteItemInfo.h"
#include "tycoon/TycoonCompleteItemType.h"
#include "tycoon/TycoonGameType.h"

class AnalyticsManager;
class TycoonCombo;
class TycoonGameManager;
class TycoonGameReceiverSpawner;
class TycoonGameResult;
class TycoonGameRetry;
class TycoonGameScoreManager;
class Tycoon_Receiver;
class User;

namespace test {

class TycoonTouchPlayer;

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
  // Frames of 1/60 s with the touch player's finger before each, until the predicate holds or the
  // limit of game seconds passes; true when it held.
  bool Play(TycoonTouchPlayer& player, const std::function<bool()>& until, double limitSeconds);
  // One answer of the delivery routing to the score manager.
  void Deliver(int gold, bool orderComplete = true, bool taken = true, float waitValue = 1);
  // Without waiting for real customers: customers leaving (each counts off a customer-limited stage)
  // and the floor emptying (ends the spawning run and runs the stored all-out callback, as the
  // spawner does once none is left).
  void CustomersOut(int count);
  bool AllOut();

  // ---- Customers.
  // What one customer slot shows.
  struct BubbleView {
    std::string text;
    engine::Vec3 localPosition;
  };
  struct CustomerView {
    bool inUse = false;
    bool walking = false;
    // The order entries and whether each came.
    std::vector<std::string> order;
    std::vector<bool> delivered;
    float wait = 0;
    // The bar shown: 0 full, 1 half, 2 low; -1 none.
    int band = -1;
    bool likeIcon = false;
    bool impatient = false;
    std::vector<BubbleView> bubbles;
    // The pet kind, -1 without a model; faces right.
    int petKind = -1;
    bool facingRight = false;
    bool bag = false;
    float x = 0;
  };
  // The slots, in array order.
  int SlotCount() const;
  Tycoon_Receiver* Slot(int index) const;
  CustomerView Customer(int index) const;
  // The customers on the floor (slots in use).
  int CustomersInUse() const;

  // A finished item at a station, as the stations hand them on: its info and a stub item object that
  // counts what it hears back. Items live as long as the kit.
  struct Item {
    explicit Item(TycoonCompleteItemInfo info_) : info(std::move(info_)) {}
    TycoonCompleteItemInfo info;
    engine::GameObject* object = nullptr;
    int successListeners = 0;
    int failListeners = 0;
    int deleteListeners = 0;
    // The station-list callbacks, in order.
    std::vector<bool> removed;
  };
  // One answer the routing handed to the score manager.
  struct Reply {
    bool complete = false;
    bool taken = false;
    float wait = 0;
    int gold = 0;
    engine::Vec3 effectStart;
    engine::Vec3 comboPosition;
  };
  Item& MakeItem(TycoonCompleteItemType type, std::string data);
  // Hands the item to the routing; the answers it gave to the score manager.
  std::vector<Reply> Offer(Item& item);
  std::vector<Reply> Offer(TycoonCompleteItemType type, std::string data);
  // The treats; each answers whether the session called its success action (after landing for one).
  bool CureOne();
  bool CureAll();
  void RetryCure();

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
  // Answers the open continue offer directly, without its price; false when none is open.
  bool Answer(bool yes);
  // A player's answers through the offer's buttons: continue (a booster, or the jewels with the
  // confirmation answered yes) and decline. False when no offer is open or its button did not fire.
  bool ContinueByButton();
  bool DeclineByButton();
  TycoonGameResult* Result() const;
  // Leaves the open result as a player does, through its Next button after a clear or its Exit
  // button otherwise, and steps until the screen has gone with its scene; false when no result is
  // open, the button did not fire or the screen is still there after the limit of game seconds.
  bool LeaveResultByButton(double limitSeconds = 10);
  // The tutorial the session picked (number, delay), if any.
  std::optional<std::pair<int, float>> Tutorial() const;

 private:
  std::unique_ptr<GameHarness> harness_;
  AnalyticsManager* analytics_ = nullptr;
  std::vector<std::unique_ptr<Item>> items_;
};

}  // namespace test
